#pragma once
#include "office/OfficeTypes.h"

#include <QString>

class AppContext;

// Takes the place of Word and Excel driven by automation: each operation writes a real
// document into the export folder and hands it to the desktop's office suite.
// Failures the user is told about are shown through Messages; the others are thrown as
// std::runtime_error for the command guard (AppContext::runCommand) to report. A document
// written but opened by nothing is told as such, with where the file is.
class OfficeExport {
public:
    // exportFolder: where the documents go; empty means the context's document folder.
    // Never the program folder.
    explicit OfficeExport(AppContext& context, QString exportFolder = QString());

    // Shows the card export's failure message when the document cannot be written; never
    // throws.
    void cardToWord(const WordCard& card);
    // A table of every cell, title row included. documentName names the file. Shows the
    // Word message when the document cannot be created.
    void gridToWord(const Grid& grid, const QString& documentName);
    // One worksheet named sheetName; row 1 bold from column 2 to lastBoldColumn (1-based).
    // Throws when the workbook cannot be created.
    void gridToExcel(const Grid& grid, const QString& sheetName, int lastBoldColumn);

private:
    // A new, empty file in the export folder named after baseName (made unique).
    QString reserveFile(const QString& baseName, const QString& extension) const;

    AppContext& context_;
    QString folder_;
};
