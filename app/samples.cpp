// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples.h"

#include "buildconfig.h"
#include "errorreport.h"
#include "filelistmodel.h"
#include "folderscan.h"
#include "host.h"
#include "namecodec.h"
#include "paths.h"
#include "settingkeys.h"

#include <QCoreApplication>
#include <QUrl>

#include <cerrno>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace quillory {

namespace {

const QChar kSeparatorChar(kSeparator);

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(kSeparatorChar) ? folder + name : folder + kSeparatorChar + name;
}

template <typename Combine>
QByteArray walkCodes(QByteArrayView codes, QByteArrayView key, EventTurns *turns, Combine combine)
{
    if (key.isEmpty())
        throw Failure(Described(kInvalidArgument));
    QByteArray out(codes.size(), Qt::Uninitialized);
    qsizetype k = 0;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (turns)
            turns->tick();
        const int a = static_cast<unsigned char>(codes[i]);
        const int b = static_cast<unsigned char>(key[k]);
        k = (k + 1) % key.size();
        out[i] = char(combine(a, b));
    }
    return out;
}

// Each character's code: Latin-1 characters as they are, any other as "?".
QByteArray latin1Codes(const QString &text)
{
    QByteArray codes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        codes[i] = u <= 0xFF ? char(u) : '?';
    }
    return codes;
}

// mkdir -p, through the file-system layer.
bool makeFolders(FileSystem &fs, const QByteArray &path)
{
    for (qsizetype at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/')
            continue;
        const int rc = fs.makeFolder(path.left(at));
        if (rc != 0 && rc != EEXIST)
            return false;
    }
    struct stat st;
    return fs.stat(path, st) == 0 && S_ISDIR(st.st_mode);
}

// Removes a copy that was made here, file by file.
void removeCopy(FileSystem &fs, const QByteArray &folder)
{
    FolderListing entries;
    fs.listFolder(folder, entries);
    for (const FolderListing::Entry entry : entries)
        fs.unlink(folder + '/' + entry.name.toByteArray());
    fs.removeFolder(folder);
}

// Copies the files of from into a new folder to: filled under a name of its own first, so that
// to never holds half a copy, then renamed into place.
bool copySamples(FileSystem &fs, const QByteArray &from, const QByteArray &dataFolder, const QByteArray &to)
{
    if (!makeFolders(fs, dataFolder))
        return false;
    const QByteArray partial = to + ".partial-" + QByteArray::number(qint64(::getpid()));
    // A folder of this name can only be one that an earlier process with the same id began and
    // did not finish: the name of a copy in progress carries its process id.
    removeCopy(fs, partial);
    if (fs.makeFolder(partial) != 0)
        return false;
    FolderListing entries;
    bool ok = fs.listFolder(from, entries) == 0;
    for (const FolderListing::Entry entry : entries) {
        struct stat st;
        if (!ok)
            break;
        const QByteArray name = entry.name.toByteArray();
        if (fs.stat(from + '/' + name, st) == 0 && S_ISREG(st.st_mode))
            ok = fs.copyFile(from + '/' + name, partial + '/' + name) == 0;
    }
    ok = ok && RenameWithoutReplacing(fs, partial, to) == 0;
    if (!ok)
        removeCopy(fs, partial);
    return ok;
}

} // namespace

QByteArray ScrambleCodes(QByteArrayView codes, QByteArrayView key, EventTurns *turns)
{
    return walkCodes(codes, key, turns, [](int a, int b) {
        const int s = a + b;
        return s > 255 ? s - 255 : s;
    });
}

QByteArray UnscrambleCodes(QByteArrayView codes, QByteArrayView key, EventTurns *turns)
{
    return walkCodes(codes, key, turns, [](int a, int b) {
        const int d = a - b;
        return d < 1 ? d + 255 : d;
    });
}

QString ScrambleText(const QString &text, const QString &key, Host &host)
{
    EventTurns turns(host);
    return QString::fromLatin1(ScrambleCodes(text.toUtf8(), key.toUtf8(), &turns));
}

QString UnscrambleText(const QString &text, const QString &key, Host &host)
{
    EventTurns turns(host);
    return DecodeName(UnscrambleCodes(latin1Codes(text), key.toUtf8(), &turns));
}

QString SampleFolder(const QString &programFolder, const QString &dataFolder, FileSystem &fs)
{
    QString own = joined(programFolder, QStringLiteral("Samples"));
    const EncodedName ownBytes = EncodeName(own);
    if (!ownBytes.ok() || !IsFolder(fs, own))
        return own;
    // The example renames its files: always a copy of the user's own, never the files of the
    // installation, whoever may write to them (root may write to /usr).
    QString copy = joined(dataFolder, QStringLiteral("Samples"));
    const EncodedName dataBytes = EncodeName(dataFolder);
    if (!dataFolder.isEmpty() && dataBytes.ok()) {
        if (IsFolder(fs, copy))
            return copy;
        const bool made = copySamples(fs, ownBytes.bytes, dataBytes.bytes, EncodeName(copy).bytes);
        // Another copy of the program may have made it at the same moment.
        if (made || IsFolder(fs, copy))
            return copy;
    }
    // No copy: the own folder only where the user cannot rename its files anyway; else none.
    return fs.access(ownBytes.bytes, W_OK) != 0 ? own : QString();
}

void TakeSampleSnapshot(Host &host, const QString &sampleFolder, FileSystem &fs)
{
    QString list;
    const QStringList names =
        sampleFolder.isEmpty() ? QStringList() : ListFilesInFolder(sampleFolder, QStringLiteral("*.*"), fs);
    for (const QString &name : names) {
        if (!list.isEmpty())
            list += QLatin1Char('|');
        list += joined(sampleFolder, name);
    }
    Setting::kSampleSnapshot.save(host, ScrambleText(list, QString::fromLatin1(SampleListKey), host));
}

void LoadSampleFiles(FileListModel &list, Host &host, const QString &sampleFolder, FileSystem &fs)
{
    const QString record =
        UnscrambleText(Setting::kSampleSnapshot.read(host), QString::fromLatin1(SampleListKey), host);
    for (const QString &path : record.split(QLatin1Char('|'))) {
        if (FileExists(fs, path) && !ListContains(list, path))
            list.append(path);
    }
    if (host.askYesNo(QCoreApplication::translate("Samples",
                                                  "Would you like this software to open the folder where these sample "
                                                  "files are stored (so that you can view them before working with "
                                                  "them)?"))
        && !sampleFolder.isEmpty())
        host.openUrl(QUrl::fromLocalFile(sampleFolder));
}

QString HelpText()
{
    return QCoreApplication::translate("Samples",
                                       "Please make a backup of your files before find and replacing within the "
                                       "filenames. Questions? Please contact Team Vantorel at %1")
        .arg(QStringLiteral(QUILLORY_CONTACT_PAGE));
}

} // namespace quillory
