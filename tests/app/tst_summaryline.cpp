// SPDX-License-Identifier: GPL-3.0-or-later
// The summary's lines as they are drawn, on a screen at its own size and on one at twice the
// size: a line too long for the box gives its room to the file names, and a name that must still
// be cut keeps in view what the rule changes in it.
#include "elidedpath.h"
#include "filelistmodel.h"
#include "form1.h"
#include "planmodels.h"
#include "scriptedhost.h"
#include "summaryview.h"
#include "testdir.h"
#include "windowtest.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include <memory>

using namespace quillory;
using test::ScriptedHost;

namespace {

// Records the text of every item the view draws.
class DrawnText : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ItemViewItem)
            if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option))
                lines.append(item->text);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QStringList lines;
};

const QString kAction = QStringLiteral(" file will be renamed to ");

// A language that has its own summary sentence and nothing else.
class SentenceTranslator : public QTranslator
{
public:
    explicit SentenceTranslator(const QString &sentence) : m_sentence(sentence) {}
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return qstrcmp(source, "%1 file will be renamed to %2") == 0 ? m_sentence : QString();
    }

private:
    QString m_sentence;
};

// The text around where two names differ: the last characters they share before it, what the
// first holds there, and the first characters they share after it.
QString aroundChange(const QString &name, const NameChange &change, qsizetype end)
{
    return name.mid(std::max<qsizetype>(0, change.begin - 2), std::min<qsizetype>(2, change.begin))
        + name.mid(change.begin, end - change.begin) + name.mid(end, 2);
}

} // namespace

class TestSummaryLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void changeBetween_data();
    void changeBetween();
    void drawnLinesKeepTheChange_data();
    void drawnLinesKeepTheChange();
    void linesFollowTheLanguagesOrder_data();
    void linesFollowTheLanguagesOrder();

private:
    test::TestDir m_program, m_data;
    ScriptedHost m_host;
    std::unique_ptr<Form1> m_form;
};

void TestSummaryLine::cleanup()
{
    m_form.reset();
    m_host = ScriptedHost();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestSummaryLine::changeBetween_data()
{
    // clang-format off
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("beforeEnd");
    QTest::addColumn<int>("afterEnd");
    QTest::newRow("removed/before-extension") << "on and on - copy.txt" << "on and on.txt" << 9 << 16 << 9;
    QTest::newRow("removed/at-start") << "IMG_0001.jpg" << "0001.jpg" << 0 << 4 << 0;
    QTest::newRow("removed/repeated-letter") << "aab" << "ab" << 1 << 2 << 1;
    QTest::newRow("replaced/middle") << "abXYcd" << "abZcd" << 2 << 4 << 3;
    QTest::newRow("same") << "abc" << "abc" << 3 << 3 << 3;
    // An accent stays with its letter: e + U+0301 against e + U+0300 differ from the e on.
    QTest::newRow("accent") << QString::fromUtf8("cafe\xcc\x81!") << QString::fromUtf8("cafe\xcc\x80!") << 3 << 5 << 5;
    // A character written in two (U+1F600) is not split.
    QTest::newRow("surrogates") << QString::fromUtf8("x\xf0\x9f\x98\x80y") << QString::fromUtf8("x\xf0\x9f\x98\x81y")
                                << 1 << 3 << 3;
    // clang-format on
}

void TestSummaryLine::changeBetween()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, begin);
    QFETCH(int, beforeEnd);
    QFETCH(int, afterEnd);
    const NameChange change = ChangeBetween(before, after);
    QCOMPARE(change.begin, begin);
    QCOMPARE(change.beforeEnd, beforeEnd);
    QCOMPARE(change.afterEnd, afterEnd);
}

void TestSummaryLine::drawnLinesKeepTheChange_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("removed"); // what rule 1 takes out of the name
    QTest::addColumn<bool>("wholeNames"); // both names have room to show whole
    const QString deep = "/home/someone/Pictures/holiday 2023/Portugal/Lisbon/day 3 at the castle/";
    const QString longStem = "a very long name that goes on and on and on and on and on and on";
    QTest::newRow("long-names/removed-before-extension") << deep << longStem + " - copy.txt"
                                                         << " - copy" << false;
    QTest::newRow("long-names/removed-at-start") << deep << "IMG_" + longStem + ".jpg"
                                                 << "IMG_" << false;
    QTest::newRow("long-names/removed-in-middle") << "/d/" << longStem + " MIDDLE " + longStem + ".txt"
                                                  << "MIDDLE " << false;
    QTest::newRow("long-folder/short-names") << deep + deep << "IMG_0001 - copy.jpg"
                                             << " - copy" << true;
}

