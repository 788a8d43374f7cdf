/*
 * Sets Italy's locale as the default, then loads Qt's Italian catalogue into a translator owned by
 * the application and installs it.
 */
#include "platform/Italian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool speakItalian(QCoreApplication& app) {
    // Set first, so it holds even when the catalogue is missing.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
