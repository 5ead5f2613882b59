// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"
#include "namecodec.h"
#include "removalpattern.h"
#include "removalrules.h"
#include "ruletable.h"

#include <QTest>

using namespace quillory;

// Tests RemoveAllOccurrences, ApplyRemovalRule for each RuleKind, the count range, and how
// patterns fail or hit the matching limit.
class TestRemovalRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Counts such as "2.5" and "32767.5" must read with a dot as the decimal sign on every
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void removeAll_data();
    void removeAll();
    void rules_data();
    void rules();
    void countsOutOfRange_data();
    void countsOutOfRange();
    void onlyChosenInputsAreRead();
    void pattern_data();
    void pattern();
    void patternFaults_data();
    void patternFaults();
    void patternLimit_data();
    void patternLimit();
};

// RemoveAllOccurrences scans left to right, removes matches that do not overlap, and does not
// search again the text that joining the pieces leaves. For example, in "bbcc" with "bc", the one
// match at index 1 goes, and the "bc" left behind stays.
void TestRemovalRules::removeAll_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("result");
    QTest::newRow("no-rescan") << "bbcc" << "bc" << "bc";
    // The match at index 0 takes two units, and the single "a" left cannot match.
    QTest::newRow("no-overlap") << "aaa" << "aa" << "a";
    QTest::newRow("every-occurrence") << "abcXabc" << "abc" << "X";
    QTest::newRow("case-sensitive") << "ABC" << "abc" << "ABC";
    // An empty piece leaves the text as it is instead of matching everywhere.
    QTest::newRow("empty-piece") << "abc" << "" << "abc";
    QTest::newRow("empty-text") << "" << "a" << "";
    QTest::newRow("whole") << "abc" << "abc" << "";
    // The partial "ab" starts fail and stay; only the "abc" at the end is removed.
    QTest::newRow("false-starts") << "aabXababc" << "abc" << "aabXab";
    QTest::newRow("at-the-end") << "xyab" << "ab" << "xy";
    // The piece's first unit is the text's last unit, so there is no match and nothing is read
    // past the end.
    QTest::newRow("first-unit-last") << "xya" << "ab" << "xya";
    QTest::newRow("piece-longer") << "ab" << "abc" << "ab";
    // Matching works on UTF-16 units: removing the low half 0xDE00 of the emoji's pair leaves its
    // high half 0xD83D behind.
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

