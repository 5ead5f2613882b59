// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pathstore.h"
#include "removalrules.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <iterator>

namespace quillory {

class Host;

// The text between the two paths of every planned rename.
inline constexpr char kRenameAction[] = " file will be renamed to ";

// One planned rename: the entry's text exactly as listed, and its full new path.
struct PlanRow
{
    QString before;
    QString after;
    qsizetype entry = -1; // the index of the list entry the row was built from; -1 when none
};

// Rows are equal when they rename the same path to the same path, whichever entry they came from.
bool operator==(const PlanRow &a, const PlanRow &b);

// The rows of a plan, kept as small indexes: a row's path is its entry's place in the list's
// PathList (whose store and places the rows share while the list stays as it was), and its new
// path the new name in the same folder, stored once. Reading a row makes its two texts; copies
// are cheap and share the rows until one changes. A QList of PlanRow converts to it, for plans
// written out row by row.
class PlanRows
{
public:
    PlanRows() = default;
    PlanRows(const QList<PlanRow> &rows);
    PlanRows(std::initializer_list<PlanRow> rows);
    // Rows to come from these entries (appendNewName, appendNewPath).
    explicit PlanRows(const PathList &entries) : m_store(entries.store()), m_befores(entries.refs()) {}

    [[nodiscard]] qsizetype size() const { return m_rows.size(); }
    [[nodiscard]] qsizetype count() const { return m_rows.size(); }
    [[nodiscard]] bool isEmpty() const { return m_rows.isEmpty(); }
    [[nodiscard]] PlanRow at(qsizetype row) const;
    [[nodiscard]] PlanRow operator[](qsizetype row) const { return at(row); }
    [[nodiscard]] PlanRow first() const { return at(0); }
    [[nodiscard]] PlanRow last() const { return at(size() - 1); }
    [[nodiscard]] QString before(qsizetype row) const { return m_store.text(beforeOf(m_rows.at(row))); }
    [[nodiscard]] QString after(qsizetype row) const { return m_store.text(afterOf(m_rows.at(row))); }
    // The row's paths in out, which keeps its room: a loop over many rows makes one text, not one a row.
    void beforeInto(qsizetype row, QString &out) const { m_store.textInto(beforeOf(m_rows.at(row)), out); }
    void afterInto(qsizetype row, QString &out) const { m_store.textInto(afterOf(m_rows.at(row)), out); }
    [[nodiscard]] qsizetype entry(qsizetype row) const { return m_rows.at(row).entry; }
    // Where the row's paths lie in the store the rows share (for PathBytes).
    [[nodiscard]] const PathStore &store() const { return m_store; }
    [[nodiscard]] PathRef beforeRef(qsizetype row) const { return beforeOf(m_rows.at(row)); }
    [[nodiscard]] PathRef afterRef(qsizetype row) const { return afterOf(m_rows.at(row)); }
    // The lengths of the row's two paths, in characters.
    [[nodiscard]] qsizetype beforeLength(qsizetype row) const { return m_store.length(beforeOf(m_rows.at(row))); }
    [[nodiscard]] qsizetype afterLength(qsizetype row) const { return m_store.length(afterOf(m_rows.at(row))); }
    // The folder part of the row's path (with its separator; empty for a bare name), and which of
    // the store's folders it is: rows with the same folder text have the same number.
    [[nodiscard]] const QString &beforeFolder(qsizetype row) const { return m_store.folder(beforeOf(m_rows.at(row))); }
    [[nodiscard]] quint32 beforeFolderNumber(qsizetype row) const { return beforeOf(m_rows.at(row)).folder; }
    [[nodiscard]] QList<PlanRow> toList() const;
    // Every row made into a PlanRow, for code that reads a plan as a list of rows.
    operator QList<PlanRow>() const { return toList(); }

    void append(const PlanRow &row);
    // A row from the entry (an index in the entries the rows were made for) to the new name in
    // its folder.
    void appendNewName(qsizetype entry, QStringView newName);
    // A row from the entry to the path after.
    void appendNewPath(qsizetype entry, QStringView after);
    // Room for rows written out one by one.
    void reserve(qsizetype rows)
    {
        if (m_befores.isEmpty())
            m_befores.reserve(rows);
        m_rows.reserve(rows);
    }
    void clear() { *this = PlanRows(); }
    void setEntry(qsizetype row, qsizetype entry) { m_rows[row].entry = entry; }
    // Removes the rows whose entry is below 0.
    void removeRowsWithoutEntry();

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PlanRow;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = PlanRow;

