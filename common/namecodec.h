// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace quillory {

// File names are bytes on disk and UTF-8 by convention. These two functions are the only road
// between the bytes of a name and the text the program shows, compares and edits.

// Decodes UTF-8. Every byte that is not part of a well-formed sequence (stray continuation bytes,
// truncated or overlong sequences, encoded surrogates, values above U+10FFFF) reads as one "?".
[[nodiscard]] QString DecodeName(QByteArrayView bytes);
// The same text in out, which keeps its room: a loop over many names makes one text, not one a name.
void DecodeNameInto(QByteArrayView bytes, QString &out);

enum class EncodeError { None, Nul, LoneSurrogate };

struct EncodedName
{
    QByteArray bytes;
    EncodeError error = EncodeError::None;
    bool ok() const { return error == EncodeError::None; }
};

// Encodes text as UTF-8. Refuses (and returns no bytes for) a text holding a NUL or a surrogate
// that is not part of a pair: such a text names no file, and it is never truncated or patched.
[[nodiscard]] EncodedName EncodeName(QStringView text);

// The user-facing reason why EncodeName refused a text.
QString DescribeEncodeError(EncodeError error);

// The bytes of a path that is about to be used: throws Failure with the reason when EncodeName
// refuses the text.
[[nodiscard]] QByteArray EncodeOrFail(QStringView text);

// The control characters of a name's text: the codes 0..31 and 127..159. A walk does not enter a
// folder whose name holds one, and the wildcard renamer's match text leaves them out.
[[nodiscard]] constexpr bool IsControlCharacter(char16_t u)
{
    return u < 32 || (u >= 127 && u <= 159);
}

// Qt's own dialogs decode undecodable bytes as U+FFFD; the program's list text uses "?" there.
QString FromToolkitText(QString text);

} // namespace quillory
