# Decode time against the number of digits, log scale.
# usage: gnuplot -e "data='sweep.dat'; output='plot.png'" plot.gp
set terminal pngcairo size 960,600 font "sans,11"
set output output
set title "Decode of a number of sevens: whole-process time"
set xlabel "digits"
set ylabel "seconds (log scale)"
set logscale y
set format y "10^{%L}"
set xrange [0.5:10.5]
set xtics 1
set grid ytics mytics xtics
set key top left
plot data using 1:2 with linespoints lw 2 pt 7 title "lurovan-cli decode", \
     data using 1:3 with linespoints lw 2 pt 5 title "floor (C stdio write + read)", \
     data using 1:4 with lines lw 2 lc rgb "#c03030" title "literal nested loop", \
     data using 1:($5 == 0 ? $4 : 1/0) with points pt 9 ps 1.5 lc rgb "#c03030" notitle, \
     data using 1:($5 == 1 ? $4 : 1/0) with points pt 8 ps 1.5 lc rgb "#c03030" title "literal loop, extrapolated"
