// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelistmodel.h"
#include "folderscan.h"
#include "namecodec.h"
#include "predict.h"
#include "preview.h"
#include "recordingobserver.h"
#include "ruletable.h"
#include "scriptedhost.h"
#include "startrenaming.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QHash>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillory;
using test::RecordingObserver;
using test::ScriptedHost;

namespace {

const QString kLocation = QString::fromLatin1(StartRenamingProc::kLocation);

// A name as a table writes it: "\xHH" stands for one byte, so names that are not UTF-8 fit in.
QByteArray rawName(const QString &written)
{
    QByteArray out;
    const QByteArray utf8 = written.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\\' && i + 3 < utf8.size() && utf8[i + 1] == 'x') {
            out.append(char(utf8.mid(i + 2, 2).toInt(nullptr, 16)));
            i += 3;
        } else {
            out.append(utf8[i]);
        }
    }
    return out;
}

// A path as a table writes it: "\u{HHHH}" stands for one UTF-16 unit (half a pair, or a NUL).
QString textPath(QString written)
{
    qsizetype at;
    while ((at = written.indexOf(QLatin1String("\\u{"))) >= 0) {
        const qsizetype end = written.indexOf(QLatin1Char('}'), at);
        written.replace(at, end - at + 1,
                        QChar(char16_t(QStringView(written).mid(at + 3, end - at - 3).toUInt(nullptr, 16))));
    }
    return written;
}

// A row's result in a few words: "renamed", "renamed-with-2", "fails: <reason>", "wildcard 1" (the
// files it renamed) with ": <reason>" when it has one.
QString outcomeText(const RowResult &r)
{
    QString text;
    switch (r.kind) {
    case RowResult::Renamed: text = QStringLiteral("renamed"); break;
    case RowResult::RenamedWith2: text = QStringLiteral("renamed-with-2"); break;
    case RowResult::Failed: text = QStringLiteral("fails"); break;
    case RowResult::Wildcard: text = QStringLiteral("wildcard %1").arg(r.wildcardRenamed); break;
    }
    if (!r.reason.isEmpty())
        text += QStringLiteral(": ") + r.reason;
    return text;
}

