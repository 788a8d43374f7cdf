// JPEG and GIF decoding through our libjpeg and giflib layers, the animated picture and
// the embedded resources.
#include "app/TImageArray.h"
#include "media/AnimatedPicture.h"
#include "media/GifDecoder.h"
#include "media/JpegDecoder.h"
#include "media/Resources.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gif_lib.h>
#include <jpeglib.h>
#include <vector>

namespace {

// Returns an empty array when the file cannot be opened, so callers cannot tell a missing file
// from an empty one; QFile also opens the ":/" resource paths that the resource tests pass here.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// FIXTURES is a directory given at build time. An empty fixture counts as missing, and qFatal ends
// the whole test run rather than failing one test.
QByteArray fixture(const char* name) {
    const QByteArray bytes = readFile(QStringLiteral(FIXTURES "/") + QLatin1String(name));
    if (bytes.isEmpty())
        qFatal("missing fixture %s", name);
    return bytes;
}

// Compares the red, green and blue channels each within the tolerance and ignores alpha; the
// default of 40 absorbs lossy JPEG error. Example: qRgb(230, 20, 10) against kRed differs by 25,
// 20 and 10, so it counts as near.
bool near(QRgb a, QRgb b, int tolerance = 40) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// ---- building GIF files with giflib's encoder

struct TestFrame {
    // Position and size on the logical screen. These have no defaults, so frames are built through
    // filled, which value-initialises them.
    int left, top, width, height;
    // Palette indices, row after row, in the order the rows are shown; gifInterlaced checks
    // decoded row r against pixels[r].
    std::vector<GifByteType> pixels; // width * height indices
    int disposal = DISPOSAL_UNSPECIFIED;
    // gifDelays shows how these become milliseconds.
    int delay = 10;       // hundredths
    // Written as the graphics control block's transparent colour; index 0 with transparent = 0
    // makes every pixel of index 0 see-through.
    int transparent = -1; // index or -1
    // Empty writes the frame with no local map; otherwise it is turned into one by makeMap.
    std::vector<QRgb> localMap;
    bool interlaced = false; // rows stored in the four passes
};

// Output callback for EGifOpen: UserData is the QByteArray passed there. Returning the whole
// length tells giflib every byte was taken.
int appendToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// GifMakeMapObject takes a colour count that is a power of two and returns null for any other
// count; the maps used here hold 4 or 2 colours.
ColorMapObject* makeMap(const std::vector<QRgb>& colours) {
    std::vector<GifColorType> c;
    for (QRgb rgb : colours)
        c.push_back(GifColorType{GifByteType(qRed(rgb)), GifByteType(qGreen(rgb)),
                                 GifByteType(qBlue(rgb))});
    return GifMakeMapObject(int(c.size()), c.data());
}

// Builds a whole GIF in memory with giflib's high-level writer: a screen descriptor, one saved
// image per TestFrame carrying its graphics control extension, then EGifSpew writes everything out
// through appendToBuffer.
QByteArray makeGif(int width, int height, const std::vector<QRgb>& globalMap,
                   const std::vector<TestFrame>& frames) {
    // The buffer the callback appends to; it must outlive the writer, and it is returned once
    // EGifSpew has closed it.
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToBuffer, &error);
    gif->SWidth = width;
    gif->SHeight = height;
    gif->SColorResolution = 8;
    // Background index 0 is black in kGlobal, yet the "restore to background" row expects disposed
    // pixels to be fully transparent, not black.
    gif->SBackGroundColor = 0;
    // EGifSpew writes the screen through EGifPutScreenDesc, which replaces SColorMap by a copy:
    // the original stays ours to free.
    ColorMapObject* screenMap = globalMap.empty() ? nullptr : makeMap(globalMap);
    gif->SColorMap = screenMap;
    for (size_t i = 0; i < frames.size(); ++i) {
        const TestFrame& f = frames[i];
        // Appends a blank image to gif->SavedImages and raises ImageCount. The array may move on
        // each call, so its address is taken only after the loop.
        SavedImage* image = GifMakeSavedImage(gif, nullptr);
        // Fields in giflib's order: left, top, width, height, interlace flag, then the local map
        // or null.
        image->ImageDesc = GifImageDesc{
            f.left,   f.top,        f.width,
            f.height, f.interlaced, f.localMap.empty() ? nullptr : makeMap(f.localMap)};
        // malloc rather than new, because the raster is released with free below. Its size is
        // pixels.size(), which filled makes width * height.
        image->RasterBits = static_cast<GifByteType*>(malloc(f.pixels.size()));
        std::memcpy(image->RasterBits, f.pixels.data(), f.pixels.size());
        // Disposal, no user input, delay in hundredths, transparent index. EGifGCBToSavedExtension
        // attaches it as an extension block of image i.
        GraphicsControlBlock gcb{f.disposal, false, f.delay, f.transparent};
        EGifGCBToSavedExtension(&gcb, gif, int(i));
    }
    // EGifSpew closes the file but leaves the saved images, their maps and extensions to us.
    SavedImage* images = gif->SavedImages;
    const int imageCount = gif->ImageCount;
    if (EGifSpew(gif) != GIF_OK)
        qFatal("could not write the test GIF");
    // The screen map, each image's local map, raster and extension blocks, and finally the image
    // array itself are released in turn.
    GifFreeMapObject(screenMap);
    for (int i = 0; i < imageCount; ++i) {
        GifFreeMapObject(images[i].ImageDesc.ColorMap);
        free(images[i].RasterBits);
        GifFreeExtensions(&images[i].ExtensionBlockCount, &images[i].ExtensionBlocks);
    }
    free(images);
    return out;
}

