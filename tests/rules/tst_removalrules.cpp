// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"
#include "removalrules.h"

#include <QTest>

using namespace quillory;

class TestRemovalRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void removeAll_data();
    void removeAll();
    void rules_data();
    void rules();
    void countsOutOfRange_data();
    void countsOutOfRange();
    void onlyChosenInputsAreRead();
};

void TestRemovalRules::removeAll_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("result");
    QTest::newRow("no-rescan") << "bbcc" << "bc" << "bc";
    QTest::newRow("no-overlap") << "aaa" << "aa" << "a";
    QTest::newRow("every-occurrence") << "abcXabc" << "abc" << "X";
    QTest::newRow("case-sensitive") << "ABC" << "abc" << "ABC";
    QTest::newRow("empty-piece") << "abc" << "" << "abc";
    QTest::newRow("empty-text") << "" << "a" << "";
    QTest::newRow("whole") << "abc" << "abc" << "";
    QTest::newRow("half-of-a-pair") << QString::fromUtf8("x😀y") << QString(QChar(0xDE00)) << QString::fromUtf8("x") + QChar(0xD83D) + "y";
    // clang-format on
}

void TestRemovalRules::removeAll()
{
    QFETCH(QString, text);
    QFETCH(QString, piece);
    QFETCH(QString, result);
    QCOMPARE(RemoveAllOccurrences(text, piece), result);
}

void TestRemovalRules::rules_data()
{
    // clang-format off
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("first");  // Text1, Text2, Text3, Text4 or Text6 of the rule
    QTest::addColumn<QString>("marker"); // Text5 or Text7 for rules 4 and 5
    QTest::addColumn<int>("check1");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("result");

    // Rule 1: remove a text everywhere in the name, extension included.
    QTest::newRow("remove/extension-too") << 1 << "t" << "" << 0 << "test.txt" << true << "es.x";
    QTest::newRow("remove/case-sensitive") << 1 << "abc" << "" << 0 << "ABC.txt" << true << "ABC.txt";
    QTest::newRow("remove/twice") << 1 << "abc" << "" << 0 << "abcXabc.txt" << true << "X.txt";
    QTest::newRow("remove/whole-name") << 1 << "a.txt" << "" << 0 << "a.txt" << true << "";
    QTest::newRow("remove/piece-not-letters") << 1 << "ab" << "" << 0 << "a_b_ab" << true << "a_b_";
    QTest::newRow("remove/blanks-are-characters") << 1 << " " << "" << 0 << "my file .txt" << true << "myfile.txt";
    QTest::newRow("remove/ignores-check1") << 1 << "a" << "" << 1 << "a.a" << true << ".";
    QTest::newRow("remove/empty-name") << 1 << "a" << "" << 0 << "" << true << "";

    // Rule 2: remove the first n characters; at least one character stays.
    QTest::newRow("first/three") << 2 << "3" << "" << 0 << "abcdef.txt" << true << "def.txt";
    QTest::newRow("first/one-left") << 2 << "3" << "" << 0 << "abcd" << true << "d";
    QTest::newRow("first/not-all") << 2 << "3" << "" << 0 << "abc" << false << "abc";
    QTest::newRow("first/into-extension") << 2 << "5" << "" << 0 << "ab.txt" << true << "t";
    QTest::newRow("first/zero") << 2 << "0" << "" << 0 << "abc" << true << "abc";
    QTest::newRow("first/half-to-even-down") << 2 << "2.5" << "" << 0 << "abcdef" << true << "cdef";
    QTest::newRow("first/half-to-even-up") << 2 << "3.5" << "" << 0 << "abcdef" << true << "ef";
    QTest::newRow("first/blanks-around") << 2 << " 7 " << "" << 0 << "1234567.txt" << true << ".txt";
    QTest::newRow("first/negative") << 2 << "-1" << "" << 0 << "abc" << false << "abc";
    QTest::newRow("first/counts-utf16-units") << 2 << "2" << "" << 0 << QString::fromUtf8("😀ab") << true << "ab";
    QTest::newRow("first/splits-a-pair") << 2 << "1" << "" << 0 << QString::fromUtf8("😀ab")
                                          << true << QString(QChar(0xDE00)) + "ab";

    // Rule 3: remove the last n characters, optionally keeping the extension aside.
    QTest::newRow("last/with-extension") << 3 << "3" << "" << 0 << "abcdef.txt" << true << "abcdef.";
    QTest::newRow("last/keep-extension") << 3 << "3" << "" << 1 << "abcdef.txt" << true << "abc.txt";
    QTest::newRow("last/stem-too-short") << 3 << "3" << "" << 1 << "abc.txt" << false << "abc.txt";
    QTest::newRow("last/two-keep-extension") << 3 << "2" << "" << 1 << "abc.txt" << true << "a.txt";
    QTest::newRow("last/empty-stem") << 3 << "2" << "" << 1 << ".hidden" << false << ".hidden";
    QTest::newRow("last/multi-dot") << 3 << "1" << "" << 1 << "a.b.c" << true << "a..c";
    QTest::newRow("last/trailing-dot") << 3 << "1" << "" << 1 << "name." << true << "nam.";
    QTest::newRow("last/no-dot-keep") << 3 << "1" << "" << 1 << "README" << false << "README";
    QTest::newRow("last/no-dot") << 3 << "1" << "" << 0 << "README" << true << "READM";
    QTest::newRow("last/not-all") << 3 << "6" << "" << 0 << "README" << false << "README";
    QTest::newRow("last/zero") << 3 << "0" << "" << 0 << "abc" << true << "abc";
    QTest::newRow("last/negative-silent") << 3 << "-1" << "" << 1 << "abc.txt" << true << "abc.txt";
    QTest::newRow("last/rounds") << 3 << "1.5" << "" << 0 << "abcde" << true << "abc";

    // Rule 4: remove the n characters after the first marker, wherever that piece occurs.
    QTest::newRow("after/example-dash") << 4 << "4" << "-" << 0 << "photo-2021-2021.jpg" << true << "photo--.jpg";
    QTest::newRow("after/example-x") << 4 << "2" << "X" << 0 << "abXcdeXcd" << true << "abXeX";
    QTest::newRow("after/marker-at-end") << 4 << "2" << "X" << 0 << "abX" << true << "abX";
    QTest::newRow("after/marker-at-start") << 4 << "1" << "X" << 0 << "Xab.a" << true << "Xb.";
    QTest::newRow("after/short-piece") << 4 << "5" << "X" << 0 << "abcdXyz" << true << "abcdX";
    QTest::newRow("after/no-marker") << 4 << "2" << "X" << 0 << "abc" << false << "abc";
    QTest::newRow("after/case-sensitive-marker") << 4 << "1" << "x" << 0 << "aXb" << false << "aXb";
    QTest::newRow("after/count-whole-length") << 4 << "3" << "X" << 0 << "aXb" << false << "aXb";
    QTest::newRow("after/zero") << 4 << "0" << "X" << 0 << "aXb" << true << "aXb";
    QTest::newRow("after/negative") << 4 << "-1" << "X" << 0 << "aXbc" << false << "aXbc";
    QTest::newRow("after/space-marker") << 4 << "1" << " " << 0 << "a b.txt" << true << "a .txt";
    QTest::newRow("after/second-marker-ignored") << 4 << "1" << "-" << 0 << "a-b-c" << true << "a--c";

    // Rule 5: remove the n characters before the first marker, wherever that piece occurs.
    QTest::newRow("before/example-copy") << 5 << "4" << "-copy" << 0 << "IMG-0001-copy.jpg" << true << "IMG--copy.jpg";
    QTest::newRow("before/example-dash") << 5 << "2" << "-" << 0 << "ab12-x" << true << "ab-x";
    QTest::newRow("before/piece-again") << 5 << "2" << "-" << 0 << "12-12-" << true << "--";
    QTest::newRow("before/too-few") << 5 << "2" << "-" << 0 << "a-b" << false << "a-b";
    QTest::newRow("before/marker-at-start") << 5 << "1" << "-" << 0 << "-ab" << false << "-ab";
    QTest::newRow("before/exactly-enough") << 5 << "2" << "-" << 0 << "ab-c" << true << "-c";
    QTest::newRow("before/zero") << 5 << "0" << "-" << 0 << "-ab" << true << "-ab";
    QTest::newRow("before/negative") << 5 << "-1" << "-" << 0 << "ab-c" << false << "ab-c";
    QTest::newRow("before/no-marker") << 5 << "1" << "-" << 0 << "abc" << false << "abc";

    // No rule chosen.
    QTest::newRow("none/zero") << 0 << "x" << "" << 0 << "x.txt" << false << "x.txt";
    QTest::newRow("none/six") << 6 << "x" << "" << 0 << "x.txt" << false << "x.txt";
    // clang-format on
}

