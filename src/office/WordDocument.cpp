/*
 * Builds Word template packages (.dotx) by hand. Body streams word/document.xml through
 * QXmlStreamWriter, helper functions produce the content types, relationships and styles parts,
 * and Package zips them all with libzip. writeCard and writeGrid each fill one Body, call finish,
 * and pass the bytes to writePackage, which adds the fixed parts and any picture, and removes the
 * file if zipping fails. Pictures are measured from their headers only, to size the drawing. Part
 * names, relationship ids and the picture's extension must agree across these functions.
 */
#include "office/WordDocument.h"

#include "office/XmlText.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <zip.h>

#include <algorithm>
#include <array>
#include <list>
#include <optional>
#include <stdexcept>

namespace docx {
namespace {

// Namespace URIs of WordprocessingML, relationships and DrawingML. Body declares these five on the
// document root with the prefixes w, r, wp, a and pic.
const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString R =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString WP =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString A = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString PIC = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
// PKG_REL is the namespace of the .rels parts. DOC_REL is the base to which writePackage appends a
// slash and the relationship kind.
const QString PKG_REL =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString DOC_REL =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// A4 with 2 cm side margins, in twentieths of a point.
constexpr int kPageShort = 11906;
// The long side is 297 mm. The top margin of 1417 twips is 2.5 cm, and the bottom margin of 1134
// twips is 2 cm.
constexpr int kPageLong = 16838;
constexpr int kMarginSide = 1134;
constexpr int kMarginTop = 1417;
constexpr int kMarginBottom = 1134;
// 914400 EMU per inch divided by 1440 twips per inch.
constexpr int kEmuPerTwip = 635;
// Pictures carry no reliable density: one pixel is 1/96 inch, as Word assumes.
constexpr qint64 kEmuPerPixel = 9525;

// The picture's bytes, with its size in pixels read from its header. Both readers return one only
// when width and height are positive.
struct Picture {
    QByteArray bytes;
    QString extension; // "jpeg" or "png"
    int width = 0;
    int height = 0;
};

// Reads the two bytes at position at as one big-endian number; the caller must already have
// checked that both bytes exist.
int bigEndian16(const QByteArray& b, qsizetype at) {
    return (uchar(b[at]) << 8) | uchar(b[at + 1]);
}

// The pixel size from the frame header, without decoding the picture.
std::optional<Picture> jpegPicture(const QByteArray& b) {
    // Starts past the FF D8 start-of-image marker that pictureOf has already matched.
    qsizetype at = 2;
    // Each pass needs four bytes: the two marker bytes and a two-byte length. A segment is then
    // skipped by that length, which counts its own two bytes.
    while (at + 4 <= b.size()) {
        if (uchar(b[at]) != 0xFF)
            return std::nullopt;
        const uchar marker = uchar(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // TEM and the restart markers stand alone with no length field, so only their two marker
        // bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const int length = bigEndian16(b, at + 2);
        // Start-of-frame markers run from C0 to CF, except C4, C8 and CC, which share that range
        // without being frames.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The frame header is length (2), precision (1), height (2) and width (2). Height sits
            // at at+5 and width at at+7, so nine bytes from at must exist.
            if (at + 9 > b.size())
                return std::nullopt;
            Picture p{b, QStringLiteral("jpeg"), bigEndian16(b, at + 7), bigEndian16(b, at + 5)};
            if (p.width <= 0 || p.height <= 0)
                return std::nullopt;
            return p;
        }
        // Reaching the scan data or the end of the image before any frame header, or a length
        // shorter than its own two bytes, means no size can be found.
        if (marker == 0xD9 || marker == 0xDA || length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<Picture> pngPicture(const QByteArray& b) {
    // After the 8-byte signature, the first chunk's length takes 4 bytes and its type takes the
    // next 4, starting at 12. IHDR then holds the width at 16 and the height at 20, so 24 bytes is
    // the least that can work.
    if (b.size() < 24 || b.mid(12, 4) != "IHDR")
        return std::nullopt;
    // The top byte is widened to qint64 first, so a value with its high bit set cannot turn
    // negative.
    const auto big32 = [&](qsizetype at) {
        return (qint64(uchar(b[at])) << 24) | (uchar(b[at + 1]) << 16) | (uchar(b[at + 2]) << 8) |
               uchar(b[at + 3]);
    };
    const qint64 w = big32(16), h = big32(20);
    // Sizes outside 1 to 1000000 are refused, which also keeps them within int for the Picture
    // fields.
    if (w <= 0 || h <= 0 || w > 1000000 || h > 1000000)
        return std::nullopt;
    return Picture{b, QStringLiteral("png"), int(w), int(h)};
}

Picture pictureOf(const QByteArray& bytes) {
    std::optional<Picture> p;
    // The signature picks the reader. Bytes matching neither signature leave p empty and end in
    // the throw, as does a reader that finds no size.
    if (bytes.startsWith("\xFF\xD8\xFF"))
        p = jpegPicture(bytes);
    else if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        p = pngPicture(bytes);
    if (!p)
        throw std::runtime_error("The picture is neither a readable JPEG nor a PNG.");
    return *p;
}

// Content of one ZIP package, written in the order the parts are added.
class Package {
public:
    // Parts are kept in call order, which is the order they enter the ZIP.
    void add(const QString& name, QByteArray bytes) { parts_.push_back({name, std::move(bytes)}); }

    void write(const QString& path) const {
        int error = 0;
        // ZIP_TRUNCATE lets the package overwrite the file the caller has already reserved at
        // path.
        zip_t* zip =
            zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!zip)
            throw std::runtime_error("Cannot create the document file.");
        for (const auto& [name, bytes] : parts_) {
            // The buffers outlive zip_close: the archive reads them only then.
            zip_source_t* source =
                zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
            // A source that zip_file_add rejects stays with the caller, so it is freed here before
            // the archive is discarded without writing.
            if (!source ||
                zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
                if (source)
                    zip_source_free(source);
                zip_discard(zip);
                throw std::runtime_error("Cannot add a part to the document.");
            }
        }
        // The parts are read and written only now. After a failed close the archive is still open,
        // and zip_discard releases it.
        if (zip_close(zip) != 0) {
            zip_discard(zip);
            throw std::runtime_error("Cannot write the document file.");
        }
    }

private:
    // Each part's bytes stay here, where the zip_source_buffer pointers refer to them, until
    // zip_close.
    std::list<std::pair<QString, QByteArray>> parts_;
};

// The picture's extension serves both as the Default extension and inside its media type; for
// example, png gives image/png for word/media/image1.png.
QByteArray contentTypes(const std::optional<Picture>& picture) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeDefaultNamespace(
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    x.writeStartElement(QStringLiteral("Types"));
    const auto def = [&](const QString& ext, const QString& type) {
        x.writeEmptyElement(QStringLiteral("Default"));
        x.writeAttribute(QStringLiteral("Extension"), ext);
        x.writeAttribute(QStringLiteral("ContentType"), type);
    };
    // An Override types one named part; every other part relies on the extension defaults above.
    const auto over = [&](const QString& part, const QString& type) {
        x.writeEmptyElement(QStringLiteral("Override"));
        x.writeAttribute(QStringLiteral("PartName"), part);
        x.writeAttribute(QStringLiteral("ContentType"), type);
    };
    def(QStringLiteral("rels"),
        QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    def(QStringLiteral("xml"), QStringLiteral("application/xml"));
    if (picture)
        def(picture->extension, QStringLiteral("image/") + picture->extension);
    // A template: the office suite opens it as a new untitled document, so saving asks where.
    over(QStringLiteral("/word/document.xml"),
         QStringLiteral(
             "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"));
    // styles.xml needs its own override, since the xml default would type it as plain
    // application/xml.
    over(QStringLiteral("/word/styles.xml"),
         QStringLiteral(
             "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"));
    x.writeEndDocument();
    return out;
}

// Each triple is written as id, type, target. Targets are relative to the part a .rels file
// belongs to, so word/_rels/document.xml.rels names styles.xml rather than word/styles.xml.
QByteArray relationships(const QList<std::array<QString, 3>>& rels) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeDefaultNamespace(PKG_REL);
    x.writeStartElement(QStringLiteral("Relationships"));
    for (const auto& [id, type, target] : rels) {
        x.writeEmptyElement(QStringLiteral("Relationship"));
        x.writeAttribute(QStringLiteral("Id"), id);
        x.writeAttribute(QStringLiteral("Type"), type);
        x.writeAttribute(QStringLiteral("Target"), target);
    }
    x.writeEndDocument();
    return out;
}

// Every run of the documents is Arial 10, as the exports set it.
QByteArray styles() {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeNamespace(W, QStringLiteral("w"));
    x.writeStartElement(W, QStringLiteral("styles"));
    x.writeStartElement(W, QStringLiteral("docDefaults"));
    x.writeStartElement(W, QStringLiteral("rPrDefault"));
    x.writeStartElement(W, QStringLiteral("rPr"));
    x.writeEmptyElement(W, QStringLiteral("rFonts"));
    for (const char* a : {"ascii", "hAnsi", "cs", "eastAsia"})
        x.writeAttribute(W, QString::fromLatin1(a), QStringLiteral("Arial"));
    // Sizes are in half-points, so 20 gives 10-point text.
    for (const char* e : {"sz", "szCs"}) {
        x.writeEmptyElement(W, QString::fromLatin1(e));
        x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("20"));
    }
    x.writeEmptyElement(W, QStringLiteral("lang"));
    x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("it-IT"));
    x.writeEndElement(); // rPr
    x.writeEndElement(); // rPrDefault
    x.writeStartElement(W, QStringLiteral("pPrDefault"));
    x.writeStartElement(W, QStringLiteral("pPr"));
    // No space after paragraphs and single line spacing (240 with the auto rule), so each line
    // sits directly under the one before.
    x.writeEmptyElement(W, QStringLiteral("spacing"));
    x.writeAttribute(W, QStringLiteral("after"), QStringLiteral("0"));
    x.writeAttribute(W, QStringLiteral("line"), QStringLiteral("240"));
    x.writeAttribute(W, QStringLiteral("lineRule"), QStringLiteral("auto"));
    x.writeEndElement(); // pPr
    x.writeEndElement(); // pPrDefault
    x.writeEndElement(); // docDefaults
    // Declares Normal as the default paragraph style, the one paragraphs without a style of their
    // own fall back to.
    x.writeStartElement(W, QStringLiteral("style"));
    x.writeAttribute(W, QStringLiteral("type"), QStringLiteral("paragraph"));
    x.writeAttribute(W, QStringLiteral("default"), QStringLiteral("1"));
    x.writeAttribute(W, QStringLiteral("styleId"), QStringLiteral("Normal"));
    x.writeEmptyElement(W, QStringLiteral("name"));
    x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("Normal"));
    x.writeEndElement(); // style
    x.writeEndDocument();
    return out;
}

// Left writes no jc element; Centre writes center, and Justify writes both.
enum class Align { Left, Centre, Justify };

// Writes the body of word/document.xml.
class Body {
public:
    // Opens document and body and declares every prefix on the root. Both stay open until finish,
    // which must run before the bytes are used.
    explicit Body(QByteArray* out) : x_(out) {
        x_.writeStartDocument(QStringLiteral("1.0"), true);
        x_.writeNamespace(W, QStringLiteral("w"));
        x_.writeNamespace(R, QStringLiteral("r"));
        x_.writeNamespace(WP, QStringLiteral("wp"));
        x_.writeNamespace(A, QStringLiteral("a"));
        x_.writeNamespace(PIC, QStringLiteral("pic"));
        x_.writeStartElement(W, QStringLiteral("document"));
        x_.writeStartElement(W, QStringLiteral("body"));
    }

