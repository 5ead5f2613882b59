// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringView>

#include <cstdio>
#include <initializer_list>

namespace quillory {

// Standard output, written in large blocks: a plan can have a million lines. Texts are encoded
// straight into the block, without a string per line.
class Output
{
public:
    explicit Output(std::FILE *out = stdout) : m_out(out) {}
    ~Output() { flush(); }
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    // One text as a line. Its view is named outright: a braced QString would pick this overload again.
    void line(const QString &text) { line({QStringView(text)}); }
    void line(std::initializer_list<QStringView> parts);
    // Hands what waits to the stream.
    void flush();

private:
    std::FILE *m_out;
    QByteArray m_buffer;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};

} // namespace quillory
