/*
 * Builds the calendar window's help topic from a fixed title and ten Italian paragraphs held in
 * the code, with nothing read from the archives. Each call assembles the list anew and joins it
 * into a single body, with an empty line between paragraphs. The paragraphs follow the order a
 * user meets the window: opening a year, filling and duplicating a card, moving between cards,
 * warnings, lists and search, then imports and exports.
 */
#include "calendar/CalendarHelp.h"

#include <QStringList>

namespace help {

Topic calendar() {
    // Adjacent string literals are joined with nothing in between, so a sentence split across
    // lines must carry its own space at the break. For example "lo " followed by "scopo" gives "lo
    // scopo"; dropping that trailing space would print "loscopo" in the help.
    const QStringList paragraphs = {
        QStringLiteral(
            "Il calendario dei viaggi conserva le partenze anno per anno: ogni anno solare ha il "
            "proprio archivio. Per aprirlo digitate l'anno con quattro cifre nella casella Anno e "
            "premete OK oppure il tasto Invio."),
        QStringLiteral(
            "Aperto l'archivio, la schermata presenta una scheda vuota. Compilate la destinazione, "
            "lo "
            "scopo del viaggio, il giorno e il mese della partenza, la data di rientro, i "
            "viaggiatori, "
            "gli accompagnatori, il mezzo di trasporto, le spese previste e le note, quindi fate "
            "clic "
            "su Salva. Destinazione, giorno, mese e giorni di preavviso sono obbligatori."),
        QStringLiteral(
            "Il giorno e il mese si scelgono dagli elenchi oppure con il calendario che si apre "
            "dall'icona accanto al mese; l'anno della partenza è sempre quello dell'archivio "
            "aperto. "
            "Anche la data di rientro si sceglie dal calendario. Tramonda non salva date "
            "inesistenti, "
            "come il 31 aprile o il 29 febbraio di un anno non bisestile."),
        QStringLiteral("Per registrare un viaggio simile a uno già in archivio, visualizzate la "
                       "scheda esistente "
                       "e fate clic su Duplica: tutti i dati restano al loro posto tranne le date, "
                       "che indicherete "
                       "prima di salvare la nuova scheda."),
        QStringLiteral("Le frecce in fondo alla scheda mostrano la prima, la precedente, la "
                       "successiva e l'ultima "
                       "scheda dell'archivio; il numero al centro indica la posizione della scheda "
                       "visualizzata. "
                       "Elimina cancella la scheda corrente dopo avervi chiesto conferma."),
        QStringLiteral("Nella casella Avvisa indicate con quanti giorni di anticipo volete essere "
                       "avvisati di ogni "
                       "partenza. Ogni volta che aprite il calendario, Tramonda controlla le "
                       "partenze dell'anno in "
                       "corso: se una partenza è imminente le immagini della finestra cambiano e "
                       "un segnale sonoro "
                       "vi avverte."),
        QStringLiteral("Gli elenchi mostrano le partenze imminenti, quelle già avvenute, quelle di "
                       "oggi o tutte le "
                       "partenze dell'anno; potete anche vedere le partenze di un mese o, con un "
                       "doppio clic sul "
                       "calendario, quelle di un giorno."),
        QStringLiteral(
            "La ricerca avanzata trova le schede dell'anno aperto in base al criterio che "
            "scegliete, "
            "le mostra in un elenco e carica nella schermata quella che selezionate; l'elenco dei "
            "risultati si può anche stampare."),
        QStringLiteral(
            "Le icone accanto ai campi importano i dati dagli altri archivi: la destinazione "
            "dall'archivio destinazioni, i viaggiatori e gli accompagnatori dalla rubrica dei "
            "viaggiatori. Con Allega file potete collegare alla scheda fino a tre file, che si "
            "aprono "
            "con i programmi del vostro computer."),
        QStringLiteral(
            "Esporta scheda trasferisce la scheda corrente in un documento di Microsoft Word, "
            "mentre "
            "gli elenchi delle partenze si possono esportare in Word, in Excel o in iCalendar. "
            "Il file iCalendar porta le partenze, con i loro avvisi, nel calendario del computer o "
            "del telefono; Esporta in iCalendar nella schermata dell'anno esporta tutte le "
            "partenze dell'anno indicato. Per tornare alla schermata principale fate clic su "
            "Esci."),
    };
    // Joining with two CR-LF pairs puts exactly one empty line between paragraphs and none after
    // the last, so ten paragraphs give nine separators. The title comes first and the joined body
    // second in the braced Topic.
    return {QStringLiteral("Gestione calendario viaggi"),
            paragraphs.join(QStringLiteral("\r\n\r\n"))};
}

} // namespace help
