# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by tools/run and tools/test: install what is missing, configure and build. Quiet when
# everything is in place; the output of a failing step is shown in full.

QUILLORY_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# A script stopped by set -e says where, so that a red run is never silent.
stopped_at() {
    local rc=$? i
    echo "$(basename "$0"): stopped (exit status $rc) by: $BASH_COMMAND" >&2
    for ((i = 1; i < ${#FUNCNAME[@]}; i++)); do
        echo "    at ${BASH_SOURCE[i]##*/}:${BASH_LINENO[i - 1]} (${FUNCNAME[i]})" >&2
    done
}
set -o errtrace
trap stopped_at ERR
# help2man makes quillory-cli's manual page from its --help during the build; zlib sums the blocks
# of the renaming journal. libfuse3-dev and fuse3 build slowfs, the slow network share some walk
# tests and bench_share mount; without them those tests skip. e2fsprogs makes the corrupted ext4
# folder of tst_brokenfolder. qt6-l10n-tools and qt6-tools-dev bring lupdate, lrelease and their
# CMake commands for translations/, python3 runs its pseudo-translation, and qt6-translations-l10n
# holds Qt's own texts in other languages.
QUILLORY_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev zlib1g-dev libpcre2-dev
                   fonts-liberation xvfb xauth help2man libfuse3-dev fuse3 e2fsprogs
                   qt6-l10n-tools qt6-tools-dev qt6-translations-l10n python3)

quiet() {
    local log
    log="$(mktemp)"
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        echo "failed: $*" >&2
        return 1
    fi
    rm -f "$log"
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
    local missing=() p
    for p in "${QUILLORY_PACKAGES[@]}" "$@"; do
        [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    quiet as_root apt-get update -qq
    quiet as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build DIR [extra cmake arguments...]: configures (again, so that the arguments hold) and builds.
build() {
    local dir="$1"
    shift
    quiet cmake -S "$QUILLORY_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    quiet cmake --build "$dir" --parallel "$(nproc)"
}
