// SPDX-License-Identifier: GPL-3.0-or-later
// The window on every screen: text that reads on the forced background under any desktop palette.
#include "filelistmodel.h"
#include "form1.h"
#include "planmodels.h"
#include "readablepalette.h"
#include "scriptedhost.h"
#include "summaryview.h"
#include "tempfiles.h"
#include "testdir.h"
#include "windowtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace quillory;
using test::ScriptedHost;

Q_DECLARE_METATYPE(QPalette)

namespace {

// A dark desktop palette, as dark themes set it.
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Shadow, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x7f, 0x7f, 0x7f));
    return p;
}

// Every text colour of the palette against its own background, in every colour group.
QStringList poorContrasts(const QPalette &p)
{
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},         {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},         {QPalette::PlaceholderText, QPalette::Base},
        {QPalette::HighlightedText, QPalette::Highlight}, {QPalette::ToolTipText, QPalette::ToolTipBase}};
    QStringList poor;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const double least = group == QPalette::Disabled ? kDisabledTextContrast : kTextContrast;
        for (const auto &[text, behind] : pairs) {
            const double ratio = ContrastRatio(p.color(group, text), p.color(group, behind));
            if (ratio < least)
                poor.append(QStringLiteral("group %1 role %2: %3").arg(group).arg(text).arg(ratio, 0, 'f', 2));
            if (group == QPalette::Disabled && p.color(group, text) == p.color(QPalette::Active, text))
                poor.append(QStringLiteral("role %1 looks the same when disabled").arg(text));
        }
    }
    return poor;
}

// The greatest contrast between any pixel of the area and the pixel at `behind`: what the text
// drawn there reaches against its background.
double drawnContrast(QWidget *widget, const QRect &area, const QPoint &behind)
{
    const QImage image = widget->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QColor background = image.pixelColor((behind * ratio));
    double best = 1;
    const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
    for (int y = pixels.top(); y <= pixels.bottom() && y < image.height(); ++y)
        for (int x = pixels.left(); x <= pixels.right() && x < image.width(); ++x)
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), background));
    return best;
}

// The classes a platform theme gives palettes of their own (the GTK and KDE ones do).
constexpr const char *kThemedClasses[] = {"QPushButton", "QLineEdit",   "QAbstractItemView", "QTreeView",
                                          "QListView",   "QHeaderView", "QRadioButton",      "QCheckBox",
                                          "QGroupBox",   "QLabel",      "QScrollBar",        "QAbstractScrollArea"};

// A theme: a palette for the application and, where it gives them, palettes per class of control.
struct Theme
{
    QPalette application;
    QPalette perClass; // none when it has the same colours as the application's
};

QPalette highContrastPalette()
{
    QPalette p = darkPalette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::ToolTipBase})
        p.setColor(role, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, QColor(0xff, 0xff, 0x00));
    p.setColor(QPalette::Highlight, QColor(0x00, 0xff, 0xff));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

QPalette oddLightPalette() // a light colour scheme of a settings tool, nothing like the window's own
{
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, QColor(0xf0, 0xe6, 0xd2));
    p.setColor(QPalette::Base, QColor(0xfa, 0xf0, 0xdc));
    p.setColor(QPalette::Button, QColor(0xd2, 0xc8, 0xb4));
    p.setColor(QPalette::Text, QColor(0x20, 0x30, 0x60));
    return p;
}

// Applies the theme as a platform theme does at start-up: the application's palette, then the
// classes' own.
void applyTheme(const Theme &theme)
{
    QApplication::setPalette(theme.application);
    if (theme.perClass == QPalette())
        return;
    for (const char *className : kThemedClasses)
        QApplication::setPalette(theme.perClass, className);
}

// The lightest pixel of the widget's drawing near a point: what its background is there.
QColor drawnAt(QWidget *widget, const QPoint &at)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(at * image.devicePixelRatio());
}

