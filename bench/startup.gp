# Start-up of spell and read against decode 228: whole-process medians.
# usage: gnuplot -e "data='startup.dat'; output='startup.png'" startup.gp
set terminal pngcairo size 960,540 font "sans,11"
set output output
set title "Whole-process start-up: spell 1-800-356-9377, read 1-800-FLOWERS, decode 228"
set ylabel "milliseconds"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set yrange [0:*]
set grid ytics
set key top right
set xtics noenhanced
plot data using 2:xtic(1) title "this tree", data using 3 title "before"
