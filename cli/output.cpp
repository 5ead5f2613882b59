// SPDX-License-Identifier: GPL-3.0-or-later
#include "output.h"

namespace quillory {

void Output::line(std::initializer_list<QStringView> parts)
{
    // Worst case: a UTF-16 unit takes at most three UTF-8 bytes, plus one for the newline; parts
    // of 5 and 2 units reserve 22 bytes.
    qsizetype needed = 1;
    for (const QStringView part : parts)
        needed += part.size() * 3;
    const qsizetype used = m_buffer.size();
    m_buffer.resize(used + needed);
    char *end = m_buffer.data() + used;
    for (const QStringView part : parts)
        end = m_encoder.appendToBuffer(end, part);
    *end++ = '\n';
    // Trims the unused reserve, so the buffer holds only encoded bytes.
    m_buffer.resize(end - m_buffer.constData());
    if (m_buffer.size() > (1 << 16))
        flush();
}

void Output::flush()
{
    std::fwrite(m_buffer.constData(), 1, std::size_t(m_buffer.size()), m_out);
    std::fflush(m_out);
    m_buffer.clear();
}

} // namespace quillory