// When a row is not applied, its result is the name unchanged, as rules() compares both.
void TestRemovalRules::rules_data()
{
    // clang-format off
    QTest::addColumn<RuleKind>("kind");
    QTest::addColumn<QString>("first");  // the count, or the text to remove
    QTest::addColumn<QString>("marker"); // the marker of RemoveAfter and RemoveBefore
    QTest::addColumn<int>("check1");     // 1: keep the extension aside
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("result");

    // Rule 1: remove a text everywhere in the name, extension included.
    QTest::newRow("remove/extension-too") << RuleKind::RemoveText << "t" << "" << 0 << "test.txt" << true << "es.x";
    QTest::newRow("remove/case-sensitive") << RuleKind::RemoveText << "abc" << "" << 0 << "ABC.txt" << true << "ABC.txt";
    QTest::newRow("remove/twice") << RuleKind::RemoveText << "abc" << "" << 0 << "abcXabc.txt" << true << "X.txt";
    QTest::newRow("remove/whole-name") << RuleKind::RemoveText << "a.txt" << "" << 0 << "a.txt" << true << "";
    QTest::newRow("remove/piece-not-letters") << RuleKind::RemoveText << "ab" << "" << 0 << "a_b_ab" << true << "a_b_";
    // Blanks are ordinary characters, so every space goes, including the one before the dot.
    QTest::newRow("remove/blanks-are-characters") << RuleKind::RemoveText << " " << "" << 0 << "my file .txt" << true << "myfile.txt";
    // RemoveText ignores check1: the extension's "a" is removed as well.
    QTest::newRow("remove/ignores-check1") << RuleKind::RemoveText << "a" << "" << 1 << "a.a" << true << ".";
    // An empty name still counts as applied.
    QTest::newRow("remove/empty-name") << RuleKind::RemoveText << "a" << "" << 0 << "" << true << "";

    // Rule 2: remove the first n characters; at least one character stays.
    QTest::newRow("first/three") << RuleKind::RemoveFirst << "3" << "" << 0 << "abcdef.txt" << true << "def.txt";
    QTest::newRow("first/one-left") << RuleKind::RemoveFirst << "3" << "" << 0 << "abcd" << true << "d";
    // Removing all 3 characters would leave nothing, so the rule is not applied.
    QTest::newRow("first/not-all") << RuleKind::RemoveFirst << "3" << "" << 0 << "abc" << false << "abc";
    // The count runs on into the extension: 5 of the 6 units of "ab.txt" go, leaving "t".
    QTest::newRow("first/into-extension") << RuleKind::RemoveFirst << "5" << "" << 0 << "ab.txt" << true << "t";
    // A zero count is applied even though nothing changes.
    QTest::newRow("first/zero") << RuleKind::RemoveFirst << "0" << "" << 0 << "abc" << true << "abc";
    // Counts round half to even: 2.5 becomes 2, leaving "cdef", while 3.5 becomes 4, leaving "ef".
    QTest::newRow("first/half-to-even-down") << RuleKind::RemoveFirst << "2.5" << "" << 0 << "abcdef" << true << "cdef";
    QTest::newRow("first/half-to-even-up") << RuleKind::RemoveFirst << "3.5" << "" << 0 << "abcdef" << true << "ef";
    // Blanks around the number are ignored.
    QTest::newRow("first/blanks-around") << RuleKind::RemoveFirst << " 7 " << "" << 0 << "1234567.txt" << true << ".txt";
    QTest::newRow("first/negative") << RuleKind::RemoveFirst << "-1" << "" << 0 << "abc" << false << "abc";
    // Counts are UTF-16 units: the emoji is two units, so "2" removes exactly it.
    QTest::newRow("first/counts-utf16-units") << RuleKind::RemoveFirst << "2" << "" << 0 << QString::fromUtf8("😀ab") << true << "ab";
    QTest::newRow("first/splits-a-pair") << RuleKind::RemoveFirst << "1" << "" << 0 << QString::fromUtf8("😀ab")
                                          << true << QString(QChar(0xDE00)) + "ab";

    // Rule 3: remove the last n characters, optionally keeping the extension aside.
    QTest::newRow("last/with-extension") << RuleKind::RemoveLast << "3" << "" << 0 << "abcdef.txt" << true << "abcdef.";
    // With check1, the cut is taken from the stem "abcdef", giving "abc", and ".txt" is put back.
    QTest::newRow("last/keep-extension") << RuleKind::RemoveLast << "3" << "" << 1 << "abcdef.txt" << true << "abc.txt";
    // The stem "abc" would be emptied, so the rule is not applied.
    QTest::newRow("last/stem-too-short") << RuleKind::RemoveLast << "3" << "" << 1 << "abc.txt" << false << "abc.txt";
    QTest::newRow("last/two-keep-extension") << RuleKind::RemoveLast << "2" << "" << 1 << "abc.txt" << true << "a.txt";
    QTest::newRow("last/empty-stem") << RuleKind::RemoveLast << "2" << "" << 1 << ".hidden" << false << ".hidden";
    // The extension starts at the last dot: the stem "a.b" loses its "b", giving "a." + ".c".
    QTest::newRow("last/multi-dot") << RuleKind::RemoveLast << "1" << "" << 1 << "a.b.c" << true << "a..c";
    QTest::newRow("last/trailing-dot") << RuleKind::RemoveLast << "1" << "" << 1 << "name." << true << "nam.";
    // With check1 set, a name without a dot is not applied, while the next row without check1 is.
    QTest::newRow("last/no-dot-keep") << RuleKind::RemoveLast << "1" << "" << 1 << "README" << false << "README";
    QTest::newRow("last/no-dot") << RuleKind::RemoveLast << "1" << "" << 0 << "README" << true << "READM";
    QTest::newRow("last/not-all") << RuleKind::RemoveLast << "6" << "" << 0 << "README" << false << "README";
    QTest::newRow("last/zero") << RuleKind::RemoveLast << "0" << "" << 0 << "abc" << true << "abc";
    // With check1, -1 reports applied yet changes nothing, unlike the negative counts of
    // RemoveFirst and RemoveAfter.
    QTest::newRow("last/negative-silent") << RuleKind::RemoveLast << "-1" << "" << 1 << "abc.txt" << true << "abc.txt";
    // 1.5 rounds to 2, so "de" goes.
    QTest::newRow("last/rounds") << RuleKind::RemoveLast << "1.5" << "" << 0 << "abcde" << true << "abc";

    // Rule 4: remove the n characters after the first marker, wherever that piece occurs.
    QTest::newRow("after/example-dash") << RuleKind::RemoveAfter << "4" << "-" << 0 << "photo-2021-2021.jpg" << true << "photo--.jpg";
    // The piece is the 2 units after the first "X", "cd", and every "cd" in the name is removed.
    QTest::newRow("after/example-x") << RuleKind::RemoveAfter << "2" << "X" << 0 << "abXcdeXcd" << true << "abXeX";
    QTest::newRow("after/marker-at-end") << RuleKind::RemoveAfter << "2" << "X" << 0 << "abX" << true << "abX";
    // The piece "a" follows the first "X", and every "a" goes, including the extension's.
    QTest::newRow("after/marker-at-start") << RuleKind::RemoveAfter << "1" << "X" << 0 << "Xab.a" << true << "Xb.";
    // Fewer than 5 units follow the marker, so the piece is what is there, "yz".
    QTest::newRow("after/short-piece") << RuleKind::RemoveAfter << "5" << "X" << 0 << "abcdXyz" << true << "abcdX";
    QTest::newRow("after/no-marker") << RuleKind::RemoveAfter << "2" << "X" << 0 << "abc" << false << "abc";
    QTest::newRow("after/case-sensitive-marker") << RuleKind::RemoveAfter << "1" << "x" << 0 << "aXb" << false << "aXb";
    // A count as large as the whole name's length is not applied, even though the marker is found.
    QTest::newRow("after/count-whole-length") << RuleKind::RemoveAfter << "3" << "X" << 0 << "aXb" << false << "aXb";
    QTest::newRow("after/zero") << RuleKind::RemoveAfter << "0" << "X" << 0 << "aXb" << true << "aXb";
    QTest::newRow("after/negative") << RuleKind::RemoveAfter << "-1" << "X" << 0 << "aXbc" << false << "aXbc";
    QTest::newRow("after/space-marker") << RuleKind::RemoveAfter << "1" << " " << 0 << "a b.txt" << true << "a .txt";
    QTest::newRow("after/second-marker-ignored") << RuleKind::RemoveAfter << "1" << "-" << 0 << "a-b-c" << true << "a--c";

    // Rule 5: remove the n characters before the first marker, wherever that piece occurs.
    QTest::newRow("before/example-copy") << RuleKind::RemoveBefore << "4" << "-copy" << 0 << "IMG-0001-copy.jpg" << true << "IMG--copy.jpg";
    QTest::newRow("before/example-dash") << RuleKind::RemoveBefore << "2" << "-" << 0 << "ab12-x" << true << "ab-x";
    // The piece "12" is taken before the first "-", and every "12" goes, including the one after
    // it.
    QTest::newRow("before/piece-again") << RuleKind::RemoveBefore << "2" << "-" << 0 << "12-12-" << true << "--";
    // Only one unit comes before the marker, fewer than the count, so the rule is not applied.
    QTest::newRow("before/too-few") << RuleKind::RemoveBefore << "2" << "-" << 0 << "a-b" << false << "a-b";
    QTest::newRow("before/marker-at-start") << RuleKind::RemoveBefore << "1" << "-" << 0 << "-ab" << false << "-ab";
    QTest::newRow("before/exactly-enough") << RuleKind::RemoveBefore << "2" << "-" << 0 << "ab-c" << true << "-c";
    QTest::newRow("before/zero") << RuleKind::RemoveBefore << "0" << "-" << 0 << "-ab" << true << "-ab";
    QTest::newRow("before/negative") << RuleKind::RemoveBefore << "-1" << "-" << 0 << "ab-c" << false << "ab-c";
    QTest::newRow("before/no-marker") << RuleKind::RemoveBefore << "1" << "-" << 0 << "abc" << false << "abc";
    // clang-format on
}