// kClear is only ever compared by its alpha: gifComposes treats any pixel with alpha 0 as a match
// for it.
const QRgb kBlack = qRgb(0, 0, 0), kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0),
           kBlue = qRgb(0, 0, 255), kWhite = qRgb(255, 255, 255), kYellow = qRgb(255, 255, 0),
           kClear = qRgba(0, 0, 0, 0);
// Palette indices used by the frames: 0 black, 1 red, 2 green, 3 blue.
const std::vector<QRgb> kGlobal = {kBlack, kRed, kGreen, kBlue};

// The {} value-initialisation gives every member a defined value before the position and size are
// set. All w * h pixels take the one index, e.g. filled(1, 0, 1, 1, 2) is a single green pixel at
// (1, 0).
TestFrame filled(int left, int top, int w, int h, GifByteType index) {
    TestFrame f{};
    f.left = left, f.top = top, f.width = w, f.height = h;
    f.pixels.assign(size_t(w * h), index);
    return f;
}

// A three-frame animation used by the playback tests.
QByteArray threeFrames() {
    // Three 2 x 2 frames of red, green and blue covering the whole screen.
    TestFrame a = filled(0, 0, 2, 2, 1), b = filled(0, 0, 2, 2, 2), c = filled(0, 0, 2, 2, 3);
    // Delays of 2 and 3 hundredths, unlike the 0 and 1 that gifDelays sees replaced;
    // animatedPicturePlaysAndLoops reads them back as 20 and 30 ms.
    a.delay = 2;
    b.delay = 3;
    c.delay = 2;
    return makeGif(2, 2, kGlobal, {a, b, c});
}

// A CMYK JPEG written without Adobe's marker: the inks are not inverted.
QByteArray plainCmykJpeg(const uchar cmyk[4]) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // With libjpeg's standard error manager, an error here prints a message and ends the test
    // process instead of returning.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output with malloc and sets buffer and size by jpeg_finish_compress;
    // the bytes are copied out and the buffer freed with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // jpeg_set_defaults reads in_color_space, so that field must be set first; jpeg_set_colorspace
    // then keeps four CMYK components rather than converting to YCCK.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_CMYK);
    // jpeg_set_colorspace with CMYK switches the Adobe marker on, so it must be cleared after that
    // call, not before. Without the marker the decoder has no sign that the inks are inverted.
    cinfo.write_Adobe_marker = FALSE;
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One scanline of eight identical pixels, four bytes each, written eight times to give a
    // single-colour 8 x 8 picture.
    uchar row[8 * 4];
    for (int x = 0; x < 8; ++x)
        std::memcpy(row + 4 * x, cmyk, 4);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row;
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    free(buffer);
    return out;
}

} // namespace

// Each _data slot supplies rows for the test slot of the same name, which fetches them column by
// column with QFETCH.
class TestMedia : public QObject {
    Q_OBJECT
private slots:

    void jpegDecodes_data();
    void jpegDecodes();
    void jpegPlainCmyk();
    void jpegExifOrientation_data();
    void jpegExifOrientation();
    void jpegDamagedFails_data();
    void jpegDamagedFails();
    void jpegEveryTruncationFails();

    void gifComposes_data();
    void gifComposes();
    void gifInterlaced();
    void gifDelays();
    void gifDamagedFails_data();
    void gifDamagedFails();
    void gifEveryTruncationIsClean();

    void animatedPicturePlaysAndLoops();
    void animatedPictureRefusesDamaged();
    void animatedPictureFromResource();

