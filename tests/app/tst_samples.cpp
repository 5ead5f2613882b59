// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"
#include "faultyfilesystem.h"
#include "removalrules.h"
#include "samples.h"
#include "scriptedhost.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QDir>
#include <QSet>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillory;
using test::FaultyFileSystem;
using test::ScriptedHost;

class TestSamples : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void scrambleCodes_data();
    void scrambleCodes();
    void everyCodeAtEveryKeyPosition();
    void textRoundTrip_data();
    void textRoundTrip();
    void textFormAndTurns();
    void emptyKeyFails();
    void snapshot_data();
    void snapshot();
    void sampleFolderCopiedWhereWritable();
    void sampleFolderCopiedWhereNotWritable();
    void failedCopyLeavesNothing();
    void failedCopyNeverGivesTheOwnFiles();
    void shippedSamples();

private:
    QString programFolder() const { return m_dir->path() + QStringLiteral("/program"); }
    QString dataFolder() const { return m_dir->path() + QStringLiteral("/data/Vantorel/Quillory Software"); }
    // Makes the program folder's Samples with these files (contents: the name).
    void makeSamples(const QStringList &names);
    QString unscrambledSnapshot(const ScriptedHost &host) const;

    std::unique_ptr<test::TestDir> m_dir;
};

void TestSamples::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(programFolder()));
}

void TestSamples::makeSamples(const QStringList &names)
{
    QVERIFY(QDir().mkpath(programFolder() + QStringLiteral("/Samples")));
    for (const QString &name : names)
        QVERIFY(test::WriteFile(programFolder() + QStringLiteral("/Samples/") + name, name.toUtf8()));
}

QString TestSamples::unscrambledSnapshot(const ScriptedHost &host) const
{
    ScriptedHost quiet;
    return UnscrambleText(host.settings.value(QStringLiteral("Snapshot"), QStringLiteral("<none>")),
                          QString::fromLatin1(SampleListKey), quiet);
}

void TestSamples::scrambleCodes_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("scrambled");
    QTest::newRow("plain/ab") << QByteArray("ab") << QByteArray(SampleListKey) << QByteArray("\xCE\xC3");
    QTest::newRow("plain/empty") << QByteArray() << QByteArray(SampleListKey) << QByteArray();
    QTest::newRow("wrap/sum-255-stays") << QByteArray("\x92") << QByteArray("m") << QByteArray("\xFF");
    QTest::newRow("wrap/sum-256-is-1") << QByteArray("\x93") << QByteArray("m") << QByteArray("\x01");
    QTest::newRow("wrap/sum-510-is-255") << QByteArray("\xFF") << QByteArray("\xFF") << QByteArray("\xFF");
    QTest::newRow("key/starts-again") << QByteArray("AAAAAAAAAA") << QByteArray(SampleListKey)
                                      << QByteArray("\xAE\xA2\xB3\xAE\xB0\xB4\xA6\xB5\xAE\xA2");
    // clang-format on
}

void TestSamples::scrambleCodes()
{
    QFETCH(QByteArray, codes);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, scrambled);
    QCOMPARE(ScrambleCodes(codes, key), scrambled);
    QCOMPARE(UnscrambleCodes(scrambled, key), codes);
}

// Every code 1..255 meets every key position (255 codes shift the key by 7 each pass).
void TestSamples::everyCodeAtEveryKeyPosition()
{
    QByteArray codes;
    for (int pass = 0; pass < 8; ++pass)
        for (int code = 1; code <= 255; ++code)
            codes.append(char(code));
    for (const QByteArray &key : {QByteArray(SampleListKey), QByteArray("\x01\xFF\x80"), QByteArray("\xFF")}) {
        const QByteArray scrambled = ScrambleCodes(codes, key);
        QVERIFY(!scrambled.contains('\0'));
        QCOMPARE(UnscrambleCodes(scrambled, key), codes);
    }
}

void TestSamples::textRoundTrip_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QString latin1;
    for (int code = 1; code <= 255; ++code)
        latin1 += QChar(code);
    QTest::newRow("path/ascii") << "/opt/quillory/Samples/A.txt|/opt/quillory/Samples/b.doc";
    QTest::newRow("path/non-ascii") << QString::fromUtf8(
        "/home/j\xC3\xB6rg/\xC3\x9C" "bersicht/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x8E\x89.txt");
    QTest::newRow("text/every-latin1-character") << latin1;
    QTest::newRow("text/empty") << QString();
    // clang-format on
}

void TestSamples::textRoundTrip()
{
    QFETCH(QString, text);
    ScriptedHost host;
    const QString key = QString::fromLatin1(SampleListKey);
    const QString scrambled = ScrambleText(text, key, host);
    for (QChar c : scrambled)
        QVERIFY(c.unicode() >= 1 && c.unicode() <= 255);
    QCOMPARE(UnscrambleText(scrambled, key, host), text);
}

