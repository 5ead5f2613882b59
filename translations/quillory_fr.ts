<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Cli</name>
    <message>
        <source>%1
Try &apos;quillory-cli --help&apos;.</source>
        <translation>%1
Essayez « quillory-cli --help ».</translation>
    </message>
    <message>
        <source>standard output cannot be written: %1</source>
        <translation>impossible d&apos;écrire sur la sortie standard : %1</translation>
    </message>
    <message>
        <source>nothing was renamed: with --no-journal a mark that the renaming has no journal must be left in %1, so that no undo reaches past it, and it cannot be: %2</source>
        <translation>rien n&apos;a été renommé : avec --no-journal, une marque indiquant que le renommage n&apos;a pas de journal doit être laissée dans %1, pour qu&apos;aucune annulation ne remonte au-delà, et c&apos;est impossible : %2</translation>
    </message>
    <message>
        <source>The mark of a renaming without a journal cannot be written</source>
        <translation>Impossible d&apos;écrire la marque d&apos;un renommage sans journal</translation>
    </message>
    <message>
        <source>The renaming was interrupted before this file</source>
        <translation>Le renommage a été interrompu avant ce fichier</translation>
    </message>
    <message numerus="yes">
        <source>interrupted by %1: %2 of %Ln files were renamed; quillory-cli --undo gives them their old names back</source>
        <translation>
            <numerusform>interrompu par %1 : %2 fichier sur %Ln a été renommé ; quillory-cli --undo lui rend son ancien nom</numerusform>
            <numerusform>interrompu par %1 : %2 fichiers sur %Ln ont été renommés ; quillory-cli --undo leur rend leurs anciens noms</numerusform>
        </translation>
    </message>
    <message>
        <source>The renaming was stopped before this file</source>
        <translation>Le renommage a été arrêté avant ce fichier</translation>
    </message>
    <message>
        <source>--undo %1: there is no such journal in %2 (--history lists them)</source>
        <translation>--undo %1 : ce journal n&apos;existe pas dans %2 (--history les énumère)</translation>
    </message>
    <message>
        <source>the renaming did not reach its end; the files on disk tell which of its files were renamed</source>
        <translation>le renommage n&apos;est pas allé jusqu&apos;au bout ; les fichiers sur le disque montrent lesquels ont été renommés</translation>
    </message>
    <message>
        <source>The undo was interrupted before this file</source>
        <translation>L&apos;annulation a été interrompue avant ce fichier</translation>
    </message>
    <message numerus="yes">
        <source>interrupted by %1: %2 of %Ln files got their old names back; quillory-cli --undo --apply gives the others theirs</source>
        <translation>
            <numerusform>interrompu par %1 : %2 fichier sur %Ln a retrouvé son ancien nom ; quillory-cli --undo --apply rend aux autres le leur</numerusform>
            <numerusform>interrompu par %1 : %2 fichiers sur %Ln ont retrouvé leur ancien nom ; quillory-cli --undo --apply rend aux autres le leur</numerusform>
        </translation>
    </message>
    <message>
        <source>The undo was stopped before this file</source>
        <translation>L&apos;annulation a été arrêtée avant ce fichier</translation>
    </message>
    <message>
        <source>there is no renaming to undo.</source>
        <translation>il n&apos;y a aucun renommage à annuler.</translation>
    </message>
    <message>
        <source>renaming</source>
        <translation>renommage</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>annulation</translation>
    </message>
    <message>
        <source>renaming without a journal</source>
        <translation>renommage sans journal</translation>
    </message>
    <message numerus="yes">
        <source>, %Ln row(s)</source>
        <translation>
            <numerusform>, %Ln ligne</numerusform>
            <numerusform>, %Ln lignes</numerusform>
        </translation>
    </message>
    <message>
        <source>, damaged</source>
        <translation>, endommagé</translation>
    </message>
    <message>
        <source>, did not reach its end</source>
        <translation>, pas allé jusqu&apos;au bout</translation>
    </message>
    <message>
        <source>stopped before its first rows were written</source>
        <translation>arrêté avant l&apos;écriture de ses premières lignes</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>illisible (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln errors were reported</source>
        <translation>
            <numerusform>%Ln erreur a été signalée</numerusform>
            <numerusform>%Ln erreurs ont été signalées</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 ou %2</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>l&apos;option %1 demande une valeur</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>l&apos;option %1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>give exactly one of %1</source>
        <translation>donnez exactement une option parmi %1</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 est donné deux fois</translation>
    </message>
    <message>
        <source>--undo takes the number of a journal, as --history lists them, not %1</source>
        <translation>--undo prend le numéro d&apos;un journal, tel que --history les énumère, pas %1</translation>
    </message>
    <message>
        <source>--ext needs an extension (&quot;*&quot; for all files)</source>
        <translation>--ext demande une extension (« * » pour tous les fichiers)</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>--history takes no other option: it lists the renamings that can be undone</source>
        <translation>--history ne prend aucune autre option : il énumère les renommages qui peuvent être annulés</translation>
    </message>
    <message>
        <source>--undo takes no rule, list or path: it undoes the last renaming</source>
        <translation>--undo ne prend ni règle, ni liste, ni chemin : il annule le dernier renommage</translation>
    </message>
    <message>
        <source>--no-journal goes with a renaming; an undo always keeps its journal</source>
        <translation>--no-journal va avec un renommage ; une annulation tient toujours son journal</translation>
    </message>
    <message>
        <source>give one rule: %1</source>
        <translation>donnez une règle : %1</translation>
    </message>
    <message>
        <source>%1 needs %2 %3</source>
        <translation>%1 demande %2 %3</translation>
    </message>
    <message>
        <source>%1 goes with %2</source>
        <translation>%1 va avec %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln rows were not renamed as planned (%2)</source>
        <translation>
            <numerusform>%1 ligne sur %Ln n&apos;a pas été renommée comme prévu (%2)</numerusform>
            <numerusform>%1 lignes sur %Ln n&apos;ont pas été renommées comme prévu (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln rows will not be renamed as planned (%2)</source>
        <translation>
            <numerusform>%1 ligne sur %Ln ne sera pas renommée comme prévu (%2)</numerusform>
            <numerusform>%1 lignes sur %Ln ne seront pas renommées comme prévu (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln rows with &quot;?&quot; or &quot;*&quot; matched no file and renamed nothing</source>
        <translation>
            <numerusform>%Ln ligne avec « ? » ou « * » ne correspondait à aucun fichier et n&apos;a rien renommé</numerusform>
            <numerusform>%Ln lignes avec « ? » ou « * » ne correspondaient à aucun fichier et n&apos;ont rien renommé</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %L2</source>
        <extracomment>An outcome of rows, by the name --json gives it (&quot;fails&quot;), and how many rows had it.</extracomment>
        <translation>%1 : %L2</translation>
    </message>
</context>
<context>
    <name>CliHelp</name>
    <message>
        <source>Usage: quillory-cli RULE [OPTION]... [PATH]...
  or:  quillory-cli --undo [ID] [--apply] [--json]
  or:  quillory-cli --history
</source>
        <translation>Usage : quillory-cli RÈGLE [OPTION]... [CHEMIN]...
   ou : quillory-cli --undo [ID] [--apply] [--json]
   ou : quillory-cli --history
</translation>
    </message>
    <message>
        <source>Removes characters from the names of many files at once, as the Quillory window does,
and undoes the last renaming. Without --apply it only prints the plan; nothing on disk
changes.
</source>
        <translation>Supprime des caractères des noms de nombreux fichiers à la fois, comme la fenêtre de
Quillory, et annule le dernier renommage. Sans --apply, seul le plan est affiché ; rien
ne change sur le disque.
</translation>
    </message>
    <message>
        <source>RULE is exactly one of:
</source>
        <translation>RÈGLE est exactement l&apos;une de :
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
        <translation>Motifs (--pattern) : expressions régulières compatibles Perl, telles que PCRE2 les lit,
appliquées au seul nom (jamais à son dossier), extension comprise. Chaque correspondance
est supprimée, de gauche à droite, sans chevauchement ; une correspondance vide ne
supprime rien. La casse compte, sauf si le motif indique (?i) ; \p{L} et les autres
classes \p sont celles d&apos;Unicode, tandis que \d, \w et \s ne désignent que l&apos;ASCII, sauf
si le motif commence par (*UCP). Un octet d&apos;un nom qui n&apos;est pas de l&apos;UTF-8 valide se lit
« ? », comme dans la liste. L&apos;examen d&apos;un nom a une limite : un nom sur lequel le motif
prend trop de temps (un motif tel que (a+)+$ revient en arrière sans fin) garde son nom
et est signalé sur la sortie d&apos;erreur. Un motif non valide est refusé avec le message de
PCRE2 et la position (à partir de 0) de l&apos;erreur.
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
        <translation>La liste est remplie dans l&apos;ordre de la ligne de commande :
  CHEMIN                    un dossier est parcouru avec tous ses sous-dossiers (fichiers
                            cachés et commençant par « ~ » exclus) ; tout le reste est pris
                            tel quel (un chemin relatif reste relatif)
  --ext EXT                 ne prendre dans les dossiers que les fichiers d&apos;extension EXT
                            (« * » pour tous, « txt » pour *.txt, « t* » pour *.t*)
  --list-file FICHIER       ajouter chaque ligne de FICHIER (« - » lit l&apos;entrée standard)
  -0, --null                les entrées du fichier de liste se terminent par un octet NUL
                            au lieu d&apos;une fin de ligne, comme find -print0 les écrit : CR
                            et LF font partie du nom, la dernière entrée n&apos;a pas besoin de
                            NUL, et une entrée vide (deux NUL de suite) ne renomme rien,
                            comme une ligne vide
  --                        tout argument suivant est un CHEMIN, même s&apos;il commence par « - »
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
        <translation>Autres options :
  --apply                   renommer les fichiers comme prévu ; affiche « Done. » à la fin
  --no-journal              renommer sans écrire le journal : le renommage ne pourra alors
                            pas être annulé, ni aucun renommage antérieur
  --undo [ID]               annuler le dernier renommage, ou celui dont le journal porte
                            le numéro ID (voir « Annulation » plus bas)
  --history                 énumérer les journaux conservés : numéro, date, type, lignes,
                            état
  --json                    écrire des JSON Lines au lieu des lignes du plan : un objet
                            par renommage prévu, disant ce qui lui arrivera (avec
                            --apply : ce qui lui est arrivé) ; voir plus bas
  --help                    afficher cette aide
  --version                 afficher la version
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
        <translation>Sortie : chaque renommage prévu sur une ligne « ANCIEN file will be renamed to NOUVEAU »
sur la sortie standard (ces lignes restent les mêmes dans toutes les langues, pour que
les scripts puissent les lire). Les messages, « Fichier introuvable » et les rapports
d&apos;erreur vont sur la sortie d&apos;erreur. Un nouveau nom déjà pris reçoit un « 2 » à la fin
(après l&apos;extension) ; si celui-ci est pris aussi, le fichier garde son nom et la ligne
est signalée. Aucun fichier n&apos;est jamais remplacé. Quand des lignes ne seront pas
simplement renommées comme prévu, une ligne sur la sortie d&apos;erreur les compte par
résultat (avec --apply, après le renommage : les lignes qui ne l&apos;ont pas été).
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
        <translation>JSON Lines (--json) : un objet par ligne sur la sortie standard, un par renommage prévu,
dans l&apos;ordre du plan :
  {&quot;before&quot;: ANCIEN, &quot;after&quot;: NOUVEAU, &quot;outcome&quot;: RÉSULTAT, &quot;final&quot;: CHEMIN, &quot;reason&quot;: TEXTE}
RÉSULTAT vaut &quot;renamed&quot; (en NOUVEAU), &quot;renamed-with-2&quot; (NOUVEAU est pris : NOUVEAU suivi
de « 2 »), &quot;fails&quot; (le fichier garde son nom) ou &quot;wildcard&quot; (ANCIEN contient « ? » ou
« * » et ne désigne aucun fichier : les fichiers qu&apos;il représente sont cherchés dans son
dossier). &quot;final&quot; est le chemin sous lequel le fichier finit : ANCIEN quand la ligne
échoue ou qu&apos;une ligne à jokers ne renomme rien, et pour une ligne à jokers le nouveau
chemin du premier fichier renommé. &quot;reason&quot; n&apos;est présent que s&apos;il y a une raison :
pourquoi la ligne échoue, pourquoi NOUVEAU n&apos;a pas été utilisé, ou le dernier échec
d&apos;une ligne à jokers. Sans --apply, les objets disent ce que ferait un renommage
maintenant (le disque est seulement lu) ; avec --apply, ils disent ce qui s&apos;est passé,
ligne par ligne au fur et à mesure, et une ligne à jokers a aussi &quot;renamed&quot; : le nombre
de fichiers qu&apos;elle a renommés ; une ligne que le renommage n&apos;a jamais atteinte (son
journal l&apos;a arrêté, ou un signal) vaut &quot;not-tried&quot;, avec la raison. Avec --undo, ANCIEN
et NOUVEAU échangent leurs places : chaque objet est un fichier qui retrouve (ou a
retrouvé) son ancien nom, &quot;renamed&quot; ou &quot;fails&quot;. « Done. » et tous les messages vont sur
la sortie d&apos;erreur. Les chemins sont écrits comme les lignes du plan les montrent : un
octet d&apos;un nom qui n&apos;est pas de l&apos;UTF-8 valide est un « ? », comme dans la liste (le
&quot;final&quot; d&apos;une ligne à jokers aussi) ; un NOUVEAU qui coupe un caractère en deux contient
la moitié isolée sous forme d&apos;échappement \uXXXX ; les caractères de contrôle sont
échappés comme JSON l&apos;exige.
</translation>
    </message>
    <message>
        <source>Progress: when standard error is a terminal, reading a list, walking folders, planning
or renaming that takes more than a second shows one line there with the items done and
their rate, redrawn a few times a second and erased when it ends. The environment
variable QUILLORY_PROGRESS_AFTER_MS sets that delay in milliseconds (0: at once).
</source>
        <translation>Progression : quand la sortie d&apos;erreur est un terminal, la lecture d&apos;une liste, le
parcours de dossiers, la planification ou le renommage qui dure plus d&apos;une seconde y
affiche une ligne avec les éléments traités et leur débit, redessinée quelques fois par
seconde et effacée à la fin. La variable d&apos;environnement QUILLORY_PROGRESS_AFTER_MS fixe
ce délai en millisecondes (0 : tout de suite).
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
        <translation>Annulation : tout renommage (--apply, « Lancer le renommage » dans la fenêtre, et une
annulation elle-même) écrit d&apos;abord un journal de ses lignes dans
$XDG_STATE_HOME/quillory (~/.local/state/quillory si XDG_STATE_HOME n&apos;est pas défini)
et le force sur le disque avant de toucher un fichier ; chaque ligne contient l&apos;identité
(périphérique et inode) du fichier qu&apos;elle va renommer. Un journal impossible à écrire
arrête le renommage avant les fichiers qu&apos;il ne contient pas, sauf si --no-journal est
donné. Le dossier est créé pour vous seul (mode 700) ; un dossier qui appartient à un
autre utilisateur ou où d&apos;autres peuvent écrire est refusé. --undo affiche le plan de
l&apos;annulation du dernier renommage, quel que soit le programme qui l&apos;a fait, en lignes
« NOUVEAU file will be renamed to ANCIEN » dans l&apos;ordre inverse du renommage (avec
--json : un objet par ligne) ; --undo --apply l&apos;exécute. --history énumère les journaux
conservés et --undo ID annule celui qui est choisi. Un fichier ne reprend son nom que si
le fichier sous son nouveau nom est bien celui que le renommage a déplacé : ainsi un
renommage tué ou coupé par une panne de courant est annulé lui aussi, et un fichier
qu&apos;il n&apos;a pas touché ne bouge jamais. Aucun fichier n&apos;est remplacé : un fichier dont
l&apos;ancien nom est pris, ou qui a disparu ou été remplacé, est signalé et laissé tel quel.
Une deuxième annulation ne retente que les fichiers que la première n&apos;a pas pu rétablir,
et une annulation n&apos;est jamais annulée elle-même : relancez plutôt le renommage.
Interrompu (Ctrl+C, SIGTERM, SIGHUP, SIGPIPE), un renommage ou une annulation termine
le fichier en cours, dit où il en est arrivé et se termine avec le statut du signal.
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
        <translation>Code de sortie : 0 tout s&apos;est bien passé, ou il n&apos;y avait rien à annuler ; 1 quelque
chose a échoué et a été dit sur la sortie d&apos;erreur : un rapport d&apos;erreur (un nombre que
la règle ne peut contenir, un dossier qui n&apos;a pas pu être parcouru, un fichier de liste
illisible, une ligne qui n&apos;a pas pu être renommée ou retrouver son ancien nom), un
fichier de liste ou un dossier illisible, un journal qui n&apos;a pas pu être écrit, qui est
endommagé ou qui ne peut pas être annulé, un nom sur lequel le motif a pris trop de
temps, une sortie standard impossible à écrire, ou avec --apply une ligne avec « ? » ou
« * » qui n&apos;a renommé aucun fichier ; 2 mauvais usage ou entrées de règle qui ne passent
pas les vérifications (rien n&apos;est alors renommé) ; 128 + N quand le signal N a arrêté un
renommage ou une annulation. Avec --apply, « Done. » termine toujours la sortie standard
(la sortie d&apos;erreur avec --json) une fois chaque ligne essayée, comme dans la fenêtre ;
après un rapport d&apos;erreur, la dernière ligne de la sortie d&apos;erreur dit combien ont été
signalés.
</translation>
    </message>
    <message>
        <source>N is a number: blanks around, an optional sign, digits and an optional fraction after
a &quot;.&quot; (rounded to the nearest whole number, a half to the even one). It reads the
same in every locale, as the window reads it in the C locale: &quot;1.5&quot;, never &quot;1,5&quot;.
Characters are counted in UTF-16 units, as the window counts them.
</source>
        <translation>N est un nombre : des blancs autour, un signe facultatif, des chiffres et une partie
décimale facultative après un « . » (arrondi à l&apos;entier le plus proche, une moitié à
l&apos;entier pair). Il se lit de la même façon dans toutes les langues, comme la fenêtre le
lit dans la locale C : « 1.5 », jamais « 1,5 ». Les caractères sont comptés en unités
UTF-16, comme la fenêtre les compte.
</translation>
    </message>
</context>
<context>
    <name>CliRun</name>
    <message>
        <source>quillory-cli: %1 must be a number of characters, not &quot;%2&quot;.</source>
        <translation>quillory-cli : %1 doit être un nombre de caractères, pas « %2 ».</translation>
    </message>
    <message>
        <source>quillory-cli: --list-file %1: File not found</source>
        <translation>quillory-cli : --list-file %1 : fichier introuvable</translation>
    </message>
</context>
<context>
    <name>ErrorBoxGate</name>
    <message>
        <source>Don&apos;t show further errors of this %1</source>
        <translation>Ne plus afficher les erreurs de cette action (%1)</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Path/File access error: the settings could not be written to %1</source>
        <translation>Erreur d&apos;accès chemin/fichier : les réglages n&apos;ont pas pu être écrits dans %1</translation>
    </message>
    <message>
        <source>Invalid picture</source>
        <translation>Image non valide</translation>
    </message>
    <message>
        <source>in %1.%2 at line %3</source>
        <translation>dans %1.%2 à la ligne %3</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Veuillez envoyer une capture d&apos;écran de ce message par courriel à %1</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>Le fichier existe déjà</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Chemin introuvable</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disque plein</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Quota disque dépassé</translation>
    </message>
    <message>
        <source>Path/File access error: the file system is read-only</source>
        <translation>Erreur d&apos;accès chemin/fichier : le système de fichiers est en lecture seule</translation>
    </message>
    <message>
        <source>Bad file name: the name is too long for the file system</source>
        <translation>Nom de fichier incorrect : le nom est trop long pour le système de fichiers</translation>
    </message>
    <message>
        <source>Permission denied: the file is in use</source>
        <translation>Permission refusée : le fichier est utilisé</translation>
    </message>
    <message>
        <source>Bad file name or number</source>
        <translation>Nom ou numéro de fichier incorrect</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Dépassement de capacité</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Type incompatible</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Appel de procédure ou argument non valide</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Bad file name: the name holds a NUL character</source>
        <translation>Nom de fichier incorrect : le nom contient un caractère NUL</translation>
    </message>
    <message>
        <source>Bad file name: the name holds half of a character (a split surrogate pair)</source>
        <translation>Nom de fichier incorrect : le nom contient une moitié de caractère (une paire de substitution coupée)</translation>
    </message>
    <message>
        <source>%1: the files of %2 could not be read</source>
        <translation>%1 : les fichiers de %2 n&apos;ont pas pu être lus</translation>
    </message>
    <message>
        <source>Bad file name: the new name is empty</source>
        <translation>Nom de fichier incorrect : le nouveau nom est vide</translation>
    </message>
    <message>
        <source>Bad file name: the new name &quot;%1&quot; names no file</source>
        <translation>Nom de fichier incorrect : le nouveau nom « %1 » ne désigne aucun fichier</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Valeur de propriété non valide</translation>
    </message>
</context>
<context>
    <name>FileList</name>
    <message>
        <source>Move | line to right and out of window to reveal full names.</source>
        <translation>Tirez le trait | vers la droite hors de la fenêtre pour voir les noms complets.</translation>
    </message>
    <message>
        <source>File(s)</source>
        <translation>Fichier(s)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Add File(s) - Use Ctrl &amp; Shift to select multiple files</source>
        <translation>Ajouter des fichiers – Ctrl et Maj pour en choisir plusieurs</translation>
    </message>
    <message>
        <source>Enter file extension to load:</source>
        <translation>Extension des fichiers à charger :</translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>(* pour tous les fichiers, txt pour tous les fichiers txt, doc pour tous les fichiers doc, etc.)</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Choisissez un dossier :</translation>
    </message>
    <message>
        <source>File should look like:</source>
        <translation>Le fichier doit ressembler à ceci :</translation>
    </message>
    <message>
        <source>etc.</source>
        <translation>etc.</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Ajouter des fichiers – maintenez Ctrl pour en choisir plusieurs</translation>
    </message>
    <message>
        <source>Remove entries containing: </source>
        <translation>Retirer les entrées contenant : </translation>
    </message>
    <message>
        <source>Remove entries not containing: </source>
        <translation>Retirer les entrées ne contenant pas : </translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Nothing was renamed: the renaming&apos;s journal, which lets it be undone, cannot be written: %1</source>
        <translation>Rien n&apos;a été renommé : le journal du renommage, qui permet de l&apos;annuler, ne peut pas être écrit : %1</translation>
    </message>
    <message numerus="yes">
        <source>The renaming stopped after %Ln file(s): its journal cannot be written: %1</source>
        <translation>
            <numerusform>Le renommage s&apos;est arrêté après %Ln fichier : son journal ne peut pas être écrit : %1</numerusform>
            <numerusform>Le renommage s&apos;est arrêté après %Ln fichiers : son journal ne peut pas être écrit : %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The files renamed so far can be undone.</source>
        <translation>Les fichiers renommés jusque-là peuvent retrouver leur nom.</translation>
    </message>
    <message>
        <source>The renaming stopped before its journal was written</source>
        <translation>Le renommage s&apos;est arrêté avant l&apos;écriture de son journal</translation>
    </message>
    <message>
        <source>The file is no renaming journal</source>
        <translation>Le fichier n&apos;est pas un journal de renommage</translation>
    </message>
    <message>
        <source>The renaming journal is damaged</source>
        <translation>Le journal de renommage est endommagé</translation>
    </message>
    <message>
        <source>The state folder %1 is not a folder.</source>
        <translation>Le dossier d&apos;état %1 n&apos;est pas un dossier.</translation>
    </message>
    <message>
        <source>The state folder %1 belongs to another user: no renaming keeps its journal there and no undo is taken from it.</source>
        <translation>Le dossier d&apos;état %1 appartient à un autre utilisateur : aucun renommage n&apos;y tient son journal et aucune annulation n&apos;en est tirée.</translation>
    </message>
    <message>
        <source>Other users can write to the state folder %1: no renaming keeps its journal there and no undo is taken from it until only you can (chmod 700 on it).</source>
        <translation>D&apos;autres utilisateurs peuvent écrire dans le dossier d&apos;état %1 : aucun renommage n&apos;y tient son journal et aucune annulation n&apos;en est tirée tant que vous n&apos;êtes pas le seul à pouvoir le faire (chmod 700 dessus).</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>c&apos;est un lien symbolique</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>il appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>it is larger than any journal</source>
        <translation>il est plus grand que tout journal</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message numerus="yes">
        <source>reading %Ln entries</source>
        <extracomment>The tool&apos;s progress line on a terminal while it reads a list of paths; %Ln the entries so far.</extracomment>
        <translation>
            <numerusform>lecture : %Ln entrée</numerusform>
            <numerusform>lecture : %Ln entrées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>walking %Ln files</source>
        <extracomment>The tool&apos;s progress line while it walks a folder tree; %Ln the files found so far.</extracomment>
        <translation>
            <numerusform>parcours : %Ln fichier</numerusform>
            <numerusform>parcours : %Ln fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>planning %L1 of %Ln entries</source>
        <extracomment>%L1 the entries planned so far, %Ln all the entries of the list.</extracomment>
        <translation>
            <numerusform>planification : %L1 sur %Ln entrée</numerusform>
            <numerusform>planification : %L1 sur %Ln entrées</numerusform>
        </translation>
    </message>
    <message>
        <source>renaming %L1 of %L2</source>
        <extracomment>%L1 the rows of the plan carried out so far, %L2 all its rows.</extracomment>
        <translation>renommage : %L1 sur %L2</translation>
    </message>
    <message>
        <source>undoing %L1 of %L2</source>
        <extracomment>%L1 the files given their old names back so far (or tried), %L2 all the files to undo.</extracomment>
        <translation>annulation : %L1 sur %L2</translation>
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
        <translation>%1 – renommage %2 sur %3</translation>
    </message>
    <message numerus="yes">
        <source>%1 - reading folders: %2 files</source>
        <translation>
            <numerusform>%1 – lecture des dossiers : %2 fichier</numerusform>
            <numerusform>%1 – lecture des dossiers : %2 fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 - undoing %2 of %3</source>
        <translation>%1 – annulation %2 sur %3</translation>
    </message>
    <message>
        <source>%1 - reading the journal</source>
        <translation>%1 – lecture du journal</translation>
    </message>
    <message>
        <source>%1 - reading the journal: %2 of %3</source>
        <translation>%1 – lecture du journal : %2 sur %3</translation>
    </message>
</context>
<context>
    <name>QtHost</name>
    <message>
        <source>No program was found to open %1. Install xdg-utils (it provides xdg-open) so that Quillory can open folders and pages.</source>
        <translation>Aucun programme n&apos;a été trouvé pour ouvrir %1. Installez xdg-utils (qui fournit xdg-open) pour que Quillory puisse ouvrir des dossiers et des pages.</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erreur d&apos;application</translation>
    </message>
</context>
<context>
    <name>RemovalPattern</name>
    <message>
        <source>The pattern is not valid at position %1: %2.</source>
        <translation>Le motif n&apos;est pas valide à la position %1 : %2.</translation>
    </message>
</context>
<context>
    <name>RenamePlan</name>
    <message>
        <source>matching the pattern took too long on %1; it keeps its name</source>
        <translation>le motif a pris trop de temps sur %1 ; il garde son nom</translation>
    </message>
    <message numerus="yes">
        <source>Matching the pattern took too long on %Ln name(s); they keep their names.</source>
        <translation>
            <numerusform>Le motif a pris trop de temps sur %Ln nom ; il garde son nom.</numerusform>
            <numerusform>Le motif a pris trop de temps sur %Ln noms ; ils gardent leur nom.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Renaming</name>
    <message>
        <source>The renaming was stopped before this file</source>
        <translation>Le renommage a été arrêté avant ce fichier</translation>
    </message>
</context>
<context>
    <name>RuleTable</name>
    <message>
        <source>n characters must be numeric entry.</source>
        <translation>Le nombre n de caractères doit être une valeur numérique.</translation>
    </message>
    <message>
        <source>You forgot to input text to remove.</source>
        <translation>Vous n&apos;avez pas saisi le texte à supprimer.</translation>
    </message>
    <message>
        <source>Remove these characters</source>
        <translation>Supprimer ces caractères</translation>
    </message>
    <message>
        <source>You forgot to input first n characters remove.</source>
        <translation>Vous n&apos;avez pas saisi le nombre n de premiers caractères à supprimer.</translation>
    </message>
    <message>
        <source>Remove first n amount of characters</source>
        <translation>Supprimer les n premiers caractères</translation>
    </message>
    <message>
        <source>You forgot to input last n characters remove.</source>
        <translation>Vous n&apos;avez pas saisi le nombre n de derniers caractères à supprimer.</translation>
    </message>
    <message>
        <source>Remove last n amount of characters</source>
        <translation>Supprimer les n derniers caractères</translation>
    </message>
    <message>
        <source>You forgot to input n number of characters remove.</source>
        <translation>Vous n&apos;avez pas saisi le nombre n de caractères à supprimer.</translation>
    </message>
    <message>
        <source>n:</source>
        <translation>n:</translation>
    </message>
    <message>
        <source>n (after)</source>
        <translation>n (après)</translation>
    </message>
    <message>
        <source>You forgot to input x characters.</source>
        <translation>Vous n&apos;avez pas saisi les caractères x.</translation>
    </message>
    <message>
        <source>x:</source>
        <translation>x:</translation>
    </message>
    <message>
        <source>x (after)</source>
        <translation>x (après)</translation>
    </message>
    <message>
        <source>n (before)</source>
        <translation>n (avant)</translation>
    </message>
    <message>
        <source>x (before)</source>
        <translation>x (avant)</translation>
    </message>
    <message>
        <source>You forgot to input a pattern.</source>
        <translation>Vous n&apos;avez pas saisi de motif.</translation>
    </message>
    <message>
        <source>Remove what matches this pattern</source>
        <translation>Supprimer ce qui correspond à ce motif</translation>
    </message>
    <message>
        <source>Remove these characters:</source>
        <translation>Supprimer ces caractères :</translation>
    </message>
    <message>
        <source>remove TEXT everywhere in each name (case-sensitive)</source>
        <translation>supprimer TEXTE partout dans chaque nom (la casse compte)</translation>
    </message>
    <message>
        <source>Remove first n amount of characters:</source>
        <translation>Supprimer les n premiers caractères :</translation>
    </message>
    <message>
        <source>remove the first N characters</source>
        <translation>supprimer les N premiers caractères</translation>
    </message>
    <message>
        <source>Remove last n amount of characters:</source>
        <translation>Supprimer les n derniers caractères :</translation>
    </message>
    <message>
        <source>remove the last N characters; with --keep-extension the
extension (from the last &quot;.&quot;) is set aside first</source>
        <translation>supprimer les N derniers caractères ; avec --keep-extension,
l&apos;extension (depuis le dernier « . ») est d&apos;abord mise à part</translation>
    </message>
    <message>
        <source>Remove n number of characters after these x characters:</source>
        <translation>Supprimer n caractères après ces caractères x :</translation>
    </message>
    <message>
        <source>remove the N characters after the first X, wherever that
piece occurs in the name</source>
        <translation>supprimer les N caractères après le premier X, où que ce
morceau se trouve dans le nom</translation>
    </message>
    <message>
        <source>Remove n number of characters before these x characters:</source>
        <translation>Supprimer n caractères avant ces caractères x :</translation>
    </message>
    <message>
        <source>remove the N characters before the first X, wherever that
piece occurs in the name</source>
        <translation>supprimer les N caractères avant le premier X, où que ce
morceau se trouve dans le nom</translation>
    </message>
    <message>
        <source>Remove what matches this pattern:</source>
        <translation>Supprimer ce qui correspond à ce motif :</translation>
    </message>
    <message>
        <source>remove every match of the Perl-compatible regular
expression REGEX from each name; see &quot;Patterns&quot; below</source>
        <translation>supprimer de chaque nom toute correspondance de l&apos;expression
régulière compatible Perl REGEX ; voir « Motifs » plus bas</translation>
    </message>
    <message>
        <source>Ignore File Extension</source>
        <translation>Ignorer l&apos;extension</translation>
    </message>
</context>
<context>
    <name>Samples</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Voulez-vous que le logiciel ouvre le dossier où se trouvent ces fichiers d&apos;exemple (pour les voir avant de travailler dessus) ?</translation>
    </message>
    <message>
        <source>Please make a backup of your files before find and replacing within the filenames. Questions? Please contact Team Vantorel at %1</source>
        <translation>Veuillez faire une sauvegarde de vos fichiers avant de rechercher et remplacer dans leurs noms. Des questions ? Contactez l&apos;équipe Vantorel sur %1</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>%1: %2 is taken, so %3 keeps its name</source>
        <translation>%1 : %2 est pris, %3 garde donc son nom</translation>
    </message>
    <message>
        <source>%1: %2 cannot get back the name %3</source>
        <translation>%1 : %2 ne peut pas retrouver le nom %3</translation>
    </message>
    <message>
        <source>%1 is no longer the file the renaming gave that name, so it keeps its name</source>
        <translation>%1 n&apos;est plus le fichier auquel le renommage a donné ce nom ; il garde donc son nom</translation>
    </message>
    <message>
        <source>%1: %2 keeps its name</source>
        <translation>%1 : %2 garde son nom</translation>
    </message>
    <message>
        <source>The journal %1 was passed over: its renaming stopped before its first rows were written, so it renamed no file.</source>
        <translation>Le journal %1 a été ignoré : son renommage s&apos;est arrêté avant l&apos;écriture de ses premières lignes, il n&apos;a donc renommé aucun fichier.</translation>
    </message>
    <message>
        <source>The journal %1 is damaged at byte %2: only the files that its part before the damage and the disk prove were renamed get their old names back.</source>
        <translation>Le journal %1 est endommagé à l&apos;octet %2 : seuls les fichiers dont sa partie intacte et le disque prouvent le renommage retrouvent leur ancien nom.</translation>
    </message>
    <message>
        <source>There is no renaming to undo.</source>
        <translation>Il n&apos;y a aucun renommage à annuler.</translation>
    </message>
    <message>
        <source>Nothing left to undo: the last renaming has been undone.</source>
        <translation>Plus rien à annuler : le dernier renommage a été annulé.</translation>
    </message>
    <message>
        <source>Nothing to undo: the last renaming renamed no file.</source>
        <translation>Rien à annuler : le dernier renommage n&apos;a renommé aucun fichier.</translation>
    </message>
    <message>
        <source>The last renaming ran without a journal: it cannot be undone.</source>
        <translation>Le dernier renommage s&apos;est fait sans journal : il ne peut pas être annulé.</translation>
    </message>
    <message>
        <source>The last renaming cannot be undone: its journal %1 cannot be read (%2).</source>
        <translation>Le dernier renommage ne peut pas être annulé : son journal %1 est illisible (%2).</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files will get their old names back. Continue?</source>
        <translation>
            <numerusform>%Ln fichier va retrouver son ancien nom. Continuer ?</numerusform>
            <numerusform>%Ln fichiers vont retrouver leur ancien nom. Continuer ?</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was renamed: the undo&apos;s journal cannot be written: %1</source>
        <translation>Rien n&apos;a été renommé : le journal de l&apos;annulation ne peut pas être écrit : %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files got their old names back.</source>
        <translation>
            <numerusform>%Ln fichier a retrouvé son ancien nom.</numerusform>
            <numerusform>%Ln fichiers ont retrouvé leur ancien nom.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files could not get their old names back.</source>
        <translation>
            <numerusform>%Ln fichier n&apos;a pas pu retrouver son ancien nom.</numerusform>
            <numerusform>%Ln fichiers n&apos;ont pas pu retrouver leur ancien nom.</numerusform>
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
            <numerusform>Le journal %1 est d&apos;un type ancien qui ne distingue pas les fichiers : %Ln fichier dont il ne confirme pas le renommage garde son nom.</numerusform>
            <numerusform>Le journal %1 est d&apos;un type ancien qui ne distingue pas les fichiers : %Ln fichiers dont il ne confirme pas le renommage gardent leur nom.</numerusform>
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
        <translation>Usage : quillory [OPTION]... [CHEMIN]...

Ouvre la fenêtre de Quillory avec les fichiers CHEMIN dans sa liste, dans l&apos;ordre donné,
comme s&apos;ils avaient été déposés sur la liste : un dossier apporte tous les fichiers de
ses sous-dossiers (fichiers cachés et commençant par « ~ » exclus), tout le reste est
pris tel quel. Un CHEMIN relatif part du dossier courant ; une URL de fichier
(file:///...) est prise comme un fichier déposé. La fenêtre montre alors les renommages
prévus ; rien n&apos;est renommé avant que vous appuyiez sur « Lancer le renommage ».

Options :
  --          tout argument suivant est un CHEMIN, même s&apos;il commence par « - »
  --help      afficher cette aide
  --version   afficher la version

Pour renommer depuis un terminal ou un script, sans fenêtre, utilisez quillory-cli
(quillory-cli --help, man quillory-cli).
</translation>
    </message>
    <message>
        <source>quillory: unknown option &apos;%1&apos;
Try &apos;quillory --help&apos;.
</source>
        <translation>quillory : option inconnue « %1 »
Essayez « quillory --help ».
</translation>
    </message>
    <message>
        <source>quillory: &apos;%1&apos; names no file of this machine; left out.
</source>
        <translation>quillory : « %1 » ne désigne aucun fichier de cette machine ; laissé de côté.
</translation>
    </message>
</context>
<context>
    <name>quillory::FileListView</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Déposez des fichiers ici. Un double-clic sur une entrée la retire. Tirez le trait | vers la droite hors de la fenêtre pour voir les noms complets.</translation>
    </message>
</context>
<context>
    <name>quillory::Form1</name>
    <message>
        <source>&amp;Start Renaming</source>
        <translation>&amp;Lancer le renommage</translation>
    </message>
    <message>
        <source>&amp;Add Files</source>
        <translation>&amp;Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Add Files In &amp;Folder</source>
        <translation>Ajouter un &amp;dossier</translation>
    </message>
    <message>
        <source>&amp;Load List Of Files From Text File</source>
        <translation>Lire la liste d&apos;un fichier &amp;texte</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>Load Sample/&amp;Example Files</source>
        <translation>Charger des &amp;exemples</translation>
    </message>
    <message>
        <source>&amp;Remove Filenames Containing X</source>
        <translation>&amp;Retirer les noms contenant X</translation>
    </message>
    <message>
        <source>Remove Filenames &amp;Not Cont. X</source>
        <translation>Retirer les noms &amp;sans X</translation>
    </message>
    <message>
        <source>Files to rename</source>
        <translation>Fichiers à renommer</translation>
    </message>
    <message>
        <source>%1 The Delete key removes it too.</source>
        <comment>the list&apos;s tooltip, then this</comment>
        <translation>%1 La touche Suppr la retire aussi.</translation>
    </message>
    <message>
        <source>More Options</source>
        <translation>Plus d&apos;options</translation>
    </message>
    <message>
        <source>What is wrong with the input</source>
        <translation>Ce qui ne va pas dans la saisie</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>The planned renames, one line per file: what Start Renaming will do.</source>
        <translation>Les renommages prévus, une ligne par fichier : ce que fera « Lancer le renommage ».</translation>
    </message>
    <message>
        <source>Undo Last Renaming</source>
        <translation>Annuler le dernier renommage</translation>
    </message>
    <message>
        <source>Renames the files as the summary shows. Ctrl+Z, or &quot;Undo Last Renaming&quot; in the menu of the file list or the summary, gives them their old names back.</source>
        <translation>Renomme les fichiers comme le montre le résumé. Ctrl+Z, ou « Annuler le dernier renommage » dans le menu de la liste des fichiers ou du résumé, leur rend leurs anciens noms.</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message numerus="yes">
        <source>Done. %Ln files could not be renamed and kept their names.</source>
        <translation>
            <numerusform>Terminé. %Ln fichier n&apos;a pas pu être renommé et a gardé son nom.</numerusform>
            <numerusform>Terminé. %Ln fichiers n&apos;ont pas pu être renommés et ont gardé leur nom.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillory::SummaryModel</name>
    <message>
        <source>will become %1: %2 is taken</source>
        <translation>deviendra %1 : %2 est pris</translation>
    </message>
    <message>
        <source>will keep its name: %1 and %2 are taken</source>
        <translation>gardera son nom : %1 et %2 sont pris</translation>
    </message>
    <message>
        <source>will keep its name: %1 is taken, and %2 fails: %3</source>
        <translation>gardera son nom : %1 est pris, et %2 échoue : %3</translation>
    </message>
    <message>
        <source>will keep its name: %1</source>
        <translation>gardera son nom : %1</translation>
    </message>
    <message>
        <source>will rename nothing: no file matches %1</source>
        <translation>ne renommera rien : aucun fichier ne correspond à %1</translation>
    </message>
    <message>
        <source>will rename nothing: %1</source>
        <translation>ne renommera rien : %1</translation>
    </message>
    <message>
        <source>will become %1: the file is found by the pattern %2</source>
        <translation>deviendra %1 : le fichier est trouvé par le motif %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files match %1: the first will become %2</source>
        <translation>
            <numerusform>%Ln fichier correspond à %1 : le premier deviendra %2</numerusform>
            <numerusform>%Ln fichiers correspondent à %1 : le premier deviendra %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>a wildcard row&apos;s outcome, then its last failure</comment>
        <translation>%1 ; %2</translation>
    </message>
    <message>
        <source>%1 file will be renamed to %2</source>
        <extracomment>A line of the Summary box, one for each planned rename: %1 is the file&apos;s full path now, %2 its full path after the renaming. Both must appear once; either may come first. The words between, before or after them are drawn whole, the paths are shortened to fit.</extracomment>
        <translation>Le fichier %1 sera renommé en %2</translation>
    </message>
</context>
<context>
    <name>quillory::SummaryView</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
</context>
</TS>
