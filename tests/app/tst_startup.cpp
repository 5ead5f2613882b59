// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"
#include "filesystem.h"
#include "startup.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTest>

using namespace quillory;

// Table-driven tests of the startup routines: each slot's rows come from its _data slot and are
// read back by column name through QFETCH, so a column's name and type must match in both.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applicationTitle_data();
    void applicationTitle();
    void cursorFile_data();
    void cursorFile();
    void companionFolder_data();
    void companionFolder();
};

void TestStartup::applicationTitle_data()
{
    // clang-format off
    QTest::addColumn<QString>("displayName");
    // The test checks isNull, not isEmpty: the "" of the leading-blank row is an expected title,
    // and only QString() rows expect the failure.
    QTest::addColumn<QString>("title"); // empty: the routine fails

    QTest::newRow("product/quillory") << "Quillory Software" << "Quillory";
    QTest::newRow("short/loses-last-word-once") << "A B C" << "A B";
    // The expected title is 39 characters and ends at a word; adding " Their" would take it to 45.
    QTest::newRow("long/cut-to-40-or-less") << "Quillory Software for Renaming Files In Their Hundreds"
                                            << "Quillory Software for Renaming Files In";
    QTest::newRow("edge/leading-blank-leaves-nothing") << " Quillory" << "";
    QTest::newRow("fail/one-word") << "Quillory" << QString();
    // The first word alone is 42 characters, longer than the 40 a title is cut to.
    QTest::newRow("fail/long-word-left") << "Quilloryquilloryquilloryquilloryquillory_x rest" << QString();
    // clang-format on
}

void TestStartup::applicationTitle()
{
    QFETCH(QString, displayName);
    QFETCH(QString, title);
    if (title.isNull()) {
        try {
            ApplicationTitleFrom(displayName);
            // Reached only if nothing was thrown; the catch below takes only Failure, and its text
            // must equal kInvalidArgument.
            QFAIL("no failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.description(), QString::fromLatin1(kInvalidArgument));
        }
        // Keeps a failure row from reaching the value comparison below.
        return;
    }
    QCOMPARE(ApplicationTitleFrom(displayName), title);
}

void TestStartup::cursorFile_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::addColumn<QString>("failure"); // empty: loads

    // The path is the compiled-in source folder joined to the literal, so this row follows the
    // cursor file shipped with the application.
    QFile shipped(QStringLiteral(QUILLORY_APP_SOURCE_DIR "/HAND-M.CUR"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray cursor = shipped.readAll();

    // A 16 by 16 icon written as ICO in memory; its expected hot spot (8, 8) is half of each side.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QByteArray icon;
    QBuffer buffer(&icon);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(QImageWriter(&buffer, "ico").write(image));

    QTest::newRow("cursor/hot-spot-from-file") << cursor << QPoint(6, 0) << QString();
    QTest::newRow("icon/hot-spot-in-centre") << icon << QPoint(8, 8) << QString();
    QTest::newRow("fail/not-a-picture") << QByteArray("not a cursor") << QPoint() << "Invalid picture";
    QTest::newRow("fail/empty") << QByteArray() << QPoint() << "Invalid picture";
    // clang-format on
}

void TestStartup::cursorFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(QPoint, hotSpot);
    QFETCH(QString, failure);

    // Each row gets its own folder, and the contents always go under the cursor's file name,
    // whatever they are.
    test::TestDir dir;
    const QString path = dir.path(QStringLiteral("HAND-M.CUR"));
    QVERIFY(test::WriteFile(path, contents));
    try {
        const QCursor cursor = LoadCursorFile(path);
        // A failure row that loads fails here, before the shape and hot spot are looked at.
        QVERIFY2(failure.isEmpty(), "loaded what is no picture");
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), hotSpot);
    } catch (const Failure &f) {
        // A row that should load but throws ends here too, failing against its empty failure text.
        QCOMPARE(f.description(), failure);
    }
}

void TestStartup::companionFolder_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("made");    // files made in the test folder
    QTest::addColumn<QString>("program");     // the program file's folder
    QTest::addColumn<QString>("companions");  // where its companion files are found
    QTest::newRow("installed") << QStringList{"usr/bin/quillory", "usr/share/quillory/HAND-M.CUR"}
                               << "usr/bin" << "usr/share/quillory";
    QTest::newRow("installed/no-data-of-its-own") << QStringList{"usr/bin/quillory", "usr/share/other/x"}
                                                  << "usr/bin" << "usr/bin";
    QTest::newRow("build-tree") << QStringList{"build/app/quillory", "build/app/HAND-M.CUR"}
                                << "build/app" << "build/app";
    // The data name exists only as a file, not a folder, so the program's own folder is kept.
    QTest::newRow("data-name-is-a-file") << QStringList{"opt/bin/quillory", "opt/share/quillory"}
                                         << "opt/bin" << "opt/bin";
    // clang-format on
}

void TestStartup::companionFolder()
{
    QFETCH(QStringList, made);
    QFETCH(QString, program);
    QFETCH(QString, companions);
    test::TestDir dir;
    QVERIFY(dir.makeFiles(made));
    // The real file system is given, so the lookup sees the files made on disk above.
    QCOMPARE(CompanionFolder(dir.path(program), SystemFileSystem()), dir.path(companions));
}

// Unlike the settings test's GUI-less main, this one makes the GUI application that building a
// QCursor needs.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
