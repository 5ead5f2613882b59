// SPDX-License-Identifier: GPL-3.0-or-later
// The list-file reader: whatever the bytes, reading them whole or in chunks of any size gives the
// same entries; every entry of a text list is without CR or LF, every entry of a NUL-ended list
// without NUL.
#include "listfile.h"

#include <QStringList>

#include <cstdlib>

using namespace quillory;

namespace {

QStringList read(const QByteArray &bytes, ListFileEnds ends, qsizetype chunk)
{
    QStringList entries;
    ListFileReader reader([&](QString e) { entries.append(std::move(e)); }, ends);
    for (qsizetype i = 0; i < bytes.size(); i += chunk)
        reader.feed(QByteArrayView(bytes).sliced(i, std::min(chunk, bytes.size() - i)));
    reader.finish();
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype chunk = 1 + data[0] % 7;
    const ListFileEnds ends = data[0] & 0x80 ? ListFileEnds::Nul : ListFileEnds::Lines;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QStringList whole = read(bytes, ends, bytes.size() + 1);
    if (read(bytes, ends, chunk) != whole)
        std::abort();
    for (const QString &e : whole) {
        if (ends == ListFileEnds::Lines && (e.contains(QLatin1Char('\r')) || e.contains(QLatin1Char('\n'))))
            std::abort();
        if (ends == ListFileEnds::Nul && e.contains(QChar(0)))
            std::abort();
    }
    if (whole.size() > bytes.size() + 1)
        std::abort();
    return 0;
}
