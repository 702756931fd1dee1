# Start-up of spell and read against decode 228: whole-process medians.
# usage: gnuplot -e "data='startup.dat'; output='startup.png'" startup.gp
# (with -e "titles='\"this tree\" \"before\" \"another\"'" for a third column)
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
if (!exists("titles")) titles = '"this tree" "before"'
plot for [c=2:words(titles) + 1] data using c:xtic(1) title word(titles, c - 1)
