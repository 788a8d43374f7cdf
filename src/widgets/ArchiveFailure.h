#pragma once
#include <QString>

// Every failure to open, read or write an archive file in the archive windows and their
// searches: "Attenzione: il sistema non permette di accedere all'archivio." and the advice to
// check the installation folder's privileges, parted by LF CR LF CR.
inline QString archiveFailureMessage() {
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.") +
           QStringLiteral("\n\r\n\r") +
           QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}