// Every name under the folder, with the folders' own, sorted; "name -> target" for a link.
QList<QByteArray> tree(const QByteArray &folder, const QByteArray &prefix = QByteArray())
{
    QList<QByteArray> out;
    for (const QByteArray &name : test::RawNames(folder)) {
        const QByteArray path = folder + '/' + name;
        struct stat st;
        if (::lstat(path.constData(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(path.constData(), target, sizeof target);
            out.append(prefix + name + " -> " + QByteArray(target, n > 0 ? n : 0));
        } else if (S_ISDIR(st.st_mode)) {
            out.append(prefix + name + '/');
            out += tree(path, prefix + name + '/');
        } else {
            out.append(prefix + name);
        }
    }
    return out;
}

// Counts the reads that reach the disk, by path.
class CountingFileSystem : public FileSystem
{
public:
    int lstat(const QByteArray &path, struct stat &st) override
    {
        ++lstats[path];
        return FileSystem::lstat(path, st);
    }
    int listFolder(const QByteArray &path, FolderListing &entries) override
    {
        ++listings[path];
        return FileSystem::listFolder(path, entries);
    }
    QHash<QByteArray, int> lstats;
    QHash<QByteArray, int> listings;
};

// A network share as the prediction sees it: each stat, access and listing waits for its round
// trip, and three folders fail as a share's can (f5's listing, f7's search permission, f9 mounted
// read-only). Counts the calls that come from threads other than the one that made it.
class ShareFileSystem : public FileSystem
{
public:
    ShareFileSystem(std::chrono::microseconds wait, bool concurrent) : m_wait(wait), m_concurrent(concurrent) {}
    bool allowsConcurrentCalls() const override { return m_concurrent; }
    int stat(const QByteArray &path, struct stat &st) override
    {
        arrive();
        return FileSystem::stat(path, st);
    }
    int access(const QByteArray &path, int mode) override
    {
        arrive();
        if ((mode & X_OK) && names(path, "f7"))
            return EACCES;
        if ((mode & W_OK) && names(path, "f9"))
            return EROFS;
        return FileSystem::access(path, mode);
    }
    int listFolder(const QByteArray &path, FolderListing &entries) override
    {
        arrive();
        if (names(path, "f5")) {
            entries.clear();
            return EIO;
        }
        return FileSystem::listFolder(path, entries);
    }
    std::atomic<int> callsFromOtherThreads{0};

private:
    static bool names(const QByteArray &path, const char *folder)
    {
        return path.endsWith(QByteArray("/") + folder) || path.endsWith(QByteArray("/") + folder + '/');
    }
    void arrive()
    {
        if (std::this_thread::get_id() != m_owner)
            ++callsFromOtherThreads;
        std::this_thread::sleep_for(m_wait);
    }
    const std::chrono::microseconds m_wait;
    const bool m_concurrent;
    const std::thread::id m_owner = std::this_thread::get_id();
};

// A disk whose folders refuse what a read-only mount, a folder without write permission or one
// without search permission refuses, as far as the renaming can tell: what access answers, and
// what lstat and renameNoReplace then fail with, after the checks that come before.
class RefusingFileSystem : public FileSystem
{
public:
    enum Refusal { ReadOnly, NoWrite, NoSearch };
    RefusingFileSystem(Refusal refusal, const QByteArray &folder) : m_refusal(refusal), m_folder(folder) {}
    int access(const QByteArray &path, int mode) override
    {
        if (m_refusal == NoSearch && (mode & X_OK))
            return EACCES;
        if (m_refusal != NoSearch && (mode & W_OK))
            return m_refusal == ReadOnly ? EROFS : EACCES;
        return FileSystem::access(path, mode);
    }
    int lstat(const QByteArray &path, struct stat &st) override
    {
        return m_refusal == NoSearch && inside(path) ? EACCES : FileSystem::lstat(path, st);
    }
    int renameNoReplace(const QByteArray &from, const QByteArray &to) override
    {
        struct stat st;
        if (m_refusal == NoSearch)
            return EACCES;
        if (m_refusal == ReadOnly)
            return EROFS;
        if (FileSystem::lstat(from, st) != 0)
            return ENOENT;
        if (FileSystem::lstat(to, st) == 0)
            return EEXIST;
        return EACCES;
    }

private:
    bool inside(const QByteArray &path) const
    {
        return path.startsWith(m_folder + '/') && path.size() > m_folder.size() + 1;
    }

    Refusal m_refusal;
    QByteArray m_folder;
};

} // namespace

class TestPredict : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init();
    void foreseesWhatHappens_data();
    void foreseesWhatHappens();
    void folderThatRefusesChanges_data();
    void folderThatRefusesChanges();
    void readsEachPathOnce();
    void stopsWhenAsked();
    void slowShareIsReadAheadAlike();
    void largeTreeAgreesRowByRow();

private:
    QString path(const QString &relative) const { return m_dir->path(relative); }
    QList<PlanRow> rows(const QStringList &written) const
    {
        QList<PlanRow> out;
        for (const QString &row : written) {
            const qsizetype bar = row.indexOf(QLatin1Char('|'));
            out.append(PlanRow{path(textPath(row.left(bar))), path(textPath(row.mid(bar + 1)))});
        }
        return out;
    }
    bool makeTree(const QStringList &files) const
    {
        for (const QString &file : files) {
            const qsizetype arrow = file.indexOf(QLatin1String(" -> "));
            const QByteArray name = m_dir->rawPath(rawName(arrow < 0 ? file : file.left(arrow)));
            const QByteArray folder = name.left(name.lastIndexOf('/'));
            if (!QDir().mkpath(QString::fromUtf8(folder)))
                return false;
            if (file.endsWith(QLatin1Char('/')))
                continue;
            const bool made = arrow >= 0 ? ::symlink(file.mid(arrow + 4).toUtf8().constData(), name.constData()) == 0
                                         : test::WriteRawFile(name, name);
            if (!made)
                return false;
        }
        return true;
    }
    static void compareRows(const RecordingObserver &foreseen, const RecordingObserver &happened,
                            const QList<PlanRow> &plan);

    std::unique_ptr<test::TestDir> m_dir;
};

