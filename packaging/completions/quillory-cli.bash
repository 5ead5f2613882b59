# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for quillory-cli: its options, file names for --list-file and the paths.

_quillory_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    local i
    for ((i = 1; i < cword; i++)); do
        # After "--" every word is a path.
        if [[ ${words[i]} == -- ]]; then
            _filedir
            return
        fi
    done

    case $prev in
        --remove | --first | --last | --after | --before | --count | --ext)
            # A text or a number of the user's own: nothing to offer.
            return
            ;;
        --list-file)
            _filedir
            [[ -z $cur || $cur == - ]] && COMPREPLY+=(-)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--remove --first --last --keep-extension --after --before
            --count --ext --list-file -0 --null --apply --json --no-journal --undo --help --version --' -- "$cur"))
        return
    fi
    _filedir
}
complete -F _quillory_cli quillory-cli
