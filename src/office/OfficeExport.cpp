/*
 * Turns cards and grids into Word and Excel template files in one export folder and hands each to
 * the desktop through AppContext. Every export reserves a unique file first, writes it under a
 * busy cursor, and removes it if writing fails. Only after the cursor is restored does it either
 * report the failure or open the file. The two Word exports show their failure messages
 * themselves, while the Excel export rethrows with the file's path and the cause.
 */
#include "office/OfficeExport.h"

#include "office/ExcelWorkbook.h"
#include "office/WordDocument.h"
#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/DocumentFolder.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

const QString kCardFailed = QStringLiteral(
    "Si è verificato un errore imprevisto durante l'esportazione della scheda in Microsoft Word.");
const QString kWordNotCreated =
    QStringLiteral("Attenzione: il sistema non consente di creare il file di Microsoft Word.") +
    QStringLiteral("\n\r\n\r") + QStringLiteral("Esportazione dati non riuscita.");
const QString kWordNotOpened =
    desktop::cannotOpen(QStringLiteral("il documento di Word esportato"));
const QString kExcelNotOpened = desktop::cannotOpen(QStringLiteral("il foglio di Excel esportato"));

// toStdString converts to UTF-8, so the accented Italian text reaches what() intact.
std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

// "SCHEDA DESTINAZIONE" and "Roma" make "Scheda destinazione - Roma".
QString cardDocumentName(const WordCard& card) {
    // Spaces are collapsed and the title is lowered, then only its first letter is raised. An
    // empty title leaves just the first row's value. With no rows, or an empty first value, the
    // title stands alone.
    QString name = card.title.simplified().toLower();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    const QString first = card.rows.isEmpty() ? QString() : card.rows.first().second.simplified();
    if (!first.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" - ")) + first;
    return name;
}

} // namespace

// An empty exportFolder falls back to the context's document folder, fixed here for the object's
// whole lifetime.
OfficeExport::OfficeExport(AppContext& context, QString exportFolder)
    : context_(context),
      folder_(exportFolder.isEmpty() ? context.documentFolder() : std::move(exportFolder)) {}

QString OfficeExport::reserveFile(const QString& baseName, const QString& extension) const {
    return documents::reserveFile(folder_, baseName, extension);
}

void OfficeExport::cardToWord(const WordCard& card) {
    QString path;
    {
        const BusyCursor busy;
        try {
            // path is set only once reserveFile succeeds, so a failure inside reserveFile leaves
            // nothing to remove and still ends in the message below.
            path = reserveFile(cardDocumentName(card), QStringLiteral(".dotx"));
            docx::writeCard(path, card);
        } catch (...) {
            if (!path.isEmpty())
                QFile::remove(path); // no half-written document left behind
            path.clear();
        }
    }
    // Messages come after the hourglass is gone: the program is waiting for the user.
    if (path.isEmpty())
        context_.messages().show(kCardFailed);
    else // written: opened by nothing, it is no export failure
        context_.openOrTell(path, QStringLiteral("open"), kWordNotOpened, path);
}

void OfficeExport::gridToWord(const Grid& grid, const QString& documentName) {
    QString path;
    {
        const BusyCursor busy;
        try {
            path = reserveFile(documentName, QStringLiteral(".dotx"));
            docx::writeGrid(path, grid);
        } catch (const std::exception&) {
            if (!path.isEmpty())
                QFile::remove(path);
            path.clear();
        }
    }
    if (path.isEmpty()) {
        context_.messages().show(kWordNotCreated);
        return;
    }
    context_.openOrTell(path, QStringLiteral("open"), kWordNotOpened, path);
}

void OfficeExport::gridToExcel(const Grid& grid, const QString& sheetName, int lastBoldColumn) {
    QString path;
    {
        const BusyCursor busy;
        // The file is reserved outside the try, so a failure to reserve propagates as it was
        // thrown and leaves no file to remove.
        path = reserveFile(xlsx::validSheetName(sheetName), QStringLiteral(".xltx"));
        try {
            xlsx::writeGrid(path, grid, sheetName, lastBoldColumn, folder_);
        } catch (const std::exception& e) {
            QFile::remove(path); // nothing half-written left behind
            throw failure(QStringLiteral("Impossibile creare il foglio di Excel \"%1\" (%2).")
                              .arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what())));
        }
    }
    context_.openOrTell(path, QStringLiteral("open"), kExcelNotOpened, path);
}