void TestPredict::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
}

void TestPredict::compareRows(const RecordingObserver &foreseen, const RecordingObserver &happened,
                              const QList<PlanRow> &plan)
{
    QCOMPARE(foreseen.rows.size(), plan.size());
    QCOMPARE(happened.rows.size(), plan.size());
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const RowResult &f = foreseen.results.at(i);
        const RowResult &h = happened.results.at(i);
        const QByteArray where = "row " + QByteArray::number(i) + ": " + plan.at(i).before.toUtf8();
        QVERIFY2(
            outcomeText(f) == outcomeText(h),
            (where + " foreseen " + outcomeText(f).toUtf8() + ", happened " + outcomeText(h).toUtf8()).constData());
        QVERIFY2(f.finalPath == h.finalPath, where.constData());
        QVERIFY2(f.afterTaken == h.afterTaken, where.constData());
        QVERIFY2(f.error == h.error, where.constData());
    }
    QCOMPARE(foreseen.wildcardFiles, happened.wildcardFiles);
}

void TestPredict::foreseesWhatHappens_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("files");    // "a/b" a file, "a/" a folder, "l -> t" a link, "\xE9" a byte
    QTest::addColumn<QStringList>("plan");     // "before|after", inside the test folder
    QTest::addColumn<QStringList>("outcomes"); // each row's, as outcomeText says it

    const QString notFound = "fails: File not found";
    const QString exists = "fails: File already exists";
    const QString tooLong = "fails: Bad file name: the name is too long for the file system";
    QTest::newRow("chain/forward") << QStringList{"a", "b"} << QStringList{"b|c", "a|b"}
                                   << QStringList{"renamed", "renamed"};
    QTest::newRow("chain/backward") << QStringList{"a", "b"} << QStringList{"a|b", "b|c"}
                                    << QStringList{"renamed-with-2", "renamed"};
    QTest::newRow("chain/three") << QStringList{"a", "b", "c"} << QStringList{"a|b", "b|c", "c|d"}
                                 << QStringList{"renamed-with-2", "renamed-with-2", "renamed"};
    QTest::newRow("swap") << QStringList{"a", "b"} << QStringList{"a|b", "b|a"}
                          << QStringList{"renamed-with-2", "renamed"};
    QTest::newRow("one-name/two-rows") << QStringList{"xa", "xb"} << QStringList{"xa|x", "xb|x"}
                                       << QStringList{"renamed", "renamed-with-2"};
    QTest::newRow("one-name/three-rows") << QStringList{"xa", "xb", "xc"} << QStringList{"xa|x", "xb|x", "xc|x"}
                                         << QStringList{"renamed", "renamed-with-2", exists};
    QTest::newRow("case/other-case-is-free") << QStringList{"Ab", "a"} << QStringList{"Ab|A"}
                                             << QStringList{"renamed"};
    QTest::newRow("case/only-case-differs") << QStringList{"ReportX.txt", "report.txt"}
                                            << QStringList{"ReportX.txt|Report.txt", "report.txt|Report.txt"}
                                            << QStringList{"renamed", "renamed-with-2"};
    QTest::newRow("two/taken") << QStringList{"ab", "b", "b2"} << QStringList{"ab|b"} << QStringList{exists};
    QTest::newRow("two/freed-by-an-earlier-row") << QStringList{"ab", "b", "b2"} << QStringList{"b2|q", "ab|b"}
                                                 << QStringList{"renamed", "renamed-with-2"};
    QTest::newRow("two/taken-by-an-earlier-row") << QStringList{"ab", "b", "cb2"} << QStringList{"cb2|b2", "ab|b"}
                                                 << QStringList{"renamed", exists};
    QTest::newRow("missing/source") << QStringList{} << QStringList{"gone|one"} << QStringList{notFound};
    QTest::newRow("missing/renamed-by-an-earlier-row") << QStringList{"ax"} << QStringList{"ax|x", "ax|a"}
                                                       << QStringList{"renamed", notFound};
    QTest::newRow("missing/folder") << QStringList{} << QStringList{"nowhere/x1|nowhere/x"} << QStringList{notFound};
    QTest::newRow("missing/folder-is-a-file") << QStringList{"f"} << QStringList{"f/x1|f/x"}
                                              << QStringList{"fails: Path not found"};
    QTest::newRow("name/empty") << QStringList{"a"} << QStringList{"a|"}
                                << QStringList{"fails: Bad file name: the new name is empty"};
    QTest::newRow("name/dot-dot") << QStringList{"a"} << QStringList{"a|.."}
                                  << QStringList{"fails: Bad file name: the new name \"..\" names no file"};
    QTest::newRow("name/split-surrogate") << QStringList{"\xF0\x9F\x98\x80" "ab"}
                                          << QStringList{"\xF0\x9F\x98\x80" "ab|\\u{DE00}ab"}
        << QStringList{"fails: Bad file name: the name holds half of a character (a split surrogate pair)"};
    QTest::newRow("name/nul") << QStringList{"ab"} << QStringList{"ab|a\\u{0}"}
                              << QStringList{"fails: Bad file name: the name holds a NUL character"};
    QTest::newRow("name/source-too-long") << QStringList{} << QStringList{QString(300, 'x') + "|" + QString(299, 'x')}
                                          << QStringList{tooLong};
    QTest::newRow("name/longest-source-missing") << QStringList{} << QStringList{QString(255, 'x') + "|x"}
                                                 << QStringList{notFound};
    QTest::newRow("path/too-long") << QStringList{"d/"}
                                   << QStringList{"d/" + QString(4100, 'y') + "|d/" + QString(4099, 'y')}
                                   << QStringList{tooLong};
    QTest::newRow("link/dangling-target") << QStringList{"b -> nowhere", "ab"} << QStringList{"ab|b"}
                                          << QStringList{"renamed-with-2"};
    QTest::newRow("link/as-source") << QStringList{"la -> nowhere"} << QStringList{"la|l"}
                                    << QStringList{"renamed"};
    QTest::newRow("folder/as-source") << QStringList{"da/x"} << QStringList{"da|d"} << QStringList{"renamed"};
    QTest::newRow("folder/renamed-away") << QStringList{"da/xa"} << QStringList{"da|d", "da/xa|da/x"}
                                         << QStringList{"renamed", notFound};
    QTest::newRow("folder/renamed-then-used") << QStringList{"da/xa"} << QStringList{"da|d", "d/xa|d/x"}
                                              << QStringList{"renamed", "renamed"};
    QTest::newRow("folder/renamed-twice") << QStringList{"da/xa"}
                                          << QStringList{"da|db", "db|dc", "db/xa|db/x", "dc/xa|dc/x"}
                                          << QStringList{"renamed", "renamed", notFound, "renamed"};
    QTest::newRow("folder/name-taken-again") << QStringList{"da/xa", "e/"}
                                             << QStringList{"da|d", "e|da", "da/xa|da/x", "d/xa|d/x"}
                                             << QStringList{"renamed", "renamed", notFound, "renamed"};
    QTest::newRow("wildcard/undecodable-name") << QStringList{"caf\\xE9 a.txt", "caf_ b.txt"}
                                               << QStringList{"caf? a.txt|caf?.txt", "caf_ b.txt|caf_.txt"}
                                               << QStringList{"wildcard 1", "renamed-with-2"};
    QTest::newRow("wildcard/numbered-name") << QStringList{"caf\\xE9 a.txt", "caf_.txt", "k.txt"}
                                            << QStringList{"caf? a.txt|caf?.txt", "k.txt|caf_1.txt"}
                                            << QStringList{"wildcard 1", "renamed-with-2"};
    QTest::newRow("wildcard/two-files") << QStringList{"x\\xE9", "x\\xE8", "x_"}
                                        << QStringList{"x?|x?y"} << QStringList{"wildcard 2"};
    QTest::newRow("wildcard/no-match") << QStringList{"other"} << QStringList{"gone?x|gone?"}
                                       << QStringList{"wildcard 0"};
    QTest::newRow("wildcard/no-folder") << QStringList{} << QStringList{"nowhere/x?y|nowhere/xy"}
                                        << QStringList{"wildcard 0: Path not found"};
    QTest::newRow("wildcard/real-question-mark") << QStringList{"what?a"} << QStringList{"what?a|what?"}
                                                 << QStringList{"renamed"};
    QStringList manyFiles, manyRows, manyOutcomes; // enough rows in one folder to have it listed
    for (int k = 0; k < 30; ++k) {
        manyFiles << QStringLiteral("m/a%1.jpg").arg(k);
        if (k % 2 == 0)
            manyFiles << QStringLiteral("m/%1.jpg").arg(k);
        if (k % 4 == 0)
            manyFiles << QStringLiteral("m/%1.jpg2").arg(k);
        manyRows << QStringLiteral("m/a%1.jpg|m/%1.jpg").arg(k);
        manyOutcomes << (k % 4 == 0 ? exists : k % 2 == 0 ? "renamed-with-2" : "renamed");
    }
    manyRows << "m/gone|m/g" << "m/1.jpg|m/b1";
    manyOutcomes << notFound << "renamed";
    QTest::newRow("listed-folder") << manyFiles << manyRows << manyOutcomes;
    // clang-format on
}