    void pictureResources_data();
    void pictureResources();
    void animationResources_data();
    void animationResources();
    void chimeIsTheExpectedWave();
    void commandIcons();
};

// ---------------------------------------------------------------- JPEG

void TestMedia::jpegDecodes_data() {
    // The fixtures are 16 x 16 pictures split into four coloured quarters, red, green, blue and
    // white, as the samples below show.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("grey");
    QTest::newRow("baseline") << "baseline.jpg" << false;
    QTest::newRow("progressive") << "progressive.jpg" << false;
    QTest::newRow("greyscale") << "grey.jpg" << true;
    QTest::newRow("Adobe CMYK") << "cmyk.jpg" << false;
}

void TestMedia::jpegDecodes() {
    QFETCH(QString, file);
    QFETCH(bool, grey);
    QString error;
    const QImage image = media::decodeJpeg(fixture(file.toLatin1().constData()), &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), QSize(16, 16));
    // ImageMagick makes grey with the Rec. 709 weights.
    auto expect = [grey](QRgb c) {
        // Example for red in the greyscale file: 0.2126 * 255 is 54.2, so the expected pixel is
        // qRgb(54, 54, 54).
        const int y = int(0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c));
        return grey ? qRgb(y, y, y) : c;
    };
    // The centre of each quarter, away from the blur of the edges.
    const struct {
        int x, y;
        QRgb colour;
    } samples[] = {{3, 3, kRed}, {12, 3, kGreen}, {3, 12, kBlue}, {12, 12, kWhite}};
    for (const auto& s : samples) {
        const QRgb got = image.pixel(s.x, s.y);
        QVERIFY2(near(got, expect(s.colour)),
                 qPrintable(QStringLiteral("(%1,%2) is %3").arg(s.x).arg(s.y).arg(got, 8, 16)));
    }
}

void TestMedia::jpegPlainCmyk() {
    // Full cyan ink only. Read without inversion this must come out as qRgb(0, 255, 255); with
    // inverted inks the same bytes would mean no cyan at all.
    const uchar cyan[4] = {255, 0, 0, 0};
    const QImage image = media::decodeJpeg(plainCmykJpeg(cyan));
    QVERIFY(!image.isNull());
    QVERIFY2(near(image.pixel(4, 4), qRgb(0, 255, 255)),
             qPrintable(QString::number(image.pixel(4, 4), 16)));
}

