// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes to text and back: decoding never leaves a lone surrogate, well-formed UTF-8 comes back
// byte for byte, and any text the encoder accepts decodes to itself.
#include "fuzzinput.h"
#include "namecodec.h"

#include <cstdlib>

using namespace quillory;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = DecodeName(bytes);
    if (text.size() > bytes.size())
        std::abort();
    const EncodedName again = EncodeName(text);
    if (again.error == EncodeError::LoneSurrogate)
        std::abort();
    if (bytes.count('?') == text.count(QLatin1Char('?')) && !bytes.contains('\0') && again.bytes != bytes)
        std::abort(); // no byte was replaced, so the bytes must come back as they were

    fuzz::FuzzInput in(data, size);
    const QString anyText = in.text(30);
    const EncodedName encoded = EncodeName(anyText);
    if (encoded.ok() && DecodeName(encoded.bytes) != anyText)
        std::abort();
    if (!encoded.ok() && !encoded.bytes.isEmpty())
        std::abort();
    return 0;
}
