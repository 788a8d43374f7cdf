#pragma once
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/ModalDialogs.h"
#include "platform/Printer.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/WindowRegistry.h"
#include "storage/FileSystem.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>

// The services a window may use. main() fills them with the real backends, tests with doubles.
struct Services {
    std::unique_ptr<FileSystem> fileSystem; // of the record archives; empty: the real one
    std::unique_ptr<Messages> messages;
    std::unique_ptr<FileDialogs> fileDialogs;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<ModalDialogs> modal;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<Printer> printer;
    // Where documents handed to the desktop are written; empty: documents::privateFolder().
    QString documentFolder;
};

// Handed to every window's constructor: the services, the program folder and the
// registry of long-lived windows. Nothing reaches a service any other way.
class AppContext {
public:
    // programFolder: the folder of the archives; a trailing "/" is added when missing.
    AppContext(QString programFolder, Services services);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Messages& messages() const { return *services_.messages; }
    FileDialogs& fileDialogs() const { return *services_.fileDialogs; }
    Shell& shell() const { return *services_.shell; }
    // Hands target to the desktop and tells the user when nothing opens it: desktop::openOrTell.
    bool openOrTell(const QString& target, const QString& verb, const QString& failure,
                    const QString& writtenFile = QString()) const;
    const Clock& clock() const { return *services_.clock; }
    ModalDialogs& modal() const { return *services_.modal; }
    Sound& sound() const { return *services_.sound; }
    Printer& printer() const { return *services_.printer; }
    // Office exports and printouts written as files go here, never into the program folder.
    const QString& documentFolder() const { return services_.documentFolder; }
    WindowRegistry& windows() { return windows_; }
    FileSystem& fileSystem() const {
        return services_.fileSystem ? *services_.fileSystem : FileSystem::real();
    }

    // Ends with "/".
    const QString& programFolder() const { return programFolder_; }
    QString filePath(const QString& fileName) const { return programFolder_ + fileName; }
    // The same path as the file system's bytes, for the archive code.
    std::string nativePath(const QString& fileName) const;

    // Runs one user command. Whatever it lets through is shown as the general error
    // report and the program goes on: no exception ever leaves an event handler.
    void runCommand(const std::function<void()>& command) noexcept;

    // Ends the run: the event loop returns and every window goes with it. The one way out, so
    // that no hidden window can keep the program alive.
    void endRun();
    bool runEnded() const { return runEnded_; }

private:
    QString programFolder_;
    Services services_;
    WindowRegistry windows_;
    bool runEnded_ = false;
};
