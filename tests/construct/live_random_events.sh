#!/bin/sh
# The program under random use, in a real X window with real input: in each
# of its four modes (full, expert, construction tutor, proof tutor) EVENTS
# random X events (clicks, double clicks, right clicks, drags, wheel turns,
# mouse moves, keys and typed texts) go to the task window and whatever it
# opens. The program must neither crash nor hang: a crash is an end with a
# signal or an error status; a hang is a program that keeps the processor
# busy for 30 seconds at a stretch, one that waits 30 seconds in a system call
# other than the waits for events and timers (a blocking open or read, a
# lock), or a whole mode's run that takes over 40 minutes. An end chosen by the events themselves (the File menu's exit, say)
# is counted and the program started again in the same mode. A failure keeps
# the program's output and a screenshot in OUTDIR; each mode's first and
# last screen go there too.
#
# Usage: TARVEK_LIVE=1 xvfb-run -a -s "-screen 0 1280x1024x24" tests/construct/live_random_events.sh OUTDIR [PROGRAM_TREE [EVENTS [SEED]]]
#   PROGRAM_TREE is the built TARVEK folder (default build/TARVEK); it is copied, so nothing of it changes.
#   EVENTS per mode, default 10000; SEED, default 1, chooses the events (the same seed, the same events).
#   RANDOM_MODES="full expert" runs only those modes; RANDOM_MIDDLE=1 adds middle clicks.
# It moves the mouse of the display, so it runs only when TARVEK_LIVE=1 is set;
# without it, without a display, or under CI, it is skipped (exit 77).
#
# The events reach the file dialogs, so the program runs confined (see
# confine.sh): it can write only its own copy of the tree; a canary folder
# beside that copy is checked after each mode, and a change fails the run.
# Where the program cannot be confined, the check refuses to run (exit 1).
set -eu
[ "${TARVEK_LIVE:-}" = 1 ] || { echo "TARVEK_LIVE=1 not set: skipped"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
[ -z "${CI:-}" ] || { echo "CI: skipped"; exit 77; }
command -v xdotool >/dev/null && command -v import >/dev/null || { echo "xdotool or import missing: skipped"; exit 77; }

here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)
tree=${2:-$here/../../build/TARVEK}
events=${3:-10000}
seed=${4:-1}
modes=${RANDOM_MODES:-full expert contutor prooftutor}
middle=${RANDOM_MIDDLE:-0}
[ -x "$tree/EXE/tarvek" ] || { echo "no program at $tree/EXE/tarvek"; exit 1; }

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
mkdir -p "$work/run" "$work/CANARY"
confine_sh=$here/confine.sh
# shellcheck source=confine.sh
. "$confine_sh"
confine_ready "$work/run" "$work/CANARY" || exit 1

ticks=$(getconf CLK_TCK)
# The processor time of the program in clock ticks.
cputime() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0; }
# The system call the program's main thread waits in: its number, or "running".
syscall() { cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null || echo running; }

# Starts the program in a fresh copy of the tree, with the sample course, and
# brings it into MODE.
start() {
  rm -rf "$work/run/TARVEK"
  mkdir -p "$work/run/TARVEK/USER"
  for d in EXE TASKS PROJECTS; do [ -d "$tree/$d" ] && cp -r "$tree/$d" "$work/run/TARVEK/$d"; done
  confine_own
  (cd "$work/run/TARVEK/EXE" && exec >>"$work/log" 2>&1 && QT_QPA_PLATFORM=xcb confined ./tarvek) &
  pid=$!
  task=
  i=0
  while [ -z "$task" ] && [ $i -lt 100 ]; do
    task=$(xdotool search --onlyvisible --pid "$pid" --name '^TARVEK$|^Free construction' 2>/dev/null | head -n 1 || true)
    sleep 0.1; i=$((i + 1))
  done
  [ -n "$task" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$task")"
  ox=$X; oy=$Y; width=$WIDTH; height=$HEIGHT
  sleep 1
  xdotool mousemove $((ox + width / 2)) $((oy + height / 2)) click 1; sleep 1   # the logo goes
  case $1 in
    expert) item=1 ;; contutor) item=2 ;; prooftutor) item=3 ;; *) item=0 ;;
  esac
  if [ $item -gt 0 ]; then                                                     # Mode menu, item ITEM
    xdotool mousemove $((ox + 299)) $((oy + 8)) click 1; sleep 0.5
    xdotool mousemove $((ox + 340)) $((oy + 29 + 22 * (item - 1))) click 1; sleep 2
  fi
  # The sample course's learning sequence: in the expert mode from its
  # Learning sequence menu, in the tutors from the File menu.
  case $1 in
    expert) xdotool mousemove $((ox + 324)) $((oy + 8)) click 1; sleep 0.5
            xdotool mousemove $((ox + 360)) $((oy + 29)) click 1; course=COURSE.LSK ;;
    contutor) xdotool mousemove $((ox + 20)) $((oy + 8)) click 1; sleep 0.5
              xdotool mousemove $((ox + 60)) $((oy + 51)) click 1; course=COURSE.LSK ;;
    prooftutor) xdotool mousemove $((ox + 20)) $((oy + 8)) click 1; sleep 0.5
                xdotool mousemove $((ox + 60)) $((oy + 51)) click 1; course=COURSE.LSB ;;
    *) return 0 ;;
  esac
  sleep 1.5
  xdotool type --delay 20 "TASKS/$course"; xdotool key Return; sleep 2
  xdotool search --onlyvisible --pid "$pid" --name "^$course\$" >/dev/null 2>&1 || { echo "$1: the sample course did not load"; return 1; }
  return 0
}

