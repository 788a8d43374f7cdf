/*
 * Builds each user's folder for desktop documents and reserves uniquely named empty files in it.
 * reserveFile creates the folder, requires it to be a real directory owned by the caller and
 * restricts it to the owner. It then cleans the wanted name and claims the first free numbered
 * variant by exclusive creation.
 */
#include "platform/DocumentFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <unistd.h>

namespace documents {
namespace {

constexpr qsizetype kMaxBaseName = 120;

std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

// A file name every file system accepts, from a caption or a title.
QString fileBaseName(const QString& wanted) {
    QString name;
    for (const QChar c : wanted)
        name +=
            (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QLatin1Char('_') : c;
    name = name.simplified();
    if (name.size() > kMaxBaseName)
        name.truncate(name[kMaxBaseName - 1].isHighSurrogate() ? kMaxBaseName - 1 : kMaxBaseName);
    // Leading dots are removed so the file is not hidden and the name cannot be "." or "..".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("Documento") : name;
}

} // namespace

QString privateFolder() {
    return QDir::tempPath() + QStringLiteral("/tramonda-") + QString::number(getuid());
}

QString reserveFile(const QString& folder, const QString& baseName, const QString& extension) {
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw failure(QStringLiteral("Impossibile creare la cartella \"%1\".").arg(folder));
    // A shared temporary folder: the documents stay private to their user.
    const QFileInfo info(folder);
    if (info.isSymLink() || info.ownerId() != uint(getuid()))
        throw failure(QStringLiteral("La cartella \"%1\" non appartiene all'utente.").arg(folder));
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString base = dir.filePath(fileBaseName(baseName));
    for (int n = 1; n < 10000; ++n) {
        const QString path =
            base + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + extension;
        QFile file(path);
        // NewOnly fails on any existing name, so an earlier document is never reused; the empty
        // file left when QFile closes holds the name.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // Open failed although nothing is at the path, so the cause is not a name clash and
        // further numbers would not help.
        if (!QFileInfo::exists(path))
            break;
    }
    throw failure(QStringLiteral("Impossibile creare un file nella cartella \"%1\".").arg(folder));
}

} // namespace documents
