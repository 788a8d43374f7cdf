#include "widgets/ArchiveCard.h"

#include "widgets/FieldText.h"

namespace card {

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
    const int number = fields::trimmed(label->text()).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

void setPosition(QLabel* label, std::optional<int> number) {
    label->setText(number ? QString::number(*number) : QString());
}

} // namespace card
