// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "namecodec.h"
#include "pathstore.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace quillory {

// The bytes of a store's paths, as EncodeName gives them for the paths' texts, made with little
// work for the many paths a renaming goes through: each folder is encoded once, and a name the
// store keeps as ASCII is copied as it is, without a text made of it. One object serves one thread.
class PathBytes
{
public:
    explicit PathBytes(PathStore store) : m_store(std::move(store)) {}

    // The path's bytes in out, which keeps its room. Where EncodeName refuses the path's text, out
    // is empty and the answer says why.
    EncodeError encode(PathRef ref, QByteArray &out);

private:
    struct Folder
    {
        QByteArray bytes;
        EncodeError error = EncodeError::None;
        bool encoded = false;
    };

    PathStore m_store;
    std::vector<Folder> m_folders; // by the store's folder number
    QString m_name;                // room for a name that is not plain ASCII
};

// True when the path holds "?" or "*" (as text, or as bytes, which hold them where the text does):
// its row may go to the wildcard renamer.
[[nodiscard]] bool HoldsWildcard(QByteArrayView path);
[[nodiscard]] bool HoldsWildcard(QStringView path);

} // namespace quillory
