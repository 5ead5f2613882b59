// SPDX-License-Identifier: GPL-3.0-or-later
#include "faultyfilesystem.h"
#include "filelistmodel.h"
#include "folderscan.h"
#include "mask.h"
#include "scriptedhost.h"
#include "slowmount.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <climits>
#include <ctime>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillory;
using test::FaultyFileSystem;
using test::ScriptedHost;

namespace {

// Removes a tree by handles relative to its parent, so that paths beyond PATH_MAX go too.
void removeTreeAt(int parentFd, const char *name)
{
    // O_NOFOLLOW makes openat fail on a link, so removal never walks through a link into a folder
    // outside the tree. Links reach this function only as the start name, because entries whose
    // type is not DT_DIR are unlinked.
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        // fdopendir takes fd over and closedir closes it; fd is closed by hand only when fdopendir
        // fails.
        if (DIR *dir = ::fdopendir(fd)) {
            while (const dirent *e = ::readdir(dir)) {
                const QByteArray n(e->d_name);
                if (n == "." || n == "..")
                    continue;
                // Subfolders recurse with this folder's descriptor as their parent, so each openat
                // gets one short name and no full path is ever built.
                if (e->d_type == DT_DIR)
                    removeTreeAt(::dirfd(dir), e->d_name);
                else
                    ::unlinkat(::dirfd(dir), e->d_name, 0);
            }
            ::closedir(dir);
        } else {
            ::close(fd);
        }
    }
    ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

QByteArray withoutTrailingSlash(QByteArray path)
{
    // "/R/A//" becomes "/R/A", while "/" stays as it is; this lets fault hooks compare a folder
    // whether the walk passes it with a trailing slash or not.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// Answers listings and stats after a wait that differs from path to path, from several threads
// at once: reads finish in another order than the walk asked for them.
class ShuffledFileSystem : public FileSystem
{
public:
    bool allowsConcurrentCalls() const override { return true; }
    int listFolder(const QByteArray &path, FolderListing &entries) override
    {
        wait(path);
        return FileSystem::listFolder(path, entries);
    }
    int stat(const QByteArray &path, struct stat &st) override
    {
        wait(path);
        return FileSystem::stat(path, st);
    }

private:
    static void wait(const QByteArray &path)
    {
        // The pause is (qHash(path) % 400) * 1000 nanoseconds, so 0 to 399 microseconds. It is the
        // same for a path within a run but unrelated to the listing order, so sibling folders
        // finish in a scrambled order.
        timespec pause{0, long(qHash(path) % 400) * 1000};
        ::nanosleep(&pause, nullptr);
    }
};

} // namespace

class TestFolderScan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void breadthFirstOrder();
    void stopKeepsWhatWasFound_data();
    void stopKeepsWhatWasFound();
    void fileTests_data();
    void fileTests();
    void masks_data();
    void masks();
    void unsupportedFolderNames();
    void hiddenReadOnlyAndKernelFolders();
    void refusedFolder_data();
    void refusedFolder();
    void failedListingIsReported_data();
    void failedListingIsReported();
    void sameWalkWhateverTheListingSays_data();
    void sameWalkWhateverTheListingSays();
    void linkCycleIsEnteredOnce();
    void vanishing();
    void pathLimit();
    void failureIsReportedAndWalkGoesOn();
    void firstLevelOnlyWithoutRecurse();
    void unsupportedChars_data();
    void unsupportedChars();
    void openableFile();

private:
    // Makes a folder (name ends in "/") or a small file with that mode below the root; the name
    // is raw bytes.
    void make(const QByteArray &relative, mode_t mode = 0644);
    // R is a subfolder of the temporary folder, so files meant to be outside the tree (outside, O,
    // t.txt) can sit beside it.
    QString root() const { return m_dir->path() + QStringLiteral("/R"); }
    QByteArray rootBytes() const { return root().toUtf8(); }
    // Runs AppendFolderTree into a fresh FileListModel and returns what it added; an empty folder
    // means R.
    QStringList walk(FileSystem &fs, const QString &mask = QStringLiteral("*.*"), const QString &folder = QString());
    QStringList walk(const QString &mask = QStringLiteral("*.*")) { return walk(SystemFileSystem(), mask); }
    QStringList rooted(const QStringList &relative) const;
    QStringList rootedFolders(const QStringList &relative) const;
    // The tree of the listing-failure cases (A, B, A/X, a file in each and in the root), with fs
    // set to answer error when the folder failing is listed (the root when failing is empty).
    // Answers that folder's path.
    QByteArray makeTreeFailingAt(FaultyFileSystem &fs, const QByteArray &failing, int error);

    // init runs before each test function and each data row, so every row gets a fresh temporary
    // tree and a fresh host.
    std::unique_ptr<test::TestDir> m_dir;
    // Errors the scan reports to its host collect here; most tests require it to stay empty.
    std::unique_ptr<ScriptedHost> m_host;
};

void TestFolderScan::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
    // A failing mkdir stops the row before any tree is built.
    QCOMPARE(::mkdir(rootBytes().constData(), 0755), 0);
    m_host = std::make_unique<ScriptedHost>();
}

// Qt's own removal cannot name files whose names are not UTF-8 or whose paths pass PATH_MAX.
void TestFolderScan::cleanup()
{
    // Removal goes by descriptors so that the names and depths the tests create can be removed.
    removeTreeAt(AT_FDCWD, m_dir->path().toUtf8().constData());
}

void TestFolderScan::make(const QByteArray &relative, mode_t mode)
{
    const QByteArray path = rootBytes() + '/' + relative;
    // A trailing '/' makes a folder; otherwise a file holding "x" is written first and then given
    // its mode, so modes such as 0 or 0444 do not stop the write.
    if (relative.endsWith('/')) {
        QCOMPARE(::mkdir(path.constData(), 0755), 0);
    } else {
        QVERIFY(test::WriteRawFile(path, "x"));
        QCOMPARE(::chmod(path.constData(), mode), 0);
    }
}

