// SPDX-License-Identifier: GPL-3.0-or-later
#include "pathbytes.h"

#include <cstring>

namespace quillory {

EncodeError PathBytes::encode(PathRef ref, QByteArray &out)
{
    if (m_folders.size() <= ref.folder)
        m_folders.resize(std::size_t(ref.folder) + 1);
    Folder &folder = m_folders[ref.folder];
    if (!folder.encoded) {
        EncodedName encoded = EncodeName(m_store.folder(ref));
        folder.bytes = std::move(encoded.bytes);
        folder.error = encoded.error;
        folder.encoded = true;
    }
    // A folder text ends with its separator, so no character is split between folder and name: the
    // path's bytes are the folder's followed by the name's, and a text EncodeName refuses has its
    // first fault in the folder or else in the name.
    if (folder.error != EncodeError::None) {
        out.resize(0);
        return folder.error;
    }
    QLatin1StringView narrow;
    if (m_store.narrowName(ref, narrow) && QtPrivate::isAscii(narrow)
        && !std::memchr(narrow.data(), 0, std::size_t(narrow.size()))) {
        out.resize(folder.bytes.size() + narrow.size());
        char *to = out.data();
        std::memcpy(to, folder.bytes.constData(), std::size_t(folder.bytes.size()));
        std::memcpy(to + folder.bytes.size(), narrow.data(), std::size_t(narrow.size()));
        return EncodeError::None;
    }
    m_store.nameInto(ref, m_name);
    const EncodedName name = EncodeName(m_name);
    if (!name.ok()) {
        out.resize(0);
        return name.error;
    }
    out.resize(0);
    out.append(folder.bytes).append(name.bytes);
    return EncodeError::None;
}

bool HoldsWildcard(QByteArrayView path)
{
    return path.contains('?') || path.contains('*');
}

bool HoldsWildcard(QStringView path)
{
    return path.contains(QLatin1Char('?')) || path.contains(QLatin1Char('*'));
}

} // namespace quillory