// The baseline picture with an Exif block right after the start marker.
static QByteArray withExif(const QByteArray& jpeg, const QByteArray& tiff) {
    // The APP1 body: the six-byte "Exif" identifier with its two NULs, then the TIFF block.
    QByteArray app1("Exif\0\0", 6);
    app1 += tiff;
    // The segment length counts its own two bytes but not the marker. Example: the 26-byte TIFF
    // below gives 6 + 26 + 2 = 34, written as 0x00 0x22.
    const int length = int(app1.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    // Keeps the start marker, which is the first two bytes, then places the segment before the
    // rest of the picture.
    return jpeg.left(2) + segment + app1 + jpeg.mid(2);
}

// A big-endian TIFF header and one directory holding the orientation.
static QByteArray orientationTiff(int orientation) {
    const char bytes[] = {'M',  'M',
                          0,    42,
                          0,    0,
                          0,    8, // header, directory at 8
                          0,    1, // one entry
                          0x01, 0x12,
                          0,    3,
                          0,    0,
                          0,    1, // orientation, SHORT, one value
                          0,    char(orientation),
                          0,    0,
                          0,    0,
                          0,    0}; // value; no next directory
    // 26 bytes: an 8-byte header, a 2-byte count, one 12-byte entry and 4 bytes for the next
    // directory.
    return QByteArray(bytes, sizeof bytes);
}

void TestMedia::jpegExifOrientation_data() {
    QTest::addColumn<QByteArray>("tiff");
    QTest::addColumn<QRgb>("topLeft");
    QTest::addColumn<QRgb>("topRight");
    QTest::addColumn<QRgb>("bottomLeft");
    // Stored: red, green / blue, white.
    QTest::newRow("1 as stored") << orientationTiff(1) << kRed << kGreen << kBlue;
    QTest::newRow("2 mirrored") << orientationTiff(2) << kGreen << kRed << kWhite;
    QTest::newRow("3 upside down") << orientationTiff(3) << kWhite << kBlue << kGreen;
    QTest::newRow("4 flipped") << orientationTiff(4) << kBlue << kWhite << kRed;
    QTest::newRow("5 transposed") << orientationTiff(5) << kRed << kBlue << kGreen;
    // Turned a quarter clockwise: the stored bottom-left blue moves to the top left and the stored
    // top-left red to the top right.
    QTest::newRow("6 quarter turn right") << orientationTiff(6) << kBlue << kRed << kWhite;
    QTest::newRow("7 transversed") << orientationTiff(7) << kWhite << kGreen << kBlue;
    QTest::newRow("8 quarter turn left") << orientationTiff(8) << kGreen << kWhite << kRed;
    // The last three rows expect the picture exactly as stored, so an unusable orientation value
    // or block is ignored rather than failing the decode.
    QTest::newRow("out of range value") << orientationTiff(9) << kRed << kGreen << kBlue;
    // Keeps 14 of the 26 bytes, so the directory ends inside its one entry.
    QTest::newRow("directory cut short") << orientationTiff(6).left(14) << kRed << kGreen << kBlue;
    QTest::newRow("not TIFF") << QByteArray("XX\0\x2a\0\0\0\x08") << kRed << kGreen << kBlue;
}

void TestMedia::jpegExifOrientation() {
    QFETCH(QByteArray, tiff);
    QFETCH(QRgb, topLeft);
    QFETCH(QRgb, topRight);
    QFETCH(QRgb, bottomLeft);
    const QImage image = media::decodeJpeg(withExif(fixture("baseline.jpg"), tiff));
    QVERIFY(!image.isNull());
    QVERIFY(near(image.pixel(3, 3), topLeft));
    QVERIFY(near(image.pixel(12, 3), topRight));
    QVERIFY(near(image.pixel(3, 12), bottomLeft));
}

// The file with the picture size in its frame header replaced.
static QByteArray claimingSize(const QByteArray& jpeg, quint16 width, quint16 height) {
    // Finds the first baseline or progressive frame header after the start marker. In that header
    // the height sits five bytes after the 0xff and the width seven bytes after it, both
    // big-endian; the loop bound keeps those bytes inside the array.
    QByteArray bytes = jpeg;
    for (qsizetype i = 2; i + 9 < bytes.size(); ++i) {
        const uchar marker = uchar(bytes[i + 1]);
        if (uchar(bytes[i]) == 0xff && (marker == 0xc0 || marker == 0xc2)) {
            qToBigEndian(height, bytes.data() + i + 5);
            qToBigEndian(width, bytes.data() + i + 7);
            return bytes;
        }
    }
    // A fixture without a frame header ends the run, since the rows built from it would test
    // nothing.
    qFatal("no frame header");
}

void TestMedia::jpegDamagedFails_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Refused from the header: decompressing would first set aside gigabytes for it.
    QTest::newRow("progressive claiming 65500 x 65500")
        << claimingSize(fixture("progressive.jpg"), 65500, 65500);
    // chopped(60) drops the last 60 bytes, so the picture also ends before its data is complete.
    QTest::newRow("claiming 65535 x 65535, cut short")
        << claimingSize(fixture("baseline.jpg"), 65535, 65535).chopped(60);
    QTest::newRow("claiming 16 x 65000, cut short")
        << claimingSize(fixture("baseline.jpg"), 16, 65000).chopped(60);
    QTest::newRow("truncated scan") << fixture("truncated.jpg");
    QTest::newRow("garbage after the start marker") << fixture("garbage.jpg");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("GIF89a and then nothing");
    QTest::newRow("start marker only") << QByteArray("\xff\xd8", 2);
}

void TestMedia::jpegDamagedFails() {
    QFETCH(QByteArray, bytes);
    QString error;
    // Every damaged input must give a null image together with an error message.
    QVERIFY(media::decodeJpeg(bytes, &error).isNull());
    QVERIFY(!error.isEmpty());
}

void TestMedia::jpegEveryTruncationFails() {
    for (const char* name : {"baseline.jpg", "progressive.jpg", "grey.jpg", "cmyk.jpg"}) {
        const QByteArray whole = fixture(name);
        // n stops one byte short of the whole file, so even a file missing only its final byte
        // must decode to a null image; n = 0 tries the empty array.
        for (qsizetype n = 0; n < whole.size(); ++n)
            QVERIFY2(media::decodeJpeg(whole.left(n)).isNull(),
                     qPrintable(QStringLiteral("%1 cut at %2").arg(QLatin1String(name)).arg(n)));
    }
}

// ---------------------------------------------------------------- GIF

struct Expected {
    // A frame index and a point on the 4 x 2 screen, with the colour expected there after
    // composition.
    int frame, x, y;
    QRgb colour;
};
// These declarations let the vectors be used as QTest data columns.
Q_DECLARE_METATYPE(std::vector<Expected>)
Q_DECLARE_METATYPE(std::vector<TestFrame>)
Q_DECLARE_METATYPE(std::vector<QRgb>)

