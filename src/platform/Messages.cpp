/*
 * Implements the message boxes with QMessageBox. makeBox builds each box as plain text without an
 * icon, parented to the active window, and exec shows it modally and maps the clicked button back
 * to the interface's answer. show and reportError both show an OK box titled with the application
 * display name, while confirm and ask take their own titles.
 */
#include "platform/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// activeWindow can be null when no window of the application is active, and the box then has no
// parent.
QWidget* owner() {
    return QApplication::activeWindow();
}

int exec(const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton) {
    const std::unique_ptr<QMessageBox> box = QtMessages::makeBox(title, text, buttons);
    box->setDefaultButton(defaultButton);
    return box->exec();
}
} // namespace

QString QtMessages::displayText(const QString& text) {
    QString shown = text;
    // Order matters: "A\r\n\r\nB" becomes "A\n\nB", one blank line, whereas replacing lone CRs
    // first would double every CR LF.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

std::unique_ptr<QMessageBox> QtMessages::makeBox(const QString& title, const QString& text,
                                                 QMessageBox::StandardButtons buttons) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, title, displayText(text), buttons,
                                             owner());
    // Plain text, so that "<" or "&" in record data show as typed rather than being read as
    // markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

void QtMessages::show(const QString& text) {
    exec(QApplication::applicationDisplayName(), text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtMessages::confirm(const QString& title, const QString& text) {
    // Only an explicit No returns false; any other result of exec counts as going ahead.
    return exec(title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) !=
           QMessageBox::No;
}

std::unique_ptr<QMessageBox> QtMessages::makeQuestionBox(const QString& title,
                                                         const QString& text) {
    auto box = makeBox(title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The button texts are set directly, so they read in Italian even when speakItalian found no
    // catalogue.
    box->button(QMessageBox::Yes)->setText(QStringLiteral("Sì"));
    box->button(QMessageBox::No)->setText(QStringLiteral("No"));
    box->button(QMessageBox::Cancel)->setText(QStringLiteral("Annulla"));
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

Messages::Answer QtMessages::ask(const QString& title, const QString& text) {
    switch (makeQuestionBox(title, text)->exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Annulla, Escape and any other exec result all read as Cancel.
    default:
        return Answer::Cancel;
    }
}

void QtMessages::reportError(const QString& text) {
    exec(QApplication::applicationDisplayName(), text, QMessageBox::Ok, QMessageBox::Ok);
}