void TestPredict::foreseesWhatHappens()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, plan);
    QFETCH(QStringList, outcomes);
    QVERIFY(makeTree(files));
    const QList<PlanRow> rows = this->rows(plan);
    const QList<QByteArray> start = tree(m_dir->rawPath());

    RecordingObserver foreseen;
    const RenameOutcome predicted = PredictRenaming(rows, SystemFileSystem(), &foreseen);
    QCOMPARE(tree(m_dir->rawPath()), start); // foreseeing changes nothing

    RecordingObserver happened;
    ScriptedHost host;
    const RenameOutcome outcome = StartRenaming(rows, host, SystemFileSystem(), kLocation, &happened);
    QStringList said;
    for (const RowResult &r : std::as_const(foreseen.results))
        said << outcomeText(r);
    QCOMPARE(said, outcomes);
    compareRows(foreseen, happened, rows);
    QCOMPARE(predicted.renamed, outcome.renamed);
    QCOMPARE(predicted.failedRows, outcome.failedRows);
    QCOMPARE(predicted.wildcardRowsWithoutRename, outcome.wildcardRowsWithoutRename);
}

void TestPredict::folderThatRefusesChanges_data()
{
    // clang-format off
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QStringList>("plan");
    QTest::addColumn<QStringList>("outcomes");
    const QString denied = "fails: Permission denied";
    const QStringList few{"ab|b", "ac|c", "gone|g"}; // b is taken
    const QStringList many = few + QStringList{"ad|d", "ae|e"}; // enough rows to have the folder listed
    QTest::newRow("no-write-permission") << int(RefusingFileSystem::NoWrite) << few
        << QStringList{denied, denied, "fails: File not found"};
    QTest::newRow("read-only-file-system") << int(RefusingFileSystem::ReadOnly) << few
        << QStringList(3, "fails: Path/File access error: the file system is read-only");
    QTest::newRow("no-search-permission") << int(RefusingFileSystem::NoSearch) << few << QStringList(3, denied);
    QTest::newRow("no-search-permission/many-rows") << int(RefusingFileSystem::NoSearch) << many
                                                 << QStringList(5, denied);
    // clang-format on
}

