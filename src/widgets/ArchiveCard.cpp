/*
 * Shared pieces of the card windows. addArrows and addExit place icons, hints and actions on a
 * CommandBar, and two functions return the fixed archive messages. position and setPosition read
 * and write the record number shown in a label, which the navigate template uses to move through
 * an archive.
 */
#include "widgets/ArchiveCard.h"

#include "media/Resources.h"
#include "widgets/CommandBar.h"
#include "widgets/FieldText.h"

namespace card {

void addArrows(CommandBar& bar, const Arrow& first, const Arrow& previous, const Arrow& next,
               const Arrow& last) {
    // The table follows the parameter order; each entry pairs the caller's arrow with its icon
    // name and its hint.
    const struct {
        const Arrow& arrow;
        const char* icon;
        const char* hint;
    } arrows[] = {
        {first, "primo", " Visualizza la prima scheda in archivio."},
        {previous, "indietro", " Visualizza la scheda precedente in archivio."},
        {next, "avanti", " Visualizza la scheda successiva in archivio."},
        {last, "ultimo", " Visualizza l'ultima scheda in archivio"},
    };
    for (const auto& a : arrows) {
        a.arrow.image->setPixmap(QPixmap(res::icon(a.icon)));
        bar.addHint(a.arrow.image, QString::fromUtf8(a.hint), a.arrow.action);
    }
}

void addExit(CommandBar& bar, QLabel* image, QLabel* caption, QWidget* window) {
    image->setPixmap(QPixmap(res::icon("esci")));
    bar.add(image, caption, QStringLiteral(" Esce dalla schermata di lavoro corrente."),
            [window] { window->close(); });
}

QString archiveFailureMessage() {
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}

QString noCardMessage() {
    return QStringLiteral("Non esiste nessuna scheda in archivio.");
}

std::optional<int> position(const QLabel* label) {
    bool ok = false;
    // Empty or non-numeric text gives none; a label showing " 7 " gives 7, because the text is
    // trimmed first.
    const int number = fields::trimmed(label->text()).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

void setPosition(QLabel* label, std::optional<int> number) {
    // None clears the label, which position then reads back as none.
    label->setText(number ? QString::number(*number) : QString());
}

} // namespace card