void TestMedia::gifComposes_data() {
    QTest::addColumn<std::vector<QRgb>>("globalMap");
    QTest::addColumn<std::vector<TestFrame>>("frames");
    QTest::addColumn<std::vector<Expected>>("expected");

    // Logical screen 4 x 2 throughout.
    TestFrame red = filled(0, 0, 4, 2, 1);
    TestFrame dot = filled(1, 0, 1, 1, 2);
    // Frame 1 draws only a green dot at (1, 0); the red of frame 0 stays around it.
    QTest::newRow("leave in place")
        << kGlobal << std::vector<TestFrame>{red, dot}
        << std::vector<Expected>{{0, 1, 0, kRed}, {1, 1, 0, kGreen}, {1, 0, 0, kRed}};

    TestFrame redCleared = red;
    redCleared.disposal = DISPOSE_BACKGROUND;
    TestFrame blueDot = filled(3, 1, 1, 1, 3);
    // After frame 0 is disposed to background, the pixels frame 1 does not cover must be fully
    // transparent.
    QTest::newRow("restore to background")
        << kGlobal << std::vector<TestFrame>{redCleared, blueDot}
        << std::vector<Expected>{{0, 0, 0, kRed}, {1, 0, 0, kClear}, {1, 3, 1, kBlue}};

    TestFrame greenPatch = filled(0, 0, 2, 1, 2);
    greenPatch.disposal = DISPOSE_PREVIOUS;
    // The green patch is disposed to previous, so frame 2 starts again from frame 0's red before
    // adding the blue dot.
    QTest::newRow("restore to previous")
        << kGlobal << std::vector<TestFrame>{red, greenPatch, blueDot}
        << std::vector<Expected>{{1, 0, 0, kGreen},
                                 {1, 2, 0, kRed},
                                 {2, 0, 0, kRed},
                                 {2, 1, 0, kRed},
                                 {2, 3, 1, kBlue}};

    TestFrame holes = filled(0, 0, 4, 2, 0);
    // Index 2 is row 0, column 2.
    holes.pixels[2] = 3; // (2, 0) blue, the rest see-through
    holes.transparent = 0;
    // Frame 1 is see-through except at (2, 0), so the red of frame 0 shows everywhere else.
    QTest::newRow("transparent colour")
        << kGlobal << std::vector<TestFrame>{red, holes}
        << std::vector<Expected>{{1, 0, 0, kRed}, {1, 2, 0, kBlue}, {1, 3, 1, kRed}};

    // With nothing beneath it, a transparent pixel of the first frame stays transparent.
    QTest::newRow("transparent first frame shows nothing")
        << kGlobal << std::vector<TestFrame>{holes}
        << std::vector<Expected>{{0, 0, 0, kClear}, {0, 2, 0, kBlue}};

    TestFrame local = filled(0, 0, 4, 2, 1);
    local.localMap = {kWhite, kYellow};
    // Index 1 of the local map {white, yellow} is yellow; the screen has no global map at all.
    QTest::newRow("local map, no global one")
        << std::vector<QRgb>{} << std::vector<TestFrame>{local}
        << std::vector<Expected>{{0, 3, 1, kYellow}};

    // Index 1 would be red in the global map, but frame 1's local map makes it yellow.
    QTest::newRow("local map wins over the global one")
        << kGlobal << std::vector<TestFrame>{red, local}
        << std::vector<Expected>{{0, 0, 0, kRed}, {1, 0, 0, kYellow}};

    TestFrame outside = filled(3, 1, 3, 3, 3); // hangs over the right and bottom edges
    // Placed at (3, 1), only the frame's top-left pixel falls on the 4 x 2 screen.
    QTest::newRow("frame beyond the screen is clipped")
        << kGlobal << std::vector<TestFrame>{red, outside}
        << std::vector<Expected>{{1, 3, 1, kBlue}, {1, 2, 1, kRed}};

    // The screen keeps its 4 x 2 size; gifComposes checks every frame's image size against it.
    QTest::newRow("frame larger than the screen")
        << kGlobal << std::vector<TestFrame>{filled(0, 0, 7, 5, 2)}
        << std::vector<Expected>{{0, 0, 0, kGreen}, {0, 3, 1, kGreen}};

    // Starting at (5, 3), nothing of frame 1 is on the screen, so it shows frame 0 unchanged.
    QTest::newRow("frame wholly past the screen")
        << kGlobal << std::vector<TestFrame>{red, filled(5, 3, 2, 2, 3)}
        << std::vector<Expected>{{1, 0, 0, kRed}, {1, 3, 1, kRed}};
}