QStringList TestFolderScan::walk(FileSystem &fs, const QString &mask, const QString &folder)
{
    FileListModel list;
    AppendFolderTree(folder.isEmpty() ? root() : folder, mask, list, *m_host, fs);
    return list.entries();
}

QStringList TestFolderScan::rooted(const QStringList &relative) const
{
    QStringList out;
    for (const QString &r : relative)
        out.append(root() + (r.isEmpty() ? QString() : QLatin1Char('/') + r));
    return out;
}

QStringList TestFolderScan::rootedFolders(const QStringList &relative) const
{
    QStringList out = rooted(relative);
    for (QString &f : out)
        f += QLatin1Char('/');
    return out;
}

// R holds a and B (listed in that order, whatever their case); a holds X, B holds Z, X holds Y.
void TestFolderScan::breadthFirstOrder()
{
    // make creates no parents, so the folders are made, parents first, before the files in them.
    for (const char *p : {"a/", "B/", "a/X/", "B/Z/", "a/X/Y/"})
        make(p);
    for (const char *p : {"r2.txt", "r1.txt", "a/a.txt", "B/b.txt", "a/X/x.txt", "B/Z/z.txt", "a/X/Y/y.txt"})
        make(p);

    QStringList folders{root() + QLatin1Char('/')};
    // The collection comes out breadth first: R, then its subfolders, then theirs, each level in
    // listing order, with "a" before "B" despite the case.
    GetSubDirectories2016(folders, true, *m_host, SystemFileSystem());
    QCOMPARE(folders, rootedFolders({"", "a", "B", "a/X", "B/Z", "a/X/Y"}));

    FileListModel list;
    QSignalSpy inserted(&list, &FileListModel::rowsInserted);
    AppendFolderTree(root(), QStringLiteral("*.*"), list, *m_host, SystemFileSystem());
    // Within a folder, files come sorted, so r1.txt precedes r2.txt although r2.txt was made
    // first; folders follow the collection order.
    QCOMPARE(list.entries(),
             rooted({"r1.txt", "r2.txt", "a/a.txt", "B/b.txt", "a/X/x.txt", "B/Z/z.txt", "a/X/Y/y.txt"}));
    QCOMPARE(inserted.count(), 6); // one batch per folder
    QVERIFY(m_host->eventTurns > 0);
    QVERIFY(m_host->errors.isEmpty());
}

void TestFolderScan::stopKeepsWhatWasFound_data()
{
    // clang-format off
    QTest::addColumn<int>("stopAt"); // stop once the list holds this many entries; -1 never
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("at-once") << 0 << QStringList{};
    // The stop check runs between folders: after R's two files and a's one the list holds 3, so
    // the walk stops before B. With 0 it stops before any folder.
    QTest::newRow("after-two-folders") << 3 << QStringList{"r1.txt", "r2.txt", "a/a.txt"};
    QTest::newRow("never") << -1 << QStringList{"r1.txt", "r2.txt", "a/a.txt", "B/b.txt", "a/X/x.txt"};
    // clang-format on
}

void TestFolderScan::stopKeepsWhatWasFound()
{
    QFETCH(int, stopAt);
    QFETCH(QStringList, entries);
    for (const char *p : {"a/", "B/", "a/X/"})
        make(p);
    for (const char *p : {"r2.txt", "r1.txt", "a/a.txt", "B/b.txt", "a/X/x.txt"})
        make(p);
    FileListModel list;
    int asked = 0;
    // The empty braces leave the listing-failure listener unset; the last argument is asked
    // whether to stop, and the result tells whether the walk ran to its end.
    const bool complete = AppendFolderTree(root(), QStringLiteral("*.*"), list, *m_host, SystemFileSystem(), {}, [&] {
        ++asked;
        return stopAt >= 0 && list.count() >= stopAt;
    });
    QCOMPARE(list.entries(), rooted(entries));
    // The walk counts as complete only in the row that never asks to stop.
    QCOMPARE(complete, stopAt < 0);
    QVERIFY(asked > 0);
    QVERIFY(m_host->errors.isEmpty()); // a stop is no failure
}

