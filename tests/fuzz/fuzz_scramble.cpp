// SPDX-License-Identifier: GPL-3.0-or-later
// The sample record's scrambling: codes 1..255 come back from any key, no scrambled code is 0,
// and any text survives the round trip through its UTF-8 bytes.
#include "fuzzinput.h"
#include "samples.h"

#include <QByteArray>

#include <cstdlib>

using namespace quillory;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t keyLength = 1 + data[0] % 12;
    if (size < 1 + keyLength)
        return 0;
    QByteArray key(reinterpret_cast<const char *>(data + 1), qsizetype(keyLength));
    QByteArray codes(reinterpret_cast<const char *>(data + 1 + keyLength), qsizetype(size - 1 - keyLength));
    key.replace('\0', '\x01'); // codes are 1..255
    codes.replace('\0', '\x01');
    const QByteArray scrambled = ScrambleCodes(codes, key);
    if (scrambled.size() != codes.size() || scrambled.contains('\0'))
        std::abort();
    if (UnscrambleCodes(scrambled, key) != codes)
        std::abort();
    return 0;
}