    // One paragraph per line of the text; an empty text still makes one paragraph.
    void paragraphs(const QString& text, Align align, bool bold) {
        // CR LF is tried first, so it counts as one break: "a\r\nb" gives two paragraphs, not
        // three. Splitting an empty text yields one empty string, hence one paragraph without a
        // run.
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        for (const QString& line : text.split(lineBreak)) {
            startParagraph(align, bold);
            run(line, bold);
            x_.writeEndElement(); // p
        }
    }

    void picture(const Picture& p, const QString& relationId, int maxWidthTwips,
                 int maxHeightTwips) {
        // Width and height go from pixels to EMU at 9525 each. fit then shrinks both by one factor
        // so neither exceeds its limit (the limit in twips times 635); pictures are never
        // enlarged.
        qint64 cx = p.width * kEmuPerPixel, cy = p.height * kEmuPerPixel;
        const double fit = std::min({1.0, double(maxWidthTwips) * kEmuPerTwip / double(cx),
                                     double(maxHeightTwips) * kEmuPerTwip / double(cy)});
        // For example, 2000 by 1000 pixels is 19050000 by 9525000 EMU. The portrait text width of
        // 9638 twips is 6120130 EMU, so fit is about 0.321 and the picture becomes 6120130 by
        // about 3060000. The floor of 1 keeps a tiny result from rounding to zero.
        cx = std::max<qint64>(1, qint64(double(cx) * fit));
        cy = std::max<qint64>(1, qint64(double(cy) * fit));
        // A document holds at most one picture, so its docPr id and name are fixed.
        const QString name = QStringLiteral("Immagine 1");
        startParagraph(Align::Centre, false);
        x_.writeStartElement(W, QStringLiteral("r"));
        x_.writeStartElement(W, QStringLiteral("drawing"));
        x_.writeStartElement(WP, QStringLiteral("inline"));
        for (const char* d : {"distT", "distB", "distL", "distR"})
            x_.writeAttribute(QString::fromLatin1(d), QStringLiteral("0"));
        // The same extent appears here and again in the shape's xfrm below; the two must agree.
        extent(WP, QStringLiteral("extent"), cx, cy);
        x_.writeEmptyElement(WP, QStringLiteral("docPr"));
        x_.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
        x_.writeAttribute(QStringLiteral("name"), name);
        x_.writeStartElement(WP, QStringLiteral("cNvGraphicFramePr"));
        x_.writeEmptyElement(A, QStringLiteral("graphicFrameLocks"));
        x_.writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
        x_.writeEndElement();
        x_.writeStartElement(A, QStringLiteral("graphic"));
        x_.writeStartElement(A, QStringLiteral("graphicData"));
        x_.writeAttribute(QStringLiteral("uri"), PIC);
        x_.writeStartElement(PIC, QStringLiteral("pic"));
        x_.writeStartElement(PIC, QStringLiteral("nvPicPr"));
        x_.writeEmptyElement(PIC, QStringLiteral("cNvPr"));
        x_.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
        x_.writeAttribute(QStringLiteral("name"), name);
        x_.writeEmptyElement(PIC, QStringLiteral("cNvPicPr"));
        x_.writeEndElement(); // nvPicPr
        x_.writeStartElement(PIC, QStringLiteral("blipFill"));
        x_.writeEmptyElement(A, QStringLiteral("blip"));
        // relationId must be the Id that writePackage gives the image relationship, rId2.
        x_.writeAttribute(R, QStringLiteral("embed"), relationId);
        x_.writeStartElement(A, QStringLiteral("stretch"));
        x_.writeEmptyElement(A, QStringLiteral("fillRect"));
        x_.writeEndElement(); // stretch
        x_.writeEndElement(); // blipFill
        x_.writeStartElement(PIC, QStringLiteral("spPr"));
        x_.writeStartElement(A, QStringLiteral("xfrm"));
        x_.writeEmptyElement(A, QStringLiteral("off"));
        x_.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        x_.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        extent(A, QStringLiteral("ext"), cx, cy);
        x_.writeEndElement(); // xfrm
        x_.writeStartElement(A, QStringLiteral("prstGeom"));
        x_.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        x_.writeEmptyElement(A, QStringLiteral("avLst"));
        x_.writeEndElement(); // prstGeom
        x_.writeEndElement(); // spPr
        x_.writeEndElement(); // pic
        x_.writeEndElement(); // graphicData
        x_.writeEndElement(); // graphic
        x_.writeEndElement(); // inline
        x_.writeEndElement(); // drawing
        x_.writeEndElement(); // r
        x_.writeEndElement(); // p
    }