void TestRemovalRules::rules()
{
    QFETCH(RuleKind, kind);
    QFETCH(QString, first);
    QFETCH(QString, marker);
    QFETCH(int, check1);
    QFETCH(QString, name);
    QFETCH(bool, applied);
    QFETCH(QString, result);

    // check1 == 1 becomes the keep-extension flag.
    const RuleResult r = ApplyRemovalRule(name, MakeRemovalRule(kind, first, marker, check1 == 1));
    QCOMPARE(r.applied, applied);
    QCOMPARE(r.name, result);
}

// Counts out of range make ApplyRemovalRule throw a Failure that reads "Overflow". 32768 is
// already too big, and 32767.5 rounds half to even up to 32768.
void TestRemovalRules::countsOutOfRange_data()
{
    // clang-format off
    QTest::addColumn<RuleKind>("kind");
    QTest::addColumn<QString>("count");
    QTest::newRow("first/40000") << RuleKind::RemoveFirst << "40000";
    QTest::newRow("last/-40000") << RuleKind::RemoveLast << "-40000";
    QTest::newRow("after/32768") << RuleKind::RemoveAfter << "32768";
    QTest::newRow("before/rounds-over") << RuleKind::RemoveBefore << "32767.5";
    // clang-format on
}

void TestRemovalRules::countsOutOfRange()
{
    QFETCH(RuleKind, kind);
    QFETCH(QString, count);
    try {
        (void)ApplyRemovalRule(QStringLiteral("ab-cd"), MakeRemovalRule(kind, count, QStringLiteral("-")));
        QFAIL("an out-of-range count must fail");
    } catch (const Failure &f) {
        QCOMPARE(f.description(), QStringLiteral("Overflow"));
    }
}

