# A batch of toll-free numbers: microseconds a number, one core and all cores.
# usage: gnuplot -e "data='tollfree.dat'; output='tollfree.png'" tollfree.gp
set terminal pngcairo size 960,540 font "sans,11"
set output output
set title "Batch of random toll-free numbers: time per number (whole process / count)"
set ylabel "microseconds per number (log scale)"
set logscale y
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set grid ytics
set key top left
set xtics noenhanced rotate by -20
plot data using 2:xtic(1) title "one core", data using 3 title "all cores"