// One entry in R; what ListFilesInFolder lists and what AppendFolderTree adds.
void TestFolderScan::fileTests_data()
{
    // clang-format off
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("addedAs"); // when not the name itself

    QTest::newRow("plain/file") << "file" << QByteArray("plain.txt") << 0644 << true << true << QString();
    // A file with no permissions at all is still listed and added.
    QTest::newRow("plain/no-permissions") << "file" << QByteArray("locked.txt") << 0 << true << true << QString();
    QTest::newRow("plain/control-char") << "file" << QByteArray("tab\there.txt") << 0644 << true << true << QString();
    // Hidden names are always listed, but the walk leaves out those that are writable, while
    // read-only ones and those with no permissions are added. A leading '~' is left out by the
    // walk whatever the mode, and a '~' inside the name is not.
    QTest::newRow("hidden/writable") << "file" << QByteArray(".hidden") << 0644 << true << false << QString();
    QTest::newRow("hidden/owner-writable") << "file" << QByteArray(".profile") << 0600 << true << false << QString();
    QTest::newRow("hidden/read-only") << "file" << QByteArray(".hidden-ro") << 0444 << true << true << QString();
    QTest::newRow("hidden/no-permissions") << "file" << QByteArray(".locked") << 0 << true << true << QString();
    QTest::newRow("tilde/lock-file") << "file" << QByteArray("~$report.doc") << 0644 << true << false << QString();
    QTest::newRow("tilde/read-only") << "file" << QByteArray("~notes.txt") << 0444 << true << false << QString();
    QTest::newRow("tilde/inside") << "file" << QByteArray("a~b.txt") << 0644 << true << true << QString();
    QTest::newRow("link/to-file") << "link-file" << QByteArray("link.txt") << 0 << true << true << QString();
    // A dot-named link counted its reparse point (1058), so ~/.bashrc as a link was planned for renaming.
    QTest::newRow("link/hidden-to-file") << "link-file" << QByteArray(".link") << 0 << true << false << QString();
    // A hidden link to a read-only file is added like a hidden read-only file, so its target's
    // mode decides, not the link's.
    QTest::newRow("link/hidden-to-read-only-file")
        << "link-file-ro" << QByteArray(".rolink") << 0 << true << true << QString();
    QTest::newRow("link/to-read-only-file") << "link-file-ro" << QByteArray("rolink") << 0 << true << true << QString();
    // A link to a folder is no file for the listing, but the walk enters it and adds the target's
    // file under the link's path.
    QTest::newRow("link/hidden-to-folder")
        << "link-folder" << QByteArray(".folderlink") << 0 << false << true << QStringLiteral(".folderlink/target");
    // A dangling link is neither listed nor added.
    QTest::newRow("link/dangling") << "link-dangling" << QByteArray("dangling") << 0 << false << false << QString();
    QTest::newRow("link/to-folder") << "link-folder" << QByteArray("folderlink") << 0 << false << true
                                    << QStringLiteral("folderlink/target");
    QTest::newRow("kind/folder") << "folder" << QByteArray("sub") << 0 << false << false << QString();
    QTest::newRow("kind/fifo") << "fifo" << QByteArray("pipe") << 0 << false << false << QString();
    QTest::newRow("name/unicode") << "file" << QByteArray("\xC3\x9C" "bersicht \xF0\x9F\x8E\x89.txt") << 0644
                                  << true << true << QString();
    // A name that is not valid UTF-8 is neither listed nor added.
    QTest::newRow("name/invalid-utf8") << "file" << QByteArray("caf\xE9.txt") << 0644 << false << false
                                       << QString();
    QTest::newRow("name/literal-question-mark") << "file" << QByteArray("caf?.txt") << 0644 << true << true
                                                << QString();
    // The undecodable name reads as the other's text; before, the literal file was listed twice.
    QTest::newRow("name/invalid-beside-its-text") << "invalid-beside" << QByteArray("caf?.txt") << 0644
                                                  << true << true << QString();
    // clang-format on
}

void TestFolderScan::fileTests()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, name);
    QFETCH(int, mode);
    QFETCH(bool, listed);
    QFETCH(bool, added);
    QFETCH(QString, addedAs);

    // The outside folder and the read-only file sit beside R, so a walk of R reaches them only
    // through the links made below.
    const QByteArray outside = m_dir->path().toUtf8() + "/outside";
    QCOMPARE(::mkdir(outside.constData(), 0755), 0);
    QVERIFY(test::WriteRawFile(outside + "/target", "t"));
    const QByteArray readOnly = m_dir->path().toUtf8() + "/read-only";
    QVERIFY(test::WriteRawFile(readOnly, "t"));
    QCOMPARE(::chmod(readOnly.constData(), 0444), 0);
    const QByteArray path = rootBytes() + '/' + name;
    // The kind decides how the single entry is made; for "invalid-beside" no branch matches, and
    // that case is built after the chain.
    if (kind == QLatin1String("file"))
        make(name, mode_t(mode));
    else if (kind == QLatin1String("folder"))
        make(name + '/');
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    else if (kind == QLatin1String("link-file"))
        QCOMPARE(::symlink((outside + "/target").constData(), path.constData()), 0);
    else if (kind == QLatin1String("link-file-ro"))
        QCOMPARE(::symlink(readOnly.constData(), path.constData()), 0);
    else if (kind == QLatin1String("link-dangling"))
        QCOMPARE(::symlink("nowhere", path.constData()), 0);
    else if (kind == QLatin1String("link-folder"))
        QCOMPARE(::symlink(outside.constData(), path.constData()), 0);
    if (kind == QLatin1String("invalid-beside")) {
        // Both the undecodable name and the literal "caf?.txt" exist, and the row expects the
        // literal name exactly once.
        make("caf\xE9.txt");
        make(name);
    }

    // The expected text is the name read as UTF-8, which matches the file's name for every row
    // that expects the name to appear.
    const QString text = QString::fromUtf8(name);
    const QString mask = QStringLiteral("*.t*");
    // The mask's own answer for this name decides whether listing with "*.t*" must return it.
    const bool matches = WildcardMask(mask).matches(text);
    // The same answers whether the listing tells each entry's type or leaves every one unknown,
    // and whether the folders are read one at a time or ahead on threads.
    FaultyFileSystem unknownTypes;
    unknownTypes.blankEntryTypes = true;
    FaultyFileSystem unknownTypesAhead;
    unknownTypesAhead.blankEntryTypes = true;
    unknownTypesAhead.concurrent = true;
    const std::pair<const char *, FileSystem *> layers[] = {{"system", &SystemFileSystem()},
                                                            {"unknown types", &unknownTypes},
                                                            {"unknown types, read ahead", &unknownTypesAhead}};
    // Every layer must give the same three answers; the layer's name goes into the failure message
    // so the failing one is named.
    for (const auto &[layer, fs] : layers) {
        const QStringList listedNames = ListFilesInFolder(root(), QStringLiteral("*.*"), *fs);
        QVERIFY2(listedNames == (listed ? QStringList{text} : QStringList()), layer);
        QVERIFY2(ListFilesInFolder(root(), mask, *fs) == (listed && matches ? QStringList{text} : QStringList()),
                 layer);
        const QStringList walked = walk(*fs);
        QVERIFY2(walked == (added ? rooted({addedAs.isEmpty() ? text : addedAs}) : QStringList()),
                 qPrintable(QString::fromLatin1(layer) + QStringLiteral(": ") + walked.join(QLatin1Char('|'))));
    }
    QVERIFY(m_host->errors.isEmpty());
}