    // A bordered table as wide as the text, its columns of equal width. The first row
    // repeats on every page when it holds titles.
    void table(const Grid& rows, int columns, int widthTwips, Align align, bool titleRow) {
        // An empty grid or no columns writes no table at all, leaving only finish's closing
        // paragraph.
        if (rows.isEmpty() || columns <= 0)
            return;
        // Integer division drops the remainder, and tblW is rebuilt from the rounded width so the
        // columns sum exactly: 14570 twips over 19 columns gives 766 each and a table of 14554.
        const int columnWidth = widthTwips / columns;
        x_.writeStartElement(W, QStringLiteral("tbl"));
        x_.writeStartElement(W, QStringLiteral("tblPr"));
        x_.writeEmptyElement(W, QStringLiteral("tblW"));
        x_.writeAttribute(W, QStringLiteral("w"), QString::number(columnWidth * columns));
        x_.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
        x_.writeStartElement(W, QStringLiteral("tblBorders"));
        for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
            x_.writeEmptyElement(W, QString::fromLatin1(side));
            x_.writeAttribute(W, QStringLiteral("val"), QStringLiteral("single"));
            // Border sizes are in eighths of a point, so 4 is half a point.
            x_.writeAttribute(W, QStringLiteral("sz"), QStringLiteral("4"));
            x_.writeAttribute(W, QStringLiteral("space"), QStringLiteral("0"));
            x_.writeAttribute(W, QStringLiteral("color"), QStringLiteral("auto"));
        }
        x_.writeEndElement(); // tblBorders
        // A fixed layout keeps Word from resizing the columns to fit their content.
        x_.writeEmptyElement(W, QStringLiteral("tblLayout"));
        x_.writeAttribute(W, QStringLiteral("type"), QStringLiteral("fixed"));
        x_.writeEndElement(); // tblPr
        x_.writeStartElement(W, QStringLiteral("tblGrid"));
        for (int c = 0; c < columns; ++c) {
            x_.writeEmptyElement(W, QStringLiteral("gridCol"));
            x_.writeAttribute(W, QStringLiteral("w"), QString::number(columnWidth));
        }
        x_.writeEndElement(); // tblGrid
        for (qsizetype r = 0; r < rows.size(); ++r) {
            x_.writeStartElement(W, QStringLiteral("tr"));
            // tblHeader is what makes the first row repeat at the top of each page.
            if (r == 0 && titleRow) {
                x_.writeStartElement(W, QStringLiteral("trPr"));
                x_.writeEmptyElement(W, QStringLiteral("tblHeader"));
                x_.writeEndElement();
            }
            for (int c = 0; c < columns; ++c) {
                x_.writeStartElement(W, QStringLiteral("tc"));
                x_.writeStartElement(W, QStringLiteral("tcPr"));
                x_.writeEmptyElement(W, QStringLiteral("tcW"));
                x_.writeAttribute(W, QStringLiteral("w"), QString::number(columnWidth));
                x_.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
                x_.writeEndElement(); // tcPr
                // value gives an empty string for cells past the end of a short row, and
                // paragraphs still writes one paragraph, which every cell needs.
                paragraphs(rows[r].value(c), align, false);
                x_.writeEndElement(); // tc
            }
            x_.writeEndElement(); // tr
        }
        x_.writeEndElement(); // tbl
    }

