#pragma once
#include "office/OfficeTypes.h"

#include <QString>

// Writer of Excel templates (.xltx: a workbook whose main part is a template, which the office
// suite opens as a new untitled workbook) of one worksheet.
namespace xlsx {

// Grids of more cells than this are written row by row in constant memory.
constexpr qsizetype kConstantMemoryCells = 10000;

// Writes every cell of the grid, trimmed, as text ("@" format) from A1; row 1 is bold
// from column 2 to lastBoldColumn (1-based); columns are fitted to their longest line;
// A1 is selected. scratchFolder holds libxlsxwriter's temporary files.
// Throws std::runtime_error when the workbook cannot be written; a partial file is removed.
void writeGrid(const QString& path, const Grid& grid, const QString& sheetName, int lastBoldColumn,
               const QString& scratchFolder);

// A name Excel accepts: forbidden characters replaced, at most 31 characters, never empty.
QString validSheetName(const QString& wanted);

} // namespace xlsx