// The screen is always 4 x 2, and the decoder must yield one full-screen image per frame written.
void TestMedia::gifComposes() {
    QFETCH(std::vector<QRgb>, globalMap);
    QFETCH(std::vector<TestFrame>, frames);
    QFETCH(std::vector<Expected>, expected);
    media::GifAnimation animation;
    QString error;
    QVERIFY2(media::decodeGif(makeGif(4, 2, globalMap, frames), animation, &error),
             qPrintable(error));
    QCOMPARE(animation.size, QSize(4, 2));
    QCOMPARE(animation.frames.size(), frames.size());
    for (const Expected& e : expected) {
        const QImage& image = animation.frames[size_t(e.frame)].image;
        QCOMPARE(image.size(), QSize(4, 2));
        const QRgb got = image.pixel(e.x, e.y);
        // GIF is lossless, so colours must match exactly; a transparent expectation checks only
        // that alpha is zero.
        const bool same = qAlpha(e.colour) == 0 ? qAlpha(got) == 0 : got == e.colour;
        QVERIFY2(same, qPrintable(QStringLiteral("frame %1 (%2,%3) is %4")
                                      .arg(e.frame)
                                      .arg(e.x)
                                      .arg(e.y)
                                      .arg(got, 8, 16, QLatin1Char('0'))));
    }
}

void TestMedia::gifInterlaced() {
    // Eight rows of one pixel: the four passes store them as 0, 4, 2, 6, 1, 3, 5, 7.
    TestFrame f = filled(0, 0, 1, 8, 0);
    // Given in display order; each row must come back as the colour its index names in kGlobal.
    f.pixels = {1, 2, 3, 0, 3, 2, 1, 0};
    f.interlaced = true;
    media::GifAnimation animation;
    QVERIFY(media::decodeGif(makeGif(1, 8, kGlobal, {f}), animation));
    for (int row = 0; row < 8; ++row)
        QCOMPARE(animation.frames[0].image.pixel(0, row), kGlobal[f.pixels[size_t(row)]]);
}

void TestMedia::gifDelays() {
    std::vector<TestFrame> frames;
    for (int delay : {0, 1, 2, 5, 20}) {
        TestFrame f = filled(0, 0, 1, 1, 1);
        f.delay = delay;
        frames.push_back(f);
    }
    media::GifAnimation animation;
    QVERIFY(media::decodeGif(makeGif(1, 1, kGlobal, frames), animation));
    std::vector<int> delays;
    for (const auto& f : animation.frames)
        delays.push_back(f.delayMs);
    // Delays are converted from hundredths to milliseconds, with 0 and 1 hundredth both expected
    // as 100 ms.
    QCOMPARE(delays, (std::vector<int>{100, 100, 20, 50, 200}));
}

// A GIF with a four-colour global map and, unless its size is 0 x 0, one frame claiming that
// size whose data holds a single pixel.
static QByteArray handMadeGif(quint16 screenWidth, quint16 screenHeight, quint16 frameWidth,
                              quint16 frameHeight) {
    QByteArray bytes("GIF89a");
    // GIF stores 16-bit values little-endian: low byte first.
    auto put16 = [&bytes](quint16 v) {
        bytes.append(char(v & 0xff));
        bytes.append(char(v >> 8));
    };
    put16(screenWidth);
    put16(screenHeight);
    bytes.append("\xf1\0\0", 3); // global map of 4 colours
    bytes.append("\0\0\0\xff\0\0\0\xff\0\0\0\xff", 12);
    // A 0 x 0 frame size leaves the image out entirely, giving a file with no frames.
    if (frameWidth > 0 || frameHeight > 0) {
        bytes.append(',');
        put16(0);
        put16(0);
        put16(frameWidth);
        put16(frameHeight);
        // No local map; code size 2; codes clear, 1, end of information; block terminator.
        bytes.append("\0\x02\x02\x4c\x01\0", 6);
    }
    bytes.append(';');
    return bytes;
}

void TestMedia::gifDamagedFails_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // when it matters

    QByteArray garbage("GIF89a");
    // A fixed byte sequence, the same on every run, so a failure can be reproduced.
    for (int i = 0; i < 200; ++i)
        garbage.append(char((i * 73 + 11) % 256));
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("signature cut short") << QByteArray("GIF8") << QString();
    QTest::newRow("not a GIF") << QByteArray("not a gif at all") << QString();
    QTest::newRow("garbage after the signature") << garbage << QString();
    QTest::newRow("no frames") << handMadeGif(2, 2, 0, 0) << QString();
    // Screen, frame and zero-sized cases must each be refused, not decoded as empty pictures.
    QTest::newRow("logical screen 0 x 0") << handMadeGif(0, 0, 1, 1) << QString();
    QTest::newRow("frame of 0 x 1") << handMadeGif(2, 2, 0, 1) << QString();
    // Refused from its header, before any memory is set aside for it.
    QTest::newRow("frame claiming 46000 x 46000")
        << handMadeGif(4, 4, 46000, 46000) << QStringLiteral("GIF picture too large");
}

