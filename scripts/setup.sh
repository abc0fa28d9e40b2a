#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for building and testing TARVEK.
# Sourced by run.sh and test.sh; safe to run again (installs only what is missing).
set -euo pipefail

TARVEK_PACKAGES=(
  cmake g++ ninja-build make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  clang libclang-rt-14-dev
  xvfb xauth xdotool imagemagick
  poppler-utils
)

tarvek_install_missing() {
  local missing=()
  for p in "${TARVEK_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  tarvek_apt_get $sudo update -qq
  tarvek_apt_get $sudo install -y -qq --no-install-recommends "${missing[@]}"
}

# tarvek_apt_get [sudo] ARGS...: apt-get ARGS, waiting while another apt-get or
# dpkg holds the package manager's locks, at most TARVEK_APT_LOCK_WAIT seconds
# (default 600) in all; any other failure fails at once.
tarvek_apt_get() {
  local sudo=()
  [ "$1" = "sudo" ] && { sudo=(sudo); shift; }
  local limit=${TARVEK_APT_LOCK_WAIT:-600} start=$SECONDS out rc
  while :; do
    local left=$((limit - (SECONDS - start)))
    [ "$left" -lt 0 ] && left=0
    rc=0
    out=$("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>&1) || rc=$?
    [ -n "$out" ] && printf '%s\n' "$out"
    [ "$rc" -eq 0 ] && return 0
    if ! printf '%s' "$out" | grep -qE 'Could not get lock|Unable to (acquire|lock)'; then return "$rc"; fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then
      echo "The package manager is still busy after ${limit} s (another apt-get or dpkg holds its lock)." >&2
      return "$rc"
    fi
    echo "Waiting for another apt-get or dpkg to finish..."
    sleep 2
  done
}

# tarvek_build DIR [cmake options...]: configures (once) and builds into DIR.
# A "--target NAME" pair among the options is passed to the build instead.
tarvek_build() {
  local dir=$1; shift
  local opts=() target=()
  while [ $# -gt 0 ]; do
    if [ "$1" = "--target" ]; then target=(--target "$2"); shift 2; else opts+=("$1"); shift; fi
  done
  cmake -S "$TARVEK_ROOT" -B "$dir" -G Ninja "${opts[@]}" >/dev/null
  cmake --build "$dir" -j "$(nproc)" "${target[@]}"
}

TARVEK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tarvek_install_missing
