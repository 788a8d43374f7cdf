/*
 * Runs the main window, whose command bar binds each picture or label to a caption and an action;
 * three push buttons repeat the archive actions through the context's runCommand. Each archive
 * window is taken from the window registry, shown in front, and this window is hidden until
 * showHome brings it back. The backup action hands the program folder to backup::writeCopy. A
 * restore first builds a StagedRestore, which checks and unpacks the copy, then asks the user,
 * then calls apply and reloads the archives whatever its outcome. Closing the window or the Esci
 * command ends the run through the context.
 */
#include "app/TfrmViaggi.h"

#include "app/HelpTopics.h"
#include "app/MakerLinks.h"
#include "app/TfrmHelpForm.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "backup/ArchiveBackup.h"
#include "calendar/TfrmCalendario.h"
#include "destinations/TfrmDestinazioni.h"
#include "media/Resources.h"
#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/Product.h"
#include "travelers/TfrmClienti.h"
#include "ui_TfrmViaggi.h"
#include "widgets/Colours.h"
#include "widgets/CommandBar.h"

#include <QCloseEvent>
#include <QDir>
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
    ui_->imgCopia->setPixmap(QPixmap(res::icon("copia")));
    ui_->imgRipristina->setPixmap(QPixmap(res::icon("ripristina")));
    ui_->imgEsci->setPixmap(QPixmap(res::icon("esci")));
    ui_->imgDestinazioni->setPixmap(QPixmap(res::icon("destinazioni")));
    ui_->imgViaggiatori->setPixmap(QPixmap(res::icon("viaggiatori")));
    ui_->imgCalendario->setPixmap(QPixmap(res::icon("calendario")));
    ui_->lblWeb->setText(QStringLiteral("%1  ·  %2  ·  %3")
                             .arg(QString::fromLatin1(product::kMaker),
                                  QString::fromLatin1(product::kWebPage),
                                  QString::fromLatin1(product::kEmail)));

    // The bar is kept in commands_ for the window's life; every add below binds one widget to a
    // caption and an action.
    commands_ = new CommandBar(ctx_, nullptr, colours::kNavy, this);
    commands_->add(ui_->imgGuida, nullptr, QStringLiteral(" Guida "), [this] { imgGuidaClick(); });
    // F1 runs the same action as the Guida picture.
    app_windows::helpOnF1(this, ctx_, [this] { imgGuidaClick(); });
    commands_->add(ui_->imgInfo, nullptr, QStringLiteral(" Informazioni su... "),
                   [this] { showModal<TfrmInfo>(); });
    commands_->add(ui_->imgCopyright, nullptr, QStringLiteral(" Copyright "),
                   [this] { showModal<TfrmSplash>(); });
    commands_->add(ui_->imgCopia, nullptr, QStringLiteral(" Copia di sicurezza "),
                   [this] { imgCopiaClick(); });
    commands_->add(ui_->imgRipristina, nullptr, QStringLiteral(" Ripristina copia "),
                   [this] { imgRipristinaClick(); });
    commands_->add(ui_->imgAnimata, nullptr,
                   QStringLiteral(" Visita il sito Internet dell'autore "),
                   [this] { openMakerWebPage(ctx_); });
    commands_->add(ui_->lblWeb, nullptr, QStringLiteral(" Invia e-mail all'autore "),
                   [this] { sendMailToMaker(ctx_); });
    commands_->add(ui_->imgDestinazioni, nullptr, QStringLiteral(" Archivio destinazioni "),
                   [this] { btnDestinazioniClick(); });
    // The push button runs the same action as its picture, wrapped in the context's runCommand.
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
    // A null archive means the registry has no such window; the main window then stays as it is.
    if (!archive)
        return;
    archive->show();
    archive->raise();
    archive->activateWindow();
    // The main window is hidden only after the archive window is shown and active.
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
    // The year panel is chosen before the window is shown, so it never appears first on the panel
    // left from an earlier visit.
    if (calendar)
        calendar->showYearPanel();
    showArchive(calendar);
}

namespace {
// The same filter is used by the save dialog of the backup and the open dialog of the restore.
const QString kCopyFilter = QStringLiteral("Copie di sicurezza (*.zip)");
} // namespace

