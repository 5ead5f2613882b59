<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Cli</name>
    <message>
        <source>%1
Try &apos;quillory-cli --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard output cannot be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing was renamed: with --no-journal a mark that the renaming has no journal must be left in %1, so that no undo reaches past it, and it cannot be: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mark of a renaming without a journal cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The renaming was interrupted before this file</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>interrupted by %1: %2 of %Ln files were renamed; quillory-cli --undo gives them their old names back</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The renaming was stopped before this file</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s) with &quot;?&quot; or &quot;*&quot; matched no file and renamed nothing</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>--undo %1: there is no such journal in %2 (--history lists them)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the renaming did not reach its end; the files on disk tell which of its files were renamed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The undo was interrupted before this file</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>interrupted by %1: %2 of %Ln files got their old names back; quillory-cli --undo --apply gives the others theirs</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The undo was stopped before this file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no renaming to undo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>renaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>renaming without a journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>, %Ln row(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>, damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, did not reach its end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped before its first rows were written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln errors were reported</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give exactly one of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--undo takes the number of a journal, as --history lists them, not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--ext needs an extension (&quot;*&quot; for all files)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--history takes no other option: it lists the renamings that can be undone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--undo takes no rule, list or path: it undoes the last renaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--no-journal goes with a renaming; an undo always keeps its journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give one rule: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 goes with %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln rows were not renamed as planned (%2)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln rows will not be renamed as planned (%2)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CliHelp</name>
    <message>
        <source>Usage: quillory-cli RULE [OPTION]... [PATH]...
  or:  quillory-cli --undo [ID] [--apply] [--json]
  or:  quillory-cli --history
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removes characters from the names of many files at once, as the Quillory window does,
and undoes the last renaming. Without --apply it only prints the plan; nothing on disk
changes.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RULE is exactly one of:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patterns (--pattern): Perl-compatible regular expressions as PCRE2 reads them, matched
on the name alone (never its folder), the extension included. Every match is removed,
left to right, none overlapping another; an empty match removes nothing. Matching is
case-sensitive unless the pattern says (?i); \p{L} and the other \p classes are
Unicode&apos;s, while \d, \w and \s mean ASCII only unless the pattern starts with (*UCP).
A byte of a name that is not valid UTF-8 reads as &quot;?&quot;, as in the list. Matching one
name has a limit: a name on which the pattern takes too long (a pattern such as (a+)+$
backtracks without end) keeps its name and is named on standard error. A pattern that
is not valid is refused with PCRE2&apos;s message and the position (from 0) of the fault.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list is filled in command-line order:
  PATH                      a folder is walked with all its subfolders (hidden and &quot;~&quot;
                            files left out); anything else is taken as given (a relative
                            path stays relative)
  --ext EXT                 walk folders for files with extension EXT only (&quot;*&quot; for all,
                            &quot;txt&quot; for *.txt, &quot;t*&quot; for *.t*)
  --list-file FILE          add every line of FILE (&quot;-&quot; reads standard input)
  -0, --null                list-file entries end with a NUL byte instead of a line end,
                            as find -print0 writes them: CR and LF are part of a name,
                            the last entry needs no NUL after it, and an empty entry
                            (two NULs in a row) renames nothing, as an empty line does
  --                        every later argument is a PATH, even if it starts with &quot;-&quot;
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other options:
  --apply                   rename the files as planned; prints &quot;Done.&quot; at the end
  --no-journal              rename without writing the journal: the renaming cannot be
                            undone then, nor any renaming before it
  --undo [ID]               undo the last renaming, or the one whose journal is
                            number ID (see &quot;Undo&quot; below)
  --history                 list the kept journals: number, time, kind, rows, state
  --json                    write JSON Lines instead of the plan&apos;s lines: one object per
                            planned rename saying what will happen to it (with --apply,
                            what happened); see below
  --help                    show this help
  --version                 show the version
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output: each planned rename as one line &quot;OLD file will be renamed to NEW&quot; on standard
output. Messages, &quot;File not found&quot; and error reports go to standard error.
A taken new name gets &quot;2&quot; appended (after the extension); when that is taken too the
file keeps its name and the row is reported. No file is ever replaced. When some rows
will not simply be renamed as planned, one line on standard error counts them by outcome
(with --apply, after the renaming: the rows that were not).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON Lines (--json): one object a line on standard output, one per planned rename in plan
order:
  {&quot;before&quot;: OLD, &quot;after&quot;: NEW, &quot;outcome&quot;: OUTCOME, &quot;final&quot;: PATH, &quot;reason&quot;: TEXT}
OUTCOME is &quot;renamed&quot; (to NEW), &quot;renamed-with-2&quot; (NEW is taken: NEW with &quot;2&quot; appended),
&quot;fails&quot; (the file keeps its name) or &quot;wildcard&quot; (OLD holds &quot;?&quot; or &quot;*&quot; and names no
file: the files it stands for are searched in its folder). &quot;final&quot; is the path the file
ends under: OLD when the row fails or a wildcard row renames nothing, and the first
renamed file&apos;s new path for a wildcard row. &quot;reason&quot; is there only when there is one:
why the row fails, why NEW was not used, or a wildcard row&apos;s last failure. Without
--apply the objects say what renaming would do now (the disk is only read); with --apply
they say what happened, row by row as it is done, and a wildcard row also has &quot;renamed&quot;:
the number of files it renamed; a row the renaming never came to (its journal stopped
it, or a signal) is &quot;not-tried&quot;, with the reason. With --undo, OLD and NEW change
places: each object is a file that gets (or got) its old name back, &quot;renamed&quot; or
&quot;fails&quot;. &quot;Done.&quot; and every message go to standard error.
Paths are written as the plan&apos;s lines show them: a byte of a name that is not valid
UTF-8 is a &quot;?&quot;, as in the list (a wildcard row&apos;s &quot;final&quot; too); a NEW that cuts a
character in two holds the lone half as a \uXXXX escape; control characters are
escaped as JSON requires.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress: when standard error is a terminal, reading a list, walking folders, planning
or renaming that takes more than a second shows one line there with the items done and
their rate, redrawn a few times a second and erased when it ends. The environment
variable QUILLORY_PROGRESS_AFTER_MS sets that delay in milliseconds (0: at once).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo: every renaming (--apply, Start Renaming in the window, and an undo itself) first
writes a journal of its rows to $XDG_STATE_HOME/quillory (~/.local/state/quillory when
XDG_STATE_HOME is not set) and flushes it to the disk before it touches a file; each row
holds the identity (device and inode) of the file it is about to rename. A journal that
cannot be written stops the renaming before the files it does not hold, unless
--no-journal is given. The folder is made for you alone (mode 700); one that belongs to
another user or that others can write to is refused. --undo prints the plan of the undo
of the last renaming, whichever program ran it, as lines &quot;NEW file will be renamed to
OLD&quot; in reverse order of the renaming (with --json: one object a line); --undo --apply
carries it out. --history lists the kept journals and --undo ID undoes a chosen one. A
file is moved back only when the file under its new name is the very one the renaming
moved, so a renaming that was killed or cut off by a power failure is undone too, and a
file it did not touch never moves. No file is replaced: a file whose old name is taken,
or that has gone or been replaced, is reported and left as it is. A second undo only
tries again the files the first could not restore, and an undo is never undone itself:
run the renaming again instead. Interrupted (Ctrl+C, SIGTERM, SIGHUP, SIGPIPE), a
renaming or an undo finishes the file in hand, says how far it got and ends with the
signal&apos;s status.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit status: 0 all went well, or there was nothing to undo; 1 something failed and was
said on standard error: an error report (a count the rule cannot hold, a folder that
could not be walked, a list file that could not be read, a row that could not be renamed
or given its old name back), a list file or folder that could not be read, a journal
that could not be written, is damaged or cannot be undone, a name on which the pattern
took too long, standard output that could not be written, or with --apply a row with
&quot;?&quot; or &quot;*&quot; that renamed no file; 2 bad usage or rule inputs that fail the checks
(then nothing is renamed); 128 + N when signal N stopped a renaming or an undo. With
--apply &quot;Done.&quot; still ends standard output (standard error with
--json) once every row has been tried, as in the window; after an error report the last
line on standard error says how many were reported.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N is a number: blanks around, an optional sign, digits and an optional fraction after
a &quot;.&quot; (rounded to the nearest whole number, a half to the even one). It reads the
same in every locale, as the window reads it in the C locale: &quot;1.5&quot;, never &quot;1,5&quot;.
Characters are counted in UTF-16 units, as the window counts them.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CliRun</name>
    <message>
        <source>quillory-cli: %1 must be a number of characters, not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quillory-cli: --list-file %1: File not found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorBoxGate</name>
    <message>
        <source>Don&apos;t show further errors of this %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Path/File access error: the settings could not be written to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in %1.%2 at line %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path/File access error: the file system is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad file name: the name is too long for the file system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied: the file is in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad file name or number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad file name: the name holds a NUL character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad file name: the name holds half of a character (a split surrogate pair)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the files of %2 could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad file name: the new name is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad file name: the new name &quot;%1&quot; names no file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileList</name>
    <message>
        <source>Move | line to right and out of window to reveal full names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add File(s) - Use Ctrl &amp; Shift to select multiple files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter file extension to load:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File should look like:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>etc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove entries containing: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove entries not containing: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Nothing was renamed: the renaming&apos;s journal, which lets it be undone, cannot be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The renaming stopped after %Ln file(s): its journal cannot be written: %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The files renamed so far can be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The renaming stopped before its journal was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is no renaming journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The renaming journal is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The state folder %1 is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The state folder %1 belongs to another user: no renaming keeps its journal there and no undo is taken from it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other users can write to the state folder %1: no renaming keeps its journal there and no undo is taken from it until only you can (chmod 700 on it).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than any journal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressCaption</name>
    <message>
        <source>%1 - renaming %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 - reading folders: %2 files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 - undoing %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - reading the journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - reading the journal: %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtHost</name>
    <message>
        <source>No program was found to open %1. Install xdg-utils (it provides xdg-open) so that Quillory can open folders and pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemovalPattern</name>
    <message>
        <source>The pattern is not valid at position %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RenamePlan</name>
    <message>
        <source>matching the pattern took too long on %1; it keeps its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Matching the pattern took too long on %Ln name(s); they keep their names.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Renaming</name>
    <message>
        <source>The renaming was stopped before this file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RuleTable</name>
    <message>
        <source>n characters must be numeric entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You forgot to input text to remove.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove these characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You forgot to input first n characters remove.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove first n amount of characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You forgot to input last n characters remove.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove last n amount of characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You forgot to input n number of characters remove.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n (after)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You forgot to input x characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x (after)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n (before)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x (before)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You forgot to input a pattern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove what matches this pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove these characters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove TEXT everywhere in each name (case-sensitive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove first n amount of characters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove the first N characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove last n amount of characters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove the last N characters; with --keep-extension the
extension (from the last &quot;.&quot;) is set aside first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove n number of characters after these x characters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove the N characters after the first X, wherever that
piece occurs in the name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove n number of characters before these x characters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove the N characters before the first X, wherever that
piece occurs in the name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove what matches this pattern:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove every match of the Perl-compatible regular
expression REGEX from each name; see &quot;Patterns&quot; below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore File Extension</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Samples</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please make a backup of your files before find and replacing within the filenames. Questions? Please contact Team Vantorel at %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message numerus="yes">
        <source>The journal %1 is of an older kind that does not tell files apart: %Ln file(s) whose renaming it does not confirm keep their names.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 is taken, so %3 keeps its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 cannot get back the name %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no longer the file the renaming gave that name, so it keeps its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 keeps its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal %1 was passed over: its renaming stopped before its first rows were written, so it renamed no file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal %1 is damaged at byte %2: only the files that its part before the damage and the disk prove were renamed get their old names back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no renaming to undo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing left to undo: the last renaming has been undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to undo: the last renaming renamed no file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last renaming ran without a journal: it cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last renaming cannot be undone: its journal %1 cannot be read (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files will get their old names back. Continue?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was renamed: the undo&apos;s journal cannot be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files got their old names back.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files could not get their old names back.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the files that got their old names back, then the others</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowCommandLine</name>
    <message>
        <source>Usage: quillory [OPTION]... [PATH]...

Opens the Quillory window with the files PATH in its list, in the order given, as
if they were dropped on the list: a folder brings all the files of its subfolders
(hidden files and files starting with &quot;~&quot; left out), anything else is taken as
given. A relative PATH is taken in the current folder; a file URL (file:///...)
is taken as a dropped one. The window then shows the planned renames; nothing is
renamed until you press Start Renaming.

Options:
  --          every later argument is a PATH, even if it starts with &quot;-&quot;
  --help      show this help
  --version   show the version

To rename from a terminal or a script, without a window, use quillory-cli
(quillory-cli --help, man quillory-cli).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quillory: unknown option &apos;%1&apos;
Try &apos;quillory --help&apos;.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quillory: &apos;%1&apos; names no file of this machine; left out.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quillory::FileListView</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quillory::Form1</name>
    <message>
        <source>&amp;Start Renaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Files In &amp;Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Load List Of Files From Text File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Sample/&amp;Example Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove Filenames Containing X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Filenames &amp;Not Cont. X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files to rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 The Delete key removes it too.</source>
        <comment>the list&apos;s tooltip, then this</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is wrong with the input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The planned renames, one line per file: what Start Renaming will do.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo Last Renaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renames the files as the summary shows. Ctrl+Z, or &quot;Undo Last Renaming&quot; in the menu of the file list or the summary, gives them their old names back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Done. %Ln files could not be renamed and kept their names.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillory::SummaryModel</name>
    <message>
        <source>will become %1: %2 is taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will keep its name: %1 and %2 are taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will keep its name: %1 is taken, and %2 fails: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will keep its name: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will rename nothing: no file matches %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will rename nothing: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will become %1: the file is found by the pattern %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files match %1: the first will become %2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>a wildcard row&apos;s outcome, then its last failure</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quillory::SummaryView</name>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
