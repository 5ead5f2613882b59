// SPDX-License-Identifier: GPL-3.0-or-later
#include "mask.h"

#include <QTest>

#include <algorithm>

using namespace quillory;

class TestMask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matches_data();
    void matches();
    void listingOrder();
};

void TestMask::matches_data()
{
    // clang-format off
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("match");
    QTest::newRow("star-dot-star/any") << "*.*" << "a.txt" << true;
    // "*.*" matches names without a dot, names that start with a dot and names ending in a dot. On
    // these rows it behaves like "*".
    QTest::newRow("star-dot-star/no-dot") << "*.*" << "README" << true;
    QTest::newRow("star-dot-star/dot-file") << "*.*" << ".profile" << true;
    QTest::newRow("star-dot-star/trailing-dot") << "*.*" << "name." << true;
    QTest::newRow("ext/lower") << "*.txt" << "a.txt" << true;
    QTest::newRow("ext/upper-name") << "*.txt" << "A.TXT" << true;
    // Case is ignored in both directions, in the mask as well as the name.
    QTest::newRow("ext/upper-mask") << "*.TXT" << "a.txt" << true;
    QTest::newRow("ext/other") << "*.txt" << "a.doc" << false;
    QTest::newRow("ext/longer") << "*.txt" << "a.txt2" << false;
    // Unlike "*.*", "*.txt" needs a real dot before "txt".
    QTest::newRow("ext/no-dot") << "*.txt" << "txt" << false;
    QTest::newRow("ext/multi-dot") << "*.txt" << "a.b.txt" << true;
    QTest::newRow("t-star/txt") << "*.t*" << "a.TXT" << true;
    QTest::newRow("t-star/tar-gz") << "*.t*" << "a.tar.gz" << true;
    QTest::newRow("t-star/doc") << "*.t*" << "a.doc" << false;
    QTest::newRow("double-dot/ordinary") << "*..txt" << "a.txt" << false;
    // Two dots in the mask need two dots in the name.
    QTest::newRow("double-dot/literal") << "*..txt" << "a..TXT" << true;
    QTest::newRow("question/one") << "caf?.txt" << "cafe.txt" << true;
    QTest::newRow("question/none") << "caf?.txt" << "caf.txt" << false;
    QTest::newRow("question/two") << "caf?.txt" << "cafee.txt" << false;
    // "?" takes exactly one character, and that character may be a question mark.
    QTest::newRow("question/itself") << "caf?.txt" << "caf?.txt" << true;
    // A trailing ".*" may match nothing at all, dot included.
    QTest::newRow("name-star/no-ext") << "report.*" << "report" << true;
    QTest::newRow("name-star/ext") << "report.*" << "Report.PDF" << true;
    QTest::newRow("name-star/other") << "report.*" << "reports" << false;
    QTest::newRow("star/empty-name") << "*" << "" << true;
    QTest::newRow("plain/exact") << "abc" << "ABC" << true;
    // A mask with no wildcard must match the whole name, not just its start.
    QTest::newRow("plain/prefix") << "abc" << "abcd" << false;
    // The first "ab" found in "xabyabab" is not the one the mask needs. The match holds only if
    // the second "*" grows past the following "ab".
    QTest::newRow("backtrack") << "*ab*ab" << "xabyabab" << true;
    QTest::newRow("non-ascii-case") << QString::fromUtf8("*.ÉTÉ") << QString::fromUtf8("x.été") << true;
    // clang-format on
}

void TestMask::matches()
{
    QFETCH(QString, mask);
    QFETCH(QString, name);
    QFETCH(bool, match);
    // The name comes first and the mask second.
    QCOMPARE(MaskMatches(name, mask), match);
}

void TestMask::listingOrder()
{
    // Upper-cased text first, so "a" and "B" interleave as a user expects; bytes break ties.
    QList<ListingKey> keys;
    for (const char *n : {"b.txt", "A.txt", "a.txt", "_x", "B.txt", "10", "9"})
        keys.append(ListingKey{UpperUnits(QString::fromUtf8(n)), QByteArray(n)});
    std::sort(keys.begin(), keys.end());
    QStringList order;
    for (const auto &k : keys)
        order.append(QString::fromUtf8(k.bytes));
    // "10" comes before "9" because characters are compared, not numbers. "_" sorts after the
    // upper-cased letters, although as a raw byte it would come before "b".
    QCOMPARE(order, (QStringList{"10", "9", "A.txt", "a.txt", "B.txt", "b.txt", "_x"}));
}

QTEST_GUILESS_MAIN(TestMask)
#include "tst_mask.moc"