// The stored form is one Latin-1 character per UTF-8 byte; a character above 255 (which no
// scrambled text holds) counts as "?". Both directions give the host's events turns.
void TestSamples::textFormAndTurns()
{
    ScriptedHost host;
    const QString key = QString::fromLatin1(SampleListKey);
    QCOMPARE(ScrambleText(QStringLiteral("ab"), key, host), QString::fromLatin1("\xCE\xC3"));
    // "ü" is the bytes 195 188: 195 + 109 - 255 and 188 + 97 - 255.
    QCOMPARE(ScrambleText(QString::fromUtf8("\xC3\xBC"), key, host), QString::fromLatin1("\x31\x1E"));
    QCOMPARE(UnscrambleText(QString(QChar(0x100)) + QChar(0x100), QStringLiteral("\x01\x01"), host),
             QStringLiteral(">>"));
    QVERIFY(host.eventTurns >= 3);
}

void TestSamples::emptyKeyFails()
{
    ScriptedHost host;
    try {
        ScrambleText(QStringLiteral("x"), QString(), host);
        QFAIL("an empty key was accepted");
    } catch (const Failure &failure) {
        QCOMPARE(failure.description(), QString::fromLatin1(kInvalidArgument));
    }
}

void TestSamples::snapshot_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("recorded"); // names, in listing order
    QTest::newRow("files/two") << QStringList{"b.doc", "A.txt"} << QStringList{"A.txt", "b.doc"};
    QTest::newRow("files/hidden-and-tilde-kept") << QStringList{"~lock", "A.txt", ".hidden"}
                                                 << QStringList{".hidden", "A.txt", "~lock"};
    QTest::newRow("files/non-ascii") << QStringList{QString::fromUtf8("\xC3\x9C" "bersicht.txt")}
                                     << QStringList{QString::fromUtf8("\xC3\x9C" "bersicht.txt")};
    QTest::newRow("empty/folder") << QStringList() << QStringList();
    QTest::newRow("empty/no-folder") << QStringList{"<no folder>"} << QStringList();
    // clang-format on
}

void TestSamples::snapshot()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, recorded);
    if (files != QStringList{"<no folder>"})
        makeSamples(files);
    if (!files.isEmpty())
        QDir().mkpath(programFolder() + QStringLiteral("/Samples/folder"));
    const QString samples = SampleFolder(programFolder(), dataFolder(), SystemFileSystem());
    QCOMPARE(samples, dataFolder() + QStringLiteral("/Samples"));

    ScriptedHost host;
    TakeSampleSnapshot(host, samples, SystemFileSystem());
    QStringList paths;
    for (const QString &name : recorded)
        paths.append(samples + QLatin1Char('/') + name);
    QCOMPARE(host.calls(QStringLiteral("save")).size(), 1);
    QCOMPARE(unscrambledSnapshot(host), paths.join(QLatin1Char('|')));
}

// A user who may write to the installed samples (root, for one, may write to /usr) still gets
// a copy of their own: the example never renames the files of the installation.
void TestSamples::sampleFolderCopiedWhereWritable()
{
    makeSamples({QStringLiteral("a.txt")});
    QCOMPARE(::access(programFolder().toUtf8().constData(), W_OK), 0);
    FaultyFileSystem fs;
    const QString copy = dataFolder() + QStringLiteral("/Samples");
    QCOMPARE(SampleFolder(programFolder(), dataFolder(), fs), copy);
    QCOMPARE(SampleFolder(programFolder() + QLatin1Char('/'), dataFolder(), fs), copy);
    QCOMPARE(test::Names(copy), QStringList{"a.txt"});

    // The example renames the copy; the program's own files stay as they were.
    QVERIFY(QFile::rename(copy + QStringLiteral("/a.txt"), copy + QStringLiteral("/.txt")));
    QCOMPARE(test::Names(programFolder() + QStringLiteral("/Samples")), QStringList{"a.txt"});
    QCOMPARE(SampleFolder(programFolder(), dataFolder(), fs), copy);
}

