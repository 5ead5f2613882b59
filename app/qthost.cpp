// SPDX-License-Identifier: GPL-3.0-or-later
#include "qthost.h"

#include "errorreport.h"
#include "namecodec.h"
#include "startup.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace quillory {

namespace {

// While a box is open, text copied from it (the clipboard, or the selection on X11) loses the word
// joiners that its layout put in.
class JoinersLeftOutOfCopies : public QObject
{
public:
    explicit JoinersLeftOutOfCopies(QObject *box) : QObject(box)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        connect(clipboard, &QClipboard::changed, this, [clipboard](QClipboard::Mode mode) {
            const QString text = clipboard->text(mode);
            if (text.contains(kWordJoiner))
                clipboard->setText(QString(text).remove(kWordJoiner), mode);
        });
    }
};

} // namespace

QString BoxLayoutText(const QString &text)
{
    static const QRegularExpression address(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://[^\\s\"<>]+"));
    QString out;
    out.reserve(text.size() + 64);
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = address.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        const QString url = match.captured();
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, url);
        qsizetype last = 0;
        for (qsizetype at = characters.toNextBoundary(); at > 0 && at < url.size(); at = characters.toNextBoundary()) {
            out += QStringView(url).mid(last, at - last);
            out += kWordJoiner;
            last = at;
        }
        out += QStringView(url).mid(last);
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    out.replace(QStringLiteral("\"/"), QStringLiteral("\"/") + kWordJoiner);
    return out;
}

QtHost::QtHost() : m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); }) {}

void QtHost::setWindow(QWidget *window)
{
    m_window = window;
}

void QtHost::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), BoxLayoutText(WithLfLineBreaks(text)), QMessageBox::Ok,
                    m_window);
    box.setTextFormat(Qt::PlainText);
    new JoinersLeftOutOfCopies(&box);
    box.exec();
}

bool QtHost::askYesNo(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), BoxLayoutText(WithLfLineBreaks(text)),
                    QMessageBox::Yes | QMessageBox::No, m_window);
    box.setTextFormat(Qt::PlainText);
    new JoinersLeftOutOfCopies(&box);
    return box.exec() == QMessageBox::Yes;
}

QString QtHost::askText(const QString &prompt, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_window, ApplicationTitle(), WithLfLineBreaks(prompt),
                                               QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

QStringList QtHost::pickFiles(const QString &title, const QString &filter)
{
    QStringList paths = QFileDialog::getOpenFileNames(m_window, title, QString(), filter);
    for (QString &path : paths)
        path = FromToolkitText(path);
    return paths;
}

QString QtHost::pickFolder(const QString &prompt, const QString &startFolder)
{
    return FromToolkitText(QFileDialog::getExistingDirectory(m_window, prompt, startFolder, QFileDialog::ShowDirsOnly));
}

void QtHost::openUrl(const QUrl &url)
{
    if (m_opener(url))
        return;
    // Without a program that opens it the request would end in nothing at all.
    const QString what = url.isLocalFile() ? url.toLocalFile() : url.toString();
    showMessage(QCoreApplication::translate("QtHost",
                                            "No program was found to open %1. Install xdg-utils (it "
                                            "provides xdg-open) so that Quillory can open folders and pages.")
                    .arg(what));
}

QString ErrorBoxText(const ErrorReport &report)
{
    return WithLfLineBreaks(report.text());
}

void QtHost::reportError(const ErrorReport &report)
{
    // A renaming of many files on a folder that refuses them reports every row: without a way to
    // stop the boxes the user would have to press OK for each of them.
    if (!m_errorBoxes.admit())
        return;
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("QtHost", "Application Error"),
                    BoxLayoutText(ErrorBoxText(report)), QMessageBox::Ok, m_window);
    box.setTextFormat(Qt::PlainText);
    new JoinersLeftOutOfCopies(&box);
    const QString offer = m_errorBoxes.offer();
    if (!offer.isEmpty())
        box.setCheckBox(new QCheckBox(offer, &box));
    box.exec();
    if (box.checkBox() && box.checkBox()->isChecked())
        m_errorBoxes.stopShowing();
}

void QtHost::moveFocus(const QString &controlName)
{
    if (!m_window)
        return;
    if (QWidget *control = m_window->findChild<QWidget *>(controlName))
        control->setFocus(Qt::OtherFocusReason);
}

void QtHost::processEvents()
{
    QCoreApplication::processEvents();
}

int QtHost::drawRandom(int low, int high)
{
    return QRandomGenerator::global()->bounded(low, high + 1);
}

QString QtHost::setting(const QString &key, const QString &defaultValue)
{
    return m_settings.GetSetting(key, defaultValue);
}

void QtHost::saveSetting(const QString &key, const QString &value)
{
    // A value the file holds already needs no write: start-up writes back every value it restores,
    // and each write is a synced file (milliseconds on a real disk). The comparison reads the file
    // as it is now, not what this copy read before: a value another running copy has replaced
    // since is written again, so the last save wins. (An empty text is always written: it cannot
    // be told from a key that was never stored.)
    if (!value.isEmpty() && m_settings.GetSetting(key, QString()) == value)
        return;
    m_settings.SaveSetting(key, value);
}

} // namespace quillory
