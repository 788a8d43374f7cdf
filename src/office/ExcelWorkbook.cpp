/*
 * Exports a grid of strings as an Excel template through libxlsxwriter and libzip. writeGrid first
 * measures every cleaned cell to size the columns. It then creates a workbook with one sheet named
 * by validSheetName, sets the widths, writes each row with text formats and a height for
 * multi-line cells, and closes it. makeTemplate then reopens the file and rewrites its content
 * types. On any failure after the workbook is created, the file is removed and the exception
 * passes on.
 */
#include "office/ExcelWorkbook.h"
#include "widgets/FieldText.h"

#include "office/XmlText.h"

#include <QFile>
#include <QRegularExpression>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xlsx {
namespace {

// What a cell of Excel can hold.
constexpr qsizetype kMaxCellText = 32767;
constexpr qsizetype kMaxSheetName = 31;
constexpr double kMaxColumnWidth = 255;
// Row heights in points: one line of the default font, and the most a row can be.
constexpr double kLineHeight = 15;
constexpr double kMaxRowHeight = 409;

// Excel breaks lines inside a cell at line feeds only.
QString cellText(const QString& raw) {
    // CR LF pairs and lone CRs both become LF, so a CR LF between two words gives one break, not
    // two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r"));
    QString text = xmltext::safe(fields::trimmed(raw));
    if (text.contains(u'\r')) // the expression costs more than the rest of the cell
        text.replace(lineBreak, QStringLiteral("\n"));
    // Cut to the cell limit without splitting a surrogate pair: if the last kept unit would be a
    // high surrogate, 32766 units are kept.
    if (text.size() > kMaxCellText)
        text.truncate(text[kMaxCellText - 1].isHighSurrogate() ? kMaxCellText - 1 : kMaxCellText);
    return text;
}

// Approximate pixel width of a line in Excel's default font (Calibri 11), whose digit
// is 7 pixels wide: enough to fit columns the way Excel's own auto-fit does.
int linePixels(QStringView line) {
    // Built once: 7 pixels by default, 8 for capitals, 3 for narrow marks, 5 for a middling set
    // and 11 for the widest letters.
    static const auto ascii = [] {
        std::array<unsigned char, 128> w{};
        w.fill(7);
        for (char c = 'A'; c <= 'Z'; ++c)
            w[size_t(c)] = 8;
        for (const char c : std::string_view("iljI.,:;'!|` "))
            w[size_t(c)] = 3;
        for (const char c : std::string_view("frt()[]{}-/\\\""))
            w[size_t(c)] = 5;
        for (const char c : std::string_view("mwMW@%"))
            w[size_t(c)] = 11;
        return w;
    }();
    int pixels = 0;
    // Outside ASCII, capitals count 8 and the rest 7; "Mi" counts 11 + 3 = 14.
    for (const QChar c : line)
        pixels += c.unicode() < 128 ? ascii[c.unicode()] : (c.isUpper() ? 8 : 7);
    return pixels;
}

double columnWidth(int pixels, bool bold) {
    // Example: 14 plain pixels give (14 + 5) / 7 + 0.3, about 3.01; bold text counts 8% wider
    // first.
    const double textPixels = bold ? pixels * 1.08 : pixels;
    // Column width is counted in digits, plus Excel's 5 pixels of padding.
    return std::min(kMaxColumnWidth, (textPixels + 5.0) / 7.0 + 0.3);
}

// Row 1 is bold from column 2 to the caller's last bold column (1-based).
bool isBold(qsizetype row, qsizetype column, int lastBoldColumn) {
    // Columns are 0-based here: lastBoldColumn 4 bolds columns 1 to 3 (B to D) of the first row,
    // and 1 or less bolds none.
    return row == 0 && column >= 1 && column < lastBoldColumn;
}

QByteArray columnName(int column) {
    // Letters in bijective base 26: column 0 gives A, 25 gives Z, 26 gives AA.
    QByteArray name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(char('A' + (n - 1) % 26));
    return name;
}

void check(lxw_error error, const char* what) {
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string(what) + ": " + lxw_strerror(error));
}

// libxlsxwriter writes workbooks only: the main part's content type makes it a template.
void makeTemplate(const QString& path) {
    static const QByteArray workbook = "spreadsheetml.sheet.main+xml";
    static const QByteArray templ = "spreadsheetml.template.main+xml";
    int error = 0;
    // Reopens the file libxlsxwriter has closed, to edit it in place.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), 0, &error);
    if (!zip)
        throw std::runtime_error("Cannot reopen the workbook.");
    QByteArray types;
    zip_stat_t st;
    zip_file_t* part = nullptr;
    // A part that cannot be read whole leaves types empty, which the check below turns into an
    // error.
    if (zip_stat(zip, "[Content_Types].xml", 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
        (part = zip_fopen_index(zip, st.index, 0)) != nullptr) {
        types.resize(qsizetype(st.size));
        if (zip_fread(part, types.data(), st.size) != zip_int64_t(st.size))
            types.clear();
        zip_fclose(part);
    }
    if (!types.contains(workbook)) {
        zip_discard(zip);
        throw std::runtime_error("The workbook has no main part.");
    }
    types.replace(workbook, templ);
    // The buffer outlives zip_close, which reads it.
    zip_source_t* source = zip_source_buffer(zip, types.constData(), zip_uint64_t(types.size()), 0);
    if (!source || zip_file_replace(zip, st.index, source, 0) < 0) {
        if (source)
            zip_source_free(source);
        zip_discard(zip);
        throw std::runtime_error("Cannot rewrite the workbook's content types.");
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("Cannot write the workbook.");
    }
}

} // namespace

