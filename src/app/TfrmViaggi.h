#pragma once
#include "widgets/AppWindows.h"
#include "widgets/CentredWindow.h"

#include <memory>

class AppContext;
class CommandBar;
namespace Ui {
class TfrmViaggi;
}

// The main window: opens the archives, the help, the about and credits windows.
// Closing it ends the run.
class TfrmViaggi : public CentredWindow, public HomeWindow {
    Q_OBJECT
public:
    explicit TfrmViaggi(AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmViaggi() override;

    void imgGuidaClick();
    void btnDestinazioniClick();
    void btnViaggiatoriClick();
    void btnCalendarioClick();
    void imgCopiaClick();
    void imgRipristinaClick();
    void imgEsciClick();
    // Back in front when an archive window closes.
    void showHome() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    template <class Window> void showModal();
    void showArchive(QWidget* archive);

    AppContext& ctx_;
    std::unique_ptr<Ui::TfrmViaggi> ui_;
    CommandBar* commands_;
};