void TestFolderScan::masks_data()
{
    // clang-format off
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("names");
    // "*.*" also takes "e", which has no dot. Matching ignores case, so "*.txt" and "*.TXT" take
    // the same names, and only the part after the last dot counts as the extension, so "g.TXT.bak"
    // fails "*.txt".
    QTest::newRow("all/star-dot-star") << "*.*"
                                       << QStringList{"a.txt", "B.TXT", "c.Txt", "d.tar", "e", "f..txt",
                                                      "g.TXT.bak"};
    QTest::newRow("ext/txt") << "*.txt" << QStringList{"a.txt", "B.TXT", "c.Txt", "f..txt"};
    QTest::newRow("ext/upper-mask") << "*.TXT" << QStringList{"a.txt", "B.TXT", "c.Txt", "f..txt"};
    QTest::newRow("ext/t-star") << "*.t*" << QStringList{"a.txt", "B.TXT", "c.Txt", "d.tar", "f..txt",
                                                         "g.TXT.bak"};
    // A typed double dot matches only the name that has one.
    QTest::newRow("ext/typed-dot") << "*..txt" << QStringList{"f..txt"};
    QTest::newRow("ext/none") << "*.doc" << QStringList();
    // clang-format on
}

void TestFolderScan::masks()
{
    QFETCH(QString, mask);
    QFETCH(QStringList, names);
    // Files are made in reverse order, so the expected lists show the listing sorted by name with
    // case ignored.
    for (const char *n : {"g.TXT.bak", "f..txt", "e", "d.tar", "c.Txt", "B.TXT", "a.txt"})
        make(n);
    // The folder "sub.txt" matches the masks but is no file, so it is never listed; the walk
    // enters it, and its "h.TXT" is added only when the mask takes that name.
    make("sub.txt/");
    make("sub.txt/h.TXT");
    QCOMPARE(ListFilesInFolder(root(), mask, SystemFileSystem()), names);
    // A trailing separator on the folder gives the same listing.
    QCOMPARE(ListFilesInFolder(root() + QLatin1Char('/'), mask, SystemFileSystem()), names);

    QStringList expected = rooted(names);
    if (WildcardMask(mask).matches(u"h.TXT"))
        expected.append(root() + QStringLiteral("/sub.txt/h.TXT"));
    QCOMPARE(walk(mask), expected);
}

void TestFolderScan::unsupportedFolderNames()
{
    // Folders named with a control character, '?', an invalid UTF-8 byte, DEL or a C1 control in
    // UTF-8 are not entered, nor are their subfolders; the printable non-ASCII names below, NBSP
    // included, are.
    const QList<QByteArray> left = {"tab\tname", "q?mark", "caf\xE9", "del\x7F", "nel\xC2\x85", "c1\xC2\x9F"};
    const QList<QByteArray> entered = {
        "\xC3\x9C"
        "bersicht",
        "\xE6\x97\xA5\xE6\x9C\xAC", "nbsp\xC2\xA0"};
    for (const QByteArray &n : left + entered) {
        make(n + '/');
        make(n + "/f.txt");
    }
    // The deeper folder shows that nothing below a left-out folder is reached either.
    make("q?mark/deeper/");
    make("q?mark/deeper/g.txt");
    QCOMPARE(walk(), rooted({"nbsp\u00A0/f.txt", "\u00DCbersicht/f.txt", "\u65E5\u672C/f.txt"}));
}

// A hidden folder (18) and a read-only one (17) are walked; a link to a kernel folder
// (22 + reparse point) is left out with everything below it.
void TestFolderScan::hiddenReadOnlyAndKernelFolders()
{
    make(".git/");
    make(".git/config");
    make("ro/");
    make("ro/f.txt");
    // The folder becomes read-only only after its file is written.
    QCOMPARE(::chmod((rootBytes() + "/ro").constData(), 0555), 0);
    // The link to /proc is made only where /proc is a pseudo file system; without it, the checks
    // above still run before the skip.
    const bool haveProc = SystemFileSystem().onPseudoFileSystem("/proc");
    if (haveProc)
        QCOMPARE(::symlink("/proc", (rootBytes() + "/proc").constData()), 0);

    QStringList folders{root() + QLatin1Char('/')};
    GetSubDirectories2016(folders, true, *m_host, SystemFileSystem());
    // The link to /proc is not collected, so nothing below it is walked.
    QCOMPARE(folders, (QStringList{root() + "/", root() + "/.git/", root() + "/ro/"}));
    QCOMPARE(walk(), rooted({".git/config", "ro/f.txt"}));
    QCOMPARE(AttributesOf(SystemFileSystem(), rootBytes() + "/ro"), std::optional<int>(17));
    if (!haveProc)
        QSKIP("no /proc here: the kernel folder case was not run");
    QCOMPARE(AttributesOf(SystemFileSystem(), rootBytes() + "/proc"), std::optional<int>(1046));
}