QString validSheetName(const QString& wanted) {
    QString name = xmltext::safe(wanted);
    // Characters Excel forbids in sheet names, and control characters, become underscores.
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    if (name.size() > kMaxSheetName)
        name.truncate(name[kMaxSheetName - 1].isHighSurrogate() ? kMaxSheetName - 1
                                                                : kMaxSheetName);
    // A name may neither start nor end with an apostrophe.
    if (name.startsWith(QLatin1Char('\'')))
        name[0] = QLatin1Char('_');
    if (name.endsWith(QLatin1Char('\'')))
        name[name.size() - 1] = QLatin1Char('_');
    // A blank name falls back to "Foglio1".
    if (fields::trimmed(name).isEmpty())
        name = QStringLiteral("Foglio1");
    // Excel keeps this name for itself.
    if (name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        name += QLatin1Char('_');
    return name;
}

void writeGrid(const QString& path, const Grid& grid, const QString& sheetName, int lastBoldColumn,
               const QString& scratchFolder) {
    // The longest row sets the column count; shorter rows are padded with blank cells when
    // written.
    qsizetype columns = 0;
    for (const QStringList& row : grid)
        columns = std::max(columns, row.size());
    const qsizetype cells = columns * grid.size();

    // Widths first: in constant memory mode rows go out one by one, after the columns.
    std::vector<double> widths(size_t(columns), 0.0);
    // Each column gets the width of its widest line; a column with no text keeps width 0 and is
    // left at the default.
    for (qsizetype r = 0; r < grid.size(); ++r) {
        for (qsizetype c = 0; c < grid[r].size(); ++c) {
            const QString text = cellText(grid[r][c]);
            int pixels = 0;
            for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
                pixels = std::max(pixels, linePixels(line));
            if (pixels > 0)
                widths[size_t(c)] =
                    std::max(widths[size_t(c)], columnWidth(pixels, isBold(r, c, lastBoldColumn)));
        }
    }

    const QByteArray nativePath = QFile::encodeName(path);
    QByteArray scratch = QFile::encodeName(scratchFolder);
    lxw_workbook_options options{};
    // Above kConstantMemoryCells cells, rows are streamed through files in the scratch folder
    // rather than held in memory.
    options.constant_memory = cells > kConstantMemoryCells ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = scratch.data();
    lxw_workbook* workbook = workbook_new_opt(nativePath.constData(), &options);
    if (!workbook)
        throw std::runtime_error("Cannot create the workbook.");
    try {
        const QByteArray name = validSheetName(sheetName).toUtf8();
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.constData());
        if (!sheet)
            throw std::runtime_error("Cannot add the worksheet.");
        lxw_format* text = workbook_add_format(workbook);
        // Number format "@" is Excel's text format, so values are shown as written rather than
        // read as numbers or dates.
        format_set_num_format(text, "@");
        lxw_format* boldText = workbook_add_format(workbook);
        format_set_num_format(boldText, "@");
        format_set_bold(boldText);
        // Cells of several lines wrap, so that their lines stand one under the other.
        lxw_format* wrapped = workbook_add_format(workbook);
        format_set_num_format(wrapped, "@");
        format_set_text_wrap(wrapped);
        lxw_format* boldWrapped = workbook_add_format(workbook);
        format_set_num_format(boldWrapped, "@");
        format_set_bold(boldWrapped);
        format_set_text_wrap(boldWrapped);

        for (qsizetype c = 0; c < columns; ++c)
            if (widths[size_t(c)] > 0)
                check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[size_t(c)],
                                           nullptr),
                      "Cannot set a column width");
        for (qsizetype r = 0; r < grid.size(); ++r) {
            QList<QByteArray> values;
            qsizetype lines = 1;
            for (qsizetype c = 0; c < columns; ++c) {
                // value gives an empty string past a row's end, so every row writes the same
                // number of cells.
                values.append(cellText(grid[r].value(c)).toUtf8());
                // A cell of three lines makes the row 45 points high; 28 lines would ask for 420
                // and are capped at 409.
                lines = std::max(lines, values.back().count('\n') + 1);
            }
            // Not every office suite grows a row for its wrapped cells when it opens the sheet.
            if (lines > 1)
                check(worksheet_set_row(sheet, lxw_row_t(r),
                                        std::min(kMaxRowHeight, kLineHeight * double(lines)),
                                        nullptr),
                      "Cannot set a row height");
            for (qsizetype c = 0; c < columns; ++c) {
                const QByteArray& value = values[c];
                const bool bold = isBold(r, c, lastBoldColumn);
                lxw_format* format = value.contains('\n') ? (bold ? boldWrapped : wrapped)
                                                          : (bold ? boldText : text);
                // Empty cells are written blank with the format, so they still carry the column's
                // text format and style.
                const lxw_error error =
                    value.isEmpty()
                        ? worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), format)
                        : worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c),
                                                 value.constData(), format);
                // The message names the cell: column 2 of row 0 reads "Cannot write cell C1".
                if (error != LXW_NO_ERROR)
                    check(error, ("Cannot write cell " + columnName(int(c)).toStdString() +
                                  std::to_string(r + 1))
                                     .c_str());
            }
        }
        worksheet_set_selection(sheet, 0, 0, 0, 0);
        worksheet_activate(sheet);
    } catch (...) {
        // Closing frees the workbook before the partial file is removed; its own result is
        // ignored, since the first error is rethrown.
        workbook_close(workbook);
        QFile::remove(path);
        throw;
    }
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        QFile::remove(path);
        check(closed, "Cannot write the workbook");
    }
    try {
        // A workbook that cannot become a template is removed too, so no half-done file is left.
        makeTemplate(path);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

} // namespace xlsx
