// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace quillory {

// A whole sentence about a count, in the user's language: the loaded translation's plural form of
// `many` for n where there is one, otherwise English, `one` for 1 and `many` for every other count.
// `many` is the translation's source (mark it with QT_TRANSLATE_N_NOOP so that it is extracted);
// %Ln in it is the count written in the locale's way ("200,000"), and %1, %2, ... are left for the
// caller. `one` is its English singular, with the 1 written out where it says the count. Counts
// are taken up to the largest int.
QString CountedText(const char *context, const char *one, const char *many, qint64 n);

} // namespace quillory