    // Ends the body with the page settings; the body must end with a paragraph.
    void finish(bool landscape) {
        // This paragraph also keeps sectPr from directly following a table that ends the content.
        paragraphs(QString(), Align::Left, false);
        x_.writeStartElement(W, QStringLiteral("sectPr"));
        x_.writeEmptyElement(W, QStringLiteral("pgSz"));
        // Landscape swaps the sides to 16838 wide by 11906 high, and sets orient as well.
        x_.writeAttribute(W, QStringLiteral("w"),
                          QString::number(landscape ? kPageLong : kPageShort));
        x_.writeAttribute(W, QStringLiteral("h"),
                          QString::number(landscape ? kPageShort : kPageLong));
        if (landscape)
            x_.writeAttribute(W, QStringLiteral("orient"), QStringLiteral("landscape"));
        x_.writeEmptyElement(W, QStringLiteral("pgMar"));
        x_.writeAttribute(W, QStringLiteral("top"), QString::number(kMarginTop));
        x_.writeAttribute(W, QStringLiteral("right"), QString::number(kMarginSide));
        x_.writeAttribute(W, QStringLiteral("bottom"), QString::number(kMarginBottom));
        x_.writeAttribute(W, QStringLiteral("left"), QString::number(kMarginSide));
        // Header and footer sit 708 twips, about 1.25 cm, from the page edge.
        x_.writeAttribute(W, QStringLiteral("header"), QStringLiteral("708"));
        x_.writeAttribute(W, QStringLiteral("footer"), QStringLiteral("708"));
        x_.writeAttribute(W, QStringLiteral("gutter"), QStringLiteral("0"));
        x_.writeEndElement(); // sectPr
        x_.writeEndElement(); // body
        x_.writeEndElement(); // document
        x_.writeEndDocument();
    }

private:
    // Leaves the paragraph open for the caller's runs; the caller writes its end.
    void startParagraph(Align align, bool bold) {
        x_.writeStartElement(W, QStringLiteral("p"));
        x_.writeStartElement(W, QStringLiteral("pPr"));
        if (align != Align::Left) {
            x_.writeEmptyElement(W, QStringLiteral("jc"));
            x_.writeAttribute(W, QStringLiteral("val"),
                              align == Align::Centre ? QStringLiteral("center")
                                                     : QStringLiteral("both"));
        }
        if (bold) { // the paragraph mark too, as a typed paragraph would have it
            x_.writeStartElement(W, QStringLiteral("rPr"));
            x_.writeEmptyElement(W, QStringLiteral("b"));
            x_.writeEndElement();
        }
        x_.writeEndElement(); // pPr
    }

