// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace quillory {

// The folders searched for quillory_<language>.qm, in order: the translations folder of the
// installed data (share/quillory/translations beside the program's bin folder), where a new
// language can be dropped in, then the translations built into the program (:/i18n).
QStringList TranslationFolders(const QString &programFolder);

// Installs on the application the translations for the locale's languages (QLocale::system()
// takes them from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as usual): the program's own texts and
// Qt's (qtbase), which its standard dialogs and buttons use. A language without a translation
// installs nothing, and the texts stay English. Returns the language of the program's own
// translation, empty when none was loaded.
QString LoadTranslations(QCoreApplication &app, const QLocale &locale = QLocale::system());

} // namespace quillory
