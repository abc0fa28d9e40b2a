#!/bin/sh
# The program used as a student uses it, in a real X window with real input:
# constructing by pointing (points, segment, line, circle, intersection,
# perpendicular, polygon, measures), a typed command line, dragging, renaming,
# a free number with the program window open, a locus, saving, a new picture,
# loading, the replay, printing to a PDF file through the print dialog, the expert mode's rule
# demonstration and the end of the program. Screenshots go to OUTDIR; each step
# checks that the program still runs, and some check pixels or files.
#
# The program runs confined to its own copy of the tree (see confine.sh).
#
# Usage: TARVEK_LIVE=1 xvfb-run -a -s "-screen 0 1280x1024x24" tests/construct/live_program_scenario.sh OUTDIR [PROGRAM_TREE]
#   PROGRAM_TREE is the built TARVEK folder (default build/TARVEK); it is copied, so nothing of it changes.
#   The same runs as the CTest test LiveProgramScenario: TARVEK_LIVE=1 xvfb-run -a ctest -R LiveProgramScenario
# It moves the mouse of the display, so it runs only when TARVEK_LIVE=1 is set;
# without it, without a display, or under CI, the scenario is skipped (exit 77).
set -eu
[ "${TARVEK_LIVE:-}" = 1 ] || { echo "TARVEK_LIVE=1 not set: skipped"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
[ -z "${CI:-}" ] || { echo "CI: skipped"; exit 77; }
command -v xdotool >/dev/null && command -v import >/dev/null || { echo "xdotool or import missing: skipped"; exit 77; }

here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)
tree=${2:-$here/../../build/TARVEK}
[ -x "$tree/EXE/tarvek" ] || { echo "no program at $tree/EXE/tarvek"; exit 1; }

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The program runs confined (see confine.sh): it can write only its copy of
# the tree; the canary folder beside it must not change. Where the program
# cannot be confined, the scenario refuses to run (exit 1).
chmod 755 "$work"
mkdir -p "$work/run/TARVEK/USER" "$work/CANARY"
for d in EXE TASKS PROJECTS; do [ -d "$tree/$d" ] && cp -r "$tree/$d" "$work/run/TARVEK/$d"; done
user="$work/run/TARVEK/USER"
confine_sh=$here/confine.sh
# shellcheck source=confine.sh
. "$confine_sh"
confine_ready "$work/run" "$work/CANARY" || exit 1

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
alive() { kill -0 "$pid" 2>/dev/null || { echo "FAILED: the program ended during: $1"; cat "$work/log" || true; exit 1; }; }
ox=0; oy=0
at() { xdotool mousemove $((ox + $1)) $((oy + $2)); }
click() { at "$1" "$2"; xdotool click "${3:-1}"; sleep 0.5; }
shiftclick() { at "$1" "$2"; xdotool keydown shift click 1 keyup shift; sleep 0.4; }
dclick() { at "$1" "$2"; xdotool click --repeat 2 --delay 80 1; sleep 1; }
typeline() { xdotool type --delay 30 "$1"; xdotool key Return; sleep 0.8; }
shot() { sleep 0.3; import -window root "$out/$1.png"; }
# Whether the 9 x 9 pixels about a point of the task window hold a colour other than BACKGROUND.
drawn() { import -window root -crop 9x9+$((ox + $1 - 4))+$((oy + $2 - 4)) -depth 8 txt:- | grep -v "$3" | grep -q '#[0-9A-F]\{6\}'; }
drag() {
  at "$1" "$2"; xdotool mousedown 1
  i=1; while [ $i -le 5 ]; do at $(($1 + ($3 - $1) * i / 5)) $(($2 + ($4 - $2) * i / 5)); sleep 0.05; i=$((i + 1)); done
  xdotool mouseup 1; sleep 0.6
}
# Item N of a construction button's drop-down menu, which opens under its
# button (picked a little right of the button's middle), and of a menu of the menu bar.
popup() { click "$1" 35; click $(($1 + 30)) $((57 + 22 * ($2 - 1))); }

# Menu bar: File 36, Edit 72, Mode 299. Buttons: new 16, open 44, program 177,
# points 235, lines 264, circles 322, segments 351, numbers 379, replay 474, locus 504.
(cd "$work/run/TARVEK/EXE" && exec >"$work/log" 2>&1 && QT_QPA_PLATFORM=xcb confined ./tarvek) &
pid=$!
task=
i=0
while [ -z "$task" ] && [ $i -lt 100 ]; do
  task=$(xdotool search --onlyvisible --name '^TARVEK$|^Free construction' 2>/dev/null | head -n 1 || true)
  sleep 0.1; i=$((i + 1))
done
[ -n "$task" ] || { echo "FAILED: no program window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$task")"
ox=$X; oy=$Y
sleep 1
shot 01-logo
click 500 400  # the logo goes
sleep 1
alive "start"
shot 02-full-mode

