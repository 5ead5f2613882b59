// SPDX-License-Identifier: GPL-3.0-or-later
#include "namecodec.h"

#include <QTest>

using namespace quillory;

class TestNameCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data();
    void decode();
    // The reused-text test runs on the same rows as the plain decode.
    void decodeIntoReusedText_data() { decode_data(); }
    void decodeIntoReusedText();
    void encode_data();
    void encode();
    void roundTripOfValidText();
    void toolkitReplacement();
};

void TestNameCodec::decode_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("report.txt") << "report.txt";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("two-byte") << QByteArray("caf\xC3\xA9") << QString::fromUtf8("café");
    QTest::newRow("three-byte") << QByteArray("\xE2\x82\xAC") << QString::fromUtf8("€");
    // Four bytes decode to a surrogate pair, two QChars.
    QTest::newRow("four-byte-is-a-pair") << QByteArray("\xF0\x9F\x98\x80") << QString::fromUtf8("😀");
    // Each byte that cannot start or continue a valid sequence becomes one "?". A truncated,
    // overlong, surrogate or out-of-range sequence below gives as many "?" as it has bytes.
    QTest::newRow("latin1-byte") << QByteArray("caf\xE9.txt") << "caf?.txt";
    QTest::newRow("stray-continuation") << QByteArray("a\x80" "b") << "a?b";
    QTest::newRow("truncated-three-byte") << QByteArray("\xE2\x82") << "??";
    QTest::newRow("truncated-then-ascii") << QByteArray("\xE2\x82x") << "??x";
    QTest::newRow("overlong-slash") << QByteArray("\xC0\xAF") << "??";
    QTest::newRow("overlong-three") << QByteArray("\xE0\x80\xAF") << "???";
    QTest::newRow("encoded-surrogate") << QByteArray("\xED\xA0\x80") << "???";
    QTest::newRow("above-max") << QByteArray("\xF4\x90\x80\x80") << "????";
    QTest::newRow("f5-byte") << QByteArray("\xF5") << "?";
    QTest::newRow("ff-byte") << QByteArray("\xFF\xFE") << "??";
    // After an invalid byte, decoding picks up again at the next valid sequence.
    QTest::newRow("valid-after-invalid") << QByteArray("\xFF\xC3\xA9") << QString::fromUtf8("?é");
    // A real "?" in the name is kept, so the decoded text alone does not show whether bytes were
    // replaced.
    QTest::newRow("real-question-mark") << QByteArray("what?.txt") << "what?.txt";
    // clang-format on
}

void TestNameCodec::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeName(bytes), text);
}

void TestNameCodec::decodeIntoReusedText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The room held a longer text before, and a copy of it still does: the copy keeps its text.
    QString room = QStringLiteral("\u00e9 a longer text than any of the names, with a wide letter");
    // The copy shares the room's data. The check after decoding shows that DecodeNameInto does not
    // write into that shared data.
    const QString before = room;
    DecodeNameInto(bytes, room);
    QCOMPARE(room, text);
    QCOMPARE(before, QStringLiteral("\u00e9 a longer text than any of the names, with a wide letter"));
    // A shorter name decoded in between, then the row's bytes again. The result must hold nothing
    // left over from earlier contents.
    DecodeNameInto(QByteArrayView("\xC3\xA9x"), room);
    DecodeNameInto(bytes, room);
    QCOMPARE(room, text);
}

void TestNameCodec::encode_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    const int none = int(EncodeError::None);
    QTest::newRow("ascii") << "a.txt" << QByteArray("a.txt") << none;
    QTest::newRow("empty") << "" << QByteArray() << none;
    QTest::newRow("two-byte") << QString::fromUtf8("é") << QByteArray("\xC3\xA9") << none;
    QTest::newRow("bmp") << QString::fromUtf8("€") << QByteArray("\xE2\x82\xAC") << none;
    QTest::newRow("pair") << QString::fromUtf8("😀") << QByteArray("\xF0\x9F\x98\x80") << none;
    // When encoding fails, bytes is empty and error names the cause.
    QTest::newRow("nul") << QString(QChar(0)) + "x" << QByteArray() << int(EncodeError::Nul);
    QTest::newRow("lone-high") << QString(QChar(0xD83D)) + "x" << QByteArray() << int(EncodeError::LoneSurrogate);
    // A high surrogate at the very end, with nothing after it to pair with, is a lone surrogate as
    // well.
    QTest::newRow("high-at-end") << "x" + QString(QChar(0xD83D)) << QByteArray() << int(EncodeError::LoneSurrogate);
    QTest::newRow("lone-low") << QString(QChar(0xDE00)) << QByteArray() << int(EncodeError::LoneSurrogate);
    // A low surrogate before a high one is not a pair.
    QTest::newRow("swapped-pair") << QString(QChar(0xDE00)) + QChar(0xD83D) << QByteArray()
                                  << int(EncodeError::LoneSurrogate);
    // clang-format on
}

void TestNameCodec::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    const EncodedName encoded = EncodeName(text);
    QCOMPARE(int(encoded.error), error);
    QCOMPARE(encoded.bytes, bytes);
    // DescribeEncodeError gives empty text exactly when the encoding succeeded.
    QCOMPARE(DescribeEncodeError(encoded.error).isEmpty(), encoded.ok());
}

void TestNameCodec::roundTripOfValidText()
{
    // Every BMP character that is not a surrogate or NUL survives encode then decode.
    QString all;
    // Starts at 1 because NUL is refused, and skips the surrogates, which cannot stand alone.
    for (char32_t u = 1; u < 0x10000; ++u)
        if (!QChar::isSurrogate(u))
            all.append(QChar(char16_t(u)));
    // Two characters outside the BMP, each a surrogate pair, cover the four-byte form.
    all += QString::fromUtf8("😀𝄞");
    const EncodedName encoded = EncodeName(all);
    QVERIFY(encoded.ok());
    // The encoding must equal Qt's own UTF-8 form of the same text.
    QCOMPARE(encoded.bytes, all.toUtf8());
    QCOMPARE(DecodeName(encoded.bytes), all);
}

void TestNameCodec::toolkitReplacement()
{
    // FromToolkitText turns the replacement character into "?", the same mark DecodeName uses for
    // bytes it cannot read.
    QCOMPARE(FromToolkitText(QStringLiteral("caf") + QChar::ReplacementCharacter + QStringLiteral(".txt")),
             QStringLiteral("caf?.txt"));
}

QTEST_GUILESS_MAIN(TestNameCodec)
#include "tst_namecodec.moc"
