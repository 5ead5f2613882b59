// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's progress figure on a stream, with a clock the test moves by hand.
#include "progress.h"
#include "terminalscreen.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <QTranslator>

#include <cstdio>

using namespace quillory;

namespace {

// A stream to draw on, read back whole.
class Stream
{
public:
    // std::tmpfile() gives an unnamed file opened for update, which fclose in the destructor
    // removes. The Progress under test and the test's own fputs both write through this one FILE.
    Stream() : m_file(std::tmpfile()) {}
    ~Stream() { std::fclose(m_file); }
    std::FILE *file() const { return m_file; }
    QByteArray bytes() const
    {
        // The flush moves buffered output into the file before the read. Without it, the bytes the
        // Progress wrote may not yet be in the file.
        std::fflush(m_file);
        const long end = std::ftell(m_file);
        QByteArray out(end, '\0');
        std::rewind(m_file);
        const std::size_t n = std::fread(out.data(), 1, std::size_t(end), m_file);
        // fread leaves the position where it stopped, so the position goes back to the end. Later
        // writes then append after everything read so far and overwrite none of it.
        std::fseek(m_file, 0, SEEK_END);
        // The buffer is cut to what fread returned, in case that is fewer bytes than ftell
        // reported.
        out.truncate(qsizetype(n));
        return out;
    }

private:
    std::FILE *m_file;
};

// The locale every test starts from and that each localized row restores.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

} // namespace

class TestProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void showsAfterTheDelayAndIsErasedAtTheEnd();
    void redrawnAFewTimesASecond();
    void otherTextFindsAClearLine();
    void disabledWritesNothing();
    void linesInTheUsersLanguage_data();
    void linesInTheUsersLanguage();

private:
    // Judging by the tests, 1000 is the delay before a stage's line first appears and 250 the
    // least gap between redraws, both in the units the clock lambda returns. The clock reads
    // m_now, so time moves only when a test sets it.
    Progress make(bool enabled = true)
    {
        return Progress(m_stream->file(), enabled, 1000, 250, [this] { return m_now; });
    }

    std::unique_ptr<Stream> m_stream;
    // m_now is read through the clock lambda. m_done is what the stage count lambdas return, read
    // at each tick.
    qint64 m_now = 0;
    qsizetype m_done = 0;
};

void TestProgress::initTestCase()
{
    // The figures the tests compare are written in English digits, whatever the machine's locale.
    QLocale::setDefault(kEnglish);
}

void TestProgress::init()
{
    // A fresh stream for every test, so bytes() starts empty and holds only that test's output.
    m_stream = std::make_unique<Stream>();
    m_now = 0;
    m_done = 0;
}

// The clock stays at zero until the test sets it, so begin() starts the Renaming stage at time 0
// and its delay runs out at 1000.
void TestProgress::showsAfterTheDelayAndIsErasedAtTheEnd()
{
    Progress progress = make();
    // The third argument is the stage's total; the Walking stage below is begun without one and is
    // shown with a "files" count instead of "of".
    progress.begin(
        Progress::Stage::Renaming, [this] { return m_done; }, 100000);
    m_now = 999;
    m_done = 5000;
    progress.tick();
    // Tick is called at 999, one unit before the 1000 delay passes, so not even control bytes may
    // reach the stream.
    QCOMPARE(m_stream->bytes(), QByteArray()); // a short stage shows nothing at all
    m_now = 2000;
    m_done = 12345;
    progress.tick();
    QVERIFY(progress.lineShown());
    // At 2000 the rate is 12345 done over 2 seconds, 6172.5, and it is shown as 6,172, cut down
    // rather than rounded.
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList{"renaming 12,345 of 100,000 (6,172/s)"});
    QVERIFY(!m_stream->bytes().contains('\n')); // one line, drawn in place
    progress.end();
    QVERIFY(!progress.lineShown());
    // end() erases the line it drew, so the emulated screen is empty again even though bytes were
    // written.
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList());

    // Each stage has its own delay, counted from its own start.
    progress.begin(Progress::Stage::Walking, [this] { return m_done; });
    // Walking began at 2000, so its line is due at 3000; at 2500 only 500 have passed. At 3000 the
    // rate is counted from this stage's own start: 12345 in 1 second.
    m_now = 2500;
    progress.tick();
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList());
    m_now = 3000;
    progress.tick();
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList{"walking 12,345 files (12,345/s)"});
    progress.begin(
        Progress::Stage::Planning, [] { return qsizetype(7); }, 10); // a new stage ends the last
    // The Planning stage begun here is still inside its own delay, so nothing new is drawn and the
    // Walking line is gone.
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList());
}

// The line is redrawn no more than once per 250 clock units after the last draw, whatever the
// count does in between.
void TestProgress::redrawnAFewTimesASecond()
{
    Progress progress = make();
    progress.begin(Progress::Stage::Walking, [this] { return m_done; });
    m_now = 1000;
    m_done = 123456;
    progress.tick();
    // First drawn at 1000, exactly when the delay runs out.
    const QByteArray first = m_stream->bytes();
    m_now = 1249;
    m_done = 200000;
    progress.tick();
    // At 1249 only 249 have passed since the draw at 1000, so the stream is byte for byte
    // unchanged although the count moved to 200000.
    QCOMPARE(m_stream->bytes(), first);
    m_now = 1250;
    m_done = 125;
    progress.tick();
    // The shorter figure leaves nothing of the longer one behind it.
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList{"walking 125 files (100/s)"});
}

