// SPDX-License-Identifier: GPL-3.0-or-later
#include "namecodec.h"

#include "errorreport.h"

#include <QCoreApplication>
#include <cstring>

namespace quillory {

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when s[i] starts none.
// The ranges are those of the Unicode standard's table of well-formed byte sequences.
int sequenceLength(const unsigned char *s, qsizetype i, qsizetype n, char32_t &cp)
{
    const unsigned char b0 = s[i];
    // The lambda checks that index k is inside the buffer and that its byte lies in [lo, hi]. The
    // default range is that of any continuation byte.
    auto cont = [&](qsizetype k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return k < n && s[k] >= lo && s[k] <= hi;
    };
    // Lead bytes C0 and C1 are missing from this range because they could only encode ASCII
    // values, in overlong form.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!cont(i + 1))
            return 0;
        cp = char32_t(b0 & 0x1F) << 6 | (s[i + 1] & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        // After E0 the second byte must be A0 or higher, which rejects overlong forms. After ED it
        // must be at most 9F, which rejects encoded surrogates U+D800..U+DFFF.
        const unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = b0 == 0xED ? 0x9F : 0xBF;
        if (!cont(i + 1, lo, hi) || !cont(i + 2))
            return 0;
        cp = char32_t(b0 & 0x0F) << 12 | char32_t(s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        // After F0 the second byte must be 90 or higher, which rejects overlong forms. After F4 it
        // must be at most 8F, which caps the value at U+10FFFF. Leads F5 and above fall through to
        // 0.
        const unsigned char lo = b0 == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = b0 == 0xF4 ? 0x8F : 0xBF;
        if (!cont(i + 1, lo, hi) || !cont(i + 2) || !cont(i + 3))
            return 0;
        // For example, F0 9F 98 80 gives 0x1F<<12 | 0x18<<6 | 0 = U+1F600.
        cp = char32_t(b0 & 0x07) << 18 | char32_t(s[i + 1] & 0x3F) << 12 | char32_t(s[i + 2] & 0x3F) << 6
            | (s[i + 3] & 0x3F);
        return 4;
    }
    return 0;
}

// Decodes bytes that are not all ASCII into d, which has room for one unit a byte; returns the
// number of units written.
qsizetype decodeMixed(const unsigned char *s, qsizetype n, QChar *d)
{
    qsizetype o = 0;
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            d[o++] = QChar(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int len = sequenceLength(s, i, n, cp);
        if (len == 0) {
            d[o++] = QLatin1Char('?');
            ++i;
        } else if (cp >= 0x10000) {
            d[o++] = QChar::highSurrogate(cp);
            d[o++] = QChar::lowSurrogate(cp);
            i += len;
        } else {
            d[o++] = QChar(char16_t(cp));
            i += len;
        }
    }
    return o;
}

} // namespace

QString DecodeName(QByteArrayView bytes)
{
    // Most names are ASCII all through: Qt's vectorised test and conversion handle them at once.
    if (QtPrivate::isAscii(QLatin1StringView(bytes.data(), bytes.size())))
        return QLatin1StringView(bytes.data(), bytes.size()).toString();
    QString out(bytes.size(), Qt::Uninitialized); // never more UTF-16 units than bytes
    // Drops the unused tail of the room reserved at one unit per byte.
    out.truncate(decodeMixed(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), out.data()));
    return out;
}

void DecodeNameInto(QByteArrayView bytes, QString &out)
{
    if (QtPrivate::isAscii(QLatin1StringView(bytes.data(), bytes.size()))) {
        // Emptied with resize(0), so the buffer left from earlier names is reused.
        out.resize(0);
        out.append(QLatin1StringView(bytes.data(), bytes.size()));
        return;
    }
    out.resize(bytes.size());
    out.truncate(decodeMixed(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), out.data()));
}

EncodedName EncodeName(QStringView text)
{
    EncodedName result;
    const qsizetype n = text.size();
    // Most paths are ASCII all through: Qt's vectorised test and conversion handle them at once,
    // and only a NUL is left to look for.
    if (QtPrivate::isAscii(text)) {
        // ASCII text converted to Latin-1 is already its own UTF-8.
        result.bytes = text.toLatin1();
        // NUL is ASCII, so the fast path must still look for it. Clearing the bytes keeps a
        // refused text from returning any.
        if (std::memchr(result.bytes.constData(), 0, std::size_t(n))) {
            result.bytes.clear();
            result.error = EncodeError::Nul;
        }
        return result;
    }
    // A unit needs at most 3 bytes. A surrogate pair is two units for 4 bytes, which is within the
    // bound.
    QByteArray out(n * 3, Qt::Uninitialized);
    char *d = out.data();
    qsizetype o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u == 0) {
            // Returns before result.bytes is assigned, so the refusal carries no bytes.
            result.error = EncodeError::Nul;
            return result;
        }
        if (u < 0x80) {
            d[o++] = char(u);
        } else if (u < 0x800) {
            // For example, U+00E9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
            d[o++] = char(0xC0 | (u >> 6));
            d[o++] = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u)) {
            // A high surrogate at the end of the text, or one not followed by a low surrogate, is
            // refused.
            if (i + 1 >= n || !QChar::isLowSurrogate(text[i + 1].unicode())) {
                result.error = EncodeError::LoneSurrogate;
                return result;
            }
            const char32_t cp = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            // Skips the low surrogate, which was consumed with its pair.
            ++i;
            d[o++] = char(0xF0 | (cp >> 18));
            d[o++] = char(0x80 | ((cp >> 12) & 0x3F));
            d[o++] = char(0x80 | ((cp >> 6) & 0x3F));
            d[o++] = char(0x80 | (cp & 0x3F));
        } else if (QChar::isLowSurrogate(u)) {
            result.error = EncodeError::LoneSurrogate;
            return result;
        } else {
            // Only non-surrogate units in U+0800..U+FFFF remain, and each takes three bytes.
            d[o++] = char(0xE0 | (u >> 12));
            d[o++] = char(0x80 | ((u >> 6) & 0x3F));
            d[o++] = char(0x80 | (u & 0x3F));
        }
    }
    out.truncate(o);
    result.bytes = std::move(out);
    return result;
}

QString DescribeEncodeError(EncodeError error)
{
    switch (error) {
    // None has no message and falls through to the empty string.
    case EncodeError::None: break;
    case EncodeError::Nul:
        return QCoreApplication::translate("ErrorReport", "Bad file name: the name holds a NUL character");
    case EncodeError::LoneSurrogate:
        return QCoreApplication::translate(
            "ErrorReport", "Bad file name: the name holds half of a character (a split surrogate pair)");
    }
    return QString();
}

QString FromToolkitText(QString text)
{
    // Every U+FFFD is replaced, including one that really is in the name.
    text.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
    return text;
}

QByteArray EncodeOrFail(QStringView text)
{
    EncodedName encoded = EncodeName(text);
    if (!encoded.ok())
        throw Failure(DescribeEncodeError(encoded.error));
    return std::move(encoded.bytes);
}

} // namespace quillory
