// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelistmodel.h"
#include "search.h"

#include <QTest>

using namespace quillory;

// Runs both filters on copies of the same rows. RemoveEntriesContaining keeps what lacks the text,
// and RemoveEntriesNotContaining keeps what holds it, so each row's entries split between the two
// kept lists.
class TestSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filters_data();
    void filters();
};

void TestSearch::filters_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keptByContaining");    // what "Remove Filenames Containing X" keeps
    QTest::addColumn<QStringList>("keptByNotContaining"); // what "Remove Filenames Not Cont. X" keeps

    QTest::newRow("folder-matches-too") << QStringList{"/a/notes.txt", "/txt files/b.doc", "/a/c.doc"} << "TXT"
                                        << QStringList{"/a/c.doc"} << QStringList{"/a/notes.txt", "/txt files/b.doc"};
    QTest::newRow("ignores-case") << QStringList{"a.doc", "b.txt", "c.DOC"} << ".doc"
                                  << QStringList{"b.txt"} << QStringList{"a.doc", "c.DOC"};
    // Equal entries are each judged on their own, so both copies go the same way.
    QTest::newRow("equal-entries-both") << QStringList{"/x/a", "/x/a", "/y/b"} << "a"
                                        << QStringList{"/y/b"} << QStringList{"/x/a", "/x/a"};
    // '*' is matched as a plain character, not a wildcard.
    QTest::newRow("wildcards-are-characters") << QStringList{"/a*b", "/ab"} << "*"
                                              << QStringList{"/ab"} << QStringList{"/a*b"};
    QTest::newRow("blanks-as-typed") << QStringList{"/a b", "/ab"} << " "
                                     << QStringList{"/ab"} << QStringList{"/a b"};
    QTest::newRow("blanks-only-text") << QStringList{"/a  b", "/ab"} << "  "
                                      << QStringList{"/ab"} << QStringList{"/a  b"};
    // Case is ignored beyond ASCII too: 'été' matches '/ÉTÉ.txt'.
    QTest::newRow("non-ascii-case") << QStringList{QString::fromUtf8("/ÉTÉ.txt"), "/winter.txt"} << QString::fromUtf8("été")
                                    << QStringList{"/winter.txt"} << QStringList{QString::fromUtf8("/ÉTÉ.txt")};
    QTest::newRow("empty-list") << QStringList{} << "a" << QStringList{} << QStringList{};
    // Text longer than an entry cannot lie inside it, so containing keeps /a and not-containing
    // removes it.
    QTest::newRow("longer-than-entry") << QStringList{"/a"} << "/a/b" << QStringList{"/a"} << QStringList{};
    // clang-format on
}

void TestSearch::filters()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    QFETCH(QStringList, keptByContaining);
    QFETCH(QStringList, keptByNotContaining);

    FileListModel containing;
    containing.append(entries);
    // The return value counts the removed entries: three entries with one kept gives 2.
    QCOMPARE(RemoveEntriesContaining(containing, text), entries.size() - keptByContaining.size());
    QCOMPARE(containing.entries(), keptByContaining);

    FileListModel notContaining;
    notContaining.append(entries);
    RemoveEntriesNotContaining(notContaining, text);
    QCOMPARE(notContaining.entries(), keptByNotContaining);
}

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