// The contrast between the middle of a rule's indicator when it is chosen and when it is not.
double indicatorContrast(QRadioButton *chosen, QRadioButton *other)
{
    QStyleOptionButton option;
    option.initFrom(chosen);
    const QRect indicator = chosen->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, chosen);
    return ContrastRatio(drawnAt(chosen, indicator.center()), drawnAt(other, indicator.center()));
}

} // namespace

Q_DECLARE_METATYPE(Theme)

class TestWindowLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_desktop = QApplication::palette(); }
    void cleanup();
    void contrastRatio_data();
    void contrastRatio();
    void readablePalette_data();
    void readablePalette();
    void everyTextReadsUnderADarkDesktop_data();
    void everyTextReadsUnderADarkDesktop();
    void switchingToDarkKeepsTheWindowReadable();
    void longPathsShowTheirNamesAndTellTheRestInTooltips();
    void onePieceUnderEveryTheme_data();
    void onePieceUnderEveryTheme();

private:
    Form1 &start()
    {
        m_host.settings = {{"Snapshot", "x"}, {"Text1", "abc"}, {"Text2", "5"}};
        m_form = std::make_unique<Form1>(m_host, SystemFileSystem(), m_program.path(), m_data.path());
        test::ShowWindow(*m_form);
        return *m_form;
    }
    template <typename T = QWidget> T *control(const char *name) const { return test::Control<T>(*m_form, name); }
    // What the user sees of each kind of control: its text against its background, drawn.
    void checkDrawnText()
    {
        auto *label = control("Label5");
        QVERIFY(drawnContrast(label, label->rect(), QPoint(label->width() - 1, 0)) >= kTextContrast);
        auto *option = control("Option2");
        const QRect optionText(20, 0, option->width() - 20, option->height());
        QVERIFY(drawnContrast(option, optionText, QPoint(option->width() - 1, 0)) >= kTextContrast);
        auto *check = control("Check1"); // disabled under rule 1
        QVERIFY(!check->isEnabled());
        const QRect checkText(20, 0, check->width() - 20, check->height());
        QVERIFY(drawnContrast(check, checkText, QPoint(check->width() - 1, 0)) >= kDisabledTextContrast - 0.5);
        auto *frame = control("Frame1"); // the caption "More Options" above the first option
        QVERIFY(drawnContrast(frame, QRect(0, 0, 120, control("Option1")->y() - 2), QPoint(frame->width() - 2, 8))
                >= kTextContrast);
        auto *enabledBox = control("Text1");
        const QRect inside(3, 3, enabledBox->width() - 6, enabledBox->height() - 6);
        const double enabledText = drawnContrast(enabledBox, inside, QPoint(enabledBox->width() - 4, 4));
        QVERIFY(enabledText >= kTextContrast);
        auto *disabledBox = control("Text2"); // holds "5", disabled under rule 1
        const double disabledText = drawnContrast(disabledBox, inside, QPoint(disabledBox->width() - 4, 4));
        QVERIFY2(disabledText >= kDisabledTextContrast - 0.5, qPrintable(QString::number(disabledText)));
        QVERIFY(disabledText < enabledText); // a disabled box looks disabled
    }

    QPalette m_desktop;
    test::TestDir m_program, m_data;
    ScriptedHost m_host;
    std::unique_ptr<Form1> m_form;
};

