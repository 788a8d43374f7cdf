/*
 * Supplies the text of the overview help topic. It holds twelve Italian paragraphs on the travel
 * calendar with departure reminders, the destination archive with photos and attachments, the
 * traveler address book, membership cards and exports, joined into one text for the help window.
 */
#include "app/HelpTopics.h"

#include <QStringList>

namespace help {

// Builds the list and the text afresh on every call; nothing is cached.
Topic overview() {
    // The order of the list is the order shown. No paragraph carries its own line breaks, so the
    // only breaks in the text are the separators the join adds.
    const QStringList paragraphs = {
        QStringLiteral("Tramonda è il programma che tiene sotto controllo i vostri viaggi d'affari e di piacere: "
                       "un calendario delle partenze, un archivio delle destinazioni e una rubrica dei viaggiatori, "
                       "tutti a portata di mano sulla vostra scrivania."),
        QStringLiteral("Il calendario dei viaggi raccoglie le partenze anno per anno. Per ogni partenza potete "
                       "stabilire con quanti giorni di anticipo volete essere avvisati: Tramonda ve lo ricorderà "
                       "per tempo."),
        QStringLiteral("Quando aprite il calendario e una partenza è imminente, un messaggio visivo cambia le "
                       "immagini della finestra e un segnale sonoro vi avverte, così nessun viaggio vi coglie "
                       "di sorpresa."),
        QStringLiteral("Ogni partenza registra la destinazione, lo scopo del viaggio, le date di partenza e di "
                       "rientro, i viaggiatori e gli accompagnatori, il mezzo di trasporto, le spese previste e "
                       "le vostre note."),
        QStringLiteral("Ogni scheda dell'archivio destinazioni descrive un luogo: la distanza e il tempo per "
                       "arrivarci, come raggiungerlo, dove soggiornare, chi contattare, che cosa visitare e le "
                       "altre notizie utili."),
        QStringLiteral("A ogni destinazione potete associare una fotografia in formato JPEG e fino a tre file "
                       "allegati, come orari, biglietti o mappe, che si aprono con i programmi del vostro desktop. "
                       "Anche le partenze possono avere tre allegati."),
        QStringLiteral("Con un clic potete cercare in Internet le informazioni più recenti sulla destinazione "
                       "della scheda che state consultando."),
        QStringLiteral("La rubrica dei viaggiatori raccoglie persone e aziende. Tramonda controlla il codice "
                       "fiscale e la partita IVA e vi permette di scrivere un messaggio di posta elettronica a "
                       "ogni viaggiatore."),
        QStringLiteral("Di ogni viaggiatore si conservano i dati anagrafici e i recapiti, il numero di tessera, "
                       "la data di iscrizione e le destinazioni preferite."),
        QStringLiteral("Le tessere associative dei viaggiatori si stampano con la fotografia e i dati della "
                       "vostra agenzia."),
        QStringLiteral("Gli elenchi delle partenze e l'archivio dei viaggiatori si possono trasformare in un "
                       "foglio di calcolo o in una tabella di un documento di testo, pronti da stampare o da "
                       "inviare."),
        QStringLiteral("Tramonda è stato pensato per essere semplice: ogni comando mostra una breve descrizione "
                       "nella barra in basso e ogni finestra ha la sua guida. Buon viaggio!"),
    };
    // Paragraphs are joined by CR LF twice, leaving one empty line between them;
    // TfrmHelpForm::showTopic turns each CR LF into LF before display. With twelve paragraphs the
    // text holds eleven separators and none at the end. The heading string goes in first, the
    // joined text second.
    return {QStringLiteral("Uno sguardo a Tramonda ©"), paragraphs.join(QStringLiteral("\r\n\r\n"))};
}

} // namespace help
