/*
 * Implements the key-word walk over a result list and the list's printout. ListFind::find turns
 * the typed text into an ASCII-lower key, reads the widget's lines with listLines and lets the
 * static nextMatch choose the row. It remembers the key so that the same key typed again carries
 * on after the selection. printList confirms, then lays out the heading, the lines and a closing
 * signature line with date and time on the context's printer, inside a busy cursor.
 */
#include "widgets/ResultList.h"

#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "widgets/FieldText.h"

#include <QListWidget>
#include <algorithm>

namespace {

constexpr int kLeft = 150; // every line starts here, in printer pixels

Printer::Font courier(int pointSize) {
    return {QStringLiteral("Courier New"), pointSize, Qt::black};
}

} // namespace

ListFind::ListFind(AppContext& ctx, QString emptyListMessage)
    : ctx_(ctx), emptyListMessage_(std::move(emptyListMessage)) {}

int ListFind::nextMatch(const QStringList& lines, int selected, const QString& key, bool again) {
    const int count = int(lines.size());
    // With no lines there is nothing to select, and returning here also keeps the modulo below
    // from dividing by zero.
    if (count == 0)
        return -1;
    // A new key tests the first line first; the same key starts after the selection and tests
    // the selected line last.
    int i = again ? (selected + 1) % count : 0;
    // The count of tested lines bounds the loop, so each line is tested once even when none holds
    // the key. With 4 lines, selection 3 and the same key, i runs 0, 1, 2, 3: the walk wraps and
    // the selected line comes last.
    for (int tested = 0; tested < count; ++tested, i = (i + 1) % count)
        if (fields::asciiLower(lines[i]).contains(key))
            return i;
    return -1;
}

void ListFind::find(QListWidget& list, const QString& typed) {
    if (list.count() == 0) {
        ctx_.messages().show(emptyListMessage_);
        return;
    }
    // nextMatch needs selected >= 0. With no current row, the first row becomes the selection, so
    // a repeated key then starts from the second line.
    if (list.currentRow() < 0)
        list.setCurrentRow(0);
    const QString key = fields::asciiLower(typed);
    const int found = nextMatch(listLines(list), list.currentRow(), key, key == lastKey_);
    if (found >= 0)
        list.setCurrentRow(found);
    // The key is kept even when nothing matched, so typing it again still counts as the same key.
    lastKey_ = key;
}

QStringList sortedLines(QStringList lines) {
    // A stable sort compares case-folded text and breaks ties on the exact text. "abc" and "ABC"
    // fold equal, so "ABC" comes first because upper-case code units are lower. Identical lines
    // keep their input order.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        const int folded = fields::asciiLower(a).compare(fields::asciiLower(b));
        return folded != 0 ? folded < 0 : a < b;
    });
    return lines;
}

QStringList listLines(const QListWidget& list) {
    QStringList lines;
    lines.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

void printList(AppContext& ctx, const QStringList& lines, const ListPrintout& printout) {
    if (lines.isEmpty()) {
        ctx.messages().show(QStringLiteral(
            "Operazione di stampa non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // Declining the confirmation prints nothing and starts no document.
    if (!ctx.messages().confirm(QStringLiteral("Conferma operazione di stampa"), printout.question))
        return;
    Printer& printer = ctx.printer();
    printer.setColour(true);
    printer.setOrientation(printout.orientation);
    if (!printer.beginDocument(printout.heading))
        return;
    {
        const BusyCursor busy;
        const QString hyphens(24, QLatin1Char('-'));
        printer.setFont(courier(14));
        // The heading block starts two 14-point heights down. Each font change is made before
        // fontHeight is read, so the steps use that font's height.
        int y = 2 * printer.fontHeight();
        printer.text(kLeft, y, hyphens);
        printer.setFont(courier(12));
        y += printer.fontHeight();
        printer.text(kLeft, y, printout.heading);
        y += printer.fontHeight();
        printer.setFont(courier(14));
        printer.text(kLeft, y, hyphens);

        printer.setFont(courier(8));
        const int h = printer.fontHeight();
        y += 3 * h;
        for (const QString& line : lines) {
            // A line is printed only while three 8-point heights are left above the page bottom.
            // Otherwise a new page starts two heights down, and lines stay two heights apart.
            if (y >= printer.pageHeight() - 3 * h) {
                printer.newPage();
                y = 2 * h;
            }
            printer.text(kLeft, y, line);
            y += 2 * h;
        }
        // The signature line and the date stay on the page: after a full page they open a new one.
        if (y + 150 + h > printer.pageHeight()) {
            printer.newPage();
            y = 2 * h;
        }
        printer.text(kLeft, y + 50, QString(20, QLatin1Char('_')));
        printer.text(kLeft, y + 150,
                     QStringLiteral("Stampa eseguita in data ") +
                         ctx.clock().today().toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" alle ore ") +
                         ctx.clock().currentTime().toString(QStringLiteral("HH:mm:ss")));
    }
    // The document ends after the busy cursor's scope has closed.
    printer.endDocument();
}