// A system-wide install: the first call copies the samples to the user's data folder, and the
// copy stands for them from then on (root may write anywhere, so the refusal is injected).
void TestSamples::sampleFolderCopiedWhereNotWritable()
{
    makeSamples({QStringLiteral("banana split.txt"), QStringLiteral(".hidden"), QStringLiteral("~lock")});
    QDir().mkpath(programFolder() + QStringLiteral("/Samples/folder"));
    QVERIFY(::chmod((programFolder() + QStringLiteral("/Samples/~lock")).toUtf8().constData(), 0444) == 0);
    const QByteArray own = (programFolder() + QStringLiteral("/Samples")).toUtf8();
    FaultyFileSystem fs;
    fs.failWhen(FaultyFileSystem::Op::Access,
                [&](const QByteArray &path, const QByteArray &) { return path == own ? EACCES : 0; });

    const QString copy = dataFolder() + QStringLiteral("/Samples");
    QCOMPARE(SampleFolder(programFolder(), dataFolder(), fs), copy);
    QCOMPARE(test::Names(copy), (QStringList{".hidden", "banana split.txt", "~lock"}));
    QCOMPARE(test::ReadRawFile((copy + QStringLiteral("/banana split.txt")).toUtf8()), QByteArray("banana split.txt"));
    QCOMPARE(test::Names(dataFolder()), QStringList{"Samples"});
    struct stat st;
    QCOMPARE(::stat((copy + QStringLiteral("/~lock")).toUtf8().constData(), &st), 0);
    QVERIFY(st.st_mode & S_IWUSR); // the user's own copy can be renamed and edited
    QCOMPARE(test::Names(programFolder() + QStringLiteral("/Samples")),
             (QStringList{".hidden", "banana split.txt", "folder", "~lock"}));

    fs.calls.clear();
    QCOMPARE(SampleFolder(programFolder(), dataFolder(), fs), copy);
    QVERIFY2(fs.calls.isEmpty(), qPrintable(fs.calls.join(QLatin1Char('\n')))); // made once only

    ScriptedHost host;
    TakeSampleSnapshot(host, copy, fs);
    QCOMPARE(unscrambledSnapshot(host),
             copy + QStringLiteral("/.hidden|") + copy + QStringLiteral("/banana split.txt|") + copy
                 + QStringLiteral("/~lock"));
}

void TestSamples::failedCopyLeavesNothing()
{
    makeSamples({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Op::Access, EROFS);
    fs.failWhen(FaultyFileSystem::Op::CopyFile,
                [](const QByteArray &from, const QByteArray &) { return from.endsWith("/b.txt") ? ENOSPC : 0; });
    QCOMPARE(SampleFolder(programFolder(), dataFolder(), fs), programFolder() + QStringLiteral("/Samples"));
    QCOMPARE(test::Names(dataFolder()), QStringList());

    // The next start tries again and succeeds.
    fs.failWhen(FaultyFileSystem::Op::CopyFile, [](const QByteArray &, const QByteArray &) { return 0; });
    QCOMPARE(SampleFolder(programFolder(), dataFolder(), fs), dataFolder() + QStringLiteral("/Samples"));
    QCOMPARE(test::Names(dataFolder() + QStringLiteral("/Samples")), (QStringList{"a.txt", "b.txt"}));
}

// A user who could rename the installed files and gets no copy (a full disk, no data folder) gets
// no sample folder at all: the example then finds no files, and the installed ones stay as they are.
void TestSamples::failedCopyNeverGivesTheOwnFiles()
{
    makeSamples({QStringLiteral("a.txt")});
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Op::CopyFile, ENOSPC);
    QCOMPARE(SampleFolder(programFolder(), dataFolder(), fs), QString());
    QCOMPARE(SampleFolder(programFolder(), QString(), fs), QString());

    ScriptedHost host;
    host.settings.insert(QStringLiteral("Snapshot"), QStringLiteral("<before>"));
    TakeSampleSnapshot(host, QString(), fs);
    QCOMPARE(unscrambledSnapshot(host), QString());
}

// The samples that ship beside the program: a handful of small text files, every one renamed by
// the example rule (remove "a"), to names that stay distinct; the build carries all of them.
void TestSamples::shippedSamples()
{
    const QStringList names = test::Names(QStringLiteral(QUILLORY_SOURCE_SAMPLES));
    QVERIFY(names.size() >= 4 && names.size() <= 6);
    QCOMPARE(test::Names(QStringLiteral(QUILLORY_BUILT_SAMPLES)), names);
    RemovalRule example;
    example.kind = RuleKind::RemoveText;
    example.piece = QStringLiteral("a");
    QSet<QString> newNames;
    for (const QString &name : names) {
        const RuleResult result = ApplyRemovalRule(name, example);
        QVERIFY2(result.applied && result.name != name, qPrintable(name));
        QVERIFY(!names.contains(result.name));
        newNames.insert(result.name);
        const QByteArray contents =
            test::ReadRawFile(QStringLiteral(QUILLORY_BUILT_SAMPLES "/").toUtf8() + name.toUtf8());
        QVERIFY(!contents.isEmpty() && contents.size() < 1024);
        QCOMPARE(QString::fromUtf8(contents).toUtf8(), contents);
    }
    QCOMPARE(newNames.size(), names.size());
}

QTEST_GUILESS_MAIN(TestSamples)
#include "tst_samples.moc"