// Every archive of the program folder into one ZIP file where the user chooses.
void TfrmViaggi::imgCopiaClick() {
    // One timestamp serves both the default file name and the date written into the copy, so they
    // cannot straddle midnight.
    const QDateTime now(ctx_.clock().today(), ctx_.clock().currentTime());
    const QString path =
        ctx_.fileDialogs().saveFile(this, QStringLiteral("Copia di sicurezza"), kCopyFilter,
                                    QDir::home().filePath(backup::defaultCopyName(now.date())));
    // An empty path ends here with nothing written.
    if (path.isEmpty())
        return;
    try {
        // The busy cursor lives only inside the try, so it is gone before any message is shown.
        const BusyCursor busy;
        backup::writeCopy(ctx_.programFolder(), path, now);
    } catch (const backup::BackupError& e) {
        // On a BackupError its message is shown as it stands and the success message is skipped.
        ctx_.messages().show(e.message());
        return;
    }
    ctx_.messages().show(QStringLiteral("Copia di sicurezza salvata in \"%1\".")
                             .arg(QDir::toNativeSeparators(path)));
}

// A copy replaces the archives only once it is known whole and the user has seen its date; the
// archive windows then let go of the old files.
void TfrmViaggi::imgRipristinaClick() {
    const QString path =
        ctx_.fileDialogs().openFile(this, QStringLiteral("Ripristina copia"), kCopyFilter);
    if (path.isEmpty())
        return;
    std::unique_ptr<backup::StagedRestore> copy;
    try {
        const BusyCursor busy;
        // The constructor does every check and the unpacking into a staging folder; when it
        // throws, only leftover staging folders have been touched.
        copy =
            std::make_unique<backup::StagedRestore>(path, ctx_.programFolder(), ctx_.fileSystem());
    } catch (const backup::BackupError& e) {
        ctx_.messages().show(e.message());
        return;
    }
    // The date comes from the copy's manifest, not from the ZIP file.
    const QDateTime made = copy->contents().made;
    // Named as it will be made, so the question and the result agree.
    const QString kept = backup::freeFolderName(
        ctx_.programFolder(),
        backup::keptFolderName(QDateTime(ctx_.clock().today(), ctx_.clock().currentTime())));
    // Declining returns here; destroying copy removes its staging folder, since QTemporaryDir
    // deletes itself by default.
    if (!ctx_.messages().confirm(
            QStringLiteral("Conferma ripristino"),
            QStringLiteral("Si vogliono sostituire gli archivi con la copia di sicurezza del %1 "
                           "alle %2?\r\n\r\nGli archivi attuali saranno conservati nella "
                           "cartella \"%3\".")
                .arg(made.toString(QStringLiteral("dd/MM/yyyy")),
                     made.toString(QStringLiteral("hh.mm")), kept)))
        return;
    QString keptPath;
    try {
        const BusyCursor busy;
        // apply runs freeFolderName again on kept, which leaves it unchanged while that name is
        // still free.
        keptPath = copy->apply(kept);
    } catch (const backup::BackupError& e) {
        // The archives are reloaded on failure too, because apply may already have moved files
        // before putting them back.
        app_windows::reloadArchives(ctx_);
        ctx_.messages().show(e.message());
        return;
    }
    app_windows::reloadArchives(ctx_);
    const QString done = QStringLiteral("Ripristino completato.");
    // apply returns an empty path when the kept folder stayed empty and was removed; the second
    // paragraph is then left out.
    ctx_.messages().show(keptPath.isEmpty()
                             ? done
                             : done + QStringLiteral("\r\n\r\nGli archivi precedenti sono "
                                                     "nella cartella \"%1\".")
                                          .arg(QDir::toNativeSeparators(keptPath)));
}

template <class Window> void TfrmViaggi::showModal() {
    // When the registry holds no window of that type, nothing is shown.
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
    // The background is tiled again on every show.
    tileBackgroundFrom(ui_->btnSfondo);
    // The strip is loaded only on the first show, while the animation has no frames.
    if (ui_->imgAnimata->frameCount() == 0)
        ui_->imgAnimata->loadFile(QString::fromLatin1(res::kStrip));
    CentredWindow::showEvent(event);
}

void TfrmViaggi::closeEvent(QCloseEvent* event) {
    // Accepting and then ending the run is the only way this window closes; main turns off
    // quitting on the last window closed.
    event->accept();
    ctx_.endRun();
}
