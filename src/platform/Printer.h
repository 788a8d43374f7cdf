#pragma once
// The current printer with a drawing surface. Positions are printer pixels, x from the left and
// y from the top of the printable area; a text is placed by the top-left corner of its line.
//
// A printout:
//     printer.setColour(true);
//     printer.setOrientation(Printer::Orientation::Landscape);
//     if (!printer.beginDocument(title))   // refused: the user has been told
//         return;
//     { BusyCursor busy; ...setFont, fontHeight, pageHeight, text, newPage... }
//     printer.endDocument();               // with the normal cursor: it may talk to the user
//
// The membership card draws on a metric page instead (useMetricPage): 0.1 mm units, y growing
// upward, with rectangles and a picture beside the texts.
#include <QColor>
#include <QPoint>
#include <QString>
#include <memory>

class Messages;
class QImage;
class QPainter;
class QPrinter;
class Shell;

class Printer {
public:
    enum class Orientation { Portrait, Landscape };
    struct Font {
        QString family;
        int pointSize = 10;
        QColor colour = Qt::black;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        // On a metric page: the height of the character cell in page units, used instead of
        // pointSize when above 0.
        int height = 0;
    };

    virtual ~Printer() = default;

    // Requests for the next document.
    virtual void setColour(bool colour) = 0;
    virtual void setOrientation(Orientation orientation) = 0;

    // title names the print job (and the file, when the printout becomes a PDF). False when
    // the printer refused the document; the user has been told why. An unfinished document
    // is abandoned.
    virtual bool beginDocument(const QString& title) = 0;
    // Finishes the document: printed, or written and opened. Failures are told to the user.
    virtual void endDocument() = 0;
    virtual void newPage() = 0;

    virtual void setFont(const Font& font) = 0;
    // The height of the current font, in printer pixels: its size at the printer's resolution.
    virtual int fontHeight() const = 0;
    // The height of the printable area, in printer pixels.
    virtual int pageHeight() const = 0;
    virtual void text(int x, int y, const QString& text) = 0;

    // For the rest of the document, positions are in 0.1 mm from the top-left corner of the
    // printable area, x to the right and y upward: below the top every y is negative. Texts
    // are still placed by their top-left corner; fontHeight and pageHeight answer in page units.
    virtual void useMetricPage() = 0;
    // The outline of the rectangle between two opposite corners, a thin black line.
    virtual void rectangle(QPoint from, QPoint to) = 0;
    // The image fills the area between two opposite corners, upright whichever way y grows.
    virtual void picture(QPoint from, QPoint to, const QImage& image) = 0;
};

// QPrinter on the system's default printer (CUPS). With no printer configured, or when asked
// for a PDF, the printout is written as a PDF into documentFolder, opened through the shell,
// and the user is told where it went.
class QtPrinter : public Printer {
public:
    enum class Target { DefaultPrinter, Pdf };
    // documentFolder: empty means the private folder of documents::privateFolder().
    QtPrinter(Messages& messages, Shell& shell, QString documentFolder = QString(),
              Target target = Target::DefaultPrinter);
    ~QtPrinter() override;

    void setColour(bool colour) override;
    void setOrientation(Orientation orientation) override;
    bool beginDocument(const QString& title) override;
    void endDocument() override;
    void newPage() override;
    void setFont(const Font& font) override;
    int fontHeight() const override;
    int pageHeight() const override;
    void text(int x, int y, const QString& text) override;
    void useMetricPage() override;
    void rectangle(QPoint from, QPoint to) override;
    void picture(QPoint from, QPoint to, const QImage& image) override;

private:
    void abandon();
    // Device pixels per page unit: 1 on the pixel page.
    qreal unit() const;
    QPointF toDevice(QPoint p) const;
    void refused(const QString& printerName);
    void pdfFailed(const QString& reason);

    Messages& messages_;
    Shell& shell_;
    QString folder_;
    Target target_;
    bool colour_ = true;
    Orientation orientation_ = Orientation::Portrait;
    Font font_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString pdfPath_; // the file of a printout written as a PDF
    bool failed_ = false;
    bool metric_ = false;
};