    // Tabs become tab elements: Word ignores them inside a text element.
    void run(const QString& line, bool bold) {
        // An empty line gets no run, so its paragraph stays empty.
        if (line.isEmpty())
            return;
        x_.writeStartElement(W, QStringLiteral("r"));
        if (bold) {
            x_.writeStartElement(W, QStringLiteral("rPr"));
            x_.writeEmptyElement(W, QStringLiteral("b"));
            x_.writeEndElement();
        }
        // Tabs split the line into pieces, with a tab element between each pair. "a\tb" writes a,
        // tab, b, and a leading tab writes the tab alone before b.
        const QStringList pieces = xmltext::safe(line).split(QLatin1Char('\t'));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                x_.writeEmptyElement(W, QStringLiteral("tab"));
            if (pieces[i].isEmpty())
                continue;
            x_.writeStartElement(W, QStringLiteral("t"));
            // Keeps leading and trailing spaces, which would otherwise be dropped from the text.
            x_.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            x_.writeCharacters(pieces[i]);
            x_.writeEndElement();
        }
        x_.writeEndElement(); // r
    }

    void extent(const QString& ns, const QString& name, qint64 cx, qint64 cy) {
        x_.writeEmptyElement(ns, name);
        x_.writeAttribute(QStringLiteral("cx"), QString::number(cx));
        x_.writeAttribute(QStringLiteral("cy"), QString::number(cy));
    }

    QXmlStreamWriter x_;
};

