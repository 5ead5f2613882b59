// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>
#include <new>
#include <utility>

namespace quillory {

class Host;

// Project identifiers that open the location line of the error report.
inline constexpr char kProjectId[] = "QuilloryProj2021/08/31";
inline constexpr char kFolderScanProjectId[] = "Brenwick2021/08/31";

// Descriptions of the failures the program reports itself.
inline constexpr char kOverflow[] = QT_TRANSLATE_NOOP("ErrorReport", "Overflow");
inline constexpr char kTypeMismatch[] = QT_TRANSLATE_NOOP("ErrorReport", "Type mismatch");
inline constexpr char kInvalidArgument[] = QT_TRANSLATE_NOOP("ErrorReport", "Invalid procedure call or argument");
inline constexpr char kOutOfMemory[] = QT_TRANSLATE_NOOP("ErrorReport", "Out of memory");

// One of the descriptions above in the user's language.
QString Described(const char *description);

// One unexpected failure, as the standard error box shows it.
struct ErrorReport
{
    QString description; // what went wrong, e.g. "File already exists"
    QString location;    // module and procedure, e.g. "Form1.PushButton2_Click"
    int line = 0;        // the failing step: 100, 102, 104, ...
    QString project = QString::fromLatin1(kProjectId);

    // The box's exact text: where(), CR CR, and the request to mail a screenshot to the support
    // address of this build.
    QString text() const;
    // What failed and where: description, CR LF, "in <project>.<location> at line <n>". A terminal
    // shows this alone, since a screenshot of it means nothing there.
    QString where() const;
};

bool operator==(const ErrorReport &a, const ErrorReport &b);

// Thrown by routines that leave their failures to the caller's error box.
class Failure : public std::exception
{
public:
    explicit Failure(QString description) : m_description(std::move(description)) {}
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return "quillory::Failure"; }

private:
    QString m_description;
};

// The description of a failure that concerns one file, followed by that file's path, as the
// renaming's reports give it: "File not found: /d/x.txt". The user sees which file is meant.
inline QString NamingTheFile(const QString &description, const QString &path)
{
    return description + QStringLiteral(": ") + path;
}

// The user-facing description of an errno value ("File already exists", "Permission denied", ...).
QString DescribeError(int errnum);

// Runs the numbered steps of one procedure. A step that fails is reported through the host with
// the step's number, and the procedure goes on with its next step.
class Procedure
{
public:
    Procedure(Host &host, QString location, QString project = QString::fromLatin1(kProjectId))
        : m_host(host),
          m_location(std::move(location)),
          m_project(std::move(project))
    {}

    // Runs body(); returns false (after reporting) when it threw.
    template <typename Body> bool step(int line, Body &&body)
    {
        try {
            std::forward<Body>(body)();
            return true;
        } catch (const Failure &failure) {
            report(line, failure.description());
        } catch (const std::bad_alloc &) {
            report(line, Described(kOutOfMemory));
        } catch (const std::exception &e) {
            report(line, QString::fromLocal8Bit(e.what()));
        }
        return false;
    }

    void report(int line, const QString &description);
    int failures() const { return m_failures; }
    // The description of the last failure reported; empty before the first.
    const QString &lastFailure() const { return m_lastFailure; }
    const QString &location() const { return m_location; }

private:
    Host &m_host;
    QString m_location;
    QString m_project;
    QString m_lastFailure;
    int m_failures = 0;
};

} // namespace quillory