void TestRemovalRules::rules()
{
    QFETCH(int, option);
    QFETCH(QString, first);
    QFETCH(QString, marker);
    QFETCH(int, check1);
    QFETCH(QString, name);
    QFETCH(bool, applied);
    QFETCH(QString, result);

    RuleOptions options;
    options.Option = option;
    options.Check1 = check1;
    const int countInput[] = {0, 1, 2, 3, 4, 6};
    if (option >= 1 && option <= 5)
        options.setText(countInput[option], first);
    else
        options.Text1 = first;
    if (option == 4)
        options.Text5 = marker;
    if (option == 5)
        options.Text7 = marker;

    const RuleResult r = ApplyRemovalRule(name, options);
    QCOMPARE(r.applied, applied);
    QCOMPARE(r.name, result);
}

void TestRemovalRules::countsOutOfRange_data()
{
    // clang-format off
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("count");
    QTest::newRow("first/40000") << 2 << "40000";
    QTest::newRow("last/-40000") << 3 << "-40000";
    QTest::newRow("after/32768") << 4 << "32768";
    QTest::newRow("before/rounds-over") << 5 << "32767.5";
    // clang-format on
}

void TestRemovalRules::countsOutOfRange()
{
    QFETCH(int, option);
    QFETCH(QString, count);
    RuleOptions options;
    options.Option = option;
    options.Text2 = options.Text3 = options.Text4 = options.Text6 = count;
    options.Text5 = options.Text7 = QStringLiteral("-");
    try {
        ApplyRemovalRule(QStringLiteral("ab-cd"), options);
        QFAIL("an out-of-range count must fail");
    } catch (const Failure &f) {
        QCOMPARE(f.description(), QStringLiteral("Overflow"));
    }
}

void TestRemovalRules::onlyChosenInputsAreRead()
{
    RuleOptions options;
    options.Option = 1;
    options.Text1 = QStringLiteral("a");
    options.Text2 = QStringLiteral("not a number");
    options.Text4 = QStringLiteral("99999");
    QCOMPARE(ApplyRemovalRule(QStringLiteral("banana"), options).name, QStringLiteral("bnn"));
}

QTEST_GUILESS_MAIN(TestRemovalRules)
#include "tst_removalrules.moc"