// Listing A fails with a chosen error (root may read every folder, so the fault is injected).
void TestFolderScan::refusedFolder_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("failing");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("entries");
    // A refused or missing A drops out of the collection with its files, and so does A/X, which is
    // never found.
    const QStringList withoutA{"", "B"};
    const QStringList withoutAFiles{"r.txt", "B/b.txt"};
    QTest::newRow("refused/EACCES") << QByteArray("A") << EACCES << withoutA << withoutAFiles;
    QTest::newRow("refused/EPERM") << QByteArray("A") << EPERM << withoutA << withoutAFiles;
    QTest::newRow("missing/ENOENT") << QByteArray("A") << ENOENT << withoutA << withoutAFiles;
    QTest::newRow("missing/ENOTDIR") << QByteArray("A") << ENOTDIR << withoutA << withoutAFiles;
    // With EIO, A stays in the collection but its files and its subfolder are lost.
    QTest::newRow("other/EIO-keeps-folder") << QByteArray("A") << EIO << QStringList{"", "A", "B"} << withoutAFiles;
    // A refused root leaves an empty collection, without even the root itself.
    QTest::newRow("refused/root") << QByteArray() << EACCES << QStringList() << QStringList();
    // A refused leaf drops only A/X; its parent and siblings keep their files.
    QTest::newRow("refused/leaf") << QByteArray("A/X") << EACCES << QStringList{"", "A", "B"}
                                  << QStringList{"r.txt", "A/a.txt", "B/b.txt"};
    // clang-format on
}

QByteArray TestFolderScan::makeTreeFailingAt(FaultyFileSystem &fs, const QByteArray &failing, int error)
{
    for (const char *p : {"A/", "B/", "A/X/", "r.txt", "A/a.txt", "B/b.txt", "A/X/x.txt"})
        make(p);
    // An empty failing name targets R itself.
    QByteArray target = failing.isEmpty() ? rootBytes() : rootBytes() + '/' + failing;
    // The hook compares paths without trailing slashes, because the walk may pass collected
    // folders, which end in '/'; every other path gets 0, so it lists normally.
    fs.failWhen(FaultyFileSystem::Op::ListFolder, [target, error](const QByteArray &path, const QByteArray &) {
        return withoutTrailingSlash(path) == target ? error : 0;
    });
    return target;
}

void TestFolderScan::refusedFolder()
{
    QFETCH(QByteArray, failing);
    QFETCH(int, error);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, entries);
    FaultyFileSystem fs;
    makeTreeFailingAt(fs, failing, error);

    QStringList collection{root() + QLatin1Char('/')};
    GetSubDirectories2016(collection, true, *m_host, fs);
    QCOMPARE(collection, rootedFolders(folders));
    // The same failing file system is walked again, so the files are checked as well as the
    // folders.
    QCOMPARE(walk(fs), rooted(entries));
    QVERIFY(m_host->errors.isEmpty());
}

// Listing A fails with a chosen error. Refused or missing, A drops out without a word; any other
// error (a corrupted folder, no descriptors or memory left) is told to the caller, A stays in the
// collection and the walk goes on. Before, A's files were lost without a word.
void TestFolderScan::failedListingIsReported_data()
{
    QTest::addColumn<QByteArray>("failing");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("entries");
    const QStringList withoutA{"r.txt", "B/b.txt"};
    // Each report is the folder relative to R, then a space and the error text: mid(root().size()
    // + 1) turns R plus "/A/" into "A/", and R plus "/" into "", hence the leading space for the
    // start folder.
    QTest::newRow("told/EIO") << QByteArray("A") << EIO << QStringList{"A/ Input/output error"} << withoutA;
    QTest::newRow("told/EBADMSG") << QByteArray("A") << EBADMSG << QStringList{"A/ Bad message"} << withoutA;
    QTest::newRow("told/EMFILE") << QByteArray("A") << EMFILE << QStringList{"A/ Too many open files"} << withoutA;
    QTest::newRow("told/ENOMEM") << QByteArray("A") << ENOMEM << QStringList{"A/ Cannot allocate memory"} << withoutA;
    QTest::newRow("told/start-folder") << QByteArray() << EIO << QStringList{" Input/output error"} << QStringList();
    QTest::newRow("told/leaf") << QByteArray("A/X") << EUCLEAN << QStringList{"A/X/ Structure needs cleaning"}
                               << QStringList{"r.txt", "A/a.txt", "B/b.txt"};
    QTest::newRow("silent/EACCES") << QByteArray("A") << EACCES << QStringList() << withoutA;
    QTest::newRow("silent/ENOENT") << QByteArray("A") << ENOENT << QStringList() << withoutA;
}

void TestFolderScan::failedListingIsReported()
{
    QFETCH(QByteArray, failing);
    QFETCH(int, error);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, entries);
    FaultyFileSystem fs;
    const QByteArray target = makeTreeFailingAt(fs, failing, error);
    QStringList told;
    const ListingFailed listener = [&](const QString &folder, int e) {
        told.append(folder.mid(root().size() + 1) + QLatin1Char(' ') + DescribeError(e));
    };

    FileListModel list;
    // The listener is the sixth argument; the host's own error list stays empty for these
    // failures.
    AppendFolderTree(root(), QStringLiteral("*.*"), list, *m_host, fs, listener);
    QCOMPARE(told, reports);
    QCOMPARE(list.entries(), rooted(entries));
    told.clear();
    QStringList folders{root() + QLatin1Char('/')};
    // The folder collection reports the same failures through the same listener.
    GetSubDirectories2016(folders, true, *m_host, fs, listener);
    QCOMPARE(told, reports);
    QVERIFY(m_host->errors.isEmpty()); // the walk's own box stays for failures of its steps

    if (!reports.isEmpty()) {
        Procedure procedure(*m_host, QStringLiteral("Form1.PushButton4_Click"));
        // The listener is given the path with a trailing slash, yet the description names target
        // without one: for EIO on A it reads the error text, then ": the files of ", then R plus
        // "/A", then " could not be read".
        ReportListingFailures(procedure, 114)(target + '/', error);
        QCOMPARE(m_host->errors.size(), 1);
        QCOMPARE(m_host->errors.first().line, 114);
        QCOMPARE(m_host->errors.first().location, QStringLiteral("Form1.PushButton4_Click"));
        QCOMPARE(m_host->errors.first().description,
                 DescribeError(error) + QStringLiteral(": the files of ") + QString::fromUtf8(target)
                     + QStringLiteral(" could not be read"));
    }
}

