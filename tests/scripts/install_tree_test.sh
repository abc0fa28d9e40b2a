#!/usr/bin/env bash
# cmake --install writes the program tree as it ships: files that a run of the
# program leaves in the laid-out tree (settings, pictures, student records,
# scratch files) stay behind. BUILD is a configured and built tree, SRC the sources.
set -u
BUILD=$1 SRC=$2
TREE=$BUILD/TARVEK
PREFIX=$(mktemp -d)
planted=()
cleanup() {
  for f in "${planted[@]}"; do rm -f "$f"; done
  rm -rf "$PREFIX"
}
trap cleanup EXIT
# What a run leaves, under names no shipped file has.
for f in USER/TARVEK.CFG USER/INSTTEST.PCT USER/ZEICHNUN.HHH TASKS/INSTTEST.SMK EXE/TARVEK.CFG EXE/INSTTEST.PRZ \
         EXE/LANGUS/INSTTEST.PCT PROJECTS/INSTTEST.TXT; do
  [ -e "$TREE/$f" ] && continue
  mkdir -p "$(dirname "$TREE/$f")"
  echo "left by a run" > "$TREE/$f"
  planted+=("$TREE/$f")
done
cmake --install "$BUILD" --prefix "$PREFIX" > "$PREFIX.log" 2>&1 || { cat "$PREFIX.log"; rm -f "$PREFIX.log"; exit 1; }
rm -f "$PREFIX.log"

want=$(
  echo EXE/tarvek
  (cd "$SRC/data" && find LANG* rules -type f | sed 's|^|EXE/|')
  (cd "$TREE" && find EXE -type f -name '*.HLP')
  (cd "$SRC/data/tasks" && find . -type f | sed 's|^\./|TASKS/|')
)
have=$(cd "$PREFIX/TARVEK" && find . -type f | sed 's|^\./||')
diff <(echo "$want" | sort -u) <(echo "$have" | sort -u) > "$PREFIX/diff"
status=0
if [ -s "$PREFIX/diff" ]; then
  echo "The installed tree differs from what ships (< missing, > not shipped):"
  cat "$PREFIX/diff"
  status=1
fi
for d in USER PROJECTS; do
  if [ ! -d "$PREFIX/TARVEK/$d" ] || [ -n "$(ls -A "$PREFIX/TARVEK/$d")" ]; then
    echo "TARVEK/$d is not an empty folder"
    status=1
  fi
done
[ $status -eq 0 ] && echo "ok   the installed tree holds only what ships"
exit $status
