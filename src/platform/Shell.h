#pragma once
#include <QString>

class Messages;

// Hands web pages, mail links, documents and attachments to the desktop.
class Shell {
public:
    virtual ~Shell() = default;
    // target: a URL ("https:", "mailto:") or a file path. verb is informative ("open", or
    // empty for the default action). Returns false when the desktop could not open it.
    virtual bool open(const QString& target, const QString& verb = QString()) = 0;
};

class DesktopShell : public Shell {
public:
    bool open(const QString& target, const QString& verb) override;
};

// What every opening the user asks for does when the desktop cannot open it: one message says
// so, instead of a silent click.
namespace desktop {

// "Impossibile aprire " + what + ".": what names the thing, e.g. `il sito "https://…"`.
QString cannotOpen(const QString& what);
// what with its name in double quotes: `la guida` and a path make `la guida "/…/Guida.pdf"`.
QString named(const QString& what, const QString& name);

// What a "mailto:" link says when no mail program takes it.
QString mailNotSent();

// Hands target to the desktop, hourglass during the call. When nothing opens it, shows failure
// (cannotOpen(…) or a message of its own) and, for a file the program wrote (writtenFile),
// the line saying where that file is, so the work is not lost. Returns whether it opened.
bool openOrTell(Shell& shell, Messages& messages, const QString& target, const QString& verb,
                const QString& failure, const QString& writtenFile = QString());

} // namespace desktop