void TestPredict::folderThatRefusesChanges()
{
    // Without write permission, a taken target is found before the permission is asked for, so
    // such a row fails only at its "2" name; a read-only file system refuses before any name is
    // looked at, a missing file included; a folder that cannot be searched refuses every path in it.
    QFETCH(int, refusal);
    QFETCH(QStringList, plan);
    QFETCH(QStringList, outcomes);
    QVERIFY(m_dir->makeFiles({"ab", "b", "ac", "ad", "ae"}));
    const QList<PlanRow> rows = this->rows(plan);
    RefusingFileSystem fs(RefusingFileSystem::Refusal(refusal), m_dir->rawPath());
    RecordingObserver foreseen;
    PredictRenaming(rows, fs, &foreseen);
    RecordingObserver happened;
    ScriptedHost host;
    StartRenaming(rows, host, fs, kLocation, &happened);
    QStringList said;
    for (const RowResult &r : std::as_const(foreseen.results))
        said << outcomeText(r);
    QCOMPARE(said, outcomes);
    QCOMPARE(foreseen.results.first().afterTaken, refusal == RefusingFileSystem::NoWrite);
    compareRows(foreseen, happened, rows);
}

void TestPredict::readsEachPathOnce()
{
    // A folder with a few rows is asked name by name, one with many is listed once.
    QStringList files{"few/ab", "few/b", "few/ac"};
    QStringList plan{"few/ab|few/b", "few/ac|few/c", "few/c|few/d"};
    for (int k = 0; k < 40; ++k) {
        files << QStringLiteral("many/a%1").arg(k);
        plan << QStringLiteral("many/a%1|many/%1").arg(k);
    }
    QVERIFY(makeTree(files));
    CountingFileSystem fs;
    const QList<RowResult> results = PredictRenaming(rows(plan), fs);
    QCOMPARE(results.size(), plan.size());
    for (auto it = fs.lstats.cbegin(); it != fs.lstats.cend(); ++it) {
        QVERIFY2(it.value() == 1, it.key().constData());
        QVERIFY2(!it.key().contains("/many/"), it.key().constData());
    }
    // few/ab, few/b, few/b2, few/ac, few/c, few/d: few/c once only, though two rows name it.
    QCOMPARE(fs.lstats.size(), 6);
    QCOMPARE(fs.listings.size(), 1);
    QCOMPARE(fs.listings.cbegin().value(), 1);
}

