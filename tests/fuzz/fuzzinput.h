// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace quillory::fuzz {

// Takes the fuzzer's bytes apart into small fields.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }
    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // A text of any UTF-16 units (lone surrogates and NUL included), up to maxUnits long.
    QString text(int maxUnits)
    {
        const int units = byte() % (maxUnits + 1);
        QString out;
        for (int i = 0; i < units && m_pos + 1 < m_size; ++i) {
            const uint8_t hi = byte(), lo = byte();
            // Mostly ASCII and a few interesting units, so that markers and names meet.
            char16_t u;
            switch (hi >> 5) {
            case 0: u = char16_t(0xD800 + (lo & 0x7FF)); break; // surrogates, paired or not
            case 1: u = char16_t(hi << 8 | lo); break;
            default: u = char16_t(" ./*?ab-_.aAbB01\t~"[lo % 18]); break;
            }
            out.append(QChar(u));
        }
        return out;
    }

    // The remaining bytes.
    QByteArray rest()
    {
        const QByteArray out(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(m_size - m_pos));
        m_pos = m_size;
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace quillory::fuzz
