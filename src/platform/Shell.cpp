#include "platform/Shell.h"

#include "platform/BusyCursor.h"
#include "platform/Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

// A target containing "://" or starting with "mailto:" is treated as a URL. Anything else is made
// an absolute path and turned into a file URL.
bool DesktopShell::open(const QString& target, const QString&) {
    const QUrl url =
        target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"))
            ? QUrl(target)
            : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    // A missing local file returns false without asking the desktop.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

namespace desktop {

// Builds the message texts for failed openings, so every caller phrases them the same way.
QString cannotOpen(const QString& what) {
    return QStringLiteral("Impossibile aprire %1.").arg(what);
}

QString named(const QString& what, const QString& name) {
    return QStringLiteral("%1 \"%2\"").arg(what, name);
}

QString mailNotSent() {
    return QStringLiteral("Invio e-mail non riuscito.");
}

bool openOrTell(Shell& shell, Messages& messages, const QString& target, const QString& verb,
                const QString& failure, const QString& writtenFile) {
    bool opened;
    {
        // The busy cursor lasts only for the call. It is restored before any message is shown.
        const BusyCursor busy;
        opened = shell.open(target, verb);
    }
    if (opened)
        return true;
    // After the hourglass: the program is waiting for the user.
    QString text = failure;
    // The location line is added only when the program wrote the file being opened.
    if (!writtenFile.isEmpty())
        text += QStringLiteral("\r\nIl file si trova in \"%1\".")
                    .arg(QDir::toNativeSeparators(writtenFile));
    messages.show(text);
    return false;
}

} // namespace desktop
