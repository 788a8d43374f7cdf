/*
 * Prints one document at a time through a QPrinter and a QPainter. beginDocument picks the
 * system's default printer, or a PDF file in the document folder when a PDF is asked for or no
 * printer exists, and starts the painter. The drawing calls then paint until endDocument ends the
 * painter, reports any failure, and opens a written PDF through the shell. abandon clears all
 * per-document state and deletes an unfinished PDF. The metric page changes the coordinates:
 * unit() gives device pixels per 0.1 mm and toDevice flips y. Colour, orientation and font are
 * kept from one document to the next.
 */
#include "platform/Printer.h"

#include "platform/BusyCursor.h"
#include "platform/DocumentFolder.h"
#include "platform/Messages.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

#include <exception>

namespace {

// A blank line between the headline of a message and its detail.
const QString kTwoLines = QStringLiteral("\r\n\r\n");
// The layouts of the printouts are designed in pixels of this resolution.
constexpr int kResolution = 600;
// What a printer usually cannot reach, around the page of a PDF.
constexpr qreal kPdfMarginMm = 5;
// Units of the metric page per inch (0.1 mm each).
constexpr qreal kMetricPerInch = 254;
// The lines drawn on a metric page.
constexpr qreal kLineWidthMetric = 2;

// Printed lists line up in columns: a fixed-pitch family asked for stays fixed-pitch even
// when the font itself is not installed.
bool isFixedPitchFamily(const QString& family) {
    // A case-insensitive prefix test, so both "Courier New" and "courier" count as fixed-pitch.
    return family.startsWith(QLatin1String("Courier"), Qt::CaseInsensitive);
}

} // namespace

QtPrinter::QtPrinter(Messages& messages, Shell& shell, QString documentFolder, Target target)
    : messages_(messages), shell_(shell),
      folder_(documentFolder.isEmpty() ? documents::privateFolder() : std::move(documentFolder)),
      target_(target) {}

QtPrinter::~QtPrinter() {
    // A document still open at destruction is ended, and its partial PDF is deleted.
    abandon();
}

void QtPrinter::setColour(bool colour) {
    colour_ = colour;
}

void QtPrinter::setOrientation(Orientation orientation) {
    orientation_ = orientation;
}

void QtPrinter::abandon() {
    // The painter is ended and released before the printer it paints on is destroyed.
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    printer_.reset();
    // pdfPath_ names a file only while a document is unfinished. endDocument clears it first, so a
    // completed PDF is never deleted here.
    if (!pdfPath_.isEmpty())
        QFile::remove(pdfPath_);
    pdfPath_.clear();
    failed_ = false;
    metric_ = false;
}

void QtPrinter::refused(const QString& printerName) {
    // Shows the user that the printer did not take the job, naming the printer to check.
    messages_.show(QStringLiteral("Attenzione: la stampante non ha accettato il documento.") +
                   kTwoLines +
                   QStringLiteral("Controllare che la stampante \"%1\" sia accesa e collegata, "
                                  "poi ripetere la stampa.")
                       .arg(printerName));
}

void QtPrinter::pdfFailed(const QString& reason) {
    messages_.show(
        QStringLiteral("Attenzione: il sistema non permette di creare il file PDF della stampa.") +
        kTwoLines + reason);
}

bool QtPrinter::beginDocument(const QString& title) {
    abandon();
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    // A null default printer means none is configured, so the printout falls back to a PDF.
    const bool pdf = target_ == Target::Pdf || system.isNull();
    if (pdf) {
        try {
            // reserveFile may throw. Its reason is shown to the user and no document is started.
            pdfPath_ = documents::reserveFile(folder_, title, QStringLiteral(".pdf"));
        } catch (const std::exception& e) {
            pdfFailed(QString::fromUtf8(e.what()));
            return false;
        }
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdfPath_);
        // The PDF always gets an A4 page with 5 mm margins. A real printer keeps its own page
        // settings.
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                 QPageLayout::Millimeter);
    } else {
        printer_ = std::make_unique<QPrinter>(system, QPrinter::HighResolution);
    }
    // Set on both paths, so layouts drawn in 600 dpi pixels come out at the same size on the
    // printer and in the PDF.
    printer_->setResolution(kResolution);
    printer_->setDocName(title);
    printer_->setColorMode(colour_ ? QPrinter::Color : QPrinter::GrayScale);
    printer_->setPageOrientation(orientation_ == Orientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        // The name and path are read before abandon, which destroys the printer, clears pdfPath_
        // and deletes the file.
        const QString name = printer_->printerName();
        const QString path = QDir::toNativeSeparators(pdfPath_);
        abandon();
        if (pdf)
            pdfFailed(path);
        else
            refused(name);
        return false;
    }
    // Applies the stored font to the new painter. metric_ is false at this point, so pointSize
    // decides the size.
    setFont(font_);
    return true;
}

