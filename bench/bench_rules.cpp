// SPDX-License-Identifier: GPL-3.0-or-later
// Applies each removal rule to one million realistic file names and prints the time per name,
// beside a bare loop that does the same string work by hand on the same names.
#include "removalrules.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdio>
#include <vector>

using namespace quillory;

namespace {

// Each name is a stem, a number of six to eight digits (bounded's upper end is excluded), an
// optional " - copy" for about one name in four and " (2)" for about one in five, then an
// extension that may be empty; no name has a folder part.
QStringList realisticNames(int count)
{
    const char *stems[] = {"IMG_",  "DSC0",   "Report final ", "invoice-", "holiday photo ",
                           "Scan ", "track ", "backup_2021-",  "notes ",   "Kopie von Übersicht "};
    const char *exts[] = {".jpg", ".JPG", ".docx", ".pdf", ".mp3", ".txt", ".tar.gz", ".png", "", ".xlsx"};
    QRandomGenerator rng(20211231); // fixed seed: the same names in every run
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString n = QString::fromUtf8(stems[rng.bounded(10)]);
        n += QString::number(rng.bounded(100000, 99999999));
        if (rng.bounded(4) == 0)
            n += QStringLiteral(" - copy");
        if (rng.bounded(5) == 0)
            n += QStringLiteral(" (2)");
        n += QString::fromUtf8(exts[rng.bounded(10)]);
        names.append(n);
    }
    return names;
}

// Hand-written forms of the rules' string work, on raw UTF-16 units.
qsizetype find(const QChar *s, qsizetype n, const QChar *p, qsizetype m, qsizetype from)
{
    // Tries each start from from while the pattern still fits and returns the first match's index,
    // or -1.
    for (qsizetype i = from; i + m <= n; ++i) {
        qsizetype k = 0;
        while (k < m && s[i + k] == p[k])
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

// Copies text while skipping each match of the m units at p, scanning from the left, so matches
// never overlap: removing "aa" from "aaa" leaves "a".
QString removeAllByHand(const QString &text, const QChar *p, qsizetype m)
{
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    QChar *d = out.data();
    qsizetype o = 0, i = 0;
    while (i < n) {
        qsizetype k = 0;
        while (k < m && i + k < n && s[i + k] == p[k])
            ++k;
        // Without m > 0 an empty pattern would match at every index and add 0 to i, so the loop
        // would never end; with it, the text comes back whole.
        if (m > 0 && k == m) {
            i += m;
        } else {
            d[o++] = s[i++];
        }
    }
    out.truncate(o);
    return out;
}

struct Case
{
    const char *label;
    RemovalRule rule;
};

} // namespace

int main()
{
    const int count = 1000000;
    const QStringList names = realisticNames(count);

    std::vector<Case> cases(5);
    cases[0] = {"1 remove \"a\"", {RuleKind::RemoveText, QStringLiteral("a"), {}, false}};
    cases[1] = {"2 first 3", {RuleKind::RemoveFirst, {}, QStringLiteral("3"), false}};
    cases[2] = {"3 last 2, keep extension", {RuleKind::RemoveLast, {}, QStringLiteral("2"), true}};
    cases[3] = {"4 two after \"_\"", {RuleKind::RemoveAfter, QStringLiteral("_"), QStringLiteral("2"), false}};
    cases[4] = {"5 four before \" - copy\"",
                {RuleKind::RemoveBefore, QStringLiteral(" - copy"), QStringLiteral("4"), false}};

    std::printf("%d names; ns per name\n%-28s %10s %10s %7s\n", count, "rule", "rules", "by hand", "ratio");
    // Every result's length goes into this sum, which is printed at the end, so the results of
    // both loops are used.
    qsizetype sink = 0;
    for (const Case &c : cases) {
        QElapsedTimer timer;
        timer.start();
        // The rule is prepared after the timer starts, so preparing it counts toward the rules
        // column.
        const PreparedRule rule(c.rule);
        for (const QString &n : names)
            sink += rule.apply(n).name.size();
        const double ours = double(timer.nsecsElapsed()) / count;

        timer.restart();
        // The hand-written loop of each rule, numbered as the window numbers its option buttons.
        const int o = int(c.rule.kind) + 1;
        const QString marker = c.rule.piece;
        // These are the counts written into the cases: 3 for rule 2, 2 for rules 3 and 4, 4 for
        // rule 5; rule 1 never reads k.
        const int k = o == 2 ? 3 : o == 3 ? 2 : o == 4 ? 2 : 4;
        for (const QString &n : names) {
            const QChar *s = n.constData();
            const qsizetype len = n.size();
            QString out;
            if (o == 1) {
                out = removeAllByHand(n, marker.constData(), marker.size());
            } else if (o == 2) {
                // Rule 2 drops the first three units, so "IMG_123456.jpg" becomes "_123456.jpg"; a
                // name of three units or fewer stays as it is.
                out = k < len ? QString(s + k, len - k) : n;
            } else if (o == 3) {
                // Rule 3 uses the last dot: in "notes 123456.txt" it is at 12, so the first 10
                // units are kept and ".txt" is added back, giving "notes 1234.txt".
                qsizetype dot = len - 1;
                while (dot >= 0 && s[dot] != QLatin1Char('.'))
                    --dot;
                if (dot >= 0 && k < dot) {
                    out = QString(s, dot - k);
                    out.append(s + dot, len - dot);
                } else {
                    out = n;
                }
            } else {
                const qsizetype at = find(s, len, marker.constData(), marker.size(), 0);
                if (o == 4 && at >= 0 && k < len) {
                    const qsizetype from = at + marker.size();
                    // Rule 4's piece is up to k units after the first marker: in
                    // "IMG_12345678.jpg" the "_" is at 3, so the piece is "12", and every "12" in
                    // the name is removed.
                    const qsizetype pieceLen = std::min<qsizetype>(k, len - from);
                    out = removeAllByHand(n, s + from, pieceLen);
                } else if (o == 5 && at >= k) {
                    // Rule 5's piece is the k units before the marker: in "Scan 1234567 -
                    // copy.txt" the marker is at 12, so "4567" is removed.
                    out = removeAllByHand(n, s + at - k, k);
                } else {
                    out = n;
                }
            }
            sink += out.size();
        }
        const double hand = double(timer.nsecsElapsed()) / count;
        std::printf("%-28s %10.1f %10.1f %7.2f\n", c.label, ours, hand, ours / hand);
    }
    std::printf("(checksum %lld)\n", static_cast<long long>(sink));
    return 0;
}
