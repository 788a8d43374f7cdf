#include "app/TfrmViaggi.h"

#include "app/HelpTopics.h"
#include "app/MakerLinks.h"
#include "app/TfrmHelpForm.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "calendar/TfrmCalendario.h"
#include "destinations/TfrmDestinazioni.h"
#include "media/Resources.h"
#include "platform/AppContext.h"
#include "platform/Product.h"
#include "travelers/TfrmClienti.h"
#include "ui_TfrmViaggi.h"
#include "widgets/Colours.h"
#include "widgets/CommandBar.h"

#include <QCloseEvent>
#include <QPushButton>

TfrmViaggi::TfrmViaggi(AppContext& ctx, QWidget* parent)
    : CentredWindow(parent), ctx_(ctx), ui_(std::make_unique<Ui::TfrmViaggi>()) {
    ui_->setupUi(this);
    setWindowTitle(QString::fromLatin1(product::kName) + QStringLiteral(" ©"));
    ui_->btnSfondo->setIcon(QIcon(res::kBackground));
    ui_->imgLogo->setPixmap(QPixmap(res::kLogo));
    ui_->imgGuida->setPixmap(QPixmap(res::icon("guida")));
    ui_->imgInfo->setPixmap(QPixmap(res::icon("info")));
    ui_->imgCopyright->setPixmap(QPixmap(res::icon("copyright")));
    ui_->imgEsci->setPixmap(QPixmap(res::icon("esci")));
    ui_->imgDestinazioni->setPixmap(QPixmap(res::icon("destinazioni")));
    ui_->imgViaggiatori->setPixmap(QPixmap(res::icon("viaggiatori")));
    ui_->imgCalendario->setPixmap(QPixmap(res::icon("calendario")));
    ui_->lblWeb->setText(QStringLiteral("%1  ·  %2  ·  %3")
                             .arg(QString::fromLatin1(product::kMaker),
                                  QString::fromLatin1(product::kWebPage),
                                  QString::fromLatin1(product::kEmail)));

    commands_ = new CommandBar(ctx_, nullptr, colours::kNavy, this);
    commands_->add(ui_->imgGuida, nullptr, QStringLiteral(" Guida "), [this] { imgGuidaClick(); });
    app_windows::helpOnF1(this, ctx_, [this] { imgGuidaClick(); });
    commands_->add(ui_->imgInfo, nullptr, QStringLiteral(" Informazioni su... "),
                   [this] { showModal<TfrmInfo>(); });
    commands_->add(ui_->imgCopyright, nullptr, QStringLiteral(" Copyright "),
                   [this] { showModal<TfrmSplash>(); });
    commands_->add(ui_->imgAnimata, nullptr,
                   QStringLiteral(" Visita il sito Internet dell'autore "),
                   [this] { openMakerWebPage(ctx_); });
    commands_->add(ui_->lblWeb, nullptr, QStringLiteral(" Invia e-mail all'autore "),
                   [this] { sendMailToMaker(ctx_); });
    commands_->add(ui_->imgDestinazioni, nullptr, QStringLiteral(" Archivio destinazioni "),
                   [this] { btnDestinazioniClick(); });
    connect(ui_->btnDestinazioni, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { btnDestinazioniClick(); }); });
    commands_->add(ui_->imgViaggiatori, nullptr, QStringLiteral(" Viaggiatori "),
                   [this] { btnViaggiatoriClick(); });
    connect(ui_->btnViaggiatori, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { btnViaggiatoriClick(); }); });
    commands_->add(ui_->imgCalendario, nullptr, QStringLiteral(" Calendario viaggi "),
                   [this] { btnCalendarioClick(); });
    connect(ui_->btnCalendario, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { btnCalendarioClick(); }); });
    commands_->add(ui_->imgEsci, nullptr, QStringLiteral(" Esci "), [this] { imgEsciClick(); });
    addCentredGroup(ui_->grpContainer);
}

TfrmViaggi::~TfrmViaggi() = default;

void TfrmViaggi::imgGuidaClick() {
    app_windows::showHelp(ctx_, help::overview());
}

// An archive window takes the main window's place until it closes.
void TfrmViaggi::showArchive(QWidget* archive) {
    if (!archive)
        return;
    archive->show();
    archive->raise();
    archive->activateWindow();
    hide();
}

void TfrmViaggi::btnDestinazioniClick() {
    showArchive(ctx_.windows().find<TfrmDestinazioni>());
}

void TfrmViaggi::btnViaggiatoriClick() {
    showArchive(ctx_.windows().find<TfrmClienti>());
}

// Each visit to the calendar starts at its year panel.
void TfrmViaggi::btnCalendarioClick() {
    auto* calendar = ctx_.windows().find<TfrmCalendario>();
    if (calendar)
        calendar->showYearPanel();
    showArchive(calendar);
}

template <class Window> void TfrmViaggi::showModal() {
    if (auto* window = ctx_.windows().find<Window>())
        ctx_.modal().run(*window);
}

void TfrmViaggi::imgEsciClick() {
    ctx_.endRun();
}

void TfrmViaggi::showHome() {
    show();
    raise();
    activateWindow();
}

void TfrmViaggi::showEvent(QShowEvent* event) {
    tileBackgroundFrom(ui_->btnSfondo);
    if (ui_->imgAnimata->frameCount() == 0)
        ui_->imgAnimata->loadFile(QString::fromLatin1(res::kStrip));
    CentredWindow::showEvent(event);
}

void TfrmViaggi::closeEvent(QCloseEvent* event) {
    event->accept();
    ctx_.endRun();
}
