# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by tools/package and tools/test: builds as a distribution does, makes the two Debian
# packages (quillory, the window; quillory-cli, the tool) from a build folder and checks that
# everything an installed program needs is in them and valid.

# What making and checking the package needs; lintian comes on top in tools/package only (it is
# large), and tools/test runs it only where it is installed.
QUILLORY_PACKAGE_TOOLS=(dpkg-dev file binutils desktop-file-utils appstream groff-base)

# package_build_args: the configure arguments of a build whose programs are packaged: the
# distribution's compiler and linker flags (dpkg-buildflags, with every hardening feature: stack
# protector, _FORTIFY_SOURCE, read-only relocations bound at start, -z now) and programs without
# an RPATH or RUNPATH (Qt and the C library come from the system's own folders).
package_build_args() {
    local cppflags cflags cxxflags ldflags
    cppflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
    cflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CFLAGS)"
    cxxflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)"
    ldflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
    printf '%s\n' "-DCMAKE_C_FLAGS=$cppflags $cflags" "-DCMAKE_CXX_FLAGS=$cppflags $cxxflags" \
        "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" \
        "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags" -DCMAKE_SKIP_INSTALL_RPATH=ON
}

# quillory_help_options: reads "quillory-cli --help" and prints each option it describes, one a line:
# the options at the head of the lines that begin with two blanks and a dash.
quillory_help_options() {
    sed -nE 's/^  (-[^ ]*( [^ -][^ ]*)?(,? \[?-[^ ]*)*).*/\1/p' | grep -oE -- '--?[a-z0-9][a-z0-9-]*' | sort -u
}

# project_version BUILD_DIR: the version the build folder was configured with.
project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

# make_package BUILD_DIR: runs cpack in an up-to-date build folder and prints the paths of the
# two packages, the window's first.
make_package() {
    local dir="$1" out="$1/package"
    # A build folder configured before help2man was installed has no quillory-cli(1) yet.
    if grep -q '^HELP2MAN_EXECUTABLE:FILEPATH=.*NOTFOUND' "$dir/CMakeCache.txt" && command -v help2man >/dev/null; then
        quiet cmake "$dir"
        quiet cmake --build "$dir" --parallel "$(nproc)"
    fi
    rm -f "$out"/*.deb
    quiet cpack --config "$dir/CPackConfig.cmake" -G DEB
    local deb
    for deb in "$out"/quillory_*.deb "$out"/quillory-cli_*.deb; do
        [ -f "$deb" ] || { echo "cpack made no $(basename "$deb") in $out" >&2; return 1; }
        echo "$deb"
    done
}

# The files each package must hold, beside the manual pages' and completions' own checks.
QUILLORY_WINDOW_FILES=(
    usr/bin/quillory usr/share/quillory/HAND-M.CUR
    "usr/share/quillory/Samples/Alpaca facts.txt" "usr/share/quillory/Samples/banana split.txt"
    "usr/share/quillory/Samples/data backup.txt" "usr/share/quillory/Samples/pasta salad recipe.txt"
    "usr/share/quillory/Samples/Vacation plans.txt"
    usr/share/quillory/translations/quillory_de.qm usr/share/quillory/translations/quillory_fr.qm
    usr/share/applications/com.vantorel.quillory.desktop
    usr/share/kio/servicemenus/com.vantorel.quillory.servicemenu.desktop
    usr/share/nemo/actions/quillory.nemo_action
    usr/share/icons/hicolor/32x32/apps/quillory.png usr/share/icons/hicolor/48x48/apps/quillory.png
    usr/share/icons/hicolor/256x256/apps/quillory.png usr/share/icons/hicolor/scalable/apps/quillory.svg
    usr/share/metainfo/com.vantorel.quillory.metainfo.xml
    usr/share/man/man1/quillory.1.gz
    usr/share/doc/quillory/copyright usr/share/doc/quillory/changelog.gz
)
QUILLORY_CLI_FILES=(
    usr/bin/quillory-cli
    usr/share/man/man1/quillory-cli.1.gz
    usr/share/bash-completion/completions/quillory-cli
    usr/share/zsh/vendor-completions/_quillory-cli
    usr/share/fish/vendor_completions.d/quillory-cli.fish
    usr/share/doc/quillory-cli/copyright usr/share/doc/quillory-cli/changelog.gz
)

# check_program PATH: what a distribution's program shows: bound at start (BIND_NOW), no RPATH or
# RUNPATH, the stack protector. Prints one line per fault.
check_program() {
    local program="$1" name dynamic symbols
    name="/${program#*/unpacked/}"
    dynamic="$(readelf -d "$program")"
    grep -qE '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW' <<<"$dynamic" || echo "$name is not bound at start (no BIND_NOW)"
    ! grep -qE '\((RPATH|RUNPATH)\)' <<<"$dynamic" || echo "$name has an RPATH or RUNPATH"
    symbols="$(readelf --dyn-syms -W "$program")"
    grep -q '__stack_chk_fail' <<<"$symbols" || echo "$name has no stack protector"
    return 0
}