void writePackage(const QString& path, const QByteArray& document,
                  const std::optional<Picture>& picture) {
    // Relationship types are DOC_REL plus a slash and the kind, such as officeDocument, styles or
    // image.
    const QString relType = DOC_REL + QStringLiteral("/");
    Package package;
    package.add(QStringLiteral("[Content_Types].xml"), contentTypes(picture));
    package.add(QStringLiteral("_rels/.rels"),
                relationships({{QStringLiteral("rId1"), relType + QStringLiteral("officeDocument"),
                                QStringLiteral("word/document.xml")}}));
    QList<std::array<QString, 3>> documentRels{
        {QStringLiteral("rId1"), relType + QStringLiteral("styles"), QStringLiteral("styles.xml")}};
    // The image gets rId2 and the same media/image1 name as the part added below, matching the id
    // Body::picture embeds.
    if (picture)
        documentRels.append({QStringLiteral("rId2"), relType + QStringLiteral("image"),
                             QStringLiteral("media/image1.") + picture->extension});
    package.add(QStringLiteral("word/_rels/document.xml.rels"), relationships(documentRels));
    package.add(QStringLiteral("word/document.xml"), document);
    package.add(QStringLiteral("word/styles.xml"), styles());
    if (picture)
        package.add(QStringLiteral("word/media/image1.") + picture->extension, picture->bytes);
    // A failed write removes the file at path, whether still empty or partly written, before the
    // error goes on to the caller.
    try {
        package.write(path);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

// Text areas in twips: 11906 - 2268 = 9638 wide and 16838 - 1417 - 1134 = 14287 high in portrait,
// and 16838 - 2268 = 14570 wide in landscape.
constexpr int kTextWidth = kPageShort - 2 * kMarginSide;
constexpr int kTextHeight = kPageLong - kMarginTop - kMarginBottom;
constexpr int kLandscapeTextWidth = kPageLong - 2 * kMarginSide;

} // namespace

void writeCard(const QString& path, const WordCard& card) {
    std::optional<Picture> picture;
    // An unreadable picture throws here, before any part is built. No picture means no media part
    // and no rId2.
    if (!card.picture.isEmpty())
        picture = pictureOf(card.picture);

    QByteArray document;
    Body body(&document);
    body.paragraphs(card.title, Align::Centre, true);
    // The empty line Word types after the heading.
    body.paragraphs(QString(), Align::Centre, false);
    if (picture) {
        // The picture is limited to the portrait text area, 9638 by 14287 twips.
        body.picture(*picture, QStringLiteral("rId2"), kTextWidth, kTextHeight);
        body.paragraphs(card.pictureCaption, Align::Centre, true);
    }
    Grid rows;
    rows.reserve(card.rows.size());
    for (const auto& [label, value] : card.rows)
        rows.append(QStringList{label, value});
    // Two justified columns of label and value, 4819 twips each, with no repeating title row.
    body.table(rows, 2, kTextWidth, Align::Justify, false);
    body.finish(false);
    writePackage(path, document, picture);
}

void writeGrid(const QString& path, const Grid& grid) {
    // Rows may differ in length: the longest one sets the column count, and shorter rows get empty
    // cells.
    qsizetype columns = 0;
    for (const QStringList& row : grid)
        columns = std::max(columns, row.size());
    // Listings are wide: they get the long side of the page.
    QByteArray document;
    Body body(&document);
    // Row 0 holds the titles, so it repeats on each landscape page; an empty grid leaves a
    // document of one empty paragraph.
    body.table(grid, int(columns), kLandscapeTextWidth, Align::Left, true);
    body.finish(true);
    writePackage(path, document, std::nullopt);
}

} // namespace docx
