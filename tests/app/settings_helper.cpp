// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one settings-store call in a process of its own, for the tests that cross processes:
//   settings_helper save KEY HEXVALUE   stores the value and ends at once, without any clean-up
//   settings_helper get KEY HEXDEFAULT  prints the stored value (or the default) as hex
//   settings_helper where               prints where the values are kept
// Values travel as hex of their UTF-8 bytes so that any text survives the command line.
#include "settingsstore.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using quillory::SettingsStore;

namespace {

QString fromHex(const char *hex)
{
    return QString::fromUtf8(QByteArray::fromHex(QByteArray(hex)));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "where") == 0) {
        std::printf("%s\n", SettingsStore().location().toUtf8().constData());
        return 0;
    }
    if (argc != 4)
        return 2;
    const QString key = QString::fromUtf8(argv[2]);
    if (std::strcmp(argv[1], "save") == 0) {
        SettingsStore store;
        store.SaveSetting(key, fromHex(argv[3]));
        std::_Exit(0); // the store is never destroyed: the value must already be on disk
    }
    if (std::strcmp(argv[1], "get") == 0) {
        const QString value = SettingsStore().GetSetting(key, fromHex(argv[3]));
        std::printf("%s\n", value.toUtf8().toHex().constData());
        return 0;
    }
    return 2;
}
