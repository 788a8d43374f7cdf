/*
 * Builds the help topic of the travelers window: seven fixed Italian paragraphs under the title
 * Gestione viaggiatori, joined with the CR LF CR LF separator that help::Topic expects between
 * paragraphs.
 */
#include "travelers/TravelerHelp.h"

#include <QStringList>

namespace help {

Topic travelers() {
    // In order, the paragraphs cover what the archive keeps, the code and VAT checks and the Invia
    // mail, adding and updating a card, the card number, destinations and notes, the export to
    // Word and Excel, printing the card, and deleting a card.
    const QStringList paragraphs = {
        QStringLiteral("L'ambiente Viaggiatori conserva i dati delle persone e delle aziende per "
                       "le quali organizzate i viaggi: un archivio sempre a portata di mano, "
                       "salvato nella cartella del programma."),
        QStringLiteral("È una vera rubrica: oltre a indirizzi e recapiti telefonici, controlla la "
                       "correttezza dei codici fiscali e delle partite IVA, indicando anche "
                       "l'ufficio che ha rilasciato la partita IVA, e con il pulsante Invia "
                       "prepara un messaggio di posta elettronica per l'indirizzo della scheda."),
        QStringLiteral(
            "Per inserire un nuovo viaggiatore fate clic su Nuovo, compilate i campi "
            "e fate clic su Salva; il campo Cognome e nome o ragione sociale è "
            "obbligatorio. Per aggiornare una scheda, visualizzatela con le frecce, "
            "modificate i dati e fate di nuovo clic su Salva: le modifiche sostituiscono "
            "la scheda esistente. Il numero al centro delle frecce indica la posizione "
            "della scheda in archivio."),
        QStringLiteral("Per ogni viaggiatore potete registrare il numero della tessera e la data "
                       "di iscrizione, le destinazioni preferite, che si importano dall'archivio "
                       "delle destinazioni, e tutte le annotazioni utili nel campo Note."),
        QStringLiteral("Esporta scheda trasferisce la scheda visualizzata in un documento di "
                       "Microsoft Word, anche prima di salvarla; Esporta archivio riporta "
                       "l'intero archivio dei viaggiatori in un foglio di Microsoft Excel o in "
                       "una tabella di Word."),
        QStringLiteral("Con Stampa tessera potete stampare la tessera del viaggiatore con i dati "
                       "della vostra organizzazione; sulla tessera stampata resta lo spazio per "
                       "incollare una fotografia."),
        QStringLiteral("Per eliminare una scheda visualizzatela e fate clic sull'icona del "
                       "cestino, Elimina, confermando la richiesta: la cancellazione è "
                       "definitiva e non può essere annullata."),
    };
    // join puts the separator only between paragraphs, so the seven paragraphs get six separators
    // and the text neither starts nor ends with a blank line.
    return {QStringLiteral("Gestione viaggiatori"), paragraphs.join(QStringLiteral("\r\n\r\n"))};
}

} // namespace help
