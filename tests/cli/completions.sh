#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed shell completions of quillory-cli offer exactly the options that its --help
# describes, and bash's completes what a user types. Usage: completions.sh PREFIX SOURCE_DIR
set -euo pipefail
prefix="$(cd "$1" && pwd)"
source "$2/tools/packaging.sh" # quillory_help_options

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
same_options() { # NAME EXPECTED GOT
    [ "$2" = "$3" ] || fail "$1 offers [$(echo $3)], --help describes [$(echo $2)]"
}

options="$("$prefix/bin/quillory-cli" --help | quillory_help_options)"
[ -n "$options" ] || fail "no options read from quillory-cli --help"

bash_script="$prefix/share/bash-completion/completions/quillory-cli"
zsh_script="$prefix/share/zsh/vendor-completions/_quillory-cli"
fish_script="$prefix/share/fish/vendor_completions.d/quillory-cli.fish"
for f in "$bash_script" "$zsh_script" "$fish_script"; do
    [ -f "$f" ] || fail "not installed: $f"
done

# The options each script names: zsh's in its _arguments lines, fish's as -l and -s.
zsh_options="$(grep -oE "(^|[^a-z0-9-])(--[a-z][a-z0-9-]*|-0)" "$zsh_script" | sed -E 's/^[^-]//' | sort -u)"
same_options zsh "$options" "$zsh_options"
fish_options="$( (sed -nE 's/.* -s ([^ ]+).*/-\1/p' "$fish_script"; sed -nE 's/.* -l ([^ ]+).*/--\1/p' "$fish_script") | sort -u)"
same_options fish "$options" "$fish_options"
if command -v zsh >/dev/null; then zsh -n "$zsh_script" || fail "zsh cannot read $zsh_script"; fi
if command -v fish >/dev/null; then fish -n "$fish_script" || fail "fish cannot read $fish_script"; fi

# bash: the completion function itself, run on the words a user has typed (the last one is being
# completed), in a folder of its own.
library=/usr/share/bash-completion/bash_completion
if [ ! -f "$library" ]; then
    bash_options="$(grep -oE -- "(^|[ '])(--[a-z][a-z0-9-]*|-0)" "$bash_script" | tr -d " '" | sort -u)"
    same_options bash "$options" "$bash_options"
    echo "bash-completion is not installed: only the option names of the bash completion were compared"
else
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    touch "$work/names.txt" "$work/-dash"
    complete_words() {
        (cd "$work" && bash -c '
            source "$1" && source "$2" && shift 2
            COMP_WORDS=("$@")
            COMP_CWORD=$(($# - 1))
            COMP_LINE="$*"
            COMP_POINT=${#COMP_LINE}
            _quillory_cli quillory-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
            printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$library" "$bash_script" quillory-cli "$@")
    }
    expect() { # EXPECTED WORDS...
        local want="$1" got
        shift
        got="$(complete_words "$@")"
        [ "$got" = "$want" ] || fail "bash completes [$*] to [$(echo $got)], not [$(echo $want)]"
    }
    same_options bash "$(printf '%s\n' $options -- | sort)" "$(complete_words -)"
    expect --null --nu
    expect "" --remove ""
    expect "" --first 2 --count ""
    expect "$(printf '%s\n' - -dash names.txt)" --list-file ""
    expect names.txt --list-file = na
    expect -dash --remove a -- -
    expect "$(printf '%s\n' -dash names.txt)" --remove a ""
    # After --undo, no rule and no path: only the undo's own options.
    expect "$(printf '%s\n' --apply --json)" --undo -
    expect "" --undo ""
fi

[ $failures -eq 0 ] || exit 1
echo "completions: bash, zsh and fish offer the $(echo $options | wc -w) options of --help"
