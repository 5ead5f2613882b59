// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's progress figure on a stream, with a clock the test moves by hand.
#include "progress.h"
#include "terminalscreen.h"

#include <QTest>

#include <cstdio>

using namespace quillory;

namespace {

// A stream to draw on, read back whole.
class Stream
{
public:
    Stream() : m_file(std::tmpfile()) {}
    ~Stream() { std::fclose(m_file); }
    std::FILE *file() const { return m_file; }
    QByteArray bytes() const
    {
        std::fflush(m_file);
        const long end = std::ftell(m_file);
        QByteArray out(end, '\0');
        std::rewind(m_file);
        const std::size_t n = std::fread(out.data(), 1, std::size_t(end), m_file);
        std::fseek(m_file, 0, SEEK_END);
        out.truncate(qsizetype(n));
        return out;
    }

private:
    std::FILE *m_file;
};

} // namespace

class TestProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void showsAfterTheDelayAndIsErasedAtTheEnd();
    void redrawnAFewTimesASecond();
    void otherTextFindsAClearLine();
    void disabledWritesNothing();
    void groupedNumbers_data();
    void groupedNumbers();

private:
    Progress make(bool enabled = true)
    {
        return Progress(m_stream->file(), enabled, 1000, 250, [this] { return m_now; });
    }

    std::unique_ptr<Stream> m_stream;
    qint64 m_now = 0;
    qsizetype m_done = 0;
};

void TestProgress::init()
{
    m_stream = std::make_unique<Stream>();
    m_now = 0;
    m_done = 0;
}

void TestProgress::showsAfterTheDelayAndIsErasedAtTheEnd()
{
    Progress progress = make();
    progress.begin(
        "renaming", QString(), [this] { return m_done; }, 100000);
    m_now = 999;
    m_done = 5000;
    progress.tick();
    QCOMPARE(m_stream->bytes(), QByteArray()); // a short stage shows nothing at all
    m_now = 2000;
    m_done = 12345;
    progress.tick();
    QVERIFY(progress.lineShown());
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList{"renaming 12,345 of 100,000 (6,172/s)"});
    QVERIFY(!m_stream->bytes().contains('\n')); // one line, drawn in place
    progress.end();
    QVERIFY(!progress.lineShown());
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList());

    // Each stage has its own delay, counted from its own start.
    progress.begin("walking", "files", [this] { return m_done; });
    m_now = 2500;
    progress.tick();
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList());
    m_now = 3000;
    progress.tick();
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList{"walking 12,345 files (12,345/s)"});
    progress.begin(
        "planning", "entries", [] { return qsizetype(7); }, 10); // a new stage ends the last
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList());
}

void TestProgress::redrawnAFewTimesASecond()
{
    Progress progress = make();
    progress.begin("walking", "files", [this] { return m_done; });
    m_now = 1000;
    m_done = 123456;
    progress.tick();
    const QByteArray first = m_stream->bytes();
    m_now = 1249;
    m_done = 200000;
    progress.tick();
    QCOMPARE(m_stream->bytes(), first);
    m_now = 1250;
    m_done = 125;
    progress.tick();
    // The shorter figure leaves nothing of the longer one behind it.
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList{"walking 125 files (100/s)"});
}

void TestProgress::otherTextFindsAClearLine()
{
    Progress progress = make();
    progress.begin(
        "renaming", QString(), [this] { return m_done; }, 10);
    m_now = 1500;
    m_done = 3;
    progress.tick();
    progress.clearLine();
    std::fputs("File already exists\n", m_stream->file());
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList{"File already exists"});
    m_now = 1510; // drawn again at once below the text, not a quarter second later
    progress.tick();
    QCOMPARE(test::ScreenOf(m_stream->bytes()), (QStringList{"File already exists", "renaming 3 of 10 (1/s)"}));
    progress.end();
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList{"File already exists"});
}

void TestProgress::disabledWritesNothing()
{
    Progress progress = make(false);
    progress.begin(
        "renaming", QString(), [this] { return m_done; }, 10);
    m_now = 5000;
    progress.tick();
    progress.clearLine();
    progress.end();
    QCOMPARE(m_stream->bytes(), QByteArray());
}

void TestProgress::groupedNumbers_data()
{
    // clang-format off
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("three-digits") << qint64(999) << "999";
    QTest::newRow("four-digits") << qint64(1000) << "1,000";
    QTest::newRow("seven-digits") << qint64(1234567) << "1,234,567";
    QTest::newRow("negative") << qint64(-12345) << "-12,345";
    // clang-format on
}

void TestProgress::groupedNumbers()
{
    QFETCH(qint64, n);
    QFETCH(QString, text);
    QCOMPARE(GroupedNumber(n), text);
}

QTEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
