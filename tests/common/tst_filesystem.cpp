// SPDX-License-Identifier: GPL-3.0-or-later
#include "faultyfilesystem.h"
#include "filesystem.h"
#include "mask.h"
#include "namecodec.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillory;
using test::FaultyFileSystem;

namespace {

// Lists the names it was given, in that order, for any folder.
class GivenListing : public FileSystem
{
public:
    // A fake FileSystem that hands back the chosen names, unsorted, so that ListFolderSorted alone
    // decides the order.
    explicit GivenListing(QList<QByteArray> names) : m_names(std::move(names)) {}
    int listFolder(const QByteArray &, FolderListing &entries) override
    {
        // The listing is emptied first, so that a reused FolderListing holds only the names given
        // here.
        entries.clear();
        for (const QByteArray &name : m_names)
            entries.append(name, EntryType::File);
        // Returns 0 for any folder path, so every listing succeeds.
        return 0;
    }

private:
    QList<QByteArray> m_names;
};

} // namespace

class TestFileSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void renames();
    void neverReplaces_data();
    void neverReplaces();
    void raceOnEveryRoad_data();
    void raceOnEveryRoad();
    void unlinkFailureKeepsOldName();
    void attributes();
    void sortedListing();
    void sortOrderAsTextsCompare_data();
    void sortOrderAsTextsCompare();
    void copyNeverReplaces();

private:
    // Builds the full path as bytes: the UTF-8 form of the test folder, a slash, and the name.
    QByteArray path(const char *name) const { return m_dir->path().toUtf8() + '/' + name; }
    std::unique_ptr<test::TestDir> m_dir;
};

void TestFileSystem::init()
{
    // A new temporary folder per test, so every test starts with an empty folder.
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
}

void TestFileSystem::renames()
{
    QVERIFY(test::WriteRawFile(path("old"), "contents"));
    // Success is 0, and a failure is returned as the errno value itself. A missing source gives
    // ENOENT.
    QCOMPARE(RenameWithoutReplacing(SystemFileSystem(), path("old"), path("new")), 0);
    QCOMPARE(test::RawNames(m_dir->path().toUtf8()), QList<QByteArray>{"new"});
    QCOMPARE(test::ReadRawFile(path("new")), QByteArray("contents"));
    QCOMPARE(RenameWithoutReplacing(SystemFileSystem(), path("gone"), path("x")), ENOENT);
}

// The three roads of the primitive: renameat2, link+unlink, and lstat+rename.
void TestFileSystem::neverReplaces_data()
{
    // clang-format off
    QTest::addColumn<int>("renameat2Error");
    QTest::addColumn<int>("linkError");
    // An error of 0 injects nothing, so that road runs as the system provides it. EINVAL from
    // renameat2 sends the call on to link+unlink. A link error after that sends it on to
    // lstat+rename.
    QTest::newRow("noreplace") << 0 << 0;
    QTest::newRow("no-flag/link") << EINVAL << 0;
    QTest::newRow("no-flag/no-links") << EINVAL << EPERM;
    // ENOSYS stands for renameat2 being absent altogether, and EOPNOTSUPP for a filesystem without
    // hard links.
    QTest::newRow("no-syscall/no-links") << ENOSYS << EOPNOTSUPP;
    // clang-format on
}

void TestFileSystem::neverReplaces()
{
    QFETCH(int, renameat2Error);
    QFETCH(int, linkError);
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Op::RenameNoReplace, renameat2Error);
    fs.fail(FaultyFileSystem::Op::Link, linkError);

    QVERIFY(test::WriteRawFile(path("a"), "A"));
    QVERIFY(test::WriteRawFile(path("b"), "B"));
    // On every road an existing target gives EEXIST, and both files keep their own contents.
    QCOMPARE(RenameWithoutReplacing(fs, path("a"), path("b")), EEXIST);
    QCOMPARE(test::ReadRawFile(path("a")), QByteArray("A"));
    QCOMPARE(test::ReadRawFile(path("b")), QByteArray("B"));

    // A dangling link is taken too.
    QCOMPARE(::symlink("nowhere", path("l").constData()), 0);
    QCOMPARE(RenameWithoutReplacing(fs, path("a"), path("l")), EEXIST);

    // Once the target is free, each road moves the contents and leaves no "a" behind.
    QCOMPARE(RenameWithoutReplacing(fs, path("a"), path("c")), 0);
    QCOMPARE(test::RawNames(m_dir->path().toUtf8()), (QList<QByteArray>{"b", "c", "l"}));
    QCOMPARE(test::ReadRawFile(path("c")), QByteArray("A"));
}

// Another program creates the target between our decision and the rename.
void TestFileSystem::raceOnEveryRoad_data()
{
    // clang-format off
    QTest::addColumn<int>("renameat2Error");
    // The hooked operation is stored as an int and cast back to Op, so the column needs no enum
    // type.
    QTest::addColumn<int>("hookOp");
    QTest::newRow("noreplace") << 0 << int(FaultyFileSystem::Op::RenameNoReplace);
    QTest::newRow("link") << EINVAL << int(FaultyFileSystem::Op::Link);
    // clang-format on
}

