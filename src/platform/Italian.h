#pragma once
class QCoreApplication;

// Qt's own dialogs and buttons in Italian ("Sì", "No", "Annulla"), dates and calendars in the
// Italian form. False when Qt's Italian catalogue is not installed (the buttons then stay in English).
bool speakItalian(QCoreApplication& app);
