# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by tools/test: the house style (.clang-format) and the static checks (.clang-tidy) over
# every C++ file git tracks.

QUILLORY_LINT_TOOLS=(clang-format clang-tidy)

# The C++ files of the tree, as git tracks them.
tracked_sources() {
    git -C "$QUILLORY_ROOT" ls-files -z -- '*.cpp' '*.h' '*.c'
}

# Fails, naming the files, when any file differs from what clang-format makes of it.
check_format() {
    local out
    # grep finds nothing when every file is formatted: that is success, not a failed pipeline.
    out="$(cd "$QUILLORY_ROOT" && tracked_sources | xargs -0 clang-format --dry-run 2>&1 | { grep -o '^[^:]*:' || true; } | sort -u)"
    if [ -n "$out" ]; then
        echo "Not formatted as .clang-format says (run clang-format -i on them):" >&2
        echo "$out" >&2
        return 1
    fi
}

# Runs clang-tidy on every translation unit of the build's compile_commands.json that is ours
# (not Qt's generated code, not the fuzz targets that only clang builds), in parallel.
check_tidy() {
    local build_dir="$1" files
    files="$(cd "$QUILLORY_ROOT" && git ls-files -- '*.cpp' | grep -v '^tests/fuzz/' | sed "s|^|$QUILLORY_ROOT/|")"
    # shellcheck disable=SC2086
    if ! printf '%s\n' $files | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build_dir" --quiet \
            >"$build_dir/clang-tidy.log" 2>&1; then
        grep -E 'warning:|error:' -A3 "$build_dir/clang-tidy.log" >&2 || cat "$build_dir/clang-tidy.log" >&2
        echo "clang-tidy found problems (.clang-tidy lists the checks)" >&2
        return 1
    fi
}
