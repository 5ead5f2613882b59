// SPDX-License-Identifier: GPL-3.0-or-later
#include "progresscaption.h"

#include <QTest>

using namespace quillory;

// Checks the caption texts shown during long work, for renaming, undo, reading the journal and
// walking folders, and ProgressPace, which limits how often a caption may change.
class TestProgressCaption : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captions_data();
    void captions();
    void paceLetsAFewThroughEachSecond();
};

void TestProgressCaption::captions_data()
{
    // clang-format off
    QTest::addColumn<QString>("work");   // "renaming", "undo", "journal" or "walk"
    // Counts are 64-bit, so totals past the int range can be given. For "walk" the total is not
    // used, and for "journal" a done of -1 means no count yet.
    QTest::addColumn<qlonglong>("done");
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("caption");
    // Grouping follows the QLocale that is passed in, not the default. en_US gives 12,345 and
    // de_DE gives 1.234.
    QTest::newRow("renaming/grouped") << "renaming" << 12345LL << 100000LL << "en_US"
                                      << "Quillory Software - renaming 12,345 of 100,000";
    QTest::newRow("renaming/first") << "renaming" << 1LL << 3LL << "en_US" << "Quillory Software - renaming 1 of 3";
    QTest::newRow("renaming/locale-groups") << "renaming" << 1234LL << 5000LL << "de_DE"
                                            << "Quillory Software - renaming 1.234 of 5.000";
    QTest::newRow("walk/grouped") << "walk" << 1234LL << 0LL << "en_US" << "Quillory Software - reading folders: 1,234 files";
    QTest::newRow("walk/none-yet") << "walk" << 0LL << 0LL << "en_US" << "Quillory Software - reading folders: 0 files";
    // One file gives the singular "1 file"; 0 and larger counts give "files".
    QTest::newRow("walk/one") << "walk" << 1LL << 0LL << "en_US" << "Quillory Software - reading folders: 1 file";
    QTest::newRow("undo/grouped") << "undo" << 12345LL << 200000LL << "en_US"
                                  << "Quillory Software - undoing 12,345 of 200,000";
    QTest::newRow("undo/locale-groups") << "undo" << 1234LL << 5000LL << "de_DE"
                                        << "Quillory Software - undoing 1.234 of 5.000";
    // A done of -1 gives the journal caption with no count at all; 96000 of 200000 adds ": 96,000
    // of 200,000".
    QTest::newRow("journal/opening") << "journal" << -1LL << 0LL << "en_US" << "Quillory Software - reading the journal";
    QTest::newRow("journal/checked") << "journal" << 96000LL << 200000LL << "en_US"
                                     << "Quillory Software - reading the journal: 96,000 of 200,000";
    // clang-format on
}

void TestProgressCaption::captions()
{
    QFETCH(QString, work);
    QFETCH(qlonglong, done);
    QFETCH(qlonglong, total);
    QFETCH(QString, locale);
    QFETCH(QString, caption);
    const QString own = QStringLiteral("Quillory Software");
    const QLocale in(locale);
    // The caption function is picked by the row's work. WalkCaption takes no total, so that
    // column's 0 is not passed to it.
    const QString made = work == "renaming" ? RenamingCaption(own, done, total, in)
        : work == "undo"                    ? UndoCaption(own, done, total, in)
        : work == "journal"                 ? JournalCaption(own, done, total, in)
                                            : WalkCaption(own, done, in);
    QCOMPARE(made, caption);
}

void TestProgressCaption::paceLetsAFewThroughEachSecond()
{
    // With 250, due() is true on the first call, and after that only once at least 250 ms have
    // passed since the last call that returned true.
    ProgressPace pace(250);
    QVERIFY(pace.due(1000)); // the first call shows at once
    QVERIFY(!pace.due(1000));
    // 1249 is 249 ms after the call shown at 1000, so it is held back. 1250 is exactly 250 ms
    // after and passes, so the bound is inclusive.
    QVERIFY(!pace.due(1249));
    QVERIFY(pace.due(1250));
    QVERIFY(!pace.due(1300));
    // A million calls within one second let four through.
    int shown = 0;
    // i / 1000 spreads the million calls over times 2000 to 2999. The last call shown was at 1250,
    // so calls pass at 2000, 2250, 2500 and 2750: four in all.
    for (qint64 i = 0; i < 1000000; ++i)
        shown += pace.due(2000 + i / 1000) ? 1 : 0;
    QCOMPARE(shown, 4);
    pace.restart();
    QVERIFY(pace.due(3001));
}

QTEST_GUILESS_MAIN(TestProgressCaption)
#include "tst_progresscaption.moc"
