# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by tools/package and tools/test: makes the Debian package from a build folder and checks
# that everything an installed program needs is in it and valid.

# What making and checking the package needs; lintian comes on top in tools/package only (it is
# large), and tools/test runs it only where it is installed.
QUILLORY_PACKAGE_TOOLS=(dpkg-dev file desktop-file-utils appstream groff-base)

# quillory_help_options: reads "quillory-cli --help" and prints each option it describes, one a line:
# the options at the head of the lines that begin with two blanks and a dash.
quillory_help_options() {
    sed -nE 's/^  (-[^ ]*( [^ -][^ ]*)?(,? \[?-[^ ]*)*).*/\1/p' | grep -oE -- '--?[a-z0-9][a-z0-9-]*' | sort -u
}

# project_version BUILD_DIR: the version the build folder was configured with.
project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

# make_package BUILD_DIR: runs cpack in an up-to-date build folder and prints the package's path.
make_package() {
    local dir="$1" out="$1/package"
    # A build folder configured before help2man was installed has no quillory-cli(1) yet.
    if grep -q '^HELP2MAN_EXECUTABLE:FILEPATH=.*NOTFOUND' "$dir/CMakeCache.txt" && command -v help2man >/dev/null; then
        quiet cmake "$dir"
        quiet cmake --build "$dir" --parallel "$(nproc)"
    fi
    rm -f "$out"/*.deb
    quiet cpack --config "$dir/CPackConfig.cmake" -G DEB
    local debs=("$out"/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "cpack made no single package in $out" >&2; return 1; }
    echo "${debs[0]}"
}

# The files the package must hold, beside the manual pages' and completions' own checks.
QUILLORY_PACKAGE_FILES=(
    usr/bin/quillory usr/bin/quillory-cli
    usr/lib/quillory/quillory usr/lib/quillory/quillory-cli usr/lib/quillory/HAND-M.CUR
    "usr/lib/quillory/Samples/Alpaca facts.txt" "usr/lib/quillory/Samples/banana split.txt"
    "usr/lib/quillory/Samples/data backup.txt" "usr/lib/quillory/Samples/pasta salad recipe.txt"
    "usr/lib/quillory/Samples/Vacation plans.txt"
    usr/share/applications/quillory.desktop
    usr/share/icons/hicolor/32x32/apps/quillory.png usr/share/icons/hicolor/48x48/apps/quillory.png
    usr/share/icons/hicolor/256x256/apps/quillory.png usr/share/icons/hicolor/scalable/apps/quillory.svg
    usr/share/metainfo/com.vantorel.quillory.metainfo.xml
    usr/share/man/man1/quillory.1.gz usr/share/man/man1/quillory-cli.1.gz
    usr/share/bash-completion/completions/quillory-cli
    usr/share/zsh/vendor-completions/_quillory-cli
    usr/share/fish/vendor_completions.d/quillory-cli.fish
    usr/share/doc/quillory/copyright usr/share/doc/quillory/changelog.gz
)

# check_package DEB VERSION: the control fields, the files in place, the programs runnable from the
# unpacked tree, the manual pages, the desktop entry and the AppStream metadata; lintian too when it
# is installed. Prints one line; on a fault prints what is wrong and fails.
check_package() {
    local deb="$1" version="$2" root faults=()
    root="$(mktemp -d)"
    # shellcheck disable=SC2064
    trap "rm -rf '$root'; trap - RETURN" RETURN
    dpkg-deb -x "$deb" "$root"

    local field
    field="$(dpkg-deb -f "$deb" Package)"
    [ "$field" = quillory ] || faults+=("Package is '$field'")
    field="$(dpkg-deb -f "$deb" Version)"
    [ "$field" = "$version" ] || faults+=("Version is '$field', the project's is $version")
    field="$(dpkg-deb -f "$deb" Architecture)"
    [ "$field" = "$(dpkg --print-architecture)" ] || faults+=("Architecture is '$field'")
    # Computed by dpkg-shlibdeps: the Qt libraries and the C library, with versions.
    field="$(dpkg-deb -f "$deb" Depends)"
    local lib
    for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6; do
        [[ ", $field" == *", $lib ("* ]] || faults+=("Depends has no versioned $lib: '$field'")
    done

    local f
    for f in "${QUILLORY_PACKAGE_FILES[@]}"; do
        [ -e "$root/$f" ] || faults+=("missing: /$f")
    done
    for f in quillory quillory-cli; do
        [ "$(readlink "$root/usr/bin/$f")" = "../lib/quillory/$f" ] || faults+=("/usr/bin/$f is not a link to ../lib/quillory/$f")
    done

    # The unpacked tool runs, and its help, its version and its manual page agree.
    local help out
    out="$("$root/usr/bin/quillory-cli" --version 2>&1)" || true
    [ "$out" = "quillory-cli $version" ] || faults+=("quillory-cli --version says '$out'")
    help="$("$root/usr/bin/quillory-cli" --help 2>&1)" || faults+=("quillory-cli --help failed")
    local man_cli options option
    # Plain text on long lines, so that no option is cut or drawn with a typographic minus.
    man_cli="$(zcat "$root/usr/share/man/man1/quillory-cli.1.gz" 2>/dev/null |
        groff -man -Tascii -P-cbou -rLL=300n 2>/dev/null)" || true
    options="$(quillory_help_options <<<"$help")"
    for option in $options; do
        grep -qF -- "$option" <<<"$man_cli" || faults+=("quillory-cli(1) does not mention $option")
    done
    grep -qF "quillory-cli $version" <<<"$man_cli" || faults+=("quillory-cli(1) does not name version $version")
    local page warnings
    for page in "$root"/usr/share/man/man1/*.gz; do
        # As lintian reads them: every groff warning is a fault of the page.
        warnings="$(zcat "$page" | preconv -e UTF-8 | groff -man -Tutf8 -ww -z 2>&1)"
        [ -z "$warnings" ] || faults+=("$(basename "$page"): $warnings")
    done

    out="$(desktop-file-validate "$root/usr/share/applications/quillory.desktop" 2>&1)" || faults+=("desktop-file-validate: $out")
    out="$(appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/com.vantorel.quillory.metainfo.xml" 2>&1)" ||
        faults+=("appstreamcli validate: $out")
    out="$(appstreamcli validate-tree --no-net "$root" 2>&1)" || faults+=("appstreamcli validate-tree: $out")

    local lintian_note="lintian not installed (tools/package runs it)"
    if command -v lintian >/dev/null; then
        local rc=0
        out="$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1)" || rc=$?
        # It warns that it runs as root, which the machines of this project always do.
        out="$(grep -v '^running with root privileges' <<<"$out" || true)"
        if [ $rc -ne 0 ]; then
            faults+=("lintian: $out")
        elif [ -n "$out" ]; then
            echo "$out"
        fi
        lintian_note="lintian: no errors, $(grep -c '^W:' <<<"$out" || true) warnings"
    fi

    if [ ${#faults[@]} -gt 0 ]; then
        echo "package $(basename "$deb") has faults:" >&2
        printf '  %s\n' "${faults[@]}" >&2
        return 1
    fi
    echo "package $(basename "$deb"): ${#QUILLORY_PACKAGE_FILES[@]} files in place, manual pages, desktop entry and AppStream metadata valid; $lintian_note"
}
