#pragma once
#include <QMessageBox>
#include <QString>
#include <memory>

// Modal message boxes, titled with the application title.
class Messages {
public:
    virtual ~Messages() = default;
    // A plain message with an OK button.
    virtual void show(const QString& text) = 0;
    // A Yes/No confirmation with a title of its own; any answer but No goes ahead.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    // A three-way question with a title of its own: Sì, No or Annulla (also Escape).
    enum class Answer { Yes, No, Cancel };
    virtual Answer ask(const QString& title, const QString& text) = 0;
    // The general error report: what a command let through.
    virtual void reportError(const QString& text) = 0;
};

// Plain boxes: the text alone, no icon.
class QtMessages : public Messages {
public:
    void show(const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
    Answer ask(const QString& title, const QString& text) override;
    void reportError(const QString& text) override;

    // The text as the box shows it: the two line breaks between a message's parts (CR LF CR LF
    // or LF CR LF CR) make one blank line. The texts themselves keep their bytes.
    static QString displayText(const QString& text);
    static std::unique_ptr<QMessageBox> makeBox(const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons);
    // The box ask() shows: Sì, No and Annulla in Italian whatever the translations installed.
    static std::unique_ptr<QMessageBox> makeQuestionBox(const QString& title, const QString& text);
};
