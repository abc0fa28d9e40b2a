#!/usr/bin/env bash
# Sets up, builds and starts TARVEK from its program tree (build/TARVEK/EXE).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tarvek_build "$TARVEK_ROOT/build" -DTARVEK_TESTS=OFF -DTARVEK_BENCH=OFF
exec "$TARVEK_ROOT/build/TARVEK/EXE/tarvek" "$@"
