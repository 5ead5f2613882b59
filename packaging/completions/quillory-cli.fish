# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for quillory-cli.

complete -c quillory-cli -l remove -x -d 'Remove TEXT everywhere in each name'
complete -c quillory-cli -l first -x -d 'Remove the first N characters'
complete -c quillory-cli -l last -x -d 'Remove the last N characters'
complete -c quillory-cli -l keep-extension -d 'With --last: set the extension aside first'
complete -c quillory-cli -l after -x -d 'Remove N characters after the first X'
complete -c quillory-cli -l before -x -d 'Remove N characters before the first X'
complete -c quillory-cli -l count -x -d 'N for --after and --before'
complete -c quillory-cli -l ext -x -d 'Walk folders for files with this extension only'
complete -c quillory-cli -l list-file -r -F -d 'Add every entry of FILE (- reads standard input)'
complete -c quillory-cli -s 0 -l null -d 'List-file entries end with NUL, as find -print0 writes them'
complete -c quillory-cli -l apply -d 'Rename the files as planned'
complete -c quillory-cli -l json -d 'Write one JSON object per planned rename: what will happen (or happened)'
complete -c quillory-cli -l no-journal -d 'Rename without the journal that lets the renaming be undone'
complete -c quillory-cli -l undo -d 'Undo the last renaming (with --apply: carry the undo out)'
complete -c quillory-cli -l help -d 'Show the help'
complete -c quillory-cli -l version -d 'Show the version'
