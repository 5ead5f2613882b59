// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"
#include "othercopy.h"
#include "settingsstore.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QFile>
#include <QTest>

using namespace quillory;

class TestSettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void defaultsAndReplacing();
    void crossProcess_data();
    void crossProcess();
    void userStoreLocation();
    void anotherCopysWritesAreRead();
    void failedWriteIsReported();

private:
    // Runs the helper with the temporary folder as the user's config and home folders.
    QString runHelper(const QStringList &arguments);

    std::unique_ptr<test::TestDir> m_dir;
};

void TestSettingsStore::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
}

QString TestSettingsStore::runHelper(const QStringList &arguments)
{
    return test::OtherCopy(m_dir->path() + QStringLiteral("/config")).run(arguments);
}

void TestSettingsStore::defaultsAndReplacing()
{
    const QString file = m_dir->path() + QStringLiteral("/store.ini");
    SettingsStore store(file);
    QCOMPARE(store.GetSetting(QStringLiteral("Option"), QStringLiteral("1")), QStringLiteral("1"));
    QCOMPARE(store.GetSetting(QStringLiteral("Extension"), QStringLiteral("*")), QStringLiteral("*"));
    QVERIFY(!QFile::exists(file)); // reading creates nothing

    store.SaveSetting(QStringLiteral("Option"), QStringLiteral("4"));
    store.SaveSetting(QStringLiteral("Text4"), QStringLiteral("2"));
    store.SaveSetting(QStringLiteral("Text4"), QStringLiteral("23"));
    QCOMPARE(store.GetSetting(QStringLiteral("Option"), QStringLiteral("1")), QStringLiteral("4"));
    QCOMPARE(store.GetSetting(QStringLiteral("Text4"), QString()), QStringLiteral("23"));

    // A stored empty text is a value: it reads back empty, not as the default.
    store.SaveSetting(QStringLiteral("Text1"), QString());
    QCOMPARE(store.GetSetting(QStringLiteral("Text1"), QStringLiteral("default")), QString());

    // Written at once, as plain text values.
    const QByteArray disk = test::ReadRawFile(file.toUtf8());
    QVERIFY2(disk.contains("Option=4") && disk.contains("Text4=23") && disk.contains("Text1="), disk.constData());
    QCOMPARE(SettingsStore(file).GetSetting(QStringLiteral("Text4"), QString()), QStringLiteral("23"));
}

// A value written by one process (which then dies without any clean-up) is read by the next.
void TestSettingsStore::crossProcess_data()
{
    // clang-format off
    QTest::addColumn<QString>("value");
    QString latin1;
    for (int code = 1; code <= 255; ++code)
        latin1 += QChar(code);
    QTest::newRow("plain/digit") << "2";
    QTest::newRow("plain/empty") << "";
    QTest::newRow("plain/blanks-kept") << "  a  b  ";
    QTest::newRow("syntax/comma-list") << "1, 2";
    QTest::newRow("syntax/equals") << "a=b";
    QTest::newRow("syntax/comment-marks") << ";x #y";
    QTest::newRow("syntax/section") << "[General]";
    QTest::newRow("syntax/variant-marker") << "@Variant(x)";
    QTest::newRow("syntax/quotes") << "\"quoted\" 'single'";
    QTest::newRow("syntax/backslashes") << "\\\\server\\share\\";
    QTest::newRow("lines/lf") << "a\nb";
    QTest::newRow("lines/cr-lf") << "a\r\nb\r";
    QTest::newRow("text/unicode") << QString::fromUtf8("/home/j\xC3\xB6rg/\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\x89.txt");
    QTest::newRow("text/every-latin1-code") << latin1; // what a scrambled sample record holds
    // clang-format on
}

void TestSettingsStore::crossProcess()
{
    QFETCH(QString, value);
    const QString hex = QString::fromLatin1(value.toUtf8().toHex());
    QCOMPARE(runHelper({QStringLiteral("save"), QStringLiteral("Snapshot"), hex}), QString());
    QCOMPARE(runHelper({QStringLiteral("get"), QStringLiteral("Snapshot"), QStringLiteral("78")}), hex);
    QCOMPARE(runHelper({QStringLiteral("get"), QStringLiteral("LastFolder"), QStringLiteral("78")}),
             QStringLiteral("78")); // "x": the default of a key never written
}

// The user's own store is named after the organisation and the application.
void TestSettingsStore::userStoreLocation()
{
    const QString expected = m_dir->path() + QStringLiteral("/config/Vantorel/Quillory Software.conf");
    QCOMPARE(runHelper({QStringLiteral("where")}), expected);
    QVERIFY(!QFile::exists(expected));
    QCOMPARE(runHelper({QStringLiteral("save"), QStringLiteral("Check1"), QStringLiteral("31")}), QString());
    QVERIFY(test::ReadRawFile(expected.toUtf8()).contains("Check1=1"));
}

// Before, a store answered from what it had read once: a value another running copy stored later
// was never seen.
void TestSettingsStore::anotherCopysWritesAreRead()
{
    const test::OtherCopy other(m_dir->path() + QStringLiteral("/config"));
    SettingsStore store(m_dir->path() + QStringLiteral("/config/Vantorel/Quillory Software.conf"));
    store.SaveSetting(QStringLiteral("Option"), QStringLiteral("1"));
    QCOMPARE(store.GetSetting(QStringLiteral("Option"), QString()), QStringLiteral("1"));
    QCOMPARE(store.GetSetting(QStringLiteral("Text5"), QStringLiteral("none")), QStringLiteral("none"));

    QCOMPARE(other.save(QStringLiteral("Option"), QStringLiteral("3")), QString());
    QCOMPARE(other.save(QStringLiteral("Text5"), QStringLiteral("x")), QString());
    QCOMPARE(store.GetSetting(QStringLiteral("Option"), QString()), QStringLiteral("3"));
    QCOMPARE(store.GetSetting(QStringLiteral("Text5"), QStringLiteral("none")), QStringLiteral("x"));

    // A save keeps what the other copy stored under other keys.
    store.SaveSetting(QStringLiteral("Option"), QStringLiteral("1"));
    QCOMPARE(other.get(QStringLiteral("Option")), QStringLiteral("1"));
    QCOMPARE(other.get(QStringLiteral("Text5")), QStringLiteral("x"));
}

// A write that cannot reach the disk fails the writing handler; the next one that can succeeds
// (before, the store kept reporting the first failure for good).
void TestSettingsStore::failedWriteIsReported()
{
    const QString blocker = m_dir->path() + QStringLiteral("/blocker");
    QVERIFY(test::WriteFile(blocker, "a file where the folder should be"));
    SettingsStore store(blocker + QStringLiteral("/store.ini"));
    try {
        store.SaveSetting(QStringLiteral("Text1"), QStringLiteral("a"));
        QFAIL("the write did not fail");
    } catch (const Failure &failure) {
        QVERIFY2(failure.description().startsWith(QStringLiteral("Path/File access error")),
                 qPrintable(failure.description()));
    }
    QVERIFY(QFile::remove(blocker));
    QVERIFY(QDir().mkdir(blocker));
    store.SaveSetting(QStringLiteral("Text2"), QStringLiteral("b"));
    QCOMPARE(SettingsStore(blocker + QStringLiteral("/store.ini")).GetSetting(QStringLiteral("Text2"), QString()),
             QStringLiteral("b"));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