# check_fortified BUILD_DIR: every source of the programs was compiled optimised with
# _FORTIFY_SOURCE (the build's compile commands), and with those flags this compiler turns a libc
# call it cannot check while compiling into its checked form (a probe). The programs themselves
# may hold no checked call: each of their calls that glibc can check is either bounded when
# compiled (fgets into an array of known size) or writes into memory whose size the compiler
# cannot see (Qt's and the standard library's buffers), where neither form checks anything.
check_fortified() {
    local dir="$1" faults=() unfortified probe flags compiler
    unfortified="$(python3 - "$dir/compile_commands.json" "$QUILLORY_ROOT" <<'PY'
import json, sys
root = sys.argv[2] + "/"
for entry in json.load(open(sys.argv[1])):
    source = entry["file"]
    if not source.startswith(root) or "/tests/" in source or "/bench/" in source or "_autogen/" in source:
        continue
    command = entry.get("command") or " ".join(entry.get("arguments", []))
    if "-D_FORTIFY_SOURCE=" not in command or not any(o in command for o in ("-O2", "-O3")):
        print(source[len(root):])
PY
)"
    [ -z "$unfortified" ] || faults+=("compiled without _FORTIFY_SOURCE or optimisation: $unfortified")
    compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")"
    flags="$(sed -n 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' "$dir/CMakeCache.txt")"
    probe="$(mktemp -d)"
    printf '%s\n' '#include <unistd.h>' 'char buffer[64];' \
        'long probe(int fd, unsigned long n) { return read(fd, buffer, n); }' >"$probe/probe.cpp"
    # shellcheck disable=SC2086
    if ! "$compiler" $flags -c "$probe/probe.cpp" -o "$probe/probe.o" 2>"$probe/log" ||
        ! nm -u "$probe/probe.o" | grep -q '__read_chk'; then
        faults+=("the build's flags ($flags) do not fortify libc calls: $(cat "$probe/log")")
    fi
    rm -rf "$probe"
    if [ ${#faults[@]} -gt 0 ]; then
        printf '%s\n' "${faults[@]}" >&2
        return 1
    fi
    echo "build $(basename "$dir"): every program source compiled with _FORTIFY_SOURCE, and it fortifies"
}

# The words of a desktop entry's Keywords or of the AppStream keywords, one a line, sorted.
desktop_keywords() {
    sed -n 's/^Keywords=//p' "$1" | tr ';' '\n' | sed '/^$/d' | sort
}
appstream_keywords() {
    sed -n 's|.*<keyword>\(.*\)</keyword>.*|\1|p' "$1" | sort
}

# check_package DEB VERSION: one of the two packages: its control fields, its files in place, its
# program built as a distribution builds (check_program); for the tool, the program runnable from
# the unpacked tree with its help, version and manual page agreeing; for the window, its desktop
# entry, file-manager menus and AppStream metadata; the manual pages; lintian too when it is
# installed. Prints one line; on a fault prints what is wrong and fails.
check_package() {
    local deb="$1" version="$2" root faults=() package
    root="$(mktemp -d)/unpacked"
    # shellcheck disable=SC2064
    trap "rm -rf '${root%/unpacked}'; trap - RETURN" RETURN
    dpkg-deb -x "$deb" "$root"

    local field files=() libs=() program
    package="$(dpkg-deb -f "$deb" Package)"
    case "$package" in
    quillory)
        files=("${QUILLORY_WINDOW_FILES[@]}")
        libs=(libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6)
        program=quillory
        ;;
    quillory-cli)
        files=("${QUILLORY_CLI_FILES[@]}")
        libs=(libc6 libqt6core6 libstdc++6)
        program=quillory-cli
        ;;
    *)
        echo "$(basename "$deb"): Package is '$package', neither quillory nor quillory-cli" >&2
        return 1
        ;;
    esac
    field="$(dpkg-deb -f "$deb" Version)"
    [ "$field" = "$version" ] || faults+=("Version is '$field', the project's is $version")
    field="$(dpkg-deb -f "$deb" Architecture)"
    [ "$field" = "$(dpkg --print-architecture)" ] || faults+=("Architecture is '$field'")
    # Computed by dpkg-shlibdeps: the Qt libraries and the C library, with versions; the tool's
    # package needs no GUI library at all.
    field="$(dpkg-deb -f "$deb" Depends)"
    local lib
    for lib in "${libs[@]}"; do
        [[ ", $field" == *", $lib ("* ]] || faults+=("Depends has no versioned $lib: '$field'")
    done
    if [ "$package" = quillory-cli ] && grep -qE 'libqt6(gui|widgets|opengl|dbus|xcb)|libgl|libx|libegl|libfontconfig|libxkb' <<<"$field"; then
        faults+=("the tool's package depends on GUI libraries: '$field'")
    fi
    if [ "$package" = quillory ]; then
        field="$(dpkg-deb -f "$deb" Recommends)"
        [[ "$field" == *xdg-utils* ]] || faults+=("Recommends has no xdg-utils: '$field'")
    fi

    local f
    for f in "${files[@]}"; do
        [ -e "$root/$f" ] || faults+=("missing: /$f")
    done
    [ -f "$root/usr/bin/$program" ] && [ ! -L "$root/usr/bin/$program" ] || faults+=("/usr/bin/$program is not the program itself")
    local line
    while IFS= read -r line; do
        [ -z "$line" ] || faults+=("$line")
    done < <(check_program "$root/usr/bin/$program")

    local page warnings name
    for page in "$root"/usr/share/man/man1/*.gz; do
        # As lintian reads them: every groff warning is a fault of the page.
        warnings="$(zcat "$page" | preconv -e UTF-8 | groff -man -Tutf8 -ww -z 2>&1)"
        [ -z "$warnings" ] || faults+=("$(basename "$page"): $warnings")
        # apropos finds the page by "rename", and its NAME line names the program it describes.
        name="$(zcat "$page" | sed -n '/^\.SH NAME/,/^\.SH/{/^\.SH/d;p}' | tr '\n' ' ')"
        [[ "$name" == *rename* ]] || faults+=("$(basename "$page"): NAME line without 'rename': $name")
    done

    local out
    if [ "$package" = quillory-cli ]; then
        # The unpacked tool runs, and its help, its version and its manual page agree.
        local help man_cli options option
        out="$("$root/usr/bin/quillory-cli" --version 2>&1)" || true
        [ "$out" = "quillory-cli $version" ] || faults+=("quillory-cli --version says '$out'")
        help="$("$root/usr/bin/quillory-cli" --help 2>&1)" || faults+=("quillory-cli --help failed")
        # Plain text on long lines, so that no option is cut or drawn with a typographic minus.
        man_cli="$(zcat "$root/usr/share/man/man1/quillory-cli.1.gz" 2>/dev/null |
            groff -man -Tascii -P-cbou -rLL=300n 2>/dev/null)" || true
        options="$(quillory_help_options <<<"$help")"
        for option in $options; do
            grep -qF -- "$option" <<<"$man_cli" || faults+=("quillory-cli(1) does not mention $option")
        done
        grep -qF "quillory-cli $version" <<<"$man_cli" || faults+=("quillory-cli(1) does not name version $version")
    else
        local entry="$root/usr/share/applications/com.vantorel.quillory.desktop"
        local metainfo="$root/usr/share/metainfo/com.vantorel.quillory.metainfo.xml"
        out="$(desktop-file-validate "$entry" 2>&1)" || faults+=("desktop-file-validate: $out")
        grep -qx 'Exec=quillory %F' "$entry" || faults+=("the desktop entry does not pass the selection (Exec=quillory %F)")
        ! grep -q '^MimeType=' "$entry" || faults+=("the desktop entry names file types: it would become their opener")
        [ "$(desktop_keywords "$entry")" = "$(appstream_keywords "$metainfo")" ] ||
            faults+=("the desktop entry and the AppStream metadata have different keywords")
        grep -q '<url type="bugtracker">' "$metainfo" || faults+=("the AppStream metadata names no bug tracker")
        grep -qE '<image type="source" width="[0-9]+" height="[0-9]+">' "$metainfo" ||
            faults+=("the AppStream screenshot has no size")
        for f in usr/share/kio/servicemenus/com.vantorel.quillory.servicemenu.desktop usr/share/nemo/actions/quillory.nemo_action; do
            grep -qx 'Exec=quillory %F' "$root/$f" || faults+=("/$f does not pass the selection (Exec=quillory %F)")
        done
        out="$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)" || faults+=("appstreamcli validate: $out")
        out="$(appstreamcli validate-tree --no-net "$root" 2>&1)" || faults+=("appstreamcli validate-tree: $out")
    fi

    local lintian_note="lintian not installed (tools/package runs it)"
    if command -v lintian >/dev/null; then
        local rc=0
        out="$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1)" || rc=$?
        # It warns that it runs as root, which the machines of this project always do.
        out="$(grep -v '^running with root privileges' <<<"$out" || true)"
        if [ $rc -ne 0 ]; then
            faults+=("lintian: $out")
        elif [ -n "$out" ]; then
            echo "$out"
        fi
        lintian_note="lintian: no error, no warning"
    fi

    if [ ${#faults[@]} -gt 0 ]; then
        echo "package $(basename "$deb") has faults:" >&2
        printf '  %s\n' "${faults[@]}" >&2
        return 1
    fi
    echo "package $(basename "$deb"): ${#files[@]} files in place, /usr/bin/$program hardened without RUNPATH; $lintian_note"
}