void TestFileSystem::raceOnEveryRoad()
{
    QFETCH(int, renameat2Error);
    QFETCH(int, hookOp);
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Op::RenameNoReplace, renameat2Error);
    // The hook runs just before the named operation, so the target appears after any check the
    // primitive made. The result must still be EEXIST, with neither file overwritten.
    fs.before(FaultyFileSystem::Op(hookOp),
              [this](const QByteArray &, const QByteArray &) { test::WriteRawFile(path("new"), "theirs"); });
    QVERIFY(test::WriteRawFile(path("old"), "ours"));
    QCOMPARE(RenameWithoutReplacing(fs, path("old"), path("new")), EEXIST);
    QCOMPARE(test::ReadRawFile(path("old")), QByteArray("ours"));
    QCOMPARE(test::ReadRawFile(path("new")), QByteArray("theirs"));
}

void TestFileSystem::unlinkFailureKeepsOldName()
{
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Op::RenameNoReplace, EINVAL);
    // Only unlinking "old" fails. Any other path gets 0, so removing the new link can succeed.
    fs.failWhen(FaultyFileSystem::Op::Unlink,
                [this](const QByteArray &p, const QByteArray &) { return p == path("old") ? EACCES : 0; });
    QVERIFY(test::WriteRawFile(path("old"), "x"));
    // On the link road the new name is linked first and the old one is unlinked after. When that
    // unlink fails, the error comes back and only "old" remains, so the new link was taken away
    // again.
    QCOMPARE(RenameWithoutReplacing(fs, path("old"), path("new")), EACCES);
    QCOMPARE(test::RawNames(m_dir->path().toUtf8()), QList<QByteArray>{"old"});
}

void TestFileSystem::attributes()
{
    FileSystem &fs = SystemFileSystem();
    QVERIFY(test::WriteRawFile(path("plain"), "x"));
    QVERIFY(test::WriteRawFile(path(".hidden"), "x"));
    QVERIFY(test::WriteRawFile(path(".hidden-ro"), "x"));
    QCOMPARE(::chmod(path(".hidden-ro").constData(), 0444), 0);
    QCOMPARE(::mkdir(path("sub").constData(), 0755), 0);
    QCOMPARE(::symlink("plain", path("link").constData()), 0);

    // Against the plain file's 32, a leading dot adds 2, and removing write permission adds 1 more
    // (35). A folder gives 16, and a symbolic link adds 1024 to the 32 of the file it points to.
    QCOMPARE(AttributesOf(fs, path("plain")), std::optional<int>(32));
    QCOMPARE(AttributesOf(fs, path(".hidden")), std::optional<int>(34));
    QCOMPARE(AttributesOf(fs, path(".hidden-ro")), std::optional<int>(35));
    QCOMPARE(AttributesOf(fs, path("sub")), std::optional<int>(16));
    // A trailing slash does not change the folder's value.
    QCOMPARE(AttributesOf(fs, path("sub") + '/'), std::optional<int>(16));
    QCOMPARE(AttributesOf(fs, path("link")), std::optional<int>(32 | 1024));
    // A missing path gives no value at all, not an error number.
    QCOMPARE(AttributesOf(fs, path("missing")), std::nullopt);
    // Checked only where /proc is mounted. There it gives 22, which is 6 more than the folder's
    // 16.
    if (QFile::exists(QStringLiteral("/proc/self")))
        QCOMPARE(AttributesOf(fs, "/proc"), std::optional<int>(22));
    QVERIFY(!fs.onPseudoFileSystem(m_dir->path().toUtf8()));
}

void TestFileSystem::sortedListing()
{
    // "caf\xE9" is not valid UTF-8, so its text is "caf?" with a question mark in place of the
    // byte, as in the name codec tests.
    for (const char *n : {"b", "A", "a", "C", "caf\xE9"})
        QVERIFY(test::WriteRawFile(path(n), "x"));
    FolderListing entries;
    QCOMPARE(ListFolderSorted(SystemFileSystem(), m_dir->path().toUtf8(), entries), 0);
    QList<QByteArray> names;
    for (const auto &e : entries)
        names.append(e.name.toByteArray());
    // "A" and "a" tie once upper-cased and the bytes put "A" first. "CAF?" sorts after "C" because
    // it is longer.
    QCOMPARE(names, (QList<QByteArray>{"A", "a", "b", "C", "caf\xE9"}));
    QCOMPARE(ListFolderSorted(SystemFileSystem(), path("missing"), entries), ENOENT);
    // A failed listing leaves the output empty, not holding the previous folder's entries.
    QVERIFY(entries.empty());
}