void TestMedia::gifDamagedFails() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    media::GifAnimation animation;
    QString error;
    QVERIFY(!media::decodeGif(bytes, animation, &error));
    QVERIFY(!error.isEmpty());
    // An empty reason means any non-empty message is accepted.
    if (!reason.isEmpty())
        QCOMPARE(error, reason);
    // A failed decode must leave the animation as it was given: no frames and a default, invalid
    // size.
    QVERIFY(animation.frames.empty());
    QCOMPARE(animation.size, QSize());
}

void TestMedia::gifEveryTruncationIsClean() {
    const QByteArray whole = threeFrames();
    // Only the final trailer byte may go missing without losing a picture.
    for (qsizetype n = 0; n < whole.size() - 1; ++n) {
        media::GifAnimation animation;
        QVERIFY2(!media::decodeGif(whole.left(n), animation), qPrintable(QString::number(n)));
        QVERIFY(animation.frames.empty());
    }
}

// ---------------------------------------------------------------- AnimatedPicture

void TestMedia::animatedPicturePlaysAndLoops() {
    AnimatedPicture picture;
    // threeFrames gives red, green, then blue, each 2 x 2.
    QVERIFY(picture.loadData(threeFrames()));
    QCOMPARE(picture.frameCount(), 3);
    QCOMPARE(picture.frameDelay(0), 20);
    QCOMPARE(picture.frameDelay(1), 30);
    QCOMPARE(picture.currentFrame(), 0);
    QCOMPARE(picture.pixmap().size(), QSize(2, 2));
    QCOMPARE(picture.pixmap().toImage().pixel(0, 0), kRed);
    // Playback starts on show; QTRY_COMPARE polls until the frame changes or its timeout passes.
    picture.show();
    QTRY_COMPARE(picture.currentFrame(), 1);
    QCOMPARE(picture.pixmap().toImage().pixel(0, 0), kGreen);
    QTRY_COMPARE(picture.currentFrame(), 2);
    // After the last frame the picture goes back to the first, showing that it loops rather than
    // stopping.
    QTRY_COMPARE(picture.currentFrame(), 0); // for ever
    picture.hide();
    const int frozen = picture.currentFrame();
    // 120 ms is several times each frame's 20 or 30 ms delay, so an unchanged frame shows playback
    // stops while hidden.
    QTest::qWait(120);
    QCOMPARE(picture.currentFrame(), frozen);
}

void TestMedia::animatedPictureRefusesDamaged() {
    AnimatedPicture picture;
    QVERIFY(picture.loadData(threeFrames()));
    // A failed load must also drop the animation loaded before it, leaving no frames and a null
    // pixmap.
    QVERIFY(!picture.loadData(threeFrames().left(40)));
    QCOMPARE(picture.frameCount(), 0);
    QVERIFY(picture.pixmap().isNull());
    // A resource path with nothing behind it must fail rather than yield an empty animation.
    QVERIFY(!picture.loadFile(QStringLiteral(":/gif/none.gif")));
    picture.show();
    QTest::qWait(60); // nothing to play, nothing to crash
}

void TestMedia::animatedPictureFromResource() {
    AnimatedPicture picture;
    QVERIFY(picture.loadFile(QString::fromLatin1(res::kStrip)));
    QVERIFY(picture.frameCount() > 1);
    // The strip resource is 451 x 10, the same size animationResources expects.
    QCOMPARE(picture.pixmap().size(), QSize(451, 10));
}

// ---------------------------------------------------------------- the embedded resources

void TestMedia::pictureResources_data() {
    QTest::addColumn<QString>("path");
    // QSize() is empty, so those rows accept any size.
    QTest::addColumn<QSize>("size"); // empty: any size
    QTest::newRow("credits background")
        << QString::fromLatin1(res::kCreditsBack) << QSize(597, 362);
    QTest::newRow("card logo") << QString::fromLatin1(res::kCardLogo) << QSize(239, 217);
    QTest::newRow("logo") << QString::fromLatin1(res::kLogo) << QSize(128, 128);
    QTest::newRow("program icon") << QString::fromLatin1(res::kAppIcon) << QSize(256, 256);
    QTest::newRow("photo placeholder") << QString::fromLatin1(res::kPhotoPlaceholder) << QSize();
    QTest::newRow("background tile") << QString::fromLatin1(res::kBackground) << QSize();
}