        const_iterator(const PlanRows *rows, qsizetype row) : m_rows(rows), m_row(row) {}
        PlanRow operator*() const { return m_rows->at(m_row); }
        const_iterator &operator++()
        {
            ++m_row;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_row == other.m_row; }
        bool operator!=(const const_iterator &other) const { return m_row != other.m_row; }

    private:
        const PlanRows *m_rows;
        qsizetype m_row;
    };
    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size()}; }

private:
    // Twenty bytes a row. The new path's folder is the entry's, or, where the new path is no name
    // in that folder (a path joined anew, a row written out), the empty one of bare names, the
    // whole path then held as its "name".
    struct Row
    {
        quint32 before; // the entry's place in m_befores
        quint32 afterChunk;
        quint32 afterOffset;
        quint32 afterSize; // with kWholePath where the new path is held whole
        qint32 entry;

        static constexpr quint32 kWholePath = 0x40000000u;
    };
    [[nodiscard]] PathRef beforeOf(const Row &row) const { return m_befores.at(row.before); }
    [[nodiscard]] PathRef afterOf(const Row &row) const;
    void appendRow(qsizetype before, PathRef after, qsizetype entry);

    PathStore m_store;
    QList<PathRef> m_befores; // the entries' places: the list's own, shared, or the rows' own
    QList<Row> m_rows;
};

bool operator==(const PlanRows &a, const PlanRows &b);
inline bool operator!=(const PlanRows &a, const PlanRows &b)
{
    return !(a == b);
}
bool operator==(const PlanRows &a, const QList<PlanRow> &b);
inline bool operator==(const QList<PlanRow> &a, const PlanRows &b)
{
    return b == a;
}

// The rename plan: what the summary shows and what Start Renaming carries out, row by row.
struct RenamePlan
{
    PlanRows rows;
    // The entries the rule could not decide on within its limits (a pattern that backtracks too
    // long): they keep their names and have no row.
    QList<qsizetype> undecided{};

    // One row as a summary line, without its line end.
    static QString summaryLine(const PlanRow &row);
    // The summary: every row's line followed by CR LF, in row order.
    QString summaryText() const;
};

// Where the plan's failures are reported: the window's preview, whoever builds the plan.
namespace PreviewRenameProc {
inline constexpr char kLocation[] = "Form1.PreviewRename";
enum Step {
    ApplyRule = 124, // the rule's count converted for the walk
};
} // namespace PreviewRenameProc

// One input of the rule that will not do: the message, and which of the rule's inputs (its index
// in the rule's row of the table) to focus.
struct InputProblem
{
    QString message;
    qsizetype input;
    bool besideBox = false; // a value that will not do (a pattern that does not compile): the
                            // window shows it beside the box while the user types
};

// The checks of the rule's inputs, input by input in the order of its row, each as its kind checks
// (a count: blank, then not numeric; a text: empty; a pattern: empty, then its fault). Every failed
// check is listed.
[[nodiscard]] QList<InputProblem> CheckRuleInputs(const RemovalRule &rule, const QLocale &locale = QLocale());

// What is said of an entry that the rule could not decide on within its limits (RenamePlan's
// undecided), and of how many there were.
[[nodiscard]] QString UndecidedEntryMessage(const QString &entry);
[[nodiscard]] QString UndecidedEntriesMessage(qsizetype count);

// The plan for these entries: for each entry whose name the rule changes, a row from the entry to
// its folder joined with the new name. A bare name's new path is the new name alone; an empty
// entry gets no row. A count the rule cannot convert is reported once (PreviewRenameProc) and
// gives no rows. An entry the rule cannot decide on within its limits is listed in undecided and
// gets no row. Gives the host's event loop regular turns, and after each one tells
// entriesDone, when given, how many entries have been planned so far.
[[nodiscard]] RenamePlan BuildRenamePlan(const PathList &entries, const RemovalRule &rule, Host &host,
                                         const std::function<void(qsizetype)> &entriesDone = {});
[[nodiscard]] RenamePlan BuildRenamePlan(const QStringList &entries, const RemovalRule &rule, Host &host,
                                         const std::function<void(qsizetype)> &entriesDone = {});

} // namespace quillory