void TestPredict::stopsWhenAsked()
{
    QVERIFY(m_dir->makeFiles({"ab"}));
    struct Stopper : RecordingObserver
    {
        bool beforeRows(qsizetype, qsizetype) override { return false; }
    } observer;
    const RenameOutcome outcome = PredictRenaming(rows({"ab|b"}), SystemFileSystem(), &observer);
    QVERIFY(outcome.stopped);
    QVERIFY(observer.results.isEmpty());
}

void TestPredict::slowShareIsReadAheadAlike()
{
    // Where each call waits for a round trip, the prediction reads the next folders ahead on
    // threads. What it foresees does not change: the same results as when every call is made in
    // turn, failing folders included. Twelve folders of six rows, some new names taken, a folder
    // that comes back after others, and rows in a folder that is not there.
    QStringList files{"f3/1", "f4/2", "f4/22"};
    QStringList plan;
    for (int f = 0; f < 12; ++f)
        for (int k = 0; k < 6; ++k) {
            files << QStringLiteral("f%1/a%2").arg(f).arg(k);
            plan << QStringLiteral("f%1/a%2|f%1/%2").arg(f).arg(k);
        }
    QVERIFY(makeTree(files + QStringList{"f1/b0", "f1/b1"}));
    plan << "f1/b0|f1/0"
         << "f1/b1|f1/c"
         << "gone/a|gone/b";

    ShareFileSystem inTurn(std::chrono::microseconds(0), false);
    RecordingObserver expected;
    PredictRenaming(rows(plan), inTurn, &expected);
    ShareFileSystem share(std::chrono::microseconds(500), true);
    RecordingObserver foreseen;
    PredictRenaming(rows(plan), share, &foreseen);

    QVERIFY(share.callsFromOtherThreads > 0);
    compareRows(foreseen, expected, rows(plan));
    QHash<int, int> errors;
    for (const RowResult &r : std::as_const(foreseen.results))
        ++errors[r.error];
    // The failing folders fail their rows.
    QVERIFY(errors.value(EACCES) > 0); // f7
    QVERIFY(errors.value(EROFS) > 0);  // f9
    QVERIFY(errors.value(ENOENT) > 0); // gone/a
}

