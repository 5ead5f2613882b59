// SPDX-License-Identifier: GPL-3.0-or-later
#include "countinput.h"
#include "errorreport.h"

#include <QTest>

using namespace quillory;

// Tests IsNumericInput and ToCount, which read count text under a given QLocale. numeric checks
// which texts count as numbers, including blanks, signs and the locale's decimal separator.
// toCount checks how a number is rounded to an integer in -32768..32767, and which Failure
// description is thrown when it can't be.
class TestCountInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numeric_data();
    void numeric();
    void toCount_data();
    void toCount();
};

void TestCountInput::numeric_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    // Under "C", one sign and blanks or tabs around the number are allowed, and the separator
    // needs digits on only one side; a blank inside, a doubled sign, a lone sign or a lone
    // separator is refused.
    QTest::newRow("digits") << "C" << "7" << true;
    QTest::newRow("blanks-around") << "C" << " 7 " << true;
    QTest::newRow("tab-around") << "C" << "\t7" << true;
    QTest::newRow("plus") << "C" << "+7" << true;
    QTest::newRow("minus") << "C" << "-1" << true;
    QTest::newRow("fraction") << "C" << "2.5" << true;
    QTest::newRow("leading-separator") << "C" << ".5" << true;
    QTest::newRow("trailing-separator") << "C" << "5." << true;
    // The range is not checked here: "40000" is numeric, and only ToCount reports it as Overflow.
    QTest::newRow("huge") << "C" << "40000" << true;
    QTest::newRow("empty") << "C" << "" << false;
    QTest::newRow("blanks-only") << "C" << "   " << false;
    QTest::newRow("word") << "C" << "abc" << false;
    QTest::newRow("digits-then-word") << "C" << "12a" << false;
    QTest::newRow("inner-blank") << "C" << "1 2" << false;
    QTest::newRow("sign-only") << "C" << "-" << false;
    QTest::newRow("separator-only") << "C" << "." << false;
    QTest::newRow("double-sign") << "C" << "--1" << false;
    QTest::newRow("blank-after-sign") << "C" << "- 1" << false;
    QTest::newRow("other-separator") << "C" << "1,5" << false;
    // The decimal separator follows the locale, so de_DE accepts "1,5" and refuses "1.5".
    QTest::newRow("german/comma") << "de_DE" << "1,5" << true;
    QTest::newRow("german/dot") << "de_DE" << "1.5" << false;
    // clang-format on
}

void TestCountInput::numeric()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(IsNumericInput(text, QLocale(locale)), numeric);
}

void TestCountInput::toCount_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");    // ignored when failure is set
    QTest::addColumn<QString>("failure");
    QTest::newRow("plain") << "7" << 7 << "";
    QTest::newRow("blanks") << " 7 " << 7 << "";
    // An exact half rounds to the even neighbour: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0, -2.5
    // gives -2 and -3.5 gives -4; anything off the half goes to the nearest integer.
    QTest::newRow("half-down-to-even") << "2.5" << 2 << "";
    QTest::newRow("half-up-to-even") << "3.5" << 4 << "";
    QTest::newRow("zero-half") << "0.5" << 0 << "";
    QTest::newRow("above-half") << "2.50001" << 3 << "";
    QTest::newRow("below-half") << "3.4999" << 3 << "";
    QTest::newRow("nearest") << "3.7" << 4 << "";
    QTest::newRow("negative-half") << "-2.5" << -2 << "";
    QTest::newRow("negative-half-odd") << "-3.5" << -4 << "";
    QTest::newRow("negative") << "-1" << -1 << "";
    QTest::newRow("max") << "32767" << 32767 << "";
    QTest::newRow("min") << "-32768" << -32768 << "";
    // The range is checked after rounding: -32768.5 rounds to -32768 and is kept, while 32767.5
    // rounds to 32768 and overflows.
    QTest::newRow("min-half-even") << "-32768.5" << -32768 << "";
    QTest::newRow("leading-zeros") << "00012" << 12 << "";
    QTest::newRow("over-max") << "40000" << 0 << "Overflow";
    QTest::newRow("rounds-over-max") << "32767.5" << 0 << "Overflow";
    QTest::newRow("under-min") << "-32769" << 0 << "Overflow";
    QTest::newRow("many-digits") << "99999999999999999999999" << 0 << "Overflow";
    // Text that is not numeric, blanks included, throws "Type mismatch" rather than Overflow.
    QTest::newRow("not-numeric") << "abc" << 0 << "Type mismatch";
    QTest::newRow("blank") << "  " << 0 << "Type mismatch";
    // clang-format on
}

void TestCountInput::toCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, failure);
    const QLocale c = QLocale::c();
    // An expected failure that is not thrown fails QVERIFY2, and a thrown Failure that was not
    // expected fails the comparison against the empty failure text.
    try {
        const int value = ToCount(text, c);
        QVERIFY2(failure.isEmpty(), "expected a failure");
        QCOMPARE(value, count);
    } catch (const Failure &f) {
        QCOMPARE(f.description(), failure);
    }
}

QTEST_GUILESS_MAIN(TestCountInput)
#include "tst_countinput.moc"