// RemoveText never reads the count, so a count that is not a number causes no Failure. The fields
// are set directly so that MakeRemovalRule takes no part.
void TestRemovalRules::onlyChosenInputsAreRead()
{
    RemovalRule rule;
    rule.kind = RuleKind::RemoveText;
    rule.piece = QStringLiteral("a");
    rule.count = QStringLiteral("not a number");
    QCOMPARE(ApplyRemovalRule(QStringLiteral("banana"), rule).name, QStringLiteral("bnn"));
}

// RemovePattern removes every match of a regular expression anywhere in the name, extension
// included; each row is a valid pattern.
void TestRemovalRules::pattern_data()
{
    // clang-format off
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    const QString pair = QString::fromUtf8("😀");
    const QString lone = QString(QChar(0xD83D)); // half of a pair, as a name's text may hold
    // Both "copy" matches go, and the blanks around them stay.
    QTest::newRow("literal") << "copy" << "a copy of copy.txt" << "a  of .txt";
    QTest::newRow("literal/no-match") << "zz" << "abc.txt" << "abc.txt";
    QTest::newRow("literal/case-sensitive") << "ABC" << "abc.txt" << "abc.txt";
    QTest::newRow("class/digits") << "[0-9]+" << "IMG_0042 (3).jpg" << "IMG_ ().jpg";
    // Without (*UCP), \d matches only ASCII digits, so the Arabic-Indic digit stays.
    QTest::newRow("class/d-is-ascii") << "\\d" << QString::fromUtf8("1٢3") << QString::fromUtf8("٢");
    QTest::newRow("class/d-every-script-when-said") << "(*UCP)\\d" << QString::fromUtf8("1٢3x") << "x";
    QTest::newRow("class/unicode-letters") << "\\p{L}+" << QString::fromUtf8("Übersicht 2021 日本.pdf") << " 2021 .";
    QTest::newRow("class/unicode-script") << "\\p{Han}" << QString::fromUtf8("日本x") << "x";
    // "." takes a surrogate pair as one character, so the whole emoji goes.
    QTest::newRow("class/pair-is-one-character") << "^." << pair + "ab" << "ab";
    QTest::newRow("class/emoji-property") << "\\p{So}" << "a" + pair + "b" << "ab";
    QTest::newRow("anchor/start") << "^a" << "aab" << "ab";
    QTest::newRow("anchor/end-of-name") << "\\.txt$" << "a.txt.txt" << "a.txt";
    // The lookahead removes " (1)" only where it sits just before the last extension.
    QTest::newRow("anchor/trailing-copy-number") << " \\(\\d+\\)(?=\\.[^.]*$)" << "report (1).pdf" << "report.pdf";
    QTest::newRow("group/brackets") << "\\[[^]]*\\]" << "[HD] film [2020].mkv" << " film .mkv";
    QTest::newRow("group/backreference") << "(.)\\1" << "aabcc" << "b";
    QTest::newRow("lookahead/before-extension") << "_+(?=\\.)" << "a__.b__" << "a.b__";
    QTest::newRow("lookbehind") << "(?<=-)x" << "x-x" << "x-";
    QTest::newRow("alternation") << "draft|final|copy" << "draft-final-copy.doc" << "--.doc";
    // The first alternative that matches wins, even though "abc" would be longer.
    QTest::newRow("alternation/leftmost-wins") << "ab|abc" << "abcd" << "cd";
    QTest::newRow("case/insensitive") << "(?i)img_" << "Img_1 IMG_2 img_3" << "1 2 3";
    QTest::newRow("case/insensitive-unicode") << QString::fromUtf8("(?i)ü") << QString::fromUtf8("ÜberÜü") << "ber";
    QTest::newRow("extension") << "\\.[^.]*$" << "a.b.tar" << "a.b";
    QTest::newRow("extension/none") << "\\.[^.]*$" << "README" << "README";
    // Empty matches remove nothing, and the name is still reported applied.
    QTest::newRow("empty-match/removes-nothing") << "x*" << "abc" << "abc";
    QTest::newRow("empty-match/then-longer") << "x*" << "axxbx" << "ab";
    QTest::newRow("empty-match/lookahead-only") << "(?=a)" << "aaa" << "aaa";
    // After the empty match at 0, a non-empty match at the same place is tried, so the "a" is
    // removed.
    QTest::newRow("empty-match/longer-at-same-place") << "(?=a)|a" << "ab" << "b";
    QTest::newRow("no-overlap") << "aa" << "aaa" << "a";
    QTest::newRow("no-rescan") << "bc" << "bbcc" << "bc";
    QTest::newRow("whole-name") << ".*" << "name.txt" << "";
    QTest::newRow("whole-name/anchored") << "^.+$" << "name.txt" << "";
    // "." does not match a newline, so the newline is left.
    QTest::newRow("dot-and-newline") << "." << "a\nb" << "\n";
    // A byte that is not UTF-8 reads as "?" (DecodeName), and the pattern sees it so.
    QTest::newRow("not-utf8/question-mark") << "\\?" << DecodeName("caf\xE9.txt") << "caf.txt";
    // \p{L} removes only real letters; the "?" that DecodeName gave stay.
    QTest::newRow("not-utf8/letters-around") << "\\p{L}" << DecodeName("a\xFF\xC3(b") << "?" "?(";
    // A lone half of a pair is matched by nothing, and no match cuts a pair.
    QTest::newRow("lone-half/dot-skips-it") << "." << "a" + lone + "b" << lone;
    QTest::newRow("lone-half/around-it") << "b" << "b" + lone + "b" << lone;
    QTest::newRow("lone-half/anchors") << "^a|b$" << "a" + lone + "b" << lone;
    // The empty matches of x* never fall between the two halves of the pair.
    QTest::newRow("lone-half/empty-matches") << "x*" << lone + pair << lone + pair;
    // clang-format on
}

