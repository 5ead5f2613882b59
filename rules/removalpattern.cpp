// SPDX-License-Identifier: GPL-3.0-or-later
#include "removalpattern.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <new>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace quillory {

namespace {

// PCRE2's 16-bit units are the same as QString's.
PCRE2_SPTR16 units(const QString &text)
{
    return reinterpret_cast<PCRE2_SPTR16>(text.utf16());
}

QString errorMessage(int code)
{
    PCRE2_UCHAR16 buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer / sizeof buffer[0]);
    if (length < 0)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), length);
}

// UTF-16 text is checked once here and never again: a unit outside a well-formed character is
// matched by nothing (PCRE2_MATCH_INVALID_UTF), so any QString is a sound subject. \C would match
// one unit and could cut a pair in two, so it is refused.
constexpr uint32_t kCompileOptions = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;

// The heap a match may use, in KiB.
constexpr uint32_t kHeapLimit = 8192;

} // namespace

struct RemovalPattern::Code
{
    pcre2_code *code = nullptr;
    pcre2_match_context *context = nullptr;
    pcre2_match_data *data = nullptr;

    ~Code()
    {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

QString DescribePatternFault(const PatternFault &fault)
{
    return QCoreApplication::translate("RemovalPattern", "The pattern is not valid at position %1: %2.")
        .arg(QLocale().toString(fault.offset), fault.message);
}

RemovalPattern::RemovalPattern(const QString &pattern)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code *code =
        pcre2_compile(units(pattern), PCRE2_SIZE(pattern.size()), kCompileOptions, &error, &offset, nullptr);
    if (!code) {
        m_fault = PatternFault{errorMessage(error), qsizetype(offset)};
        return;
    }
    auto *compiled = new Code;
    compiled->code = code;
    compiled->context = pcre2_match_context_create(nullptr);
    compiled->data = pcre2_match_data_create(1, nullptr);
    if (!compiled->context || !compiled->data) {
        delete compiled;
        throw std::bad_alloc();
    }
    pcre2_set_match_limit(compiled->context, kMatchLimit);
    pcre2_set_depth_limit(compiled->context, kDepthLimit);
    pcre2_set_heap_limit(compiled->context, kHeapLimit);
    m_code = compiled;
}

RemovalPattern::~RemovalPattern()
{
    delete m_code;
}

PatternResult RemovalPattern::removeMatches(const QString &name) const
{
    if (!m_code)
        return {PatternResult::Removed, name};
    const PCRE2_SPTR16 subject = units(name);
    const PCRE2_SIZE length = PCRE2_SIZE(name.size());
    PCRE2_SIZE *const ovector = pcre2_get_ovector_pointer(m_code->data);
    QString out;
    PCRE2_SIZE kept = 0; // the name before this is in out, or removed
    PCRE2_SIZE start = 0;
    uint32_t options = 0;
    // After an empty match the search goes on one character on, a pair of surrogates being one.
    auto stepOn = [&] {
        const bool pair =
            start + 1 < length && QChar::isHighSurrogate(subject[start]) && QChar::isLowSurrogate(subject[start + 1]);
        start += pair ? 2 : 1;
        options = 0;
    };
    while (start <= length) {
        const int rc = pcre2_match(m_code->code, subject, length, start, options, m_code->data, m_code->context);
        if (rc == PCRE2_ERROR_NOMATCH) {
            if (options == 0 || start >= length)
                break;
            stepOn();
            continue;
        }
        if (rc < 0)
            return {PatternResult::LimitReached, name}; // the limits, or memory: the name stays
        const PCRE2_SIZE from = ovector[0];
        const PCRE2_SIZE to = ovector[1];
        if (to > from && from >= kept) {
            if (out.isNull())
                out.reserve(name.size());
            out.append(QStringView(name).mid(qsizetype(kept), qsizetype(from - kept)));
            kept = to;
            options = 0;
            start = to;
        } else if (options == 0) {
            // An empty match removes nothing; a longer one is tried at the same place before the
            // search moves on, as Perl's global substitution does.
            options = PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED;
            start = std::max(start, to);
        } else {
            if (start >= length)
                break;
            stepOn();
        }
    }
    if (kept == 0)
        return {PatternResult::Removed, name};
    out.append(QStringView(name).mid(qsizetype(kept)));
    return {PatternResult::Removed, out};
}

PatternFault FaultOfPattern(const QString &pattern)
{
    const RemovalPattern compiled(pattern);
    return compiled.fault();
}

} // namespace quillory