// One tree walked through layers that answer differently: listings that tell every entry's type
// or none, folders read one at a time or ahead on threads and finishing out of order, and the slow
// share. The collection and the files come out the same, in the same order.
void TestFolderScan::sameWalkWhateverTheListingSays_data()
{
    QTest::addColumn<QString>("layer");
    QTest::newRow("system") << "system";
    QTest::newRow("unknown-types") << "unknown-types";
    QTest::newRow("unknown-types/read-ahead") << "unknown-types/read-ahead";
    QTest::newRow("shuffled/read-ahead") << "shuffled/read-ahead";
    QTest::newRow("share/known-types") << "share/known-types";
    QTest::newRow("share/unknown-types") << "share/unknown-types";
}

void TestFolderScan::sameWalkWhateverTheListingSays()
{
    QFETCH(QString, layer);
    // "~lock.txt" is never added, and "q?mark" is never entered.
    for (const char *p : {"A/", "B/", "C/", "A/X/", "A/X/Y/", "q?mark/", "a.txt", "~lock.txt", "A/a1.txt", "B/b.txt",
                          "A/X/x.txt", "A/X/Y/y.txt", "q?mark/f.txt"})
        make(p);
    make(".hidden");
    // ".hidden" is writable and left out, while ".ro" is read-only and added.
    make(".ro", 0444);
    const QByteArray r = rootBytes();
    const QByteArray outside = m_dir->path().toUtf8() + "/O";
    QCOMPARE(::mkdir(outside.constData(), 0755), 0);
    QVERIFY(test::WriteRawFile(outside + "/o.txt", "o"));
    // Relative links only, so that they lead to the same places through the share.
    for (const auto &[target, link] : {std::pair{"../A", "/B/sibling"},
                                       {"../a.txt", "/B/file-link.txt"},
                                       {"../a.txt", "/B/.dotlink"},
                                       {"../.ro", "/B/.rolink"},
                                       {"..", "/C/up"},
                                       {"nowhere", "/dangling"},
                                       {"../O", "/out"}})
        QCOMPARE(::symlink(target, (r + link).constData()), 0);

    QString walked = root();
    FaultyFileSystem unknownTypes;
    unknownTypes.blankEntryTypes = true;
    // Only the read-ahead rows let folders be read on threads.
    unknownTypes.concurrent = layer.endsWith(QLatin1String("read-ahead"));
    ShuffledFileSystem shuffled;
    FileSystem *fs = &SystemFileSystem();
    if (layer.startsWith(QLatin1String("unknown-types")))
        fs = &unknownTypes;
    else if (layer.startsWith(QLatin1String("shuffled")))
        fs = &shuffled;
    // The share mounts the whole temporary folder with a delay on each call; when it cannot be
    // mounted, the row is skipped with the reason given.
    test::SlowMount share;
    if (layer.startsWith(QLatin1String("share"))) {
        const std::string mountPoint = m_dir->path().toStdString() + "/share";
        QCOMPARE(::mkdir(mountPoint.c_str(), 0755), 0);
        test::SlowMount::Options options;
        options.delayUs = 200;
        options.unknownTypes = layer.endsWith(QLatin1String("unknown-types"));
        std::string error;
        if (!share.mount(m_dir->path().toStdString(), mountPoint, options, error))
            QSKIP(error.c_str());
        walked = QString::fromStdString(mountPoint) + QStringLiteral("/R");
        FolderListing entries;
        QCOMPARE(SystemFileSystem().listFolder(walked.toUtf8(), entries), 0);
        // R holds 10 entries: A, B, C, q?mark, a.txt, ~lock.txt, .hidden, .ro, dangling and out.
        // Each must report an unknown type exactly when the share was told to hide types.
        QCOMPARE(entries.size(), std::size_t(10));
        for (const FolderListing::Entry entry : entries)
            QCOMPARE(entry.type == EntryType::Unknown, options.unknownTypes);
    }
    auto under = [&](const QStringList &relative) {
        QStringList out;
        for (const QString &p : relative)
            out.append(walked + QLatin1Char('/') + p);
        return out;
    };

    QStringList folders{walked + QLatin1Char('/')};
    GetSubDirectories2016(folders, true, *m_host, *fs);
    // R's subfolders come first with out/ among them, then A/X and A/X/Y; q?mark, B/sibling and
    // C/up are absent.
    QCOMPARE(folders, under({"", "A/", "B/", "C/", "out/", "A/X/", "A/X/Y/"}));
    // R's own files come first, ".ro" before "a.txt", then each folder's files in collection
    // order, so out/o.txt precedes A/X/x.txt.
    QCOMPARE(walk(*fs, QStringLiteral("*.*"), walked),
             under({".ro", "a.txt", "A/a1.txt", "B/.rolink", "B/b.txt", "B/file-link.txt", "out/o.txt", "A/X/x.txt",
                    "A/X/Y/y.txt"}));
    QVERIFY(m_host->errors.isEmpty());
}