void TestPredict::largeTreeAgreesRowByRow()
{
    // A photo library of some 101,000 files in folders of very different sizes, walked as "Add
    // Files In Folder" walks it, with "remove the first character" as the rule: most files are
    // renamed, many new names are taken (by files renamed away before, by ones renamed away after,
    // by earlier rows' results, and their "2" names too), some files vanish after the plan was
    // made, and some names are not UTF-8 and go through the wildcard renamer.
    const QByteArray root = m_dir->rawPath("library");
    QVERIFY(QDir().mkpath(QString::fromUtf8(root)));
    const int sizes[] = {1500, 3, 200, 40, 6, 700};
    QList<QByteArray> vanishing;
    QList<QByteArray> undecodable;
    int n = 0;
    int files = 0;
    for (int folder = 0; n < 54000; ++folder) {
        const QByteArray dir = root + "/Album " + QByteArray::number(folder);
        QVERIFY(QDir().mkpath(QString::fromUtf8(dir)));
        for (int k = 0; k < sizes[folder % 6]; ++k, ++n) {
            const QByteArray number = QByteArray::number(n);
            // Empty files: the names are what counts, and a hundred thousand of them come quickly.
            auto make = [&](const QByteArray &name) {
                const int fd = ::open((dir + '/' + name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                QVERIFY(fd >= 0);
                ::close(fd);
                ++files;
            };
            make("IMG_" + number + ".jpg"); // becomes MG_n.jpg
            if (n % 3 == 0)
                make("MG_" + number + ".jpg"); // taken; renamed away only after IMG_n.jpg's row
            if (n % 9 == 0)
                make("MG_" + number + ".jpg2"); // and its "2" name too
            if (n % 5 == 0)
                make("aIMG_" + number + ".jpg"); // aims at IMG_n.jpg before that is renamed away
            if (n % 7 == 0)
                make("zIMG_" + number + ".jpg"); // aims at IMG_n.jpg after that is renamed away
            if (n % 11 == 0)
                make("xMG_" + number + ".jpg"); // a second row aiming at MG_n.jpg
            if (n % 13 == 0)
                vanishing.append(dir + "/IMG_" + number + ".jpg");
            if (n % 997 == 0) {
                make("IMG_" + number + "\xE9.jpg"); // listed as IMG_n?.jpg
                undecodable.append(dir + "/IMG_" + number + "\xE9.jpg");
                make("MG_" + number + "_.jpg"); // the wildcard renamer's first choice, taken
            }
        }
    }

    QVERIFY(files >= 100000);

    FileListModel list;
    ScriptedHost host;
    AppendFolderTree(QString::fromUtf8(root), QStringLiteral("*.*"), list, host, SystemFileSystem());
    // A walk leaves out the names it cannot hold exactly; a list file names them as the list shows them.
    for (const QByteArray &path : std::as_const(undecodable))
        list.append(DecodeName(path));
    const RenamePlan plan =
        BuildRenamePlan(list.entries(), MakeRemovalRule(RuleKind::RemoveFirst, QStringLiteral("1")), host);
    for (const QByteArray &path : std::as_const(vanishing))
        QVERIFY(::unlink(path.constData()) == 0);

    RecordingObserver foreseen;
    PredictRenaming(plan.rows, SystemFileSystem(), &foreseen);
    RecordingObserver happened;
    StartRenaming(plan.rows, host, SystemFileSystem(), kLocation, &happened);
    compareRows(foreseen, happened, plan.rows);

    QHash<int, int> kinds;
    for (const RowResult &r : std::as_const(happened.results))
        ++kinds[r.kind];
    qInfo("%lld rows: %d renamed, %d renamed with 2, %d failed, %d wildcard", static_cast<long long>(plan.rows.size()),
          kinds[RowResult::Renamed], kinds[RowResult::RenamedWith2], kinds[RowResult::Failed],
          kinds[RowResult::Wildcard]);
    for (const int kind : {RowResult::Renamed, RowResult::RenamedWith2, RowResult::Failed, RowResult::Wildcard})
        QVERIFY(kinds[kind] > 0);
}

QTEST_GUILESS_MAIN(TestPredict)
#include "tst_predict.moc"
