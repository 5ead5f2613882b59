// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace quillory {

// Finds the program's translation for a locale, trying the installed data folder before the
// built-in resources, then installs Qt's own translation for whichever language was matched.
QStringList TranslationFolders(const QString &programFolder)
{
    return {QDir::cleanPath(programFolder + QStringLiteral("/../share/quillory/translations")),
            QStringLiteral(":/i18n")};
}

QString LoadTranslations(QCoreApplication &app, const QLocale &locale)
{
    QString loaded;
    // Parented to the application so an installed translator lives as long as it does; one that
    // loads nothing is deleted at once.
    auto *own = new QTranslator(&app);
    for (const QString &folder : TranslationFolders(QCoreApplication::applicationDirPath())) {
        if (own->load(locale, QStringLiteral("quillory"), QStringLiteral("_"), folder)) {
            loaded = own->language();
            break;
        }
    }
    if (loaded.isEmpty()) {
        delete own;
        return loaded;
    }
    // Qt's own texts in the same language as ours, so that a window does not mix two languages.
    auto *qt = new QTranslator(&app);
    // QLocale(loaded) asks for the language actually found rather than the requested locale, so
    // Qt's texts follow ours even when a fallback language matched.
    if (qt->load(QLocale(loaded), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    else
        delete qt;
    // Installed last because Qt searches the most recently installed translator first, so the
    // program's own texts take precedence over qtbase's.
    app.installTranslator(own);
    return loaded;
}

} // namespace quillory
