#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to a shown window and exit: quillory (QUILLORY_EXIT_AFTER_SHOW=1) against a minimal Qt
# program that shows one empty window, timed by hyperfine in the same run, offscreen and, where
# xvfb-run is installed, on a virtual X display. Settings and data go to a temporary folder.
# Usage: bench_startup.sh [BUILD_DIR]   (default: the build folder it was copied into, else ./build)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
if [ -n "${1:-}" ]; then
    build="$(cd "$1" && pwd)"
elif [ -x "$here/../app/quillory" ]; then
    build="$(cd "$here/.." && pwd)"
else
    build="$(cd "$here/../build" && pwd)"
fi
quillory="$build/app/quillory"
minimal="$build/bench/bench_minimal_window"
for program in "$quillory" "$minimal"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is needed" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# Fresh settings for the first start; later starts find them, as a user's starts do.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QUILLORY_EXIT_AFTER_SHOW=1

measure() { # platform label
    local csv="$scratch/$1.csv"
    QT_QPA_PLATFORM="$1" hyperfine --style none --warmup 5 --runs 40 --export-csv "$csv" \
        -n quillory "$quillory" -n minimal "$minimal" 2>&1 >/dev/null | { grep -v -e "Warning:" -e "^ *$" >&2 || true; }
    awk -F, -v label="$2" 'NR > 1 { mean[$1] = $2 }
        END { printf "%-22s quillory %.1f ms, minimal Qt window %.1f ms, ratio %.2f\n",
                     label, mean["quillory"] * 1000, mean["minimal"] * 1000, mean["quillory"] / mean["minimal"] }' "$csv"
}

if [ -n "${QUILLORY_BENCH_INNER:-}" ]; then
    measure xcb "X display (xvfb):"
    exit 0
fi
echo "start-up to a shown window and exit (mean of 40 runs each, both in the same run)"
measure offscreen "offscreen:"
if command -v xvfb-run >/dev/null; then
    QUILLORY_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build"
fi
