#include "app/TfrmViaggi.h"

#include "app/HelpTopics.h"
#include "app/MakerLinks.h"
#include "app/TfrmHelpForm.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "calendar/TfrmCalendario.h"
#include "media/Resources.h"
#include "platform/AppContext.h"
#include "platform/Product.h"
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
    ui_->imgCalendario->setPixmap(QPixmap(res::icon("calendario")));
    ui_->lblWeb->setText(QStringLiteral("%1  ·  %2  ·  %3")
                             .arg(QString::fromLatin1(product::kMaker), QString::fromLatin1(product::kWebPage),
                                  QString::fromLatin1(product::kEmail)));

    commands_ = new CommandBar(ctx_, nullptr, colours::kNavy, this);
    commands_->add(ui_->imgGuida, nullptr, QStringLiteral(" Guida "), [this] { imgGuidaClick(); });
    commands_->add(ui_->imgInfo, nullptr, QStringLiteral(" Informazioni su... "), [this] { showModal<TfrmInfo>(); });
    commands_->add(ui_->imgCopyright, nullptr, QStringLiteral(" Copyright "), [this] { showModal<TfrmSplash>(); });
    commands_->add(ui_->imgAnimata, nullptr, QStringLiteral(" Visita il sito Internet dell'autore "),
                   [this] { openMakerWebPage(ctx_); });
    commands_->add(ui_->lblWeb, nullptr, QStringLiteral(" Invia e-mail all'autore "),
                   [this] { sendMailToMaker(ctx_); });
    commands_->add(ui_->imgCalendario, nullptr, QStringLiteral(" Calendario viaggi "),
                   [this] { btnCalendarioClick(); });
    connect(ui_->btnCalendario, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { btnCalendarioClick(); }); });
    commands_->add(ui_->imgEsci, nullptr, QStringLiteral(" Esci "), [this] { imgEsciClick(); });
    addCentredGroup(ui_->grpContainer);
}

TfrmViaggi::~TfrmViaggi() = default;

void TfrmViaggi::imgGuidaClick() {
    if (auto* helpForm = ctx_.windows().find<TfrmHelpForm>()) {
        const help::Topic topic = help::overview();
        helpForm->showTopic(topic.title, topic.text);
    }
}

// Each visit to the calendar starts at its year panel.
void TfrmViaggi::btnCalendarioClick() {
    auto* calendar = ctx_.windows().find<TfrmCalendario>();
    if (!calendar)
        return;
    calendar->showYearPanel();
    calendar->show();
    calendar->raise();
    calendar->activateWindow();
    hide();
}

template <class Window> void TfrmViaggi::showModal() {
    if (auto* window = ctx_.windows().find<Window>())
        ctx_.modal().run(*window);
}

void TfrmViaggi::imgEsciClick() { ctx_.endRun(); }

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