// Before, each path had half the room and lost its middle, name included: both sides of a line
// could read the same, the removed text being in the part cut out.
void TestSummaryLine::drawnLinesKeepTheChange()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, removed);
    QFETCH(bool, wholeNames);
    m_host.settings = {{"Snapshot", "x"}, {"Option", "1"}, {"Text1", removed}};
    m_form = std::make_unique<Form1>(m_host, SystemFileSystem(), m_program.path(), m_data.path());
    test::ShowWindow(*m_form);
    m_form->fileList().append(folder + name);
    m_form->PreviewRename();
    QCOMPARE(m_form->plan().rows.size(), 1);
    const PlanRow row = m_form->plan().rows.first();
    const QString after = row.after.mid(row.after.lastIndexOf('/') + 1);

    auto *summary = test::Control<SummaryView>(*m_form, "Text8");
    DrawnText drawn;
    summary->setStyle(&drawn);
    summary->viewport()->grab();
    summary->setStyle(nullptr);
    QVERIFY(!drawn.lines.isEmpty());
    const QString line = drawn.lines.last();
    const qreal ratio = summary->devicePixelRatioF();
    QVERIFY(ratio == 1 || ratio == 2);

    // The line fits the box as it is drawn, and says what the rule does.
    const QFontMetrics metrics(summary->font(), summary);
    QVERIFY2(metrics.horizontalAdvance(line) <= summary->viewport()->width(), qPrintable(line));
    QVERIFY2(line.count(kAction) == 1, qPrintable(line));
    const QString shownBefore = line.section(kAction, 0, 0);
    const QString shownAfter = line.section(kAction, 1);
    QVERIFY2(shownBefore != shownAfter, qPrintable(line));
    if (wholeNames) {
        QVERIFY2(shownBefore.endsWith('/' + name), qPrintable(line));
        QVERIFY2(shownAfter.endsWith('/' + after), qPrintable(line));
        return;
    }
    // Each side keeps the text around the change: the removed text with its neighbours before,
    // the neighbours that met when it went after.
    const NameChange change = ChangeBetween(name, after);
    QVERIFY2(shownBefore.contains(aroundChange(name, change, change.beforeEnd)), qPrintable(line));
    QVERIFY2(shownAfter.contains(aroundChange(after, change, change.afterEnd)), qPrintable(line));
    // The folders gave way first: nothing of them is left.
    QVERIFY2(!shownBefore.contains('/') && !shownAfter.contains('/'), qPrintable(line));
    // And the names share the room: neither is cut to almost nothing.
    QVERIFY2(metrics.horizontalAdvance(shownAfter) > summary->viewport()->width() / 4, qPrintable(line));
}

void TestSummaryLine::linesFollowTheLanguagesOrder_data()
{
    QTest::addColumn<QString>("sentence"); // the language's, %1 the old path and %2 the new one
    QTest::addColumn<QString>("lead");     // the words it draws before the first path,
    QTest::addColumn<QString>("middle");   // between the paths
    QTest::addColumn<QString>("tail");     // and after them
    QTest::addColumn<bool>("newFirst");
    QTest::newRow("english") << QString() << QString() << kAction << QString() << false;
    QTest::newRow("words-around/old-first") << "Aus %1 wird %2."
                                            << "Aus "
                                            << " wird "
                                            << "." << false;
    QTest::newRow("words-around/new-first") << QString::fromUtf8("« %2 » remplacera « %1 »") << QString::fromUtf8("« ")
                                            << QString::fromUtf8(" » remplacera « ") << QString::fromUtf8(" »") << true;
    QTest::newRow("paths-side-by-side") << "%2%1" << QString() << QString() << QString() << true;
    // A translation that loses a path, or names one twice, would hide what the line is about.
    QTest::newRow("broken/one-path") << "%1 wird umbenannt" << QString() << kAction << QString() << false;
    QTest::newRow("broken/path-twice") << "%1 -> %2 (%1)" << QString() << kAction << QString() << false;
}

