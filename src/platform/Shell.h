#pragma once
#include <QString>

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