// A link back to R, one to A itself and one from B to its sibling A: each folder is entered once,
// and a link to a folder outside the tree is entered like any other folder.
void TestFolderScan::linkCycleIsEnteredOnce()
{
    for (const char *p : {"A/", "B/", "A/a.txt", "B/b.txt"})
        make(p);
    const QByteArray outside = m_dir->path().toUtf8() + "/O";
    QCOMPARE(::mkdir(outside.constData(), 0755), 0);
    QVERIFY(test::WriteRawFile(outside + "/o.txt", "o"));
    // O/back leads into R again, so reaching O through out must not start a second walk of R.
    QCOMPARE(::symlink(rootBytes().constData(), (outside + "/back").constData()), 0);
    QCOMPARE(::symlink("..", (rootBytes() + "/A/loop").constData()), 0);
    QCOMPARE(::symlink(".", (rootBytes() + "/A/self").constData()), 0);
    QCOMPARE(::symlink("../A", (rootBytes() + "/B/sibling").constData()), 0);
    QCOMPARE(::symlink(outside.constData(), (rootBytes() + "/out").constData()), 0);

    QStringList folders{root() + QLatin1Char('/')};
    GetSubDirectories2016(folders, true, *m_host, SystemFileSystem());
    // A/loop, A/self, B/sibling and O/back all lead to folders already collected, so each real
    // folder appears once, O under the link name out.
    QCOMPARE(folders, (QStringList{root() + "/", root() + "/A/", root() + "/B/", root() + "/out/"}));
    QCOMPARE(walk(), rooted({"A/a.txt", "B/b.txt", "out/o.txt"}));
    QVERIFY(m_host->errors.isEmpty());
}

// Folders and links that disappear while the walk runs are passed over; the walk goes on. A
// regular file is taken as its folder's listing gave it, as find takes it: asking every file again
// would cost a round trip per file on a network share. Renaming one that went meanwhile reports it.
void TestFolderScan::vanishing()
{
    for (const char *p : {"A/", "B/", "C/", "D/", "A/a1.txt", "B/b.txt", "C/c.txt", "D/d.txt"})
        make(p);
    const QByteArray target = m_dir->path().toUtf8() + "/t.txt";
    QVERIFY(test::WriteRawFile(target, "t"));
    QCOMPARE(::symlink(target.constData(), (rootBytes() + "/A/a2.txt").constData()), 0);
    FaultyFileSystem fs;
    // Just before A is listed, B, already found but not yet listed, is removed; just before D is
    // listed, C, already listed, is removed, and its file stays in the result because files are
    // taken as the listing gave them.
    fs.before(FaultyFileSystem::Op::ListFolder, [&](const QByteArray &path, const QByteArray &) {
        if (withoutTrailingSlash(path) == rootBytes() + "/A") // B has been found, not yet examined
            QDir(root() + QStringLiteral("/B")).removeRecursively();
        if (withoutTrailingSlash(path) == rootBytes() + "/D") // C has been read already
            QDir(root() + QStringLiteral("/C")).removeRecursively();
    });
    // The link's target goes just before the link is examined, so the link is dropped while a1.txt
    // stays.
    fs.before(FaultyFileSystem::Op::Stat, [&](const QByteArray &path, const QByteArray &) {
        if (path == rootBytes() + "/A/a2.txt") // the link has been listed, not yet followed
            ::unlink(target.constData());
    });
    QCOMPARE(walk(fs), rooted({"A/a1.txt", "C/c.txt", "D/d.txt"}));
    QVERIFY(m_host->errors.isEmpty());

    // A missing folder lists nothing, and no error is raised.
    QCOMPARE(ListFilesInFolder(root() + QStringLiteral("/missing"), QStringLiteral("*.*"), SystemFileSystem()),
             QStringList());
    QStringList missing{root() + QStringLiteral("/missing/")};
    GetSubDirectories2016(missing, true, *m_host, SystemFileSystem());
    // A missing start folder stays in the collection as given, with no subfolders added.
    QCOMPARE(missing, QStringList{root() + QStringLiteral("/missing/")});
    QVERIFY(m_host->errors.isEmpty());
}