void TestWindowLook::cleanup()
{
    m_form.reset();
    m_host = ScriptedHost();
    for (const char *className : kThemedClasses)
        QApplication::setPalette(m_desktop, className);
    QApplication::setPalette(m_desktop);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestWindowLook::contrastRatio_data()
{
    // clang-format off
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black-on-white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("either-order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same") << QColor(0x35, 0x35, 0x35) << QColor(0x35, 0x35, 0x35) << 1.0;
    QTest::newRow("grey-77-on-white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("white-on-dark-theme") << QColor(Qt::white) << QColor(0x35, 0x35, 0x35) << 12.27;
    // clang-format on
}

void TestWindowLook::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
}

void TestWindowLook::readablePalette_data()
{
    // clang-format off
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("windowText");   // what the text on the window becomes
    const QPalette light = QApplication::style()->standardPalette();
    QTest::newRow("light-desktop/white") << light << QColor(Qt::white) << light.color(QPalette::WindowText);
    QTest::newRow("dark-desktop/white") << darkPalette() << QColor(Qt::white) << light.color(QPalette::WindowText);
    QTest::newRow("dark-desktop/dark-face") << darkPalette() << QColor(0x35, 0x35, 0x35) << QColor(Qt::white);
    QTest::newRow("light-desktop/dark-face") << light << QColor(0x30, 0x30, 0x30) << QColor(Qt::white);
    QPalette whiteOnWhite = light; // a palette whose window text does not read on white
    whiteOnWhite.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    QTest::newRow("light-desktop/faint-text") << whiteOnWhite << QColor(Qt::white) << QColor(Qt::black);
    // clang-format on
}

void TestWindowLook::readablePalette()
{
    QFETCH(QPalette, desktop);
    QFETCH(QColor, background);
    QFETCH(QColor, windowText);
    const QPalette p = ReadablePalette(desktop, QApplication::style()->standardPalette(), background);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(p.color(group, QPalette::Window), background);
    QCOMPARE(p.color(QPalette::Active, QPalette::WindowText), windowText);
    QCOMPARE(poorContrasts(p), QStringList());
}

void TestWindowLook::everyTextReadsUnderADarkDesktop_data()
{
    QTest::addColumn<bool>("skin");
    QTest::newRow("white") << false;
    QTest::newRow("skin-button-face") << true;
}

void TestWindowLook::everyTextReadsUnderADarkDesktop()
{
    // Before, the forced white background kept the dark palette's white text: the rule captions,
    // "More Options", "n:", "x:" and "Summary" were white on white.
    QFETCH(bool, skin);
    QApplication::setPalette(darkPalette());
    if (skin) {
        QVERIFY(QDir(m_program.path()).mkpath("x"));
        QVERIFY(test::WriteFile(m_program.path("x/o.cjs"), ""));
    }
    Form1 &form = start();
    const QColor background = skin ? darkPalette().color(QPalette::Button) : QColor(Qt::white);
    QCOMPARE(form.palette().color(QPalette::Window), background);
    const QList<QWidget *> controls = form.findChildren<QWidget *>();
    for (QWidget *w : controls)
        QVERIFY2(poorContrasts(w->palette()).isEmpty(),
                 qPrintable(w->objectName() + ": " + poorContrasts(w->palette()).join("; ")));
    checkDrawnText();
    QVERIFY(QFile::remove(m_program.path("x/o.cjs")) || !skin);
}

void TestWindowLook::switchingToDarkKeepsTheWindowReadable()
{
    start();
    QApplication::setPalette(darkPalette());
    QCOMPARE(m_form->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(poorContrasts(m_form->palette()), QStringList());
    QCOMPARE(poorContrasts(control("Label6")->palette()), QStringList());
    checkDrawnText();
}

void TestWindowLook::longPathsShowTheirNamesAndTellTheRestInTooltips()
{
    Form1 &form = start();
    const QString folder = "/home/user/Pictures/holiday 2023/Portugal/Lisbon/day 3 at the castle and the river/";
    form.fileList().append({folder + "IMG_0001 - abc.jpg", "/d/xabc"}); // Text1 holds "abc"
    form.PreviewRename();
    auto *summary = qobject_cast<QAbstractItemView *>(control("Text8"));
    QCOMPARE(summary->model()->rowCount(), 2);

    // Each line fits the box: nothing scrolls sideways, and both file names show whole.
    QCOMPARE(summary->horizontalScrollBar()->maximum(), 0);
    const PlanRow &row = form.plan().rows.first();
    const QFontMetrics metrics(summary->font());
    const QString shown = ElidedSummaryLine(row, metrics, summary->viewport()->width());
    QVERIFY2(metrics.horizontalAdvance(shown) <= summary->viewport()->width(), qPrintable(shown));
    QVERIFY2(shown.contains("/IMG_0001 - abc.jpg file will be renamed to "), qPrintable(shown));
    QVERIFY2(shown.endsWith("/IMG_0001 - .jpg"), qPrintable(shown));
    QCOMPARE(ElidedSummaryLine(form.plan().rows.at(1), metrics, summary->viewport()->width()),
             QStringLiteral("/d/xabc file will be renamed to /d/x"));

    // The row's tooltip holds the full paths, each on a line.
    const QRect first = summary->visualRect(summary->model()->index(0, 0));
    QHelpEvent help(QEvent::ToolTip, first.center(), summary->viewport()->mapToGlobal(first.center()));
    QApplication::sendEvent(summary->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), row.before + "\nfile will be renamed to\n" + row.after);
    QToolTip::hideText();
    // The copied summary keeps its full text.
    QCOMPARE(form.summaryText().section("\r\n", 0, 0), RenamePlan::summaryLine(row));
}

void TestWindowLook::onePieceUnderEveryTheme_data()
{
    QTest::addColumn<Theme>("theme");
    QPalette darkControls = darkPalette();
    darkControls.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    darkControls.setColor(QPalette::Button, QColor(0x2d, 0x2d, 0x2d));
    darkControls.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    QTest::newRow("light") << Theme{QApplication::style()->standardPalette(), QPalette()};
    QTest::newRow("dark") << Theme{darkPalette(), QPalette()};
    QTest::newRow("dark-with-class-palettes") << Theme{darkPalette(), darkControls};
    QTest::newRow("high-contrast") << Theme{highContrastPalette(), highContrastPalette()};
    QTest::newRow("odd-light-with-class-palettes") << Theme{oddLightPalette(), oddLightPalette()};
}

// Before, a dark GTK theme's palettes for buttons, boxes and lists won over the window's: a white
// window with dark controls, and the rule indicators black discs.
void TestWindowLook::onePieceUnderEveryTheme()
{
    QFETCH(Theme, theme);
    applyTheme(theme);
    Form1 &form = start();
    form.fileList().append({"/d/xabc", "/d/yabc"});
    form.PreviewRename();
    const QPalette own = LightPalette();
    QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::white));
    const auto check = [&] {
        QList<QWidget *> controls = form.findChildren<QWidget *>();
        controls.prepend(&form);
        for (QWidget *w : std::as_const(controls)) {
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                        QPalette::Button, QPalette::ButtonText, QPalette::Highlight}) {
                    QVERIFY2(w->palette().color(group, role) == form.palette().color(group, role),
                             qPrintable(QStringLiteral("%1 (%2) group %3 role %4")
                                            .arg(w->objectName(), w->metaObject()->className())
                                            .arg(group)
                                            .arg(role)));
                    if (role != QPalette::Window)
                        QCOMPARE(w->palette().color(group, role), own.color(group, role));
                }
            }
        }
        // As drawn: the list, an input box and a button are light inside.
        auto *list = control<QAbstractScrollArea>("ListView1");
        QCOMPARE(drawnAt(list->viewport(), QPoint(list->viewport()->width() - 3, list->viewport()->height() - 3)),
                 QColor(Qt::white));
        auto *text1 = control("Text1");
        QCOMPARE(drawnAt(text1, QPoint(text1->width() - 4, text1->height() / 2)), QColor(Qt::white));
        auto *button = control("PushButton3");
        QVERIFY(drawnAt(button, QPoint(6, button->height() / 2)).lightness() > 200);
        // The chosen rule stands out from the others.
        const double chosen = indicatorContrast(control<QRadioButton>("Option1"), control<QRadioButton>("Option2"));
        QVERIFY2(chosen >= 3.0, qPrintable(QString::number(chosen)));
        checkDrawnText();
    };
    check();
    // A theme switched while the window is open changes nothing either.
    applyTheme(Theme{highContrastPalette(), darkPalette()});
    check();
}

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