popup 235 1; click 300 400                          # free point A
drawn 300 400 '#C0C0C0' || fail "no point A drawn"
popup 351 2; click 300 400; click 600 300           # segment AB, B made on the spot
popup 264 2; click 200 200; click 700 560           # line a through C, D
popup 322 2; click 500 480; click 600 300           # circle b about E through B
popup 235 3; click 400 344; click 294 480           # intersection of a and b
popup 264 3; click 300 400; click 400 344           # perpendicular to a through A
popup 351 3; click 300 400; click 600 300; click 500 480; click 500 600 3   # polygon ABE
popup 379 2; click 300 400; click 600 300           # distance of A and B
popup 379 3; click 600 300; click 300 400; click 500 480                    # angle BAE
alive "constructing by pointing"
shot 03-constructed
drawn 20 61 '#FFFFFF' || fail "the measuring strip shows no measure"

click 177 35                                        # the program window
click 80 200; xdotool key ctrl+End
typeline "M = midpoint(A,B)"
alive "a typed line"
shot 04-typed
drag 300 400 250 450                                # drag A
alive "dragging"
shot 05-dragged
drawn 250 450 '#C0C0C0' || fail "A was not dragged"

shiftclick 705 480                                  # select the circle
click 72 8; click 165 119                           # Edit: rename
typeline "kr1"
alive "renaming"
shot 06-renamed

popup 379 1; typeline "3"                           # a free number while the program window is open
alive "a free number with the program window open"
shot 07-number

shiftclick 705 480; shiftclick 250 450              # circle, then the free point A: a locus
click 504 35
sleep 0.5
shot 08-locus-dialog
vary=$(xdotool search --onlyvisible --name '^Variation$' 2>/dev/null | head -n 1 || true)
if [ -n "$vary" ]; then
  xdotool windowfocus --sync "$vary" 2>/dev/null || true
  xdotool key Return; sleep 3
  shot 09-locus
  xdotool key Escape; sleep 0.5
  vx=$(xdotool getwindowgeometry --shell "$vary" | sed -n 's/^X=//p'); vy=$(xdotool getwindowgeometry --shell "$vary" | sed -n 's/^Y=//p')
  xdotool mousemove $((vx + 110)) $((vy + 53)) click 1; sleep 0.5   # Cancel
else
  fail "no variation dialog"
fi
alive "the locus"

click 36 8; click 90 97                             # File: save as
sleep 1
typeline "seg1"
sleep 0.5
[ -f "$user/SEG1.PCT" ] || fail "SEG1.PCT not saved"
# A question box of the program: a window of its class other than the task
# window, as large as a box.
question() {
  xdotool search --onlyvisible --class tarvek 2>/dev/null | grep -v "^$task\$" | while read -r w; do
    eval "$(xdotool getwindowgeometry --shell "$w")"; [ "$WIDTH" -gt 100 ] && echo "$w" && break; done || true
}
# Its right-hand lower button, "No".
answer_no() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + WIDTH - 58)) $((Y + HEIGHT - 26)) click 1; sleep 0.8
}
click 16 35; sleep 0.8                              # new picture: the work is saved, nothing is asked
ask=$(question)
if [ -n "$ask" ]; then
  fail "a question before a new picture of saved work"
  answer_no "$ask"
fi
eval "$(xdotool getwindowgeometry --shell "$task")"
shot 10-new
click 44 35; sleep 1                                # open the picture again
typeline "SEG1.PCT"
sleep 0.8
alive "loading"
shot 11-loaded
click 474 35                                        # replay: every base object by a click
for p in "400 500" "700 450" "300 300" "800 600" "500 250" "650 550"; do
  # shellcheck disable=SC2086
  click $p
done
alive "the replay"
shot 12-replayed

click 36 8; click 86 163; sleep 1.5                 # File: print
shot 12b-print-dialog                               # without a printer: a PDF file named after the picture
xdotool key Return; sleep 1.5
ls "$user"/*.pdf >/dev/null 2>&1 || fail "no PDF printed"
alive "printing"

click 299 8; click 340 29; sleep 1                  # Mode: expert mode; the replay placed the points anew: "No"
ask=$(question)
if [ -n "$ask" ]; then
  answer_no "$ask"
else
  fail "no question before the replayed picture is replaced"
fi
eval "$(xdotool getwindowgeometry --shell "$task")"
sleep 1
alive "the expert mode"
shot 13-expert
click 99 8; click 200 97; sleep 1                   # Rules: allowed construction operations
dclick 40 167                                       # demonstrate the midpoint
alive "a rule demonstration"
shot 14-demonstration
xdotool getwindowname "$task" | grep -q '^Expert mode' || fail "not in the expert mode"

xdotool key Escape; sleep 0.5                       # the demonstration ends
click 20 8; sleep 0.5; shot 15-expert-file; xdotool key Up Return; sleep 1   # File: its last entry, exit
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 "$pid" 2>/dev/null; then fail "the program did not end"; else pid=; fi
[ -f "$user/TARVEK.CFG" ] || fail "the settings were not saved at the end"

canary_intact || fail "the canary folder beside the program's tree changed"
echo "screenshots in $out"
[ "$failures" -eq 0 ] || { echo "$failures checks failed"; exit 1; }
echo "live program scenario: all checks passed"
