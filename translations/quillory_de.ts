<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Cli</name>
    <message>
        <source>%1
Try &apos;quillory-cli --help&apos;.</source>
        <translation>%1
»quillory-cli --help« gibt weitere Hinweise.</translation>
    </message>
    <message>
        <source>standard output cannot be written: %1</source>
        <translation>die Standardausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>nothing was renamed: with --no-journal a mark that the renaming has no journal must be left in %1, so that no undo reaches past it, and it cannot be: %2</source>
        <translation>nichts wurde umbenannt: mit --no-journal muss in %1 eine Marke hinterlegt werden, dass die Umbenennung kein Journal hat, damit kein Rückgängigmachen darüber hinausreicht, und das ist nicht möglich: %2</translation>
    </message>
    <message>
        <source>The mark of a renaming without a journal cannot be written</source>
        <translation>Die Marke einer Umbenennung ohne Journal kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The renaming was interrupted before this file</source>
        <translation>Die Umbenennung wurde vor dieser Datei unterbrochen</translation>
    </message>
    <message numerus="yes">
        <source>interrupted by %1: %2 of %Ln files were renamed; quillory-cli --undo gives them their old names back</source>
        <translation>
            <numerusform>unterbrochen durch %1: %2 von %Ln Datei wurde umbenannt; quillory-cli --undo gibt ihr den alten Namen zurück</numerusform>
            <numerusform>unterbrochen durch %1: %2 von %Ln Dateien wurden umbenannt; quillory-cli --undo gibt ihnen die alten Namen zurück</numerusform>
        </translation>
    </message>
    <message>
        <source>The renaming was stopped before this file</source>
        <translation>Die Umbenennung wurde vor dieser Datei angehalten</translation>
    </message>
    <message>
        <source>--undo %1: there is no such journal in %2 (--history lists them)</source>
        <translation>--undo %1: in %2 gibt es kein solches Journal (--history listet sie auf)</translation>
    </message>
    <message>
        <source>the renaming did not reach its end; the files on disk tell which of its files were renamed</source>
        <translation>die Umbenennung ist nicht bis zum Ende gelaufen; welche ihrer Dateien umbenannt wurden, zeigen die Dateien auf der Platte</translation>
    </message>
    <message>
        <source>The undo was interrupted before this file</source>
        <translation>Das Rückgängigmachen wurde vor dieser Datei unterbrochen</translation>
    </message>
    <message numerus="yes">
        <source>interrupted by %1: %2 of %Ln files got their old names back; quillory-cli --undo --apply gives the others theirs</source>
        <translation>
            <numerusform>unterbrochen durch %1: %2 von %Ln Datei hat den alten Namen zurückbekommen; quillory-cli --undo --apply gibt den übrigen ihre zurück</numerusform>
            <numerusform>unterbrochen durch %1: %2 von %Ln Dateien haben ihre alten Namen zurückbekommen; quillory-cli --undo --apply gibt den übrigen ihre zurück</numerusform>
        </translation>
    </message>
    <message>
        <source>The undo was stopped before this file</source>
        <translation>Das Rückgängigmachen wurde vor dieser Datei angehalten</translation>
    </message>
    <message>
        <source>there is no renaming to undo.</source>
        <translation>es gibt keine Umbenennung, die rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>renaming</source>
        <translation>Umbenennung</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>Rückgängigmachen</translation>
    </message>
    <message>
        <source>renaming without a journal</source>
        <translation>Umbenennung ohne Journal</translation>
    </message>
    <message numerus="yes">
        <source>, %Ln row(s)</source>
        <translation>
            <numerusform>, %Ln Zeile</numerusform>
            <numerusform>, %Ln Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>, damaged</source>
        <translation>, beschädigt</translation>
    </message>
    <message>
        <source>, did not reach its end</source>
        <translation>, nicht bis zum Ende gelaufen</translation>
    </message>
    <message>
        <source>stopped before its first rows were written</source>
        <translation>angehalten, bevor ihre ersten Zeilen geschrieben waren</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>nicht lesbar (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln errors were reported</source>
        <translation>
            <numerusform>%Ln Fehler wurde gemeldet</numerusform>
            <numerusform>%Ln Fehler wurden gemeldet</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>die Option %1 braucht einen Wert</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>die Option %1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>give exactly one of %1</source>
        <translation>geben Sie genau eine von %1 an</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 ist zweimal angegeben</translation>
    </message>
    <message>
        <source>--undo takes the number of a journal, as --history lists them, not %1</source>
        <translation>--undo nimmt die Nummer eines Journals, wie --history sie auflistet, nicht %1</translation>
    </message>
    <message>
        <source>--ext needs an extension (&quot;*&quot; for all files)</source>
        <translation>--ext braucht eine Dateiendung (»*« für alle Dateien)</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>--history takes no other option: it lists the renamings that can be undone</source>
        <translation>--history nimmt keine weitere Option: es listet die Umbenennungen auf, die rückgängig gemacht werden können</translation>
    </message>
    <message>
        <source>--undo takes no rule, list or path: it undoes the last renaming</source>
        <translation>--undo nimmt keine Regel, Liste oder Pfad: es macht die letzte Umbenennung rückgängig</translation>
    </message>
    <message>
        <source>--no-journal goes with a renaming; an undo always keeps its journal</source>
        <translation>--no-journal gehört zu einer Umbenennung; ein Rückgängigmachen führt immer sein Journal</translation>
    </message>
    <message>
        <source>give one rule: %1</source>
        <translation>geben Sie eine Regel an: %1</translation>
    </message>
    <message>
        <source>%1 needs %2 %3</source>
        <translation>%1 braucht %2 %3</translation>
    </message>
    <message>
        <source>%1 goes with %2</source>
        <translation>%1 gehört zu %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln rows were not renamed as planned (%2)</source>
        <translation>
            <numerusform>%1 von %Ln Zeile wurde nicht wie geplant umbenannt (%2)</numerusform>
            <numerusform>%1 von %Ln Zeilen wurden nicht wie geplant umbenannt (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln rows will not be renamed as planned (%2)</source>
        <translation>
            <numerusform>%1 von %Ln Zeile wird nicht wie geplant umbenannt (%2)</numerusform>
            <numerusform>%1 von %Ln Zeilen werden nicht wie geplant umbenannt (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln rows with &quot;?&quot; or &quot;*&quot; matched no file and renamed nothing</source>
        <translation>
            <numerusform>%Ln Zeile mit »?« oder »*« passte auf keine Datei und hat nichts umbenannt</numerusform>
            <numerusform>%Ln Zeilen mit »?« oder »*« passten auf keine Datei und haben nichts umbenannt</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %L2</source>
        <extracomment>An outcome of rows, by the name --json gives it (&quot;fails&quot;), and how many rows had it.</extracomment>
        <translation>%1: %L2</translation>
    </message>
</context>
<context>
    <name>CliHelp</name>
    <message>
        <source>Usage: quillory-cli RULE [OPTION]... [PATH]...
  or:  quillory-cli --undo [ID] [--apply] [--json]
  or:  quillory-cli --history
</source>
        <translation>Aufruf: quillory-cli REGEL [OPTION]... [PFAD]...
  oder: quillory-cli --undo [ID] [--apply] [--json]
  oder: quillory-cli --history
</translation>
    </message>
    <message>
        <source>Removes characters from the names of many files at once, as the Quillory window does,
and undoes the last renaming. Without --apply it only prints the plan; nothing on disk
changes.
</source>
        <translation>Entfernt Zeichen aus den Namen vieler Dateien auf einmal, wie es das Quillory-Fenster tut,
und macht die letzte Umbenennung rückgängig. Ohne --apply gibt es nur den Plan aus; auf
der Platte ändert sich nichts.
</translation>
    </message>
    <message>
        <source>RULE is exactly one of:
</source>
        <translation>REGEL ist genau eine von:
</translation>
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
        <translation>Muster (--pattern): Perl-kompatible reguläre Ausdrücke, wie PCRE2 sie liest, angewandt
nur auf den Namen (nie auf seinen Ordner), die Dateiendung eingeschlossen. Jeder Treffer
wird entfernt, von links nach rechts, keiner überlappt einen anderen; ein leerer Treffer
entfernt nichts. Groß- und Kleinschreibung zählt, außer das Muster sagt (?i); \p{L} und
die anderen \p-Klassen sind die von Unicode, während \d, \w und \s nur ASCII bedeuten,
außer das Muster beginnt mit (*UCP). Ein Byte eines Namens, das kein gültiges UTF-8 ist,
liest sich als »?«, wie in der Liste. Das Prüfen eines Namens hat eine Grenze: ein Name,
bei dem das Muster zu lange braucht (ein Muster wie (a+)+$ sucht ohne Ende zurück),
behält seinen Namen und wird auf der Standardfehlerausgabe genannt. Ein ungültiges Muster
wird mit der Meldung von PCRE2 und der Stelle (ab 0) des Fehlers abgelehnt.
</translation>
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
        <translation>Die Liste wird in der Reihenfolge der Befehlszeile gefüllt:
  PFAD                      ein Ordner wird mit allen Unterordnern durchlaufen (versteckte
                            und mit »~« beginnende Dateien ausgenommen); alles andere wird
                            genommen, wie es ist (ein relativer Pfad bleibt relativ)
  --ext ENDUNG              in Ordnern nur Dateien mit dieser Endung suchen (»*« für alle,
                            »txt« für *.txt, »t*« für *.t*)
  --list-file DATEI         jede Zeile von DATEI hinzufügen (»-« liest die Standardeingabe)
  -0, --null                Einträge der Listendatei enden mit einem NUL-Byte statt eines
                            Zeilenendes, wie find -print0 sie schreibt: CR und LF gehören
                            zum Namen, der letzte Eintrag braucht kein NUL danach, und ein
                            leerer Eintrag (zwei NUL hintereinander) benennt nichts um,
                            wie eine leere Zeile
  --                        jedes weitere Argument ist ein PFAD, auch wenn es mit »-« beginnt
</translation>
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
        <translation>Weitere Optionen:
  --apply                   die Dateien wie geplant umbenennen; gibt am Ende »Done.« aus
  --no-journal              ohne Journal umbenennen: die Umbenennung kann dann nicht
                            rückgängig gemacht werden, auch keine Umbenennung davor
  --undo [ID]               die letzte Umbenennung rückgängig machen, oder die mit dem
                            Journal Nummer ID (siehe »Rückgängigmachen« unten)
  --history                 die aufbewahrten Journale auflisten: Nummer, Zeit, Art,
                            Zeilen, Zustand
  --json                    JSON Lines statt der Zeilen des Plans schreiben: ein Objekt
                            je geplanter Umbenennung, das sagt, was mit ihr geschehen
                            wird (mit --apply: was geschah); siehe unten
  --help                    diese Hilfe anzeigen
  --version                 die Version anzeigen
</translation>
    </message>
    <message>
        <source>Output: each planned rename as one line &quot;OLD file will be renamed to NEW&quot; on standard
output. Messages, &quot;File not found&quot; and error reports go to standard error.
A taken new name gets &quot;2&quot; appended (after the extension); when that is taken too the
file keeps its name and the row is reported. No file is ever replaced. When some rows
will not simply be renamed as planned, one line on standard error counts them by outcome
(with --apply, after the renaming: the rows that were not).
</source>
        <translation>Ausgabe: jede geplante Umbenennung als eine Zeile »ALT file will be renamed to NEU« auf
der Standardausgabe (diese Zeilen bleiben in jeder Sprache gleich, damit Skripte sie lesen
können). Meldungen, »Datei nicht gefunden« und Fehlerberichte gehen auf die
Standardfehlerausgabe. Ein vergebener neuer Name bekommt eine »2« angehängt (nach der
Endung); ist auch dieser vergeben, behält die Datei ihren Namen und die Zeile wird
gemeldet. Keine Datei wird je ersetzt. Werden einige Zeilen nicht einfach wie geplant
umbenannt, zählt eine Zeile auf der Standardfehlerausgabe sie nach Ergebnis (mit --apply,
nach der Umbenennung: die Zeilen, die es nicht wurden).
</translation>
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
        <translation>JSON Lines (--json): ein Objekt je Zeile auf der Standardausgabe, eines je geplanter
Umbenennung in der Reihenfolge des Plans:
  {&quot;before&quot;: ALT, &quot;after&quot;: NEU, &quot;outcome&quot;: ERGEBNIS, &quot;final&quot;: PFAD, &quot;reason&quot;: TEXT}
ERGEBNIS ist &quot;renamed&quot; (zu NEU), &quot;renamed-with-2&quot; (NEU ist vergeben: NEU mit angehängter
»2«), &quot;fails&quot; (die Datei behält ihren Namen) oder &quot;wildcard&quot; (ALT enthält »?« oder »*«
und benennt keine Datei: die Dateien, für die es steht, werden in seinem Ordner gesucht).
&quot;final&quot; ist der Pfad, unter dem die Datei endet: ALT, wenn die Zeile fehlschlägt oder
eine Platzhalterzeile nichts umbenennt, und für eine Platzhalterzeile der neue Pfad der
ersten umbenannten Datei. &quot;reason&quot; gibt es nur, wenn es einen Grund gibt: warum die
Zeile fehlschlägt, warum NEU nicht genommen wurde, oder der letzte Fehler einer
Platzhalterzeile. Ohne --apply sagen die Objekte, was eine Umbenennung jetzt täte (die
Platte wird nur gelesen); mit --apply sagen sie, was geschah, Zeile für Zeile, wie es
getan wird, und eine Platzhalterzeile hat auch &quot;renamed&quot;: die Zahl der Dateien, die sie
umbenannt hat; eine Zeile, zu der die Umbenennung nie kam (ihr Journal hielt sie an,
oder ein Signal), ist &quot;not-tried&quot;, mit dem Grund. Mit --undo tauschen ALT und NEU die
Plätze: jedes Objekt ist eine Datei, die ihren alten Namen zurückbekommt (oder bekam),
&quot;renamed&quot; oder &quot;fails&quot;. »Done.« und jede Meldung gehen auf die Standardfehlerausgabe.
Pfade werden geschrieben, wie die Zeilen des Plans sie zeigen: ein Byte eines Namens, das
kein gültiges UTF-8 ist, ist ein »?«, wie in der Liste (auch in &quot;final&quot; einer
Platzhalterzeile); ein NEU, das ein Zeichen entzweischneidet, enthält die einzelne Hälfte
als \uXXXX-Escape; Steuerzeichen werden maskiert, wie JSON es verlangt.
</translation>
    </message>
    <message>
        <source>Progress: when standard error is a terminal, reading a list, walking folders, planning
or renaming that takes more than a second shows one line there with the items done and
their rate, redrawn a few times a second and erased when it ends. The environment
variable QUILLORY_PROGRESS_AFTER_MS sets that delay in milliseconds (0: at once).
</source>
        <translation>Fortschritt: ist die Standardfehlerausgabe ein Terminal, zeigt das Lesen einer Liste, das
Durchlaufen von Ordnern, das Planen oder Umbenennen, das länger als eine Sekunde dauert,
dort eine Zeile mit den erledigten Einträgen und ihrer Rate, einige Male je Sekunde neu
gezeichnet und am Ende gelöscht. Die Umgebungsvariable QUILLORY_PROGRESS_AFTER_MS setzt
diese Verzögerung in Millisekunden (0: sofort).
</translation>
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
        <translation>Rückgängigmachen: jede Umbenennung (--apply, »Umbenennen starten« im Fenster und auch ein
Rückgängigmachen) schreibt zuerst ein Journal ihrer Zeilen nach $XDG_STATE_HOME/quillory
(~/.local/state/quillory, wenn XDG_STATE_HOME nicht gesetzt ist) und schreibt es auf die
Platte, bevor sie eine Datei anfasst; jede Zeile hält die Identität (Gerät und Inode) der
Datei, die sie gleich umbenennt. Ein Journal, das nicht geschrieben werden kann, hält die
Umbenennung vor den Dateien an, die es nicht enthält, außer --no-journal ist angegeben.
Der Ordner wird für Sie allein angelegt (Modus 700); einer, der einem anderen Benutzer
gehört oder in den andere schreiben können, wird abgelehnt. --undo gibt den Plan aus, wie
die letzte Umbenennung rückgängig gemacht wird, gleich welches Programm sie ausführte, als
Zeilen »NEU file will be renamed to ALT« in umgekehrter Reihenfolge der Umbenennung (mit
--json: ein Objekt je Zeile); --undo --apply führt ihn aus. --history listet die
aufbewahrten Journale auf, und --undo ID macht ein gewähltes rückgängig. Eine Datei wird
nur zurückbenannt, wenn die Datei unter ihrem neuen Namen genau die ist, die die
Umbenennung verschob; so wird auch eine Umbenennung rückgängig gemacht, die abgebrochen
oder von einem Stromausfall unterbrochen wurde, und eine Datei, die sie nicht anfasste,
bewegt sich nie. Keine Datei wird ersetzt: eine Datei, deren alter Name vergeben ist oder
die verschwunden ist oder ersetzt wurde, wird gemeldet und bleibt, wie sie ist. Ein
zweites Rückgängigmachen versucht nur noch die Dateien, die das erste nicht
zurückbenennen konnte, und ein Rückgängigmachen wird selbst nie rückgängig gemacht:
führen Sie stattdessen die Umbenennung erneut aus. Unterbrochen (Strg+C, SIGTERM,
SIGHUP, SIGPIPE), beendet eine Umbenennung oder ein Rückgängigmachen die Datei in Arbeit,
sagt, wie weit sie kam, und endet mit dem Status des Signals.
</translation>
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
        <translation>Rückgabewert: 0 alles ging gut, oder es gab nichts rückgängig zu machen; 1 etwas schlug
fehl und wurde auf der Standardfehlerausgabe gesagt: ein Fehlerbericht (eine Anzahl, die
die Regel nicht fassen kann, ein Ordner, der nicht durchlaufen werden konnte, eine
Listendatei, die nicht gelesen werden konnte, eine Zeile, die nicht umbenannt oder
zurückbenannt werden konnte), eine Listendatei oder ein Ordner, die nicht gelesen werden
konnten, ein Journal, das nicht geschrieben werden konnte, beschädigt ist oder nicht
rückgängig gemacht werden kann, ein Name, bei dem das Muster zu lange brauchte, eine
Standardausgabe, die nicht geschrieben werden konnte, oder mit --apply eine Zeile mit »?«
oder »*«, die keine Datei umbenannte; 2 falscher Aufruf oder Regeleingaben, die die
Prüfungen nicht bestehen (dann wird nichts umbenannt); 128 + N, wenn Signal N eine
Umbenennung oder ein Rückgängigmachen anhielt. Mit --apply beendet »Done.« die
Standardausgabe (mit --json die Standardfehlerausgabe) weiterhin, sobald jede Zeile
versucht wurde, wie im Fenster; nach einem Fehlerbericht sagt die letzte Zeile auf der
Standardfehlerausgabe, wie viele gemeldet wurden.
</translation>
    </message>
    <message>
        <source>N is a number: blanks around, an optional sign, digits and an optional fraction after
a &quot;.&quot; (rounded to the nearest whole number, a half to the even one). It reads the
same in every locale, as the window reads it in the C locale: &quot;1.5&quot;, never &quot;1,5&quot;.
Characters are counted in UTF-16 units, as the window counts them.
</source>
        <translation>N ist eine Zahl: Leerzeichen davor und danach, ein optionales Vorzeichen, Ziffern und
optional Nachkommastellen nach einem ».« (auf die nächste ganze Zahl gerundet, eine Hälfte
auf die gerade). Sie wird in jeder Locale gleich gelesen, so wie das Fenster sie in der
C-Locale liest: »1.5«, niemals »1,5«. Zeichen werden in UTF-16-Einheiten gezählt, wie
das Fenster sie zählt.
</translation>
    </message>
</context>
<context>
    <name>CliRun</name>
    <message>
        <source>quillory-cli: %1 must be a number of characters, not &quot;%2&quot;.</source>
        <translation>quillory-cli: %1 muss eine Anzahl Zeichen sein, nicht »%2«.</translation>
    </message>
    <message>
        <source>quillory-cli: --list-file %1: File not found</source>
        <translation>quillory-cli: --list-file %1: Datei nicht gefunden</translation>
    </message>
</context>
<context>
    <name>ErrorBoxGate</name>
    <message>
        <source>Don&apos;t show further errors of this %1</source>
        <translation>Keine weiteren Fehler dieser Aktion (%1) anzeigen</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Path/File access error: the settings could not be written to %1</source>
        <translation>Pfad-/Dateizugriffsfehler: die Einstellungen konnten nicht nach %1 geschrieben werden</translation>
    </message>
    <message>
        <source>Invalid picture</source>
        <translation>Ungültiges Bild</translation>
    </message>
    <message>
        <source>in %1.%2 at line %3</source>
        <translation>in %1.%2 in Zeile %3</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Bitte senden Sie ein Bildschirmfoto dieser Meldung per E-Mail an %1</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>Datei existiert bereits</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Speicherkontingent überschritten</translation>
    </message>
    <message>
        <source>Path/File access error: the file system is read-only</source>
        <translation>Pfad-/Dateizugriffsfehler: das Dateisystem ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Bad file name: the name is too long for the file system</source>
        <translation>Ungültiger Dateiname: der Name ist zu lang für das Dateisystem</translation>
    </message>
    <message>
        <source>Permission denied: the file is in use</source>
        <translation>Zugriff verweigert: die Datei wird verwendet</translation>
    </message>
    <message>
        <source>Bad file name or number</source>
        <translation>Ungültiger Dateiname oder ungültige Dateinummer</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Typen unverträglich</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Ungültiger Prozeduraufruf oder ungültiges Argument</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Speicher</translation>
    </message>
    <message>
        <source>Bad file name: the name holds a NUL character</source>
        <translation>Ungültiger Dateiname: der Name enthält ein NUL-Zeichen</translation>
    </message>
    <message>
        <source>Bad file name: the name holds half of a character (a split surrogate pair)</source>
        <translation>Ungültiger Dateiname: der Name enthält ein halbes Zeichen (ein getrenntes Surrogatpaar)</translation>
    </message>
    <message>
        <source>%1: the files of %2 could not be read</source>
        <translation>%1: die Dateien von %2 konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Bad file name: the new name is empty</source>
        <translation>Ungültiger Dateiname: der neue Name ist leer</translation>
    </message>
    <message>
        <source>Bad file name: the new name &quot;%1&quot; names no file</source>
        <translation>Ungültiger Dateiname: der neue Name »%1« benennt keine Datei</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Ungültiger Eigenschaftswert</translation>
    </message>
</context>
<context>
    <name>FileList</name>
    <message>
        <source>Move | line to right and out of window to reveal full names.</source>
        <translation>Die Trennlinie | nach rechts aus dem Fenster ziehen, um die vollen Namen zu sehen.</translation>
    </message>
    <message>
        <source>File(s)</source>
        <translation>Datei(en)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Add File(s) - Use Ctrl &amp; Shift to select multiple files</source>
        <translation>Datei(en) hinzufügen – mit Strg und Umschalt mehrere Dateien wählen</translation>
    </message>
    <message>
        <source>Enter file extension to load:</source>
        <translation>Dateiendung der zu ladenden Dateien eingeben:</translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>(* für alle Dateien, txt für alle txt-Dateien, doc für alle doc-Dateien usw.)</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte Ordner wählen:</translation>
    </message>
    <message>
        <source>File should look like:</source>
        <translation>Die Datei sollte so aussehen:</translation>
    </message>
    <message>
        <source>etc.</source>
        <translation>usw.</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Datei(en) hinzufügen – Strg halten, um mehrere Dateien zu wählen</translation>
    </message>
    <message>
        <source>Remove entries containing: </source>
        <translation>Einträge entfernen, die dies enthalten: </translation>
    </message>
    <message>
        <source>Remove entries not containing: </source>
        <translation>Einträge entfernen, die dies nicht enthalten: </translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Nothing was renamed: the renaming&apos;s journal, which lets it be undone, cannot be written: %1</source>
        <translation>Nichts wurde umbenannt: das Journal der Umbenennung, mit dem sie rückgängig gemacht werden kann, kann nicht geschrieben werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>The renaming stopped after %Ln file(s): its journal cannot be written: %1</source>
        <translation>
            <numerusform>Die Umbenennung hielt nach %Ln Datei an: ihr Journal kann nicht geschrieben werden: %1</numerusform>
            <numerusform>Die Umbenennung hielt nach %Ln Dateien an: ihr Journal kann nicht geschrieben werden: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The files renamed so far can be undone.</source>
        <translation>Die bis dahin umbenannten Dateien können zurückbenannt werden.</translation>
    </message>
    <message>
        <source>The renaming stopped before its journal was written</source>
        <translation>Die Umbenennung hielt an, bevor ihr Journal geschrieben war</translation>
    </message>
    <message>
        <source>The file is no renaming journal</source>
        <translation>Die Datei ist kein Umbenennungsjournal</translation>
    </message>
    <message>
        <source>The renaming journal is damaged</source>
        <translation>Das Umbenennungsjournal ist beschädigt</translation>
    </message>
    <message>
        <source>The state folder %1 is not a folder.</source>
        <translation>Der Statusordner %1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>The state folder %1 belongs to another user: no renaming keeps its journal there and no undo is taken from it.</source>
        <translation>Der Statusordner %1 gehört einem anderen Benutzer: keine Umbenennung führt dort ihr Journal, und kein Rückgängigmachen wird daraus genommen.</translation>
    </message>
    <message>
        <source>Other users can write to the state folder %1: no renaming keeps its journal there and no undo is taken from it until only you can (chmod 700 on it).</source>
        <translation>Andere Benutzer können in den Statusordner %1 schreiben: keine Umbenennung führt dort ihr Journal, und kein Rückgängigmachen wird daraus genommen, bis nur Sie es können (chmod 700 darauf).</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>es ist ein symbolischer Link</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>es gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>it is larger than any journal</source>
        <translation>es ist größer als jedes Journal</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message numerus="yes">
        <source>reading %Ln entries</source>
        <extracomment>The tool&apos;s progress line on a terminal while it reads a list of paths; %Ln the entries so far.</extracomment>
        <translation>
            <numerusform>Lesen: %Ln Eintrag</numerusform>
            <numerusform>Lesen: %Ln Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>walking %Ln files</source>
        <extracomment>The tool&apos;s progress line while it walks a folder tree; %Ln the files found so far.</extracomment>
        <translation>
            <numerusform>Durchsuchen: %Ln Datei</numerusform>
            <numerusform>Durchsuchen: %Ln Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>planning %L1 of %Ln entries</source>
        <extracomment>%L1 the entries planned so far, %Ln all the entries of the list.</extracomment>
        <translation>
            <numerusform>Planen: %L1 von %Ln Eintrag</numerusform>
            <numerusform>Planen: %L1 von %Ln Einträgen</numerusform>
        </translation>
    </message>
    <message>
        <source>renaming %L1 of %L2</source>
        <extracomment>%L1 the rows of the plan carried out so far, %L2 all its rows.</extracomment>
        <translation>Umbenennen: %L1 von %L2</translation>
    </message>
    <message>
        <source>undoing %L1 of %L2</source>
        <extracomment>%L1 the files given their old names back so far (or tried), %L2 all the files to undo.</extracomment>
        <translation>Rückgängigmachen: %L1 von %L2</translation>
    </message>
    <message>
        <source>%1 (%L2/s)</source>
        <extracomment>A progress line (%1) followed by how many items it does in a second (%L2).</extracomment>
        <translation>%1 (%L2/s)</translation>
    </message>
</context>
<context>
    <name>ProgressCaption</name>
    <message>
        <source>%1 - renaming %2 of %3</source>
        <translation>%1 – benenne %2 von %3 um</translation>
    </message>
    <message numerus="yes">
        <source>%1 - reading folders: %2 files</source>
        <translation>
            <numerusform>%1 – lese Ordner: %2 Datei</numerusform>
            <numerusform>%1 – lese Ordner: %2 Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 - undoing %2 of %3</source>
        <translation>%1 – mache %2 von %3 rückgängig</translation>
    </message>
    <message>
        <source>%1 - reading the journal</source>
        <translation>%1 – lese das Journal</translation>
    </message>
    <message>
        <source>%1 - reading the journal: %2 of %3</source>
        <translation>%1 – lese das Journal: %2 von %3</translation>
    </message>
</context>
<context>
    <name>QtHost</name>
    <message>
        <source>No program was found to open %1. Install xdg-utils (it provides xdg-open) so that Quillory can open folders and pages.</source>
        <translation>Es wurde kein Programm gefunden, das %1 öffnet. Installieren Sie xdg-utils (es bringt xdg-open mit), damit Quillory Ordner und Seiten öffnen kann.</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
</context>
<context>
    <name>RemovalPattern</name>
    <message>
        <source>The pattern is not valid at position %1: %2.</source>
        <translation>Das Muster ist an Stelle %1 ungültig: %2.</translation>
    </message>
</context>
<context>
    <name>RenamePlan</name>
    <message>
        <source>matching the pattern took too long on %1; it keeps its name</source>
        <translation>das Muster brauchte bei %1 zu lange; die Datei behält ihren Namen</translation>
    </message>
    <message numerus="yes">
        <source>Matching the pattern took too long on %Ln name(s); they keep their names.</source>
        <translation>
            <numerusform>Das Muster brauchte bei %Ln Namen zu lange; die Datei behält ihren Namen.</numerusform>
            <numerusform>Das Muster brauchte bei %Ln Namen zu lange; die Dateien behalten ihre Namen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Renaming</name>
    <message>
        <source>The renaming was stopped before this file</source>
        <translation>Die Umbenennung wurde vor dieser Datei angehalten</translation>
    </message>
</context>
<context>
    <name>RuleTable</name>
    <message>
        <source>n characters must be numeric entry.</source>
        <translation>Die Anzahl n der Zeichen muss eine Zahl sein.</translation>
    </message>
    <message>
        <source>You forgot to input text to remove.</source>
        <translation>Sie haben den zu entfernenden Text nicht eingegeben.</translation>
    </message>
    <message>
        <source>Remove these characters</source>
        <translation>Diese Zeichen entfernen</translation>
    </message>
    <message>
        <source>You forgot to input first n characters remove.</source>
        <translation>Sie haben nicht eingegeben, wie viele Zeichen am Anfang entfernt werden sollen.</translation>
    </message>
    <message>
        <source>Remove first n amount of characters</source>
        <translation>Die ersten n Zeichen entfernen</translation>
    </message>
    <message>
        <source>You forgot to input last n characters remove.</source>
        <translation>Sie haben nicht eingegeben, wie viele Zeichen am Ende entfernt werden sollen.</translation>
    </message>
    <message>
        <source>Remove last n amount of characters</source>
        <translation>Die letzten n Zeichen entfernen</translation>
    </message>
    <message>
        <source>You forgot to input n number of characters remove.</source>
        <translation>Sie haben die Anzahl n der zu entfernenden Zeichen nicht eingegeben.</translation>
    </message>
    <message>
        <source>n:</source>
        <translation>n:</translation>
    </message>
    <message>
        <source>n (after)</source>
        <translation>n (nach)</translation>
    </message>
    <message>
        <source>You forgot to input x characters.</source>
        <translation>Sie haben die Zeichen x nicht eingegeben.</translation>
    </message>
    <message>
        <source>x:</source>
        <translation>x:</translation>
    </message>
    <message>
        <source>x (after)</source>
        <translation>x (nach)</translation>
    </message>
    <message>
        <source>n (before)</source>
        <translation>n (vor)</translation>
    </message>
    <message>
        <source>x (before)</source>
        <translation>x (vor)</translation>
    </message>
    <message>
        <source>You forgot to input a pattern.</source>
        <translation>Sie haben kein Muster eingegeben.</translation>
    </message>
    <message>
        <source>Remove what matches this pattern</source>
        <translation>Entfernen, was auf dieses Muster passt</translation>
    </message>
    <message>
        <source>Remove these characters:</source>
        <translation>Diese Zeichen entfernen:</translation>
    </message>
    <message>
        <source>remove TEXT everywhere in each name (case-sensitive)</source>
        <translation>TEXT überall in jedem Namen entfernen (Groß-/Kleinschreibung zählt)</translation>
    </message>
    <message>
        <source>Remove first n amount of characters:</source>
        <translation>Die ersten n Zeichen entfernen:</translation>
    </message>
    <message>
        <source>remove the first N characters</source>
        <translation>die ersten N Zeichen entfernen</translation>
    </message>
    <message>
        <source>Remove last n amount of characters:</source>
        <translation>Die letzten n Zeichen entfernen:</translation>
    </message>
    <message>
        <source>remove the last N characters; with --keep-extension the
extension (from the last &quot;.&quot;) is set aside first</source>
        <translation>die letzten N Zeichen entfernen; mit --keep-extension wird
die Endung (ab dem letzten ».«) zuerst beiseitegelegt</translation>
    </message>
    <message>
        <source>Remove n number of characters after these x characters:</source>
        <translation>n Zeichen nach diesen x Zeichen entfernen:</translation>
    </message>
    <message>
        <source>remove the N characters after the first X, wherever that
piece occurs in the name</source>
        <translation>die N Zeichen nach dem ersten X entfernen, wo immer
dieses Stück im Namen vorkommt</translation>
    </message>
    <message>
        <source>Remove n number of characters before these x characters:</source>
        <translation>n Zeichen vor diesen x Zeichen entfernen:</translation>
    </message>
    <message>
        <source>remove the N characters before the first X, wherever that
piece occurs in the name</source>
        <translation>die N Zeichen vor dem ersten X entfernen, wo immer
dieses Stück im Namen vorkommt</translation>
    </message>
    <message>
        <source>Remove what matches this pattern:</source>
        <translation>Entfernen, was auf dieses Muster passt:</translation>
    </message>
    <message>
        <source>remove every match of the Perl-compatible regular
expression REGEX from each name; see &quot;Patterns&quot; below</source>
        <translation>jeden Treffer des Perl-kompatiblen regulären Ausdrucks
REGEX aus jedem Namen entfernen; siehe »Muster« unten</translation>
    </message>
    <message>
        <source>Ignore File Extension</source>
        <translation>Dateiendung ignorieren</translation>
    </message>
</context>
<context>
    <name>Samples</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Soll das Programm den Ordner öffnen, in dem diese Beispieldateien liegen (damit Sie sie ansehen können, bevor Sie mit ihnen arbeiten)?</translation>
    </message>
    <message>
        <source>Please make a backup of your files before find and replacing within the filenames. Questions? Please contact Team Vantorel at %1</source>
        <translation>Bitte sichern Sie Ihre Dateien, bevor Sie in den Dateinamen suchen und ersetzen. Fragen? Bitte wenden Sie sich an das Team von Vantorel unter %1</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>%1: %2 is taken, so %3 keeps its name</source>
        <translation>%1: %2 ist vergeben, daher behält %3 seinen Namen</translation>
    </message>
    <message>
        <source>%1: %2 cannot get back the name %3</source>
        <translation>%1: %2 kann den Namen %3 nicht zurückbekommen</translation>
    </message>
    <message>
        <source>%1 is no longer the file the renaming gave that name, so it keeps its name</source>
        <translation>%1 ist nicht mehr die Datei, der die Umbenennung diesen Namen gab, daher behält sie ihren Namen</translation>
    </message>
    <message>
        <source>%1: %2 keeps its name</source>
        <translation>%1: %2 behält seinen Namen</translation>
    </message>
    <message>
        <source>The journal %1 was passed over: its renaming stopped before its first rows were written, so it renamed no file.</source>
        <translation>Das Journal %1 wurde übergangen: seine Umbenennung hielt an, bevor ihre ersten Zeilen geschrieben waren, sie hat also keine Datei umbenannt.</translation>
    </message>
    <message>
        <source>The journal %1 is damaged at byte %2: only the files that its part before the damage and the disk prove were renamed get their old names back.</source>
        <translation>Das Journal %1 ist ab Byte %2 beschädigt: nur die Dateien, deren Umbenennung sein Teil vor der Beschädigung und die Platte belegen, bekommen ihre alten Namen zurück.</translation>
    </message>
    <message>
        <source>There is no renaming to undo.</source>
        <translation>Es gibt keine Umbenennung, die rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>Nothing left to undo: the last renaming has been undone.</source>
        <translation>Nichts mehr rückgängig zu machen: die letzte Umbenennung wurde rückgängig gemacht.</translation>
    </message>
    <message>
        <source>Nothing to undo: the last renaming renamed no file.</source>
        <translation>Nichts rückgängig zu machen: die letzte Umbenennung hat keine Datei umbenannt.</translation>
    </message>
    <message>
        <source>The last renaming ran without a journal: it cannot be undone.</source>
        <translation>Die letzte Umbenennung lief ohne Journal: sie kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>The last renaming cannot be undone: its journal %1 cannot be read (%2).</source>
        <translation>Die letzte Umbenennung kann nicht rückgängig gemacht werden: ihr Journal %1 ist nicht lesbar (%2).</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files will get their old names back. Continue?</source>
        <translation>
            <numerusform>%Ln Datei bekommt ihren alten Namen zurück. Fortfahren?</numerusform>
            <numerusform>%Ln Dateien bekommen ihre alten Namen zurück. Fortfahren?</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was renamed: the undo&apos;s journal cannot be written: %1</source>
        <translation>Nichts wurde umbenannt: das Journal des Rückgängigmachens kann nicht geschrieben werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files got their old names back.</source>
        <translation>
            <numerusform>%Ln Datei hat ihren alten Namen zurückbekommen.</numerusform>
            <numerusform>%Ln Dateien haben ihre alten Namen zurückbekommen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files could not get their old names back.</source>
        <translation>
            <numerusform>%Ln Datei konnte ihren alten Namen nicht zurückbekommen.</numerusform>
            <numerusform>%Ln Dateien konnten ihre alten Namen nicht zurückbekommen.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the files that got their old names back, then the others</comment>
        <translation>%1 %2</translation>
    </message>
    <message numerus="yes">
        <source>The journal %1 is of an older kind that does not tell files apart: %Ln files whose renaming it does not confirm keep their names.</source>
        <translation>
            <numerusform>Das Journal %1 ist von einer älteren Art, die Dateien nicht unterscheidet: %Ln Datei, deren Umbenennung es nicht bestätigt, behält ihren Namen.</numerusform>
            <numerusform>Das Journal %1 ist von einer älteren Art, die Dateien nicht unterscheidet: %Ln Dateien, deren Umbenennung es nicht bestätigt, behalten ihre Namen.</numerusform>
        </translation>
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
        <translation>Aufruf: quillory [OPTION]... [PFAD]...

Öffnet das Quillory-Fenster mit den Dateien PFAD in seiner Liste, in der angegebenen
Reihenfolge, als wären sie auf die Liste gezogen worden: ein Ordner bringt alle Dateien
seiner Unterordner (versteckte und mit »~« beginnende Dateien ausgenommen), alles andere
wird genommen, wie es ist. Ein relativer PFAD gilt im aktuellen Ordner; eine Datei-URL
(file:///...) wird wie eine gezogene genommen. Das Fenster zeigt dann die geplanten
Umbenennungen; nichts wird umbenannt, bis Sie »Umbenennen starten« drücken.

Optionen:
  --          jedes weitere Argument ist ein PFAD, auch wenn es mit »-« beginnt
  --help      diese Hilfe anzeigen
  --version   die Version anzeigen

Um ohne Fenster aus einem Terminal oder Skript umzubenennen, verwenden Sie quillory-cli
(quillory-cli --help, man quillory-cli).
</translation>
    </message>
    <message>
        <source>quillory: unknown option &apos;%1&apos;
Try &apos;quillory --help&apos;.
</source>
        <translation>quillory: unbekannte Option »%1«
»quillory --help« gibt weitere Hinweise.
</translation>
    </message>
    <message>
        <source>quillory: &apos;%1&apos; names no file of this machine; left out.
</source>
        <translation>quillory: »%1« benennt keine Datei dieses Rechners; ausgelassen.
</translation>
    </message>
</context>
<context>
    <name>quillory::FileListView</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Dateien hierher ziehen. Doppelklick auf einen Eintrag entfernt ihn. Die Trennlinie | nach rechts aus dem Fenster ziehen, um die vollen Namen zu sehen.</translation>
    </message>
</context>
<context>
    <name>quillory::Form1</name>
    <message>
        <source>&amp;Start Renaming</source>
        <translation>Umbenennen &amp;starten</translation>
    </message>
    <message>
        <source>&amp;Add Files</source>
        <translation>&amp;Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add Files In &amp;Folder</source>
        <translation>Dateien aus &amp;Ordner hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Load List Of Files From Text File</source>
        <translation>Datei&amp;liste aus Textdatei laden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>Liste l&amp;eeren</translation>
    </message>
    <message>
        <source>Load Sample/&amp;Example Files</source>
        <translation>&amp;Beispieldateien laden</translation>
    </message>
    <message>
        <source>&amp;Remove Filenames Containing X</source>
        <translation>Einträge &amp;mit X entfernen</translation>
    </message>
    <message>
        <source>Remove Filenames &amp;Not Cont. X</source>
        <translation>Einträge oh&amp;ne X entfernen</translation>
    </message>
    <message>
        <source>Files to rename</source>
        <translation>Umzubenennende Dateien</translation>
    </message>
    <message>
        <source>%1 The Delete key removes it too.</source>
        <comment>the list&apos;s tooltip, then this</comment>
        <translation>%1 Auch die Entf-Taste entfernt ihn.</translation>
    </message>
    <message>
        <source>More Options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>What is wrong with the input</source>
        <translation>Was an der Eingabe falsch ist</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>The planned renames, one line per file: what Start Renaming will do.</source>
        <translation>Die geplanten Umbenennungen, eine Zeile je Datei: was »Umbenennen starten« tun wird.</translation>
    </message>
    <message>
        <source>Undo Last Renaming</source>
        <translation>Letzte Umbenennung rückgängig machen</translation>
    </message>
    <message>
        <source>Renames the files as the summary shows. Ctrl+Z, or &quot;Undo Last Renaming&quot; in the menu of the file list or the summary, gives them their old names back.</source>
        <translation>Benennt die Dateien um, wie die Übersicht es zeigt. Strg+Z oder »Letzte Umbenennung rückgängig machen« im Menü der Dateiliste oder der Übersicht gibt ihnen ihre alten Namen zurück.</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message numerus="yes">
        <source>Done. %Ln files could not be renamed and kept their names.</source>
        <translation>
            <numerusform>Fertig. %Ln Datei konnte nicht umbenannt werden und behielt ihren Namen.</numerusform>
            <numerusform>Fertig. %Ln Dateien konnten nicht umbenannt werden und behielten ihre Namen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillory::SummaryModel</name>
    <message>
        <source>will become %1: %2 is taken</source>
        <translation>wird zu %1: %2 ist vergeben</translation>
    </message>
    <message>
        <source>will keep its name: %1 and %2 are taken</source>
        <translation>behält ihren Namen: %1 und %2 sind vergeben</translation>
    </message>
    <message>
        <source>will keep its name: %1 is taken, and %2 fails: %3</source>
        <translation>behält ihren Namen: %1 ist vergeben, und %2 schlägt fehl: %3</translation>
    </message>
    <message>
        <source>will keep its name: %1</source>
        <translation>behält ihren Namen: %1</translation>
    </message>
    <message>
        <source>will rename nothing: no file matches %1</source>
        <translation>benennt nichts um: keine Datei passt auf %1</translation>
    </message>
    <message>
        <source>will rename nothing: %1</source>
        <translation>benennt nichts um: %1</translation>
    </message>
    <message>
        <source>will become %1: the file is found by the pattern %2</source>
        <translation>wird zu %1: die Datei wird über das Muster %2 gefunden</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files match %1: the first will become %2</source>
        <translation>
            <numerusform>%Ln Datei passt auf %1: die erste wird zu %2</numerusform>
            <numerusform>%Ln Dateien passen auf %1: die erste wird zu %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>a wildcard row&apos;s outcome, then its last failure</comment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1 file will be renamed to %2</source>
        <extracomment>A line of the Summary box, one for each planned rename: %1 is the file&apos;s full path now, %2 its full path after the renaming. Both must appear once; either may come first. The words between, before or after them are drawn whole, the paths are shortened to fit.</extracomment>
        <translation>Datei %1 wird umbenannt in %2</translation>
    </message>
</context>
<context>
    <name>quillory::SummaryView</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
</context>
</TS>
