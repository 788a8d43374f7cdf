#pragma once
// " Esportazione archivio viaggiatori": the travelers archive as a listing, one row per
// traveler, narrowed to those with a home telephone, an e-mail address or notes, and sent to
// Word or Excel as it stands. It only reads the archive.
#include "widgets/ListingWindow.h"

#include <string>

struct TViaggiatore;

class TfrmImminenti : public ListingWindow {
    Q_OBJECT
public:
    explicit TfrmImminenti(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the run's export window modally (the travelers window's "Esporta archivio");
    // every showing lists all travelers afresh.
    static void showModal(AppContext& ctx);

    void imgAggiornaClick() override; // travelers with a home telephone
    void imgPassateClick() override;  // with an e-mail address
    void imgCSVClick() override;      // with notes
    void imgTutteClick() override;    // every traveler

    // The help topic's text: three paragraphs separated by CR LF CR LF.
    static QString helpText();

protected:
    void openingLoad() override;
    QString sheetName() const override;
    help::Topic helpTopic() const override;

private:
    // Lists every traveler, or those whose field (trimmed) is not empty.
    void load(std::string TViaggiatore::*field);
};
