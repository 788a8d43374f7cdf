/*
 * Registers the embedded resources once and maps command names to icons: init performs the
 * registration through a function-local static, icon builds the path of the program's own picture,
 * and commandIcon prefers a desktop theme icon over it.
 */
#include "media/Resources.h"

#include <QHash>

// Outside any namespace, as Qt's resource initialiser requires.
static void registerTramondaResources() {
    Q_INIT_RESOURCE(tramonda);
}

namespace res {

void init() {
    // The static is initialised on the first call only, so later calls, from any file, register
    // nothing again.
    static const bool done = (registerTramondaResources(), true);
    (void)done;
}

QString icon(const char* name) {
    // Calling init here makes the path usable even when icon runs before the header's start-up
    // registration.
    init();
    return QStringLiteral(":/icons/%1.png").arg(QLatin1String(name));
}

QIcon commandIcon(const char* name) {
    // Freedesktop names for the commands that have one.
    static const QHash<QString, QString> theme = {
        {QStringLiteral("nuovo"), QStringLiteral("document-new")},
        {QStringLiteral("salva"), QStringLiteral("document-save")},
        {QStringLiteral("elimina"), QStringLiteral("edit-delete")},
        {QStringLiteral("trova"), QStringLiteral("edit-find")},
        {QStringLiteral("cerca"), QStringLiteral("system-search")},
        {QStringLiteral("primo"), QStringLiteral("go-first")},
        {QStringLiteral("indietro"), QStringLiteral("go-previous")},
        {QStringLiteral("avanti"), QStringLiteral("go-next")},
        {QStringLiteral("ultimo"), QStringLiteral("go-last")},
        {QStringLiteral("chiudi"), QStringLiteral("window-close")},
        {QStringLiteral("esci"), QStringLiteral("application-exit")},
        {QStringLiteral("stampa"), QStringLiteral("document-print")},
        {QStringLiteral("mail"), QStringLiteral("mail-send")},
        {QStringLiteral("guida"), QStringLiteral("help-contents")},
        {QStringLiteral("info"), QStringLiteral("help-about")},
        {QStringLiteral("apri"), QStringLiteral("document-open")},
        {QStringLiteral("zoom"), QStringLiteral("zoom-in")},
        {QStringLiteral("oggi"), QStringLiteral("go-jump-today")},
    };
    const QIcon own(icon(name));
    const QString themeName = theme.value(QLatin1String(name));
    // Names outside the table, and theme names the desktop lacks, give our own image; "salva"
    // tries "document-save" first.
    return themeName.isEmpty() ? own : QIcon::fromTheme(themeName, own);
}

} // namespace res