// Every valid pattern reports applied, even with no match, and none reaches the limit.
void TestRemovalRules::pattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(QString, result);
    const RuleResult r = ApplyRemovalRule(name, MakeRemovalRule(RuleKind::RemovePattern, pattern));
    QVERIFY(r.applied);
    QVERIFY(!r.limitReached);
    QCOMPARE(r.name, result);
}

// The offset counts from 0 into the pattern: "ab)" fails at 2, the ")", while "a(b" fails at 3,
// its end.
void TestRemovalRules::patternFaults_data()
{
    // clang-format off
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qsizetype>("offset");
    QTest::newRow("open-group") << "a(b" << "missing closing parenthesis" << qsizetype(3);
    QTest::newRow("close-group") << "ab)" << "unmatched closing parenthesis" << qsizetype(2);
    QTest::newRow("open-class") << "[a-" << "missing terminating ] for character class" << qsizetype(3);
    QTest::newRow("nothing-to-repeat") << "*a" << "quantifier does not follow a repeatable item" << qsizetype(0);
    QTest::newRow("unknown-property") << "\\p{Nope}" << "unknown property after \\P or \\p" << qsizetype(8);
    QTest::newRow("backslash-c") << "a\\C" << "using \\C is disabled by the application" << qsizetype(3);
    QTest::newRow("trailing-backslash") << "a\\" << "\\ at end of pattern" << qsizetype(2);
    // clang-format on
}