// Before, the summary's lines were English pieces around the paths under every language.
void TestSummaryLine::linesFollowTheLanguagesOrder()
{
    QFETCH(QString, sentence);
    QFETCH(QString, lead);
    QFETCH(QString, middle);
    QFETCH(QString, tail);
    QFETCH(bool, newFirst);
    SentenceTranslator language(sentence);
    if (!sentence.isEmpty())
        QCoreApplication::installTranslator(&language);
    const auto inOrder = [&](const QString &before, const QString &after) {
        return lead + (newFirst ? after : before) + middle + (newFirst ? before : after) + tail;
    };

    m_host.settings = {{"Snapshot", "x"}, {"Option", "1"}, {"Text1", " - copy"}};
    m_form = std::make_unique<Form1>(m_host, SystemFileSystem(), m_program.path(), m_data.path());
    test::ShowWindow(*m_form);
    const QString deep = "/home/someone/Pictures/holiday 2023/Portugal/Lisbon/day 3 at the castle/";
    m_form->fileList().append({"/d/a - copy.txt", deep + deep + "IMG_0001 - copy.jpg"});
    m_form->PreviewRename();
    QCOMPARE(m_form->plan().rows.size(), 2);
    const PlanRow shortRow = m_form->plan().rows.at(0);
    const PlanRow longRow = m_form->plan().rows.at(1);

    // A line with room is the whole sentence, drawn, read by a screen reader and copied alike.
    auto *summary = test::Control<SummaryView>(*m_form, "Text8");
    DrawnText drawn;
    summary->setStyle(&drawn);
    summary->viewport()->grab();
    summary->setStyle(nullptr);
    QCOMPARE(drawn.lines.size(), 2);
    QCOMPARE(drawn.lines.at(0), inOrder("/d/a - copy.txt", "/d/a.txt"));
    QCOMPARE(summary->model()->index(1, 0).data().toString(), inOrder(longRow.before, longRow.after));
    QCOMPARE(m_form->summaryText(),
             inOrder(shortRow.before, shortRow.after) + "\r\n" + inOrder(longRow.before, longRow.after) + "\r\n");
    QCOMPARE(m_form->previewList().index(0, 1).data().toString(), middle);

    // A line too long for the box keeps the sentence's words whole and gives the room to the names.
    const QString line = drawn.lines.at(1);
    const QFontMetrics metrics(summary->font(), summary);
    QVERIFY2(metrics.horizontalAdvance(line) <= summary->viewport()->width(), qPrintable(line));
    QVERIFY2(line.startsWith(lead) && line.endsWith(tail), qPrintable(line));
    const QString paths = line.mid(lead.size(), line.size() - lead.size() - tail.size());
    const QString firstName = newFirst ? "/IMG_0001.jpg" : "/IMG_0001 - copy.jpg";
    const QString secondName = newFirst ? "/IMG_0001 - copy.jpg" : "/IMG_0001.jpg";
    QVERIFY2(paths.contains(firstName + middle) && paths.endsWith(secondName), qPrintable(line));
    QVERIFY2(paths.contains(QChar(0x2026)), qPrintable(line)); // the folders gave way

    // The tooltip: the full paths and the words, each on a line.
    const QRect second = summary->visualRect(summary->model()->index(1, 0));
    QHelpEvent help(QEvent::ToolTip, second.center(), summary->viewport()->mapToGlobal(second.center()));
    QApplication::sendEvent(summary->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QStringList tip = {newFirst ? longRow.after : longRow.before, newFirst ? longRow.before : longRow.after};
    if (!middle.trimmed().isEmpty())
        tip.insert(1, middle.trimmed());
    if (!lead.trimmed().isEmpty())
        tip.prepend(lead.trimmed());
    if (!tail.trimmed().isEmpty())
        tip.append(tail.trimmed());
    QCOMPARE(QToolTip::text(), tip.join('\n'));
    QToolTip::hideText();
    m_form.reset();
    QCoreApplication::removeTranslator(&language);
}

QTEST_MAIN(TestSummaryLine)
#include "tst_summaryline.moc"
