# Phoneword search: time per number against its length, log scale.
# usage: gnuplot -e "data='phonewords-per-number.dat'; output='plot.png'; threads=15" phonewords.gp
set terminal pngcairo size 960,600 font "sans,11"
set output output
set title "spell --spell-all: time per number in a batch"
set xlabel "digits"
set ylabel "seconds per number (log scale)"
set logscale y
set format y "10^{%L}"
set xrange [3.5:15.5]
set xtics 1
set grid ytics mytics xtics
set key top left
plot data using 1:2 with linespoints lw 2 pt 7 title "lurovan-cli spell -, one core", \
     data using 1:3 with linespoints lw 2 pt 9 title sprintf("lurovan-cli spell -, %d threads", threads), \
     data using 1:4 with linespoints lw 2 pt 5 title "Python reference dynamic program"
