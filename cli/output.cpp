// SPDX-License-Identifier: GPL-3.0-or-later
#include "output.h"

#include <cerrno>

namespace quillory {

void Output::line(std::initializer_list<QStringView> parts)
{
    qsizetype needed = 1;
    for (const QStringView part : parts)
        needed += part.size() * 3;
    const qsizetype used = m_buffer.size();
    m_buffer.resize(used + needed);
    char *end = m_buffer.data() + used;
    for (const QStringView part : parts)
        end = m_encoder.appendToBuffer(end, part);
    *end++ = '\n';
    m_buffer.resize(end - m_buffer.constData());
    if (m_buffer.size() > (1 << 16))
        flush();
}

void Output::flush()
{
    // What cannot be written is not written again: the run says so once, at its end.
    if (m_error == 0) {
        errno = 0;
        if (std::fwrite(m_buffer.constData(), 1, std::size_t(m_buffer.size()), m_out) != std::size_t(m_buffer.size())
            || std::fflush(m_out) != 0)
            m_error = errno != 0 ? errno : EIO;
    }
    m_buffer.clear();
}

} // namespace quillory
