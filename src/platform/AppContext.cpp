/*
 * Holds the services and program folder every window shares, and normalises both at construction
 * so that path building and document writing need no further checks. Paths are joined by plain
 * concatenation onto the slash-terminated folder. Commands run through runCommand, which turns any
 * exception into an error report, and endRun records the end before asking Qt's event loop to
 * quit.
 */
#include "platform/AppContext.h"

#include "platform/DocumentFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <exception>

AppContext::AppContext(QString programFolder, Services services)
    : programFolder_(std::move(programFolder)), services_(std::move(services)) {
    // filePath only concatenates, so without this "data" and "x.dat" would make "datax.dat".
    if (!programFolder_.endsWith(QLatin1Char('/')))
        programFolder_ += QLatin1Char('/');
    if (services_.documentFolder.isEmpty())
        services_.documentFolder = documents::privateFolder();
}

std::string AppContext::nativePath(const QString& fileName) const {
    return QFile::encodeName(filePath(fileName)).toStdString();
}

bool AppContext::openOrTell(const QString& target, const QString& verb, const QString& failure,
                            const QString& writtenFile) const {
    return desktop::openOrTell(shell(), messages(), target, verb, failure, writtenFile);
}

void AppContext::runCommand(const std::function<void()>& command) noexcept {
    try {
        command();
    } catch (const std::exception& e) {
        // reportError may throw too, and an exception leaving this noexcept function would call
        // std::terminate.
        try {
            messages().reportError(QString::fromUtf8(e.what()));
        } catch (...) {
        }
    } catch (...) {
        try {
            messages().reportError(QStringLiteral("Errore imprevisto."));
        } catch (...) {
        }
    }
}

void AppContext::endRun() {
    runEnded_ = true;
    QCoreApplication::exit(0);
}