void TestRemovalRules::patternFaults()
{
    QFETCH(QString, pattern);
    QFETCH(QString, message);
    QFETCH(qsizetype, offset);
    const PatternFault fault = FaultOfPattern(pattern);
    QCOMPARE(fault.message, message);
    QCOMPARE(fault.offset, offset);
    const RemovalRule rule = MakeRemovalRule(RuleKind::RemovePattern, pattern);
    // For example, "ab)" gives "The pattern is not valid at position 2: unmatched closing
    // parenthesis."
    const QString described = QStringLiteral("The pattern is not valid at position %1: %2.").arg(offset).arg(message);
    QCOMPARE(DescribePatternFault(fault), described);
    // The rule cannot be prepared with it: the plan reports it once instead of renaming.
    try {
        (void)ApplyRemovalRule(QStringLiteral("abc"), rule);
        QFAIL("a pattern that does not compile must fail");
    } catch (const Failure &f) {
        QCOMPARE(f.description(), described);
    }
}

void TestRemovalRules::patternLimit_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    // The 200 a's and the closing "!" keep "$" from matching, so the nested repeats try every
    // split of the a's.
    QTest::newRow("nested-repeat") << "(a+)+$" << QString(200, QLatin1Char('a')) + QLatin1Char('!');
    QTest::newRow("nested-alternation") << "(a|aa)+$" << QString(200, QLatin1Char('a')) + QLatin1Char('!');
    // 20000 a's and then 20000 b's make the recursion nest 20000 deep.
    QTest::newRow("deep-recursion") << "(a(?1)?b)"
                                    << QString(20000, QLatin1Char('a')) + QString(20000, QLatin1Char('b'));
}

// A pattern that backtracks without end stops at the limit: the name is left as it is and the
// result says why, instead of the matching running for ever.
void TestRemovalRules::patternLimit()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    const RuleResult r = ApplyRemovalRule(name, MakeRemovalRule(RuleKind::RemovePattern, pattern));
    // At the limit nothing is thrown, unlike a bad pattern: the rule reports not applied, says the
    // limit was reached, and returns the name unchanged.
    QVERIFY(!r.applied);
    QVERIFY(r.limitReached);
    QCOMPARE(r.name, name);
    // The same pattern still works on a name it matches in time.
    QCOMPARE(ApplyRemovalRule(QStringLiteral("xaa"), MakeRemovalRule(RuleKind::RemovePattern, QStringLiteral("(a+)+$")))
                 .name,
             QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(TestRemovalRules)
#include "tst_removalrules.moc"
