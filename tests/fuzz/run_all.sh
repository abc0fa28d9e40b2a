#!/usr/bin/env bash
# run_all.sh BUILD_DIR SECONDS: runs every fuzz target side by side for SECONDS,
# each from its seed corpus (tests/fuzz/corpus/NAME, copied so the tree stays clean).
# A crash, a sanitizer report or a leak fails the run.
set -uo pipefail
build=$1; seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=(); names=()
for bin in "$build"/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name=${bin##*/fuzz_}
  mkdir -p "$work/$name"
  [ -d "$here/corpus/$name" ] && cp -r "$here/corpus/$name/." "$work/$name/"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/$name-" \
    "$work/$name" >"$work/$name.log" 2>&1 &
  pids+=($!); names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: $(grep -E '^#[0-9]+.*(DONE|pulse)' "$work/${names[$i]}.log" | tail -1)"
  else
    echo "fuzz ${names[$i]}: FAILED"; tail -40 "$work/${names[$i]}.log"; status=1
  fi
done
[ ${#pids[@]} -eq 0 ] && echo "fuzz: no targets"
rm -rf "$work"
exit $status