# The xdotool commands of COUNT events, drawn with SEED from the task window's area.
batch() {
  awk -v seed="$1" -v count="$2" -v ox="$ox" -v oy="$oy" -v w="$width" -v h="$height" -v middle="$middle" '
    function px() { return ox + int(rand() * w) }
    function py() { return oy + int(rand() * h) }
    BEGIN {
      srand(seed)
      nk = split("Escape Return Return Tab BackSpace Delete Up Down Left Right Prior Next Home End F1 F2 F3 F5 F10 space a b c m A B M 1 2 3 x equal parenleft parenright comma minus plus ctrl+z ctrl+s shift+Tab alt+f alt+e", keys, " ")
      nt = split("A|M = mp(A,B)|kr(A,2)|(sqrt-x-sqrt-x|3,5|k1|g(A,B) & k(M,A)|poly(A,B,C)|seg1|*.PCT", texts, "|")
      for (i = 0; i < count; i++) {
        r = rand()
        if (r < 0.33) printf "mousemove %d %d click 1 ", px(), py()
        else if (r < 0.47) printf "mousemove %d %d ", px(), py()
        else if (r < 0.56) {
          printf "mousemove %d %d mousedown 1 ", px(), py()
          for (j = 0; j < 3; j++) printf "mousemove %d %d ", px(), py()
          printf "mouseup 1 "
        }
        else if (r < 0.61) printf "mousemove %d %d click 3 ", px(), py()
        else if (r < 0.64) printf "mousemove %d %d click --repeat 2 --delay 60 1 ", px(), py()
        else if (r < 0.66) printf "click %d ", (rand() < 0.5 ? 4 : 5)
        else if (r < 0.67 && middle == 1) printf "mousemove %d %d click 2 ", px(), py()
        else if (r < 0.90) printf "key %s ", keys[1 + int(rand() * nk)]
        else printf "type --delay 5 \"%s\" ", texts[1 + int(rand() * nt)]
        printf "sleep 0.02 "
      }
      printf "\n"
    }'
}

failures=0
for mode in $modes; do
  : >"$work/log"
  if ! start "$mode"; then
    echo "FAILED: $mode: the program did not come up with the sample course"
    failures=$((failures + 1))
    [ -n "$pid" ] && { kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; }
    continue
  fi
  import -window root "$out/random-$mode-start.png" 2>/dev/null || true
  done_events=0; ends=0; result=ok; n=0
  began=$(date +%s)
  busy_since=$began; blocked_since=$began; last_cpu=$(cputime); last_wall=$began
  while [ $done_events -lt "$events" ]; do
    size=25
    [ $((events - done_events)) -lt $size ] && size=$((events - done_events))
    # shellcheck disable=SC2046
    eval "xdotool $(batch $((seed * 100003 + n)) $size)" 2>/dev/null || true
    done_events=$((done_events + size)); n=$((n + 1))
    now=$(date +%s)
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0; wait "$pid" || status=$?
      if [ "$status" -eq 0 ]; then
        ends=$((ends + 1)); pid=
        start "$mode" || { result="the program did not come up again after a restart"; break; }
        busy_since=$(date +%s); blocked_since=$busy_since; last_cpu=$(cputime); last_wall=$busy_since
        continue
      fi
      result="the program ended with status $status after $done_events events"; pid=; break
    fi
    cpu=$(cputime)
    # Busy all the time since the last look: the stretch goes on; else it starts again.
    if [ $((now - last_wall)) -gt 0 ] && [ $(((cpu - last_cpu) * 10)) -ge $(((now - last_wall) * ticks * 9)) ]; then
      [ $((now - busy_since)) -ge 30 ] && { result="busy for 30 seconds after $done_events events: a hang"; break; }
    else
      busy_since=$now
    fi
    last_cpu=$cpu; last_wall=$now
    # Waiting for events or a timer (poll, select, epoll, sleeps) is idle;
    # any other wait that lasts is a program that stopped.
    call=$(syscall)
    case $call in
      running | 7 | 271 | 23 | 270 | 232 | 281 | 35 | 230) blocked_since=$now ;;
      *) [ $((now - blocked_since)) -ge 30 ] && { result="waiting in system call $call for 30 seconds after $done_events events: a hang"; break; } ;;
    esac
    [ $((now - began)) -ge 2400 ] && { result="not done after 40 minutes: $done_events events"; break; }
  done
  [ "$result" = ok ] && ! canary_intact && result="the canary folder beside the program's tree changed"
  if [ "$result" = ok ]; then
    echo "mode $mode: $events events, $ends ends by the events themselves, no crash, no hang ($(($(date +%s) - began)) s)"
    import -window root "$out/random-$mode-end.png" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=
  else
    echo "FAILED: mode $mode: $result"
    import -window root "$out/random-$mode.png" 2>/dev/null || true
    cp "$work/log" "$out/random-$mode.log"
    failures=$((failures + 1))
    [ -n "$pid" ] && { kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; }
  fi
done
canary_intact || { echo "FAILED: the canary folder beside the program's tree changed"; exit 1; }
[ "$failures" -eq 0 ] || { echo "$failures modes failed"; exit 1; }
echo "random events: every mode ended without a crash or a hang, the canary folder intact"
