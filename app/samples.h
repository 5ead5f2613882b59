// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filesystem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quillory {

class EventTurns;
class FileListModel;
class Host;

// The key that scrambles the record of the sample files; it never changes.
inline constexpr char SampleListKey[] = "marmoset";

// Scrambles codes 1..255 with the key's codes in turn: each code plus the key's, less 255 when
// the sum passes 255, so no result is 0. Throws Failure for an empty key. Gives turns to events.
QByteArray ScrambleCodes(QByteArrayView codes, QByteArrayView key, EventTurns *turns = nullptr);
// The inverse: each code less the key's, plus 255 when that falls below 1.
QByteArray UnscrambleCodes(QByteArrayView codes, QByteArrayView key, EventTurns *turns = nullptr);

// ScrambleCodes over the UTF-8 bytes of text and key; the result holds one Latin-1 character per
// code. For ASCII text that is the code-page result; any other text survives the round trip too.
QString ScrambleText(const QString &text, const QString &key, Host &host);
// The inverse of ScrambleText (a character above 255 counts as "?"); the codes are read back as
// UTF-8, with "?" for bytes that are not.
QString UnscrambleText(const QString &text, const QString &key, Host &host);

// The folder that holds the sample files the example renames: a copy of programFolder's
// "Samples" in dataFolder (the user's data folder in the program), made on the first call and used
// from then on, for every user, root too, so that the files of an installation are never renamed.
// Where programFolder has no "Samples", that (missing) folder. When no copy can be made, the
// program folder's own where this user may not write to it (its files then cannot be renamed),
// otherwise the empty text: no sample folder, and the example finds no files.
QString SampleFolder(const QString &programFolder, const QString &dataFolder, FileSystem &fs);

// Records the sample files: the full paths of the files in sampleFolder that can be opened (hidden
// ones too, in listing order), joined with "|", scrambled with SampleListKey and saved as the
// setting "Snapshot" (the empty text when there are none or sampleFolder is empty). Failures are
// thrown to the caller.
void TakeSampleSnapshot(Host &host, const QString &sampleFolder, FileSystem &fs);

// Appends the recorded sample files ("Snapshot") that still exist and are not listed yet, in
// recorded order; then asks, every time, whether to open the sample folder, and opens it on Yes.
void LoadSampleFiles(FileListModel &list, Host &host, const QString &sampleFolder, FileSystem &fs);

// The Help message, ending in the address of the maker's contact page.
QString HelpText();

} // namespace quillory