void QtPrinter::endDocument() {
    // Without a painter no document is open, so there is nothing to finish.
    if (!painter_)
        return;
    bool done = false;
    {
        const BusyCursor busy; // the spooler or the PDF writer takes its time
        // The document counts as done only if the painter ended and no newPage failed along the
        // way.
        done = painter_->end() && !failed_;
    }
    // Everything is captured before the reset, because afterwards the printer and the path are
    // gone.
    const QString name = printer_->printerName();
    const QString pdf = pdfPath_;
    painter_.reset();
    printer_.reset();
    pdfPath_.clear();
    failed_ = false;
    metric_ = false;
    // On failure a partial PDF is deleted. The message depends on whether the target was a PDF or
    // a printer.
    if (!done) {
        if (!pdf.isEmpty())
            QFile::remove(pdf);
        if (pdf.isEmpty())
            refused(name);
        else
            pdfFailed(QDir::toNativeSeparators(pdf));
        return;
    }
    // A job sent to a real printer needs no further word.
    if (pdf.isEmpty())
        return;
    const QString notOpened = desktop::cannotOpen(
        QStringLiteral("la stampa, salvata in PDF perché nessuna stampante è configurata"));
    // When the PDF opens, the user is also told where it was saved. When it does not open,
    // openOrTell has already shown notOpened together with the path.
    if (desktop::openOrTell(shell_, messages_, pdf, QStringLiteral("open"), notOpened, pdf))
        messages_.show(QStringLiteral("Nessuna stampante è configurata: la stampa è stata salvata "
                                      "nel file PDF") +
                       kTwoLines + QDir::toNativeSeparators(pdf));
}

void QtPrinter::newPage() {
    // A failed page break is remembered and reported by endDocument. Without a document nothing
    // happens.
    if (printer_ && !printer_->newPage())
        failed_ = true;
}

void QtPrinter::setFont(const Font& font) {
    // The font is stored even with no document open, and beginDocument applies it later.
    font_ = font;
    if (!painter_)
        return;
    QFont f(font.family);
    f.setPointSize(font.pointSize);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Example at 600 dpi with height 40 (4 mm): the cell is 40 × 600/254 ≈ 94.5 px, so 94 px is
    // tried first. If the metrics report a height of 110 px, the size becomes round(94.5 × 94.5 /
    // 110) = 81.
    if (metric_ && font.height > 0) {
        // The height asked for is the character cell (ascent + descent), not the em.
        const qreal cell = font.height * unit();
        f.setPixelSize(qMax(1, qRound(cell)));
        const qreal measured = QFontMetricsF(f, printer_.get()).height();
        if (measured > 0)
            f.setPixelSize(qMax(1, qRound(cell * cell / measured)));
    }
    // If the fixed-pitch family is not installed, the system's fixed font is used instead, so
    // columns still line up.
    if (isFixedPitchFamily(font.family)) {
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        if (!QFontInfo(f).fixedPitch())
            f.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    }
    painter_->setFont(f);
    // The pen carries the text colour. This is why rectangle saves and restores the painter around
    // its own pen.
    painter_->setPen(font.colour);
}

int QtPrinter::fontHeight() const {
    // On a metric page with a height set, the height is already in page units. Otherwise points
    // become pixels: 10 pt at 600 dpi gives round(10 × 600/72) = 83.
    if (metric_ && font_.height > 0)
        return font_.height;
    const int dpi = printer_ ? printer_->logicalDpiY() : kResolution;
    return qRound(font_.pointSize * dpi / 72.0);
}

int QtPrinter::pageHeight() const {
    // Device pixels become page units. For example, 6600 px at 600 dpi on a metric page gives 6600
    // × 254/600 = 2794 (279.4 mm). With no document the result is 0.
    return printer_ ? qRound(printer_->height() / unit()) : 0;
}

qreal QtPrinter::unit() const {
    if (!metric_ || !printer_)
        return 1;
    // At 600 dpi this is 600/254 ≈ 2.362 device pixels per 0.1 mm.
    return printer_->logicalDpiY() / kMetricPerInch;
}

QPointF QtPrinter::toDevice(QPoint p) const {
    const qreal u = unit();
    // y is negated on the metric page: page y −100 (10 mm below the top) becomes device y ≈
    // +236.2.
    return metric_ ? QPointF(p.x() * u, -p.y() * u) : QPointF(p);
}

void QtPrinter::text(int x, int y, const QString& text) {
    if (!painter_)
        return;
    const QPointF at = toDevice(QPoint(x, y));
    // drawText places the baseline, so adding the ascent puts the top of the line at y.
    painter_->drawText(QPointF(at.x(), at.y() + painter_->fontMetrics().ascent()), text);
}

void QtPrinter::useMetricPage() {
    metric_ = true;
    // The font is applied again, so a height stored in font_ now becomes a pixel size.
    setFont(font_);
}

void QtPrinter::rectangle(QPoint from, QPoint to) {
    if (!painter_)
        return;
    painter_->save();
    // The pen is 2 units (0.2 mm) wide, converted with the device's dpi, about 4.7 px at 600 dpi.
    // save/restore keep the text pen for later texts.
    painter_->setPen(QPen(Qt::black, kLineWidthMetric * printer_->logicalDpiY() / kMetricPerInch));
    painter_->setBrush(Qt::NoBrush);
    // With y flipped, the corners arrive in any order, and normalized turns them into a positive
    // rectangle.
    painter_->drawRect(QRectF(toDevice(from), toDevice(to)).normalized());
    painter_->restore();
}

void QtPrinter::picture(QPoint from, QPoint to, const QImage& image) {
    if (!painter_)
        return;
    // The corners are mapped, not the painter: the image keeps its rows top to bottom.
    painter_->drawImage(QRectF(toDevice(from), toDevice(to)).normalized(), image);
}
