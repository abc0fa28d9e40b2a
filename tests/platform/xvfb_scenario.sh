#!/bin/sh
# Runs the layer's scenario in a real X window under Xvfb and drives it with
# real input: the question is answered with Return, the drawing is clicked,
# 'q' ends the program. Screenshots go to $1 (default: the current folder).
# Usage: xvfb-run -s "-screen 0 1280x800x24" tests/platform/xvfb_scenario.sh OUTDIR [test_platform]
set -eu
out=${1:-.}
bin=${2:-$(dirname "$0")/../../build/tests/test_platform}
info=$(mktemp)
rm -f "$info"
TARVEK_SCENARIO_LIVE=$info QT_QPA_PLATFORM=xcb "$bin" --gtest_filter=Scenario.LiveUnderX &
pid=$!
i=0
while [ ! -s "$info" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
sleep 1
import -window root "$out/scenario-question.png"
xdotool search --sync --onlyvisible --name '^Question$' windowfocus --sync
xdotool key Return
sleep 1
read -r x y < "$info"
xdotool mousemove "$x" "$y" click 1
sleep 0.5
import -window root "$out/scenario-clicked.png"
xdotool search --onlyvisible --name '^TARVEK$' windowfocus --sync
xdotool key q
wait $pid
