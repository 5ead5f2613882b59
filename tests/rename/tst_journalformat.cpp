// SPDX-License-Identifier: GPL-3.0-or-later
// A journal read back a piece at a time: blocks larger than the reader's piece, records and paths
// that lie across the pieces' edges, and records that claim more bytes than their block holds.
#include "journalformat.h"

#include <QTest>
#include <QtEndian>

#include <zlib.h>

using namespace quillory;

namespace {

// A path of the given length, different for every row.
QByteArray pathOf(qsizetype row, qsizetype length)
{
    QByteArray path = "/photos/" + QByteArray::number(row) + '/';
    while (path.size() < length)
        path += char('a' + path.size() % 26);
    return path;
}

constexpr qsizetype kRows = 6000;
constexpr qsizetype kMiB = qsizetype(1) << 20;
constexpr qsizetype kLongPath = kMiB + kMiB / 2; // longer than the reader's piece

// A renaming of kRows rows: a first block with the header and row 0, then one block of more than
// two megabytes holding the other rows (their paths of every length from 1 to 700 bytes), row 7
// renamed with "2" appended, and a last row whose path alone is larger than a piece.
QByteArray largeJournal(qsizetype &bigBlockAt)
{
    JournalEncoder encoder;
    encoder.header(JournalKind::Renaming, "/work");
    encoder.row(0, false, pathOf(0, 20), pathOf(0, 19), {1, 100});
    QByteArray out = JournalEncoder::magic().toByteArray() + encoder.takeBlock();
    bigBlockAt = out.size();
    for (qsizetype row = 1; row < kRows - 1; ++row)
        encoder.row(row, false, pathOf(row, 1 + row % 700), pathOf(row, row % 700), {1, quint64(100 + row)});
    encoder.row(kRows - 1, false, pathOf(kRows - 1, kLongPath), "/short", {1, 1});
    encoder.extraRename(7, pathOf(7, 8), pathOf(7, 7) + '2', {1, 107});
    encoder.results(0, kRows, JournalResult::Renamed);
    encoder.results(7, 1, JournalResult::RenamedWith2);
    encoder.end();
    out += encoder.takeBlock();
    return out;
}

} // namespace

class TestJournalFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void largeJournalIsReadWhole();
    void largeJournalCutShort_data();
    void largeJournalCutShort();
    void recordClaimingMoreThanItsBlock();
};

void TestJournalFormat::largeJournalIsReadWhole()
{
    qsizetype bigBlockAt = 0;
    const QByteArray bytes = largeJournal(bigBlockAt);
    QVERIFY(bytes.size() - bigBlockAt > 2 * kMiB);
    const Journal journal = ParseJournal(bytes);
    QVERIFY(journal.finished);
    QCOMPARE(journal.damagedAt, qsizetype(-1));
    QCOMPARE(journal.rows.size(), std::size_t(kRows));
    for (qsizetype row = 1; row < kRows - 1; ++row) {
        const std::vector<JournalMove> &moves = journal.rows[std::size_t(row)];
        QVERIFY2(moves.front().from == pathOf(row, 1 + row % 700), qPrintable(QString::number(row)));
        QVERIFY2(moves.front().to == pathOf(row, row % 700), qPrintable(QString::number(row)));
        QCOMPARE(moves.front().identity.inode, quint64(100 + row));
        if (row != 7) {
            QCOMPARE(moves.size(), std::size_t(1));
            QCOMPARE(moves.front().state, JournalMove::Done);
        }
    }
    // Row 7's own rename found its name taken; the rename to the name with "2" was done.
    const std::vector<JournalMove> &seven = journal.rows[7];
    QCOMPARE(seven.size(), std::size_t(2));
    QCOMPARE(seven[0].state, JournalMove::NotDone);
    QCOMPARE(seven[1].state, JournalMove::Done);
    QCOMPARE(seven[1].to, pathOf(7, 7) + '2');
    QCOMPARE(journal.rows.back().front().from, pathOf(kRows - 1, kLongPath));
}

void TestJournalFormat::largeJournalCutShort_data()
{
    QTest::addColumn<qsizetype>("cutFromEnd");
    QTest::newRow("last-byte") << qsizetype(1);
    QTest::newRow("inside-the-long-path") << kMiB;
    QTest::newRow("after-the-first-piece") << -(kMiB + 3); // from the block's start
}

// A crash while the large block was written: the rows are those of the first block, and nothing
// says the journal is damaged.
void TestJournalFormat::largeJournalCutShort()
{
    QFETCH(qsizetype, cutFromEnd);
    qsizetype bigBlockAt = 0;
    const QByteArray bytes = largeJournal(bigBlockAt);
    const qsizetype keep = cutFromEnd > 0 ? bytes.size() - cutFromEnd : bigBlockAt - cutFromEnd;
    const Journal journal = ParseJournal(bytes.left(keep));
    QVERIFY(!journal.finished);
    QCOMPARE(journal.damagedAt, qsizetype(-1));
    QCOMPARE(journal.rows.size(), std::size_t(1));
    QCOMPARE(journal.rows[0].front().state, JournalMove::Unknown);
}

// A record whose path claims four gigabytes, in a block whose sum is right: the block is damage,
// found without asking for the bytes it claims.
void TestJournalFormat::recordClaimingMoreThanItsBlock()
{
    JournalEncoder encoder;
    encoder.header(JournalKind::Renaming, "/work");
    encoder.row(0, false, "/d/a1", "/d/1", {1, 2});
    QByteArray bytes = JournalEncoder::magic().toByteArray() + encoder.takeBlock();
    const qsizetype secondAt = bytes.size();
    encoder.row(1, false, "/d/a2", "/d/2", {1, 3});
    QByteArray second = encoder.takeBlock();
    // The record's first path size: after the frame, the tag, the row number and the flags.
    qToLittleEndian(quint32(0xFFFFFFF0), second.data() + 8 + 1 + 4 + 1);
    const QByteArray payload = second.mid(8);
    QByteArray framed(8, '\0');
    qToLittleEndian(quint32(payload.size()), framed.data());
    qToLittleEndian(quint32(::crc32(0, reinterpret_cast<const Bytef *>(payload.constData()), uInt(payload.size()))),
                    framed.data() + 4);
    bytes += framed + payload;
    const Journal journal = ParseJournal(bytes);
    QCOMPARE(journal.damagedAt, secondAt);
    QCOMPARE(journal.rows.size(), std::size_t(1));
}

QTEST_GUILESS_MAIN(TestJournalFormat)
#include "tst_journalformat.moc"
