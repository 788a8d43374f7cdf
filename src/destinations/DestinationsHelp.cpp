/*
 * Builds the help topic for the destinations window: a title and a body of eleven Italian
 * paragraphs on the card's fields, photo, attachments, new cards, the archive file, editing,
 * navigation and search, export, web search, deletion and compacting, and leaving the window.
 */
#include "destinations/DestinationsHelp.h"

#include <QStringList>

namespace help {

Topic destinations() {
    // The text describes the store's behaviour: the photo is kept as bytes inside the archive, and
    // a search finds any part of a field, as SearchCards does with instr. A change to either
    // should be reflected here.
    const QStringList paragraphs = {
        QStringLiteral("L'archivio delle destinazioni raccoglie una scheda per ogni luogo dei "
                       "vostri viaggi: il nome della destinazione, la distanza in chilometri, il "
                       "tempo che occorre per arrivarci e cinque sezioni di note: come arrivarci, "
                       "dove soggiornare, cosa visitare, chi contattare e le notizie utili."),
        QStringLiteral("A ogni scheda potete abbinare una foto in formato JPEG. Nel riquadro della "
                       "scheda la foto appare ridotta, se è più grande del riquadro; per vederla "
                       "nelle sue dimensioni reali fate clic sull'icona della lente accanto al "
                       "pulsante Importa foto, e per chiuderla fate clic in un punto qualsiasi."),
        QStringLiteral(
            "Alla scheda si possono allegare fino a tre file di qualsiasi tipo, ciascuno "
            "con una breve descrizione: documenti, orari, mappe, fogli di calcolo. Con "
            "il pulsante Apri del riquadro Allega file ogni allegato si apre con il suo "
            "programma, senza uscire da Tramonda."),
        QStringLiteral("Per inserire una nuova scheda fate clic su Nuovo e compilate i campi; con "
                       "Importa foto scegliete la foto, con Allega file indicate gli allegati, "
                       "quindi fate clic su Salva. Tramonda conserva nell'archivio una propria "
                       "copia della foto: potete spostare o cancellare il file originale senza "
                       "perderla."),
        QStringLiteral(
            "Tutte le schede sono registrate nel file \"Destinazioni.db\" della cartella "
            "di installazione del programma. Una copia di quel file è una copia di "
            "sicurezza completa dell'archivio, foto comprese."),
        QStringLiteral(
            "Per modificare una scheda visualizzatela, correggete i campi che desiderate "
            "e fate clic su Salva: la scheda viene aggiornata mantenendo il suo numero. "
            "La foto cambia soltanto se ne importate una nuova prima di salvare."),
        QStringLiteral("Con le frecce in basso vi spostate alla prima, alla precedente, alla "
                       "successiva o all'ultima scheda, in ordine di numero. Con Cerca potete "
                       "trovare una scheda anche digitando solo una parte di un campo, una o più "
                       "parole consecutive di uno qualsiasi dei testi della scheda."),
        QStringLiteral("Con Esporta la scheda corrente, con la sua foto, diventa un documento di "
                       "Microsoft Word che potete modificare, stampare o salvare dove preferite."),
        QStringLiteral(
            "Con Cerca sul Web si apre nel browser una ricerca in Internet sul nome della "
            "destinazione: un modo rapido per trovare orari, alberghi e notizie "
            "aggiornate."),
        QStringLiteral("Per eliminare la scheda corrente fate clic su Elimina e confermate. Fate "
                       "attenzione: una scheda eliminata non si può più recuperare. L'icona "
                       "Ottimizza archivio restituisce al disco lo spazio lasciato libero dalle "
                       "schede eliminate."),
        QStringLiteral("Per tornare alla finestra iniziale di Tramonda fate clic su Esci."),
    };
    // Paragraphs are separated by a blank line with CR LF endings; the eleven paragraphs give ten
    // separators and none after the last.
    return {QStringLiteral("Gestione destinazioni"), paragraphs.join(QStringLiteral("\r\n\r\n"))};
}

} // namespace help
