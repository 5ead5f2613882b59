// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "buildconfig.h"
#include "listcommands.h"
#include "namecodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include <cctype>
#include <cerrno>
#include <vector>

#include <unistd.h>

namespace quillory {

namespace {

bool isFileUrl(const QByteArray &argument)
{
    return argument.size() > 5 && argument.first(5).toLower() == "file:" && argument.at(5) == '/';
}

// "scheme://..." of a scheme other than file: a file of a share or a server (sftp, smb, ...)
// that a file manager passes as a URL. Like such a URL dropped, it is no path of this machine.
bool isOtherUrl(const QByteArray &argument)
{
    const qsizetype colon = argument.indexOf("://");
    if (colon < 1 || !std::isalpha(static_cast<unsigned char>(argument.at(0))))
        return false;
    for (qsizetype i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(argument.at(i));
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    // A file URL written with "//" fits the same pattern, so it is excluded here and left to
    // isFileUrl.
    return !isFileUrl(argument);
}

// A URL as a launcher passes it has its unsafe bytes percent-encoded; one typed by hand may not.
// Encoding them here keeps a name's bytes as they are (QUrl would read them as UTF-8 and replace
// what is not).
QByteArray withUnsafeBytesEncoded(const QByteArray &argument)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray encoded;
    encoded.reserve(argument.size());
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        // Space, control bytes, DEL and every byte above 0x7f become %XX in upper-case hex: a
        // space gives "%20" and byte 0xE9 gives "%E9". "%" itself is kept, so escapes already
        // present decode only once.
        if (byte <= 0x20 || byte >= 0x7f) {
            encoded.append('%');
            encoded.append(kHex[byte >> 4]);
            encoded.append(kHex[byte & 0xf]);
        } else {
            encoded.append(c);
        }
    }
    return encoded;
}

void print(std::FILE *stream, const QString &text)
{
    // Converts to the locale's encoding before writing to the terminal.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

WindowCommandLine ParseWindowCommandLine(const QList<QByteArray> &arguments, const QByteArray &currentFolder)
{
    WindowCommandLine line;
    bool optionsEnded = false;
    for (const QByteArray &argument : arguments) {
        // "-" alone is one byte long and so counts as a PATH; after "--" every argument does.
        if (!optionsEnded && argument.size() > 1 && argument.startsWith('-')) {
            if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "--help") {
                // Returning at once makes --help win over --version and over a bad option anywhere
                // on the line.
                line.action = WindowCommandLine::Action::ShowHelp;
                return line;
            } else if (argument == "--version") {
                line.action = WindowCommandLine::Action::ShowVersion;
            } else if (line.badOption.isNull()) {
                line.badOption = DecodeName(argument);
            }
            continue;
        }
        const QString path = PathOfArgument(argument, currentFolder);
        if (path.isNull())
            line.leftOut.append(DecodeName(argument));
        else
            line.paths.append(path);
    }
    // A --version anywhere keeps ShowVersion, so a bad option becomes BadUsage only when no
    // --version came.
    if (line.action == WindowCommandLine::Action::OpenWindow && !line.badOption.isNull())
        line.action = WindowCommandLine::Action::BadUsage;
    return line;
}

QString PathOfArgument(const QByteArray &argument, const QByteArray &currentFolder)
{
    if (argument.isEmpty() || isOtherUrl(argument))
        return QString();
    if (isFileUrl(argument)) {
        // StrictMode refuses a malformed URL, which then names nothing. PathsFromUrls gives no
        // path for a URL it will not take, and that also yields a null string.
        const QUrl url = QUrl::fromEncoded(withUnsafeBytesEncoded(argument), QUrl::StrictMode);
        if (!url.isValid())
            return QString();
        const QStringList paths = PathsFromUrls({url});
        return paths.isEmpty() ? QString() : paths.first();
    }
    QByteArray bytes = argument;
    // A relative argument is joined as bytes to the current folder before decoding; with no
    // current folder it stays relative. "a/../b.txt" in "/home/u" gives "/home/u/b.txt" after
    // cleanPath.
    if (!bytes.startsWith('/') && !currentFolder.isEmpty())
        bytes = currentFolder + '/' + bytes;
    return QDir::cleanPath(DecodeName(bytes));
}

QByteArray CurrentFolderBytes()
{
    std::vector<char> buffer(4096);
    // getcwd fails with ERANGE while the buffer is too short, so the buffer doubles: a 5000-byte
    // path fails at 4096 and fits in 8192. Any other error gives empty bytes.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return QByteArray();
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.data());
}

QString WindowCommandLineHelp()
{
    return QCoreApplication::translate(
        "WindowCommandLine",
        "Usage: quillory [OPTION]... [PATH]...\n"
        "\n"
        "Opens the Quillory window with the files PATH in its list, in the order given, as\n"
        "if they were dropped on the list: a folder brings all the files of its subfolders\n"
        "(hidden files and files starting with \"~\" left out), anything else is taken as\n"
        "given. A relative PATH is taken in the current folder; a file URL (file:///...)\n"
        "is taken as a dropped one. The window then shows the planned renames; nothing is\n"
        "renamed until you press Start Renaming.\n"
        "\n"
        "Options:\n"
        "  --          every later argument is a PATH, even if it starts with \"-\"\n"
        "  --help      show this help\n"
        "  --version   show the version\n"
        "\n"
        "To rename from a terminal or a script, without a window, use quillory-cli\n"
        "(quillory-cli --help, man quillory-cli).\n");
}

int AnswerOnTerminal(const WindowCommandLine &line, std::FILE *out, std::FILE *err)
{
    switch (line.action) {
    case WindowCommandLine::Action::ShowHelp: print(out, WindowCommandLineHelp()); return 0;
    case WindowCommandLine::Action::ShowVersion:
        print(out, QStringLiteral("quillory %1\n").arg(QLatin1String(QUILLORY_VERSION)));
        return 0;
    case WindowCommandLine::Action::BadUsage:
        print(
            err,
            QCoreApplication::translate("WindowCommandLine", "quillory: unknown option '%1'\nTry 'quillory --help'.\n")
                .arg(line.badOption));
        return 2;
    case WindowCommandLine::Action::OpenWindow:
        // Each left-out argument gets one line on err; the window still opens, so the status stays
        // 0.
        for (const QString &argument : line.leftOut)
            print(err,
                  QCoreApplication::translate("WindowCommandLine",
                                              "quillory: '%1' names no file of this machine; left out.\n")
                      .arg(argument));
        return 0;
    }
    // Reached only with an Action value outside the enum's four.
    return 0;
}

} // namespace quillory