void TestMedia::pictureResources() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // Loads straight from the embedded resource path through Qt's own image readers.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    if (!size.isEmpty())
        QCOMPARE(image.size(), size);
}

void TestMedia::animationResources_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("min");
    QTest::addColumn<QSize>("max");
    // min and max are inclusive bounds on each side; the strip must be exactly 451 x 10.
    QTest::newRow("strip") << QString::fromLatin1(res::kStrip) << QSize(451, 10) << QSize(451, 10);
    QTest::newRow("waiting") << QString::fromLatin1(res::kWaiting) << QSize(48, 48)
                             << QSize(64, 64);
    QTest::newRow("departure") << QString::fromLatin1(res::kDeparture) << QSize(48, 48)
                               << QSize(64, 64);
}

void TestMedia::animationResources() {
    QFETCH(QString, path);
    QFETCH(QSize, min);
    QFETCH(QSize, max);
    const QByteArray bytes = readFile(path);
    // The raw bytes must be a GIF89a file and decode through media::decodeGif into more than one
    // frame.
    QVERIFY(bytes.startsWith("GIF89a"));
    media::GifAnimation animation;
    QVERIFY(media::decodeGif(bytes, animation));
    QVERIFY(animation.frames.size() > 1);
    QVERIFY(animation.size.width() >= min.width() && animation.size.width() <= max.width());
    QVERIFY(animation.size.height() >= min.height() && animation.size.height() <= max.height());
}

void TestMedia::chimeIsTheExpectedWave() {
    const QByteArray wav = readFile(QString::fromLatin1(res::kChime));
    QVERIFY(wav.startsWith("RIFF") && wav.mid(8, 4) == "WAVE");
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    // Chunks start after the 12-byte RIFF header: "RIFF", the total size, then "WAVE".
    qsizetype at = 12;
    quint32 dataBytes = 0;
    bool format = false;
    // Each chunk has an 8-byte header of id and length; the loop ends when no full header remains.
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 length = u32(at + 4);
        if (id == "fmt ") {
            // Offsets inside the fmt chunk: format at 8, channels at 10, sample rate at 12, bits
            // per sample at 22, past the byte rate and block alignment.
            QCOMPARE(u16(at + 8), quint16(1));      // PCM
            QCOMPARE(u16(at + 10), quint16(1));     // mono
            QCOMPARE(u32(at + 12), quint32(22050)); // samples per second
            QCOMPARE(u16(at + 22), quint16(8));     // bits per sample
            format = true;
        } else if (id == "data") {
            dataBytes = length;
        }
        // Chunk bodies are padded to an even length. Example: a data chunk of 28225 bytes moves on
        // by 8 + 28225 + 1.
        at += 8 + length + (length & 1);
    }
    QVERIFY(format);
    // At 22050 one-byte mono samples per second, 28225 bytes last about 1.28 seconds.
    QCOMPARE(dataBytes, quint32(28225));
}

void TestMedia::commandIcons() {
    const char* names[] = {
        "destinazioni", "viaggiatori", "calendario", "guida",  "info",      "copyright", "esci",
        "pdf",          "nuovo",       "duplica",    "salva",  "elimina",   "esporta",   "trova",
        "primo",        "indietro",    "avanti",     "ultimo", "chiudi",    "allegati",  "word",
        "excel",        "stampa",      "mail",       "web",    "imminenti", "oggi",      "passate",
        "tutte",        "mese",        "zoom",       "foto",   "compatta",  "apri",      "cerca",
        "ok",           "codfisc",     "iva",        "tessera"};
    for (const char* name : names) {
        // Each command name must map to a PNG of the same name under :/icons/.
        QCOMPARE(res::icon(name), QStringLiteral(":/icons/%1.png").arg(QLatin1String(name)));
        const QImage image(res::icon(name));
        QVERIFY2(!image.isNull(), name);
        QCOMPARE(image.size(), QSize(48, 48));
        // Each icon must carry alpha, with its bottom-left pixel fully transparent.
        QVERIFY2(image.hasAlphaChannel() && qAlpha(image.pixel(0, 47)) == 0, name);
        QVERIFY2(!res::commandIcon(name).isNull(), name);
    }
}

// QTEST_MAIN supplies main. The Q_OBJECT class sits in this .cpp, so its moc output is included at
// the end.
QTEST_MAIN(TestMedia)
#include "test_media.moc"
