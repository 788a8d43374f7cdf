#pragma once
#include "office/OfficeTypes.h"

#include <QString>

// Writers of WordprocessingML templates (.dotx: a document whose main part is a template, which
// the office suite opens as a new untitled document). Both throw std::runtime_error when the
// file cannot be written; a partial file is removed.
namespace docx {

void writeCard(const QString& path, const WordCard& card);
// One table of the grid's rows and columns, title row included.
void writeGrid(const QString& path, const Grid& grid);

} // namespace docx
