// SPDX-License-Identifier: GPL-3.0-or-later
#include "buildconfig.h"
#include "errorreport.h"
#include "scriptedhost.h"

#include <QTest>

#include <cerrno>
#include <stdexcept>

using namespace quillory;

class TestErrorReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxText();
    void stepsReportAndGoOn();
    void descriptions();
};

// text() joins the description, then "\r\nin " and the project, a dot, the location, and " at line
// " with the number. It then adds "\r\r" and the request that ends with the configured address.
void TestErrorReport::boxText()
{
    ErrorReport r;
    r.description = QStringLiteral("File already exists");
    r.location = QStringLiteral("Form1.PushButton2_Click");
    r.line = 104;
    QCOMPARE(r.text(),
             QStringLiteral("File already exists\r\nin QuilloryProj2021/08/31.Form1.PushButton2_Click "
                            "at line 104\r\rPlease email screenshot of this message to ")
                 + QStringLiteral(QUILLORY_SUPPORT_ADDRESS));
    // The terminal's form: what failed and where, without the request for a screenshot.
    QCOMPARE(r.where(),
             QStringLiteral("File already exists\r\nin QuilloryProj2021/08/31.Form1.PushButton2_Click at line 104"));

    // Changing project alters only the part between "in " and the location. The rest of the text
    // keeps its form.
    r.project = QString::fromLatin1(kFolderScanProjectId);
    r.location = QStringLiteral("AddFolder.GetSubDirectories2016");
    QVERIFY(
        r.text().contains(QStringLiteral("\r\nin Brenwick2021/08/31.AddFolder.GetSubDirectories2016 at line 104\r\r")));
}

// step() runs its function and returns true when nothing is thrown. A Failure or std::bad_alloc
// instead counts a failure, reports it, and returns false, and later steps still run.
void TestErrorReport::stepsReportAndGoOn()
{
    test::ScriptedHost host;
    // The host takes the reports. The name given here prefixes each of them.
    Procedure proc(host, QStringLiteral("Form1.Form_Load"));
    QStringList ran;
    QVERIFY(proc.step(100, [&] { ran << "100"; }));
    QVERIFY(!proc.step(102, [&] { throw Failure(QString::fromLatin1(kTypeMismatch)); }));
    QVERIFY(!proc.step(104, [&] { throw std::bad_alloc(); }));
    QVERIFY(proc.step(106, [&] { ran << "106"; }));
    QCOMPARE(ran, (QStringList{"100", "106"}));
    QCOMPARE(proc.failures(), 2);
    // Each report is the procedure name, the step number, a colon and the description.
    // std::bad_alloc is described as "Out of memory".
    QCOMPARE(host.calls(QStringLiteral("error")),
             (QStringList{"Form1.Form_Load 102: Type mismatch", "Form1.Form_Load 104: Out of memory"}));
}

// DescribeError maps an errno value to fixed text for the codes checked here. For EIO the test
// asks only that some text comes back.
void TestErrorReport::descriptions()
{
    QCOMPARE(DescribeError(EEXIST), QStringLiteral("File already exists"));
    QCOMPARE(DescribeError(ENOENT), QStringLiteral("File not found"));
    QCOMPARE(DescribeError(EACCES), QStringLiteral("Permission denied"));
    QVERIFY(!DescribeError(EIO).isEmpty());
}

QTEST_GUILESS_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