// clearLine() lets other output start on an empty line, and the next tick redraws the figure
// underneath it.
void TestProgress::otherTextFindsAClearLine()
{
    Progress progress = make();
    progress.begin(
        Progress::Stage::Renaming, [this] { return m_done; }, 10);
    m_now = 1500;
    m_done = 3;
    progress.tick();
    progress.clearLine();
    std::fputs("File already exists\n", m_stream->file());
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList{"File already exists"});
    // The last draw was at 1500, so only 10 have passed. 3 done over 1.51 seconds is about 1.99
    // and is shown as 1/s.
    m_now = 1510; // drawn again at once below the text, not a quarter second later
    progress.tick();
    QCOMPARE(test::ScreenOf(m_stream->bytes()), (QStringList{"File already exists", "renaming 3 of 10 (1/s)"}));
    progress.end();
    // end() erases only its own line and leaves the text written between the draws.
    QCOMPARE(test::ScreenOf(m_stream->bytes()), QStringList{"File already exists"});
}

// A disabled Progress writes nothing, whether from a tick long past the delay, from clearLine() or
// from end().
void TestProgress::disabledWritesNothing()
{
    Progress progress = make(false);
    progress.begin(
        Progress::Stage::Renaming, [this] { return m_done; }, 10);
    m_now = 5000;
    progress.tick();
    progress.clearLine();
    progress.end();
    QCOMPARE(m_stream->bytes(), QByteArray());
}

void TestProgress::linesInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Progress::Stage>("stage");
    QTest::addColumn<qsizetype>("done");
    QTest::addColumn<qsizetype>("total");
    QTest::addColumn<QString>("line"); // "_" stands for the locale's group separator
    // Each locale adds six rows, in the order of its list, so lines.at(i) must match row i below.
    // Each row shows the line at time 2000, as the test sets.
    const auto rows = [](const char *locale, const QStringList &lines) {
        // Two seconds in: 12,345 of 100,000 items is 6,172 a second.
        QTest::addRow("%s/reading", locale)
            << locale << Progress::Stage::Reading << qsizetype(12345) << qsizetype(0) << lines.at(0);
        QTest::addRow("%s/walking-one", locale)
            << locale << Progress::Stage::Walking << qsizetype(1) << qsizetype(0) << lines.at(1);
        QTest::addRow("%s/planning", locale)
            << locale << Progress::Stage::Planning << qsizetype(12345) << qsizetype(100000) << lines.at(2);
        QTest::addRow("%s/planning-one", locale)
            << locale << Progress::Stage::Planning << qsizetype(0) << qsizetype(1) << lines.at(3);
        QTest::addRow("%s/renaming", locale)
            << locale << Progress::Stage::Renaming << qsizetype(12345) << qsizetype(100000) << lines.at(4);
        QTest::addRow("%s/undoing", locale)
            << locale << Progress::Stage::Undoing << qsizetype(12345) << qsizetype(100000) << lines.at(5);
    };
    rows("en_US",
         {"reading 12_345 entries (6_172/s)", "walking 1 file (0/s)", "planning 12_345 of 100_000 entries (6_172/s)",
          "planning 0 of 1 entry (0/s)", "renaming 12_345 of 100_000 (6_172/s)",
          "undoing 12_345 of 100_000 (6_172/s)"});
    rows("de_DE",
         {QString::fromUtf8("Lesen: 12_345 Einträge (6_172/s)"), "Durchsuchen: 1 Datei (0/s)",
          QString::fromUtf8("Planen: 12_345 von 100_000 Einträgen (6_172/s)"), "Planen: 0 von 1 Eintrag (0/s)",
          "Umbenennen: 12_345 von 100_000 (6_172/s)",
          QString::fromUtf8("Rückgängigmachen: 12_345 von 100_000 (6_172/s)")});
    rows("fr_FR",
         {QString::fromUtf8("lecture : 12_345 entrées (6_172/s)"), "parcours : 1 fichier (0/s)",
          QString::fromUtf8("planification : 12_345 sur 100_000 entrées (6_172/s)"),
          QString::fromUtf8("planification : 0 sur 1 entrée (0/s)"), "renommage : 12_345 sur 100_000 (6_172/s)",
          "annulation : 12_345 sur 100_000 (6_172/s)"});
}

// Before, the line was English words around numbers grouped with commas in every language.
void TestProgress::linesInTheUsersLanguage()
{
    QFETCH(QString, locale);
    QFETCH(Progress::Stage, stage);
    QFETCH(qsizetype, done);
    QFETCH(qsizetype, total);
    QFETCH(QString, line);
    // Progress formats its numbers with the default locale, so the row's locale is made the
    // default before any line is drawn.
    const QLocale language(locale);
    QLocale::setDefault(language);
    // The program's translations, as the tool carries them.
    QTranslator translation;
    // QTranslator looks for a file named quillory plus "_" plus the locale's name under the
    // resource folder. When none loads, as may happen for en_US, no translator is installed and
    // the untranslated text is used.
    if (translation.load(language, "quillory", "_", ":/i18n"))
        QCoreApplication::installTranslator(&translation);
    // The delay starts at time 0 and the clock is at 2000 for the tick, so the line is drawn on
    // this single tick.
    Progress progress = make();
    progress.begin(
        stage, [done] { return done; }, total);
    m_now = 2000;
    progress.tick();
    // The screen is read before the translator and the locale are undone. QCOMPARE returns early
    // on a mismatch, so undoing them first keeps a failing row from leaving its language on later
    // rows and tests.
    const QStringList screen = test::ScreenOf(m_stream->bytes());
    QCoreApplication::removeTranslator(&translation);
    QLocale::setDefault(kEnglish);
    // replace() changes the fetched copy in place, putting the locale's own group separator
    // wherever the row wrote "_".
    QCOMPARE(screen, QStringList{line.replace('_', language.groupSeparator())});
}

// QTEST_GUILESS_MAIN provides the QCoreApplication that installTranslator() needs.
QTEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