// A chain of folders that runs past PATH_MAX: a file whose path has PATH_MAX - 1 bytes is added,
// one of PATH_MAX bytes is not, nothing deeper is entered, and the walk reports nothing.
void TestFolderScan::pathLimit()
{
    // The chain is built with descriptors, level by level, because its full paths grow past what a
    // single path call accepts.
    int fd = ::open(rootBytes().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QByteArray folder = rootBytes(); // the path of fd, without trailing slash
    QStringList expected;
    auto addFile = [&](const char *name) {
        const int f = ::openat(fd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        QVERIFY(f >= 0);
        ::close(f);
        const QByteArray path = folder + '/' + name;
        // Only files whose full path is shorter than PATH_MAX bytes are expected.
        if (path.size() < PATH_MAX)
            expected.append(QString::fromUtf8(path));
    };
    auto descend = [&](const QByteArray &name) {
        QCOMPARE(::mkdirat(fd, name.constData(), 0755), 0);
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(next >= 0);
        ::close(fd);
        fd = next;
        folder += '/' + name;
    };
    // The last level's name length that makes folder + "/f" exactly PATH_MAX - 1 bytes.
    auto lastLevel = [&] { return qsizetype(PATH_MAX) - 4 - folder.size(); };
    const QByteArray level(200, 'd');
    // Another 200-byte level is added only while the last level's name would still have at least 2
    // bytes.
    while (lastLevel() - (level.size() + 1) >= 2) {
        descend(level);
        addFile("f");
    }
    descend(QByteArray(lastLevel(), 'e'));
    addFile("f");
    // "fg" is one byte longer than "f", so its path reaches PATH_MAX bytes and must not be added.
    addFile("fg");
    QCOMPARE(::mkdirat(fd, "s", 0755), 0);
    // The file inside s is made relative to fd, since its full path is too long for path calls;
    // the walk must not reach it.
    QCOMPARE(::mknodat(fd, "s/deeper", S_IFREG | 0644, 0), 0);
    ::close(fd);
    QVERIFY(expected.size() > 10);
    // The last file expected is the deepest "f", at exactly PATH_MAX - 1 bytes.
    QCOMPARE(expected.last().toUtf8().size(), qsizetype(PATH_MAX) - 1);

    QCOMPARE(walk(), expected);
    QVERIFY(m_host->errors.isEmpty());
}

// A failure while examining a folder is reported under the scan's own project identifier, and the
// walk goes on with the next folder.
void TestFolderScan::failureIsReportedAndWalkGoesOn()
{
    for (const char *p : {"A/", "B/", "A/X/", "B/Z/"})
        make(p);
    FaultyFileSystem fs;
    bool thrown = false;
    // The flag makes the failure happen only once, so any later listing of A works.
    fs.before(FaultyFileSystem::Op::ListFolder, [&](const QByteArray &path, const QByteArray &) {
        if (!thrown && withoutTrailingSlash(path) == rootBytes() + "/A") {
            thrown = true;
            throw Failure(QStringLiteral("Out of memory"));
        }
    });
    QStringList folders{root() + QLatin1Char('/')};
    GetSubDirectories2016(folders, true, *m_host, fs);
    // A stays in the collection, but listing it failed, so its subfolder X is never found; B and
    // B/Z are collected as usual.
    QCOMPARE(folders, (QStringList{root() + "/", root() + "/A/", root() + "/B/", root() + "/B/Z/"}));
    QCOMPARE(m_host->errors.size(), 1);
    const ErrorReport &report = m_host->errors.first();
    // The location, project identifier and line come from the scan itself, not from the test; the
    // report text starts with the message, then CRLF, then those three.
    QCOMPARE(report.location, QStringLiteral("AddFolder.GetSubDirectories2016"));
    QCOMPARE(report.project, QStringLiteral("Brenwick2021/08/31"));
    QCOMPARE(report.line, 102);
    QVERIFY(report.text().startsWith(
        QStringLiteral("Out of memory\r\nin Brenwick2021/08/31.AddFolder.GetSubDirectories2016 at line 102")));
}

void TestFolderScan::firstLevelOnlyWithoutRecurse()
{
    for (const char *p : {"A/", "B/", "A/X/", "f.txt"})
        make(p);
    QStringList folders{root() + QLatin1Char('/')};
    // Without recurse, only R's direct subfolders are collected; A/X is not, and the file is never
    // a folder.
    GetSubDirectories2016(folders, false, *m_host, SystemFileSystem());
    QCOMPARE(folders, (QStringList{root() + "/", root() + "/A/", root() + "/B/"}));
}

void TestFolderScan::unsupportedChars_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unsupported");
    // The empty name has nothing to refuse.
    QTest::newRow("plain/empty") << QString() << false;
    QTest::newRow("plain/ascii") << "Report 2021 (final).txt" << false;
    // Space (32) and tilde (126) bound the accepted ASCII range, and 160 is accepted again. Codes
    // below 32, 127 and 128 to 159 are refused, and so is '?'.
    QTest::newRow("plain/space-is-32") << " " << false;
    QTest::newRow("plain/tilde-126") << "~" << false;
    QTest::newRow("plain/nbsp-160") << QString(QChar(0xA0)) << false;
    QTest::newRow("plain/latin") << "\u00DCbersicht" << false;
    QTest::newRow("plain/cjk") << "\u65E5\u672C" << false;
    QTest::newRow("plain/astral") << QString::fromUtf8("party \xF0\x9F\x8E\x89") << false;
    QTest::newRow("control/tab") << "a\tb" << true;
    QTest::newRow("control/unit-31") << QString(QChar(31)) << true;
    QTest::newRow("question/mark") << "what?" << true;
    QTest::newRow("c1/del-127") << QString(QChar(127)) << true;
    QTest::newRow("c1/128") << "x" + QString(QChar(0x80)) << true;
    QTest::newRow("c1/159") << QString(QChar(0x9F)) + "x" << true;
    // clang-format on
}

void TestFolderScan::unsupportedChars()
{
    QFETCH(QString, name);
    QFETCH(bool, unsupported);
    QCOMPARE(NameHasUnsupportedChars(name), unsupported);
}

void TestFolderScan::openableFile()
{
    // A file with mode 0 still counts as openable; the injected OpenPath failure below shows that
    // the check goes through that operation.
    make("f.txt", 0);
    make("sub/");
    QVERIFY(IsOpenableFile(root() + QStringLiteral("/f.txt"), SystemFileSystem()));
    QVERIFY(!IsOpenableFile(root() + QStringLiteral("/sub"), SystemFileSystem()));
    QVERIFY(!IsOpenableFile(root() + QStringLiteral("/missing"), SystemFileSystem()));
    QVERIFY(!IsOpenableFile(QString(), SystemFileSystem()));
    // A text with NUL, or with a lone surrogate, cannot name a file, so the answer is false.
    QVERIFY(!IsOpenableFile(root() + QStringLiteral("/f.txt") + QChar(0), SystemFileSystem()));
    QVERIFY(!IsOpenableFile(root() + QStringLiteral("/") + QChar(0xD800), SystemFileSystem()));
    FaultyFileSystem fs;
    // Every OpenPath fails with EACCES, so even the existing file is not openable through this
    // layer.
    fs.fail(FaultyFileSystem::Op::OpenPath, EACCES);
    QVERIFY(!IsOpenableFile(root() + QStringLiteral("/f.txt"), fs));
}

QTEST_GUILESS_MAIN(TestFolderScan)
#include "tst_folderscan.moc"