// The sort compares keys made from the units after the prefix all names share: it must order
// exactly as comparing the upper-cased texts (then the bytes) does.
void TestFileSystem::sortOrderAsTextsCompare_data()
{
    QTest::addColumn<QList<QByteArray>>("names");
    // Every name starts with "data file", so the keys begin after it. The name "data file" itself
    // ends at the shared prefix.
    QTest::newRow("shared-prefix") << QList<QByteArray>{"data file 10.txt", "data file 9.txt", "data file 100.txt",
                                                        "data file 1.txt",  "DATA FILE 1.txt", "data file"};
    QTest::newRow("prefixes-of-each-other") << QList<QByteArray>{"abcde", "abc", "a", "abcd", "ab", "abcdef", "b"};
    QTest::newRow("all-share-everything") << QList<QByteArray>{"same", "SAME", "Same", "sAme"};
    QTest::newRow("short-after-prefix") << QList<QByteArray>{"xy", "x", "xyz", "xya", "xz"};
    // The bytes on either side of the letters ("@" "[" "`" "{") sort apart from them, past the
    // first eight bytes as well as within them.
    QTest::newRow("around-the-letters") << QList<QByteArray>{"report 2024 @a",
                                                             "report 2024 [a",
                                                             "report 2024 `a",
                                                             "report 2024 {a",
                                                             "report 2024 Za",
                                                             "report 2024 za",
                                                             "Report 2024 Aa",
                                                             "report 2024 aa",
                                                             "@",
                                                             "`",
                                                             "{",
                                                             "["};
    QTest::newRow("non-ascii") << QList<QByteArray>{"Ã©tÃ©", "ÃTÃ",      "ete", "Ã©",
                                                    "eÌ", "ð smile", "z",   "café"};
    // Names drawn from a small alphabet, so that prefixes, case twins and ties are frequent. The
    // last rows are ASCII all through (the sort then compares bytes) and longer than the eight
    // units a sort key holds.
    QRandomGenerator draws(11);
    const QList<QByteArray> pieces{"a", "A", "b", "1", "2", " ", ".", "Ã©", "Ã", "ð", "ÿ"};
    // The first seven pieces are ASCII. The ASCII rows draw only from them.
    const int asciiPieces = 7;
    // Rows 0 to 3 use every piece, with 1 to 9 pieces a name. Rows 4 to 7 use ASCII pieces only,
    // with 1 to 20. Odd rows give every name the prefix "photo ".
    for (int row = 0; row < 8; ++row) {
        const bool ascii = row >= 4;
        QList<QByteArray> names;
        const QByteArray prefix = row % 2 ? QByteArray("photo ") : QByteArray();
        for (int i = 0; i < 300; ++i) {
            QByteArray name = prefix;
            const int length = 1 + int(draws.bounded(ascii ? 20 : 9));
            for (int k = 0; k < length; ++k)
                name += pieces[int(draws.bounded(ascii ? asciiPieces : int(pieces.size())))];
            // Repeated draws are dropped, so a row may have fewer than 300 names, and no two of
            // its names have the same bytes.
            if (!names.contains(name))
                names.append(name);
        }
        QTest::newRow(qPrintable(QStringLiteral("random/%1").arg(row))) << names;
    }
}

void TestFileSystem::sortOrderAsTextsCompare()
{
    QFETCH(QList<QByteArray>, names);
    QList<QByteArray> expected = names;
    // The expected order compares upper-cased decoded text first. Only when the texts are equal do
    // the raw bytes decide, so the order is total because names are unique.
    std::sort(expected.begin(), expected.end(), [](const QByteArray &a, const QByteArray &b) {
        const int c = UpperUnits(DecodeName(a)).compare(UpperUnits(DecodeName(b)));
        return c != 0 ? c < 0 : a < b;
    });
    GivenListing fs(names);
    FolderListing entries;
    // GivenListing ignores the path.
    QCOMPARE(ListFolderSorted(fs, "/anywhere", entries), 0);
    QList<QByteArray> sorted;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        sorted.append(entries.name(i).toByteArray());
        // The text stored with each entry must be exactly the decoded form of its name.
        QCOMPARE(entries.text(i), DecodeName(entries.name(i)));
    }
    QCOMPARE(sorted, expected);
}

void TestFileSystem::copyNeverReplaces()
{
    FileSystem &fs = SystemFileSystem();
    // 200000 bytes, so the copy must loop over more than one buffer of data.
    const QByteArray big(200000, 'x'); // more than one buffer
    QVERIFY(test::WriteRawFile(path("from"), big));
    QCOMPARE(::chmod(path("from").constData(), 0444), 0);
    QCOMPARE(fs.copyFile(path("from"), path("to")), 0);
    QCOMPARE(test::ReadRawFile(path("to")), big);
    struct stat st;
    QCOMPARE(::stat(path("to").constData(), &st), 0);
    // The source is read-only (0444), yet the copy still gets write permission for its owner.
    QVERIFY(st.st_mode & S_IWUSR);

    QVERIFY(test::WriteRawFile(path("taken"), "mine"));
    // An existing target is refused with EEXIST, and its contents stay as they were.
    QCOMPARE(fs.copyFile(path("from"), path("taken")), EEXIST);
    QCOMPARE(test::ReadRawFile(path("taken")), QByteArray("mine"));
    QCOMPARE(fs.copyFile(path("missing"), path("other")), ENOENT);
    // A missing source gives ENOENT and leaves no half-made target behind.
    QVERIFY(!test::RawNames(m_dir->path().toUtf8()).contains("other"));
}

QTEST_GUILESS_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
