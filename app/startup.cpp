// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "buildconfig.h"
#include "errorreport.h"
#include "filesystem.h"
#include "form1.h"
#include "host.h"
#include "paths.h"
#include "readablepalette.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace quillory {

namespace {

// The draw that opens the home page.
constexpr int kHomePageDraw = 7;
// The title keeps losing words while it is longer than this.
constexpr qsizetype kTitleLength = 40;

QString &applicationTitleStore()
{
    static QString title;
    return title;
}

// The controls that the skin paints in the button face, as the window's background.
bool takesButtonFace(QWidget *widget)
{
    return qobject_cast<QRadioButton *>(widget) || qobject_cast<QCheckBox *>(widget)
        || qobject_cast<QGroupBox *>(widget) || qobject_cast<QLabel *>(widget);
}

} // namespace

QString ProgramFolder()
{
    return CompanionFolder(QCoreApplication::applicationDirPath(), SystemFileSystem());
}

QString CompanionFolder(const QString &programFileFolder, FileSystem &fs)
{
    const QString installed = CompanionPath(programFileFolder, QStringLiteral("../share/quillory"));
    return IsFolder(fs, installed) ? QDir::cleanPath(installed) : programFileFolder;
}

QIcon ApplicationIcon()
{
    // The window needs the small sizes only (the desktop takes the installed icons). Read as PNG
    // outright: left to guess the format, the reader would load every image plugin first.
    QIcon icon;
    for (const int size : {32, 48}) {
        QImageReader reader(QStringLiteral(":/quillory/quillory-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

QString UserDataFolder()
{
    const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (shared.isEmpty())
        return QString();
    return CompanionPath(shared, QStringLiteral("Vantorel") + QChar(kSeparator) + QStringLiteral("Quillory Software"));
}

QString CompanionPath(const QString &programFolder, const QString &relative)
{
    if (programFolder.endsWith(QChar(kSeparator)))
        return programFolder + relative;
    return programFolder + QChar(kSeparator) + relative;
}

QString ApplicationTitleFrom(const QString &displayName)
{
    QString title = displayName;
    do {
        const qsizetype blank = title.lastIndexOf(QLatin1Char(' '));
        if (blank < 0)
            throw Failure(Described(kInvalidArgument));
        title.truncate(blank);
    } while (title.size() > kTitleLength);
    return title;
}

void SetApplicationTitle()
{
    applicationTitleStore() = ApplicationTitleFrom(QString::fromLatin1(kDisplayName));
}

QString ApplicationTitle()
{
    return applicationTitleStore();
}

bool ApplySkin(QWidget &window, const QString &programFolder, FileSystem &fs)
{
    const QString path =
        CompanionPath(programFolder, QStringLiteral("x") + QChar(kSeparator) + QStringLiteral("o.cjs"));
    // Only an ordinary file is a skin; a folder of that name is not.
    if (!FileExists(fs, path) || IsFolder(fs, path))
        return false;

    ApplyWindowColours(window, true);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(file.errorString());
    window.setStyleSheet(QString::fromUtf8(file.readAll()));
    return true;
}

void ApplyWindowColours(QWidget &window, bool skinned)
{
    // The window's colours are its own: a platform theme gives palettes per class of control
    // (buttons, boxes, lists), which would win over an inherited one and make a dark list on a
    // white window. Every control gets the whole palette set on it.
    QPalette light = LightPalette();
    const QColor background = skinned ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white);
    if (skinned)
        light.setColor(QPalette::Button, background); // the face of the buttons, whose colour it is
    const QPalette readable = ReadablePalette(light, light, background);
    window.setPalette(readable);
    window.setAutoFillBackground(true);
    const QList<QWidget *> children = window.findChildren<QWidget *>();
    for (QWidget *child : children) {
        child->setPalette(readable);
        // With the skin, these are painted in the face too, and draw their text on it.
        if (skinned && takesButtonFace(child))
            child->setAutoFillBackground(true);
    }
}

void MaybeOpenHomePage(Host &host)
{
    if (host.drawRandom(1, 100) != kHomePageDraw)
        return;
    const QString address = QString::fromUtf8(QUILLORY_HOME_PAGE);
    if (address.isEmpty())
        return;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        throw Failure(Described(kInvalidArgument));
    host.openUrl(url);
}

QCursor LoadCursorFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(file.errorString());
    QByteArray bytes = file.readAll();

    const auto u16At = [&bytes](int offset) {
        return quint16(quint8(bytes.at(offset)) | quint8(bytes.at(offset + 1)) << 8); // little-endian
    };
    constexpr int kHeaderAndFirstEntry = 6 + 16;
    const bool iconHeader = bytes.size() >= kHeaderAndFirstEntry && u16At(0) == 0;
    const bool isCursorFile = iconHeader && u16At(2) == 2;
    const bool isIconFile = iconHeader && u16At(2) == 1;

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Naming the format spares loading every image plugin to ask whether it knows the picture.
    QImageReader reader(&buffer, isCursorFile ? "cur" : isIconFile ? "ico" : QByteArray());
    const QImage image = reader.read();
    if (image.isNull())
        throw Failure(QCoreApplication::translate("ErrorReport", "Invalid picture"));

    // The file's first entry is the picture read above; a cursor file stores its hot spot there.
    if (isCursorFile) {
        const int declaredWidth = quint8(bytes.at(6)) == 0 ? 256 : quint8(bytes.at(6));
        const int declaredHeight = quint8(bytes.at(7)) == 0 ? 256 : quint8(bytes.at(7));
        const int hotX = u16At(10) * image.width() / declaredWidth;
        const int hotY = u16At(12) * image.height() / declaredHeight;
        return QCursor(QPixmap::fromImage(image), qBound(0, hotX, image.width() - 1),
                       qBound(0, hotY, image.height() - 1));
    }
    return QCursor(QPixmap::fromImage(image));
}

void ShowWindowWith(Form1 &window, const QStringList &paths)
{
    window.show();
    if (paths.isEmpty())
        return;
    // A folder given may take long to walk: the window is on screen first, and the walk shows its
    // progress in the caption and can be stopped with Esc, as after a drop.
    QTimer::singleShot(0, &window, [&window, paths] { window.ListView1_OLEDragDrop(paths); });
}

} // namespace quillory
