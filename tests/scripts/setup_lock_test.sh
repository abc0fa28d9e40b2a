#!/usr/bin/env bash
# scripts/setup.sh with a stand-in apt-get: a lock held by another package
# manager is waited for, within the limit, and any other failure is not.
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/bin"
cat > "$WORK/bin/dpkg-query" <<'X'
#!/bin/sh
exit 1
X
cat > "$WORK/bin/sudo" <<'X'
#!/bin/sh
exec "$@"
X
# Reports the lock for the first $LOCKED calls, then succeeds; $FAIL makes every
# call fail as a missing package does.
cat > "$WORK/bin/apt-get" <<'X'
#!/bin/sh
n=$(($(cat "$CALLS" 2>/dev/null || echo 0) + 1))
echo "$n" > "$CALLS"
echo "$*" >> "$CALLS.args"
if [ -n "${FAIL:-}" ]; then echo "E: Unable to locate package cmake"; exit 100; fi
if [ "$n" -le "$LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4711 (apt-get)"; exit 100
fi
exit 0
X
chmod +x "$WORK/bin/"*

failures=0
# run NAME LOCKED FAIL LIMIT WANT_RC WANT_CALLS [WANT_TEXT]: WANT_CALLS a pattern of case
run() {
  local name=$1
  rm -f "$WORK/calls" "$WORK/calls.args"
  PATH="$WORK/bin:$PATH" CALLS="$WORK/calls" LOCKED=$2 FAIL=$3 TARVEK_APT_LOCK_WAIT=$4 \
    bash -c 'source "$0"/scripts/setup.sh' "$ROOT" > "$WORK/out" 2>&1
  local rc=$? calls
  calls=$(cat "$WORK/calls" 2>/dev/null || echo 0)
  local calls_ok=0
  # shellcheck disable=SC2254
  case $calls in $6) calls_ok=1 ;; esac
  if { [ "$5" = 0 ] && [ "$rc" -ne 0 ]; } || { [ "$5" != 0 ] && [ "$rc" -eq 0 ]; } || [ "$calls_ok" = 0 ] ||
     { [ -n "${7:-}" ] && ! grep -q "$7" "$WORK/out"; }; then
    echo "FAIL $name: exit $rc, $calls calls of apt-get (want exit ${5/1/non-zero}, $6 calls${7:+, the note \"$7\"})"
    cat "$WORK/out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
run "a free package manager: update and install once each" 0 "" 60 0 2
run "a lock held for two tries is waited for" 2 "" 60 0 4
# Tries two seconds apart: two or three within three seconds, by the clock's rounding.
run "a lock never released gives up after the limit" 1000 "" 3 1 "[23]" "still busy after 3 s"
run "a missing package fails at once" 0 1 60 1 1
exit $((failures > 0))
