// The sprite renderer, the credits animation and the credits, about and zoom windows.
#include "TestDoubles.h"
#include "app/CreditsAnimation.h"
#include "app/MakerLinks.h"
#include "app/TImageArray.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "media/Resources.h"
#include "platform/Product.h"
#include "widgets/Colours.h"
#include "widgets/TfrmZoom.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

// A w x h picture whose pixel (c, r) has its own colour; see colourAt.
QRgb colourAt(int c, int r) {
    // Red grows by 20 per column and green by 20 per row, so while column and row stay at or below
    // 12 each pixel has a distinct colour and a sampled target pixel names its source: colourAt(2,
    // 1) is (50, 30, 200).
    return qRgb(10 + 20 * c, 10 + 20 * r, 200);
}

// The picture is filled in 32-bit form, where setPixel takes the colour directly, and then
// converted to the requested format. For Format_Indexed8 the conversion builds a colour table,
// which renderKeepsPalette compares.
QImage numbered(int w, int h, QImage::Format format = QImage::Format_RGB888) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            image.setPixel(c, r, colourAt(c, r));
    return image.convertToFormat(format);
}

// Expected target pixel: source (column, row), or (-1, -1) for the background colour.
struct Sample {
    // i is the target column and j the target row, in the order QImage::pixel takes them.
    int i, j, column, row;
};

// Magenta fills the sprite's frame, and the animation leaves the background showing wherever this
// colour is, as vanishingSpriteIsNeitherErasedNorDrawn checks at the frame's corner.
const QRgb kKey = qRgb(255, 0, 255);

// A 20 x 10 sprite: a key-coloured frame around an orange block.
QImage testSprite() {
    // Format_BGR888 is one of the 24-bit formats the loader accepts. The orange block spans x
    // 3..16 and y 2..7, so it contains the sprite's centre (10, 5).
    QImage image(20, 10, QImage::Format_BGR888);
    image.fill(kKey);
    for (int y = 2; y < 8; ++y)
        for (int x = 3; x < 17; ++x)
            image.setPixel(x, y, qRgb(240, 138, 36));
    return image;
}

// Each pixel holds its own position as (x, y, 90), so a pixel restored from the background can be
// checked against the same coordinate of this image.
QImage testBack() {
    QImage image(200, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            image.setPixel(x, y, qRgb(x, y, 90));
    return image;
}

// Only sprite 0 is visible, still and flat, in the middle; the others are too far to be drawn.
auto& showOnlyFirstSprite(CreditsAnimation& animation) {
    auto& sprites = animation.sprites();
    for (auto& s : sprites) {
        // A z of 100000 with scale 0.001 keeps the other sprites at radius 0, and zero speeds and
        // angle step keep them in place. Sprite 0 gets z 100, so after one tick its scale is 100 /
        // 100 = 1.
        s.x = 100, s.y = 60, s.z = 100000, s.dx = s.dy = s.dz = 0;
        s.scale = 0.001f, s.angle = 0, s.angleStep = 0;
    }
    sprites[0].z = 100;
    // The sprites are returned by reference, so a test can keep changing them between ticks.
    return sprites;
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry QImage::Format and the Sample lists.
Q_DECLARE_METATYPE(QImage::Format)
Q_DECLARE_METATYPE(std::vector<Sample>)

class TestCredits : public QObject {
    Q_OBJECT
private slots:

    // Each slot ending in _data fills a table of rows, and the slot with the same name without
    // that suffix runs once per row.
    void loadRefusesOtherFormats_data();
    void loadRefusesOtherFormats();
    void loadKeepsPixelsColumnsAndBackground_data();
    void loadKeepsPixelsColumnsAndBackground();
    void renderRotated_data();
    void renderRotated();
    void renderKeepsPalette();
    void spriteResourceIs24Bit();

    // Each credits animation test builds its own CreditsAnimation from testBack and testSprite
    // with a fixed seed.
    void spritesStartWithinTheRules();
    void sameSeedSameFlight();
    void bounce_data();
    void bounce();
    void angleStaysWithinOneTurn_data();
    void angleStaysWithinOneTurn();
    void vanishingSpriteIsNeitherErasedNorDrawn();
    void tickErasesWhereTheSpriteWas();

    void splashWindow();
    void splashClickOpensWebPageAndCloses();

    void infoLinks();
    void infoMailFailureIsReported();

    void zoomCentresAndClosesOnClick_data();
    void zoomCentresAndClosesOnClick();
};

// ---------------------------------------------------------------- TImageArray

void TestCredits::loadRefusesOtherFormats_data() {
    // Each row is a format other than 8-bit indexed and 24-bit, so LoadFromBitmap must throw with
    // the message checked below.
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("32-bit") << QImage::Format_RGB32;
    QTest::newRow("32-bit with alpha") << QImage::Format_ARGB32;
    QTest::newRow("1-bit") << QImage::Format_Mono;
    QTest::newRow("greyscale") << QImage::Format_Grayscale8;
    QTest::newRow("16-bit") << QImage::Format_RGB16;
}

void TestCredits::loadRefusesOtherFormats() {
    QFETCH(QImage::Format, format);
    TImageArray array;
    try {
        // Every row uses the same 3 x 2 size, so only the format differs between rows.
        array.LoadFromBitmap(numbered(3, 2, format));
        QFAIL("accepted");
    } catch (const std::invalid_argument& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("only 8 bit and 24 bit bitmaps are allowed"));
    }
    // Nothing loaded: still the new, empty array.
    QCOMPARE(array.width(), 0);
    QCOMPARE(array.height(), 6);
    QCOMPARE(array.format(), TImageArray::PixelFormat::Bgr24);
}

void TestCredits::loadKeepsPixelsColumnsAndBackground_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("expected");
    // Both 24-bit byte orders load as Bgr24, and pixel() must give back the same colours whichever
    // order the source used.
    QTest::newRow("24-bit RGB") << QImage::Format_RGB888 << int(TImageArray::PixelFormat::Bgr24);
    QTest::newRow("24-bit BGR") << QImage::Format_BGR888 << int(TImageArray::PixelFormat::Bgr24);
    QTest::newRow("8-bit palette")
        << QImage::Format_Indexed8 << int(TImageArray::PixelFormat::Indexed8);
}

void TestCredits::loadKeepsPixelsColumnsAndBackground() {
    QFETCH(QImage::Format, format);
    QFETCH(int, expected);
    TImageArray array;
    array.LoadFromBitmap(numbered(5, 3, format));
    QCOMPARE(int(array.format()), expected);
    QCOMPARE(array.width(), 5);
    QCOMPARE(array.height(), 3);
    // Every pixel is compared through pixel(), which returns the colour for both the 24-bit and
    // the palette form.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            QCOMPARE(array.pixel(c, r), colourAt(c, r));
    // Row 2 is the last of the 3 rows, so the expected background is colourAt(0, 2), which is (10,
    // 50, 200).
    QCOMPARE(array.backgroundColor(), colourAt(0, 2)); // bottom-left
}

// Sizes and pixels worked out by hand from the rotation rule; source pixel (c, r) is colourAt(c,
// r).
void TestCredits::renderRotated_data() {
    // The columns are the source size, whether it is mirrored, the scale, the angle in radians,
    // the expected target size, the expected returned centre and the pixels to sample.
    QTest::addColumn<QSize>("source");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<float>("scale");
    QTest::addColumn<float>("angle");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<std::vector<Sample>>("samples");

    const float pi = std::numbers::pi_v<float>;
    QTest::newRow("unchanged") << QSize(4, 2) << false << 1.0f << 0.0f << QSize(4, 2)
                               << QPoint(2, 1)
                               << std::vector<Sample>{{0, 0, 0, 0}, {3, 1, 3, 1}, {2, 0, 2, 0}};
    // Doubled, each source pixel covers a 2 x 2 block, so target (5, 3) reads source (5 / 2, 3 /
    // 2) = (2, 1).
    QTest::newRow("doubled") << QSize(4, 2) << false << 2.0f << 0.0f << QSize(8, 4) << QPoint(4, 2)
                             << std::vector<Sample>{{5, 3, 2, 1}, {7, 0, 3, 0}, {1, 1, 0, 0}};
    // At 1.5 the 4 x 2 source becomes 6 x 3 and mirroring swaps left and right, so target (0, 0)
    // shows the last source column, (3, 0).
    QTest::newRow("one and a half, mirrored")
        << QSize(4, 2) << true << 1.5f << 0.0f << QSize(6, 3) << QPoint(3, 1)
        << std::vector<Sample>{{0, 0, 3, 0}, {5, 2, 0, 1}, {2, 1, 2, 0}};
    // 2.5 and 1.5 round to the even 2.
    QTest::newRow("halves round to even")
        << QSize(5, 3) << false << 0.5f << 0.0f << QSize(2, 2) << QPoint(1, 1)
        << std::vector<Sample>{{1, 1, 2, 2}, {0, 1, 0, 2}};
    // A half turn reverses both axes: target (0, 0) takes source (3, 1), and target (3, 1) takes
    // source (0, 0).
    QTest::newRow("half turn") << QSize(4, 2) << false << 1.0f << pi << QSize(4, 2) << QPoint(2, 1)
                               << std::vector<Sample>{{0, 0, 3, 1}, {3, 1, 0, 0}, {1, 0, 2, 1}};
    // A quarter turn swaps width and height, giving 2 x 4 with its centre at (1, 2); target (0, 0)
    // then shows source (3, 0).
    QTest::newRow("quarter turn") << QSize(4, 2) << false << 1.0f << pi / 2 << QSize(2, 4)
                                  << QPoint(1, 2)
                                  << std::vector<Sample>{{0, 0, 3, 0}, {1, 3, 0, 1}, {1, 1, 2, 1}};
    QTest::newRow("quarter turn, mirrored")
        << QSize(4, 2) << true << 1.0f << pi / 2 << QSize(2, 4) << QPoint(1, 2)
        << std::vector<Sample>{{0, 0, 0, 0}, {1, 3, 3, 1}, {1, 1, 1, 1}};
    // Corners of the grown target fall outside the source: background colour.
    QTest::newRow("eighth turn") << QSize(4, 2) << false << 1.0f << pi / 4 << QSize(4, 4)
                                 << QPoint(2, 2)
                                 << std::vector<Sample>{
                                        {0, 0, -1, -1}, {3, 0, 3, 0}, {1, 1, 1, 0}, {2, 2, 1, 1}};
}

void TestCredits::renderRotated() {
    QFETCH(QSize, source);
    QFETCH(bool, mirrored);
    QFETCH(float, scale);
    QFETCH(float, angle);
    QFETCH(QSize, size);
    QFETCH(QPoint, centre);
    QFETCH(std::vector<Sample>, samples);

    TImageArray array;
    array.LoadFromBitmap(numbered(source.width(), source.height()));
    // The target starts as a 1 x 1 RGB32 picture, unlike any expected result, so the size and
    // format checks show that RenderRotated sets both.
    QImage target(1, 1, QImage::Format_RGB32);
    // The centre passed in is the source's middle by integer halves, (2, 1) for 4 x 2. The point
    // returned is the centre in the target and is compared with the row's expectation.
    const QPoint at = array.RenderRotated(target, QPoint(source.width() / 2, source.height() / 2),
                                          mirrored, scale, angle);
    QCOMPARE(target.size(), size);
    QCOMPARE(target.format(), QImage::Format_BGR888);
    QCOMPARE(at, centre);
    for (const Sample& s : samples) {
        // Rows with a negative column expect the background colour, which the load test shows to
        // be the source's bottom-left pixel.
        const QRgb want = s.column < 0 ? array.backgroundColor() : colourAt(s.column, s.row);
        // On failure the message gives the target position and the colour found, as 8 hexadecimal
        // digits.
        QVERIFY2(target.pixel(s.i, s.j) == want,
                 qPrintable(QStringLiteral("(%1,%2) is %3")
                                .arg(s.i)
                                .arg(s.j)
                                .arg(target.pixel(s.i, s.j), 8, 16)));
    }
}

void TestCredits::renderKeepsPalette() {
    TImageArray array;
    // The source is an indexed picture of 8 colours. The target must stay indexed and keep the
    // same colour table rather than become 24-bit.
    const QImage source = numbered(4, 2, QImage::Format_Indexed8);
    array.LoadFromBitmap(source);
    QImage target;
    array.RenderRotated(target, QPoint(2, 1), false, 1.0f, std::numbers::pi_v<float>);
    QCOMPARE(target.format(), QImage::Format_Indexed8);
    QCOMPARE(target.colorTable(), source.colorTable());
    // After a half turn, target (0, 0) shows source (3, 1), as in the half-turn row of
    // renderRotated.
    QCOMPARE(target.pixel(0, 0), colourAt(3, 1));
}

void TestCredits::spriteResourceIs24Bit() {
    // The sprite is loaded from the resource named by res::kCreditsSprite.
    const QImage sprite = loadBitmap(QString::fromLatin1(res::kCreditsSprite));
    QCOMPARE(sprite.size(), QSize(108, 60));
    QCOMPARE(sprite.format(), QImage::Format_BGR888);
    // A path with no resource behind it gives a null image, not an exception.
    QVERIFY(loadBitmap(QStringLiteral(":/none.bmp")).isNull());
}

// ---------------------------------------------------------------- the credits animation

void TestCredits::spritesStartWithinTheRules() {
    const float twoPi = 2 * std::numbers::pi_v<float>;
    // Four seeds check the starting bounds over several sets of random draws.
    for (unsigned seed : {1u, 2u, 77u, 4000u}) {
        CreditsAnimation animation(testBack(), testSprite(), seed);
        // These are the sizes of testBack and testSprite, written out.
        const int w = 200, h = 120, sw = 20, sh = 10;
        for (int i = 0; i < CreditsAnimation::kSpriteCount; ++i) {
            const auto& s = animation.sprites()[size_t(i)];
            // Sprite i moves i + 1 per tick on every axis and has scale (i + 1) / 4; sprite 3, for
            // example, moves 4 per tick at scale 1.
            const int k = i + 1;
            QVERIFY(s.x >= sw && s.x < w - sw);
            QVERIFY(s.y >= sh && s.y < h - sh);
            // Depth starts between 50, included, and the back's height, 120, excluded.
            QVERIFY(s.z >= 50 && s.z < h);
            QCOMPARE(std::abs(s.dx), k);
            QCOMPARE(std::abs(s.dy), k);
            QCOMPARE(std::abs(s.dz), k);
            QVERIFY(s.angle >= 0 && s.angle < twoPi);
            QVERIFY(s.angleStep >= -0.2f && s.angleStep < 0.2f);
            QCOMPARE(s.scale, float(k) / 4);
            // Sprites with even indexes start mirrored, and odd ones do not.
            QCOMPARE(s.mirrored, i % 2 == 0);
        }
        // Before any tick nothing has been drawn, so the work image is the background in 24-bit
        // BGR form.
        QCOMPARE(animation.work(), testBack().convertToFormat(QImage::Format_BGR888));
    }
}

void TestCredits::sameSeedSameFlight() {
    // Both animations get seed 9, so every random draw, including angle steps drawn at bounces,
    // must repeat between them.
    CreditsAnimation a(testBack(), testSprite(), 9), b(testBack(), testSprite(), 9);
    for (int t = 0; t < 30; ++t) {
        a.tick();
        b.tick();
    }
    QCOMPARE(a.work(), b.work());
    QCOMPARE(a.sprites()[4].x, b.sprites()[4].x);
}

// Back 200 x 120, sprite 20 x 10 (half diagonal 11.18): at z = 100 the scale is 1 and r = 11,
// so x stays within r - 8 = 3 .. 200 - r + 8 = 197 and y within 3 .. 117.
void TestCredits::bounce_data() {
    QTest::addColumn<QList<int>>("before"); // x, y, z, dx, dy, dz
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<bool>("newStep");
    // In free flight every axis moves by its speed and nothing turns back.
    QTest::newRow("free flight") << QList<int>{100, 60, 100, 3, -2, 1}
                                 << QList<int>{103, 58, 101, 3, -2, 1} << false;
    // 195 + 3 = 198 passes 197, so x is clamped to 197, dx flips to -3 and a new angle step is
    // drawn.
    QTest::newRow("right edge") << QList<int>{195, 60, 100, 3, 1, 1}
                                << QList<int>{197, 61, 101, -3, 1, 1} << true;
    // 4 - 2 = 2 is below 3, so x is clamped to 3 and dx becomes 2.
    QTest::newRow("left edge") << QList<int>{4, 60, 100, -2, 1, 1}
                               << QList<int>{3, 61, 101, 2, 1, 1} << true;
    QTest::newRow("bottom edge") << QList<int>{100, 116, 100, 1, 2, 1}
                                 << QList<int>{101, 117, 101, 1, -2, 1} << true;
    QTest::newRow("top edge") << QList<int>{100, 3, 100, 1, -1, 1}
                              << QList<int>{101, 3, 101, 1, 1, 1} << true;
    // 196 + 1 lands exactly on 197, which is allowed, so nothing flips and the angle step is kept.
    QTest::newRow("exactly at the edge")
        << QList<int>{196, 60, 100, 1, 1, 1} << QList<int>{197, 61, 101, 1, 1, 1} << false;
    // Depth turns back but is not clamped; at z = 120 the scale is 0.83 and r = 9.
    QTest::newRow("too far") << QList<int>{100, 60, 120, 1, 1, 2}
                             << QList<int>{101, 61, 122, 1, 1, -2} << true;
    // 50 - 3 = 47 goes below the depth range, so dz flips to 3 while z stays at 47.
    QTest::newRow("too near") << QList<int>{100, 60, 50, 1, 1, -3}
                              << QList<int>{101, 61, 47, 1, 1, 3} << true;
}

void TestCredits::bounce() {
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(bool, newStep);
    CreditsAnimation animation(testBack(), testSprite(), 5);
    auto& s = animation.sprites()[0];
    s.x = before[0], s.y = before[1], s.z = before[2];
    s.dx = before[3], s.dy = before[4], s.dz = before[5];
    s.angle = 1.0f;
    s.angleStep = 0.5f; // outside the range a new step is drawn from
    animation.tick();
    QCOMPARE((QList<int>{s.x, s.y, s.z, s.dx, s.dy, s.dz}), after);
    if (newStep)
        QVERIFY(s.angleStep >= -0.2f && s.angleStep < 0.2f);
    else
        QCOMPARE(s.angleStep, 0.5f);
    // Scale comes from the depth before the move: 100 / 120 for "too far", although z ends at 122.
    QCOMPARE(s.scale, 100.0f / float(before[2]));
}

void TestCredits::angleStaysWithinOneTurn_data() {
    QTest::addColumn<float>("angle");
    QTest::addColumn<float>("step");
    QTest::addColumn<float>("expected");
    const float twoPi = 2 * std::numbers::pi_v<float>;
    // 6.2 + 0.15 = 6.35 passes 2π ≈ 6.283, so one full turn is taken off, leaving about 0.067.
    QTest::newRow("past a full turn") << 6.2f << 0.15f << 6.35f - twoPi;
    // 0.05 - 0.1 = -0.05 is below zero, so 2π is added, giving about 6.233.
    QTest::newRow("below zero") << 0.05f << -0.1f << -0.05f + twoPi;
    QTest::newRow("inside") << 1.0f << 0.1f << 1.1f;
}

void TestCredits::angleStaysWithinOneTurn() {
    QFETCH(float, angle);
    QFETCH(float, step);
    QFETCH(float, expected);
    CreditsAnimation animation(testBack(), testSprite(), 5);
    auto& s = animation.sprites()[0];
    // The sprite is placed away from every edge and depth limit, so no bounce draws a new step and
    // the angle moves by the given step alone.
    s.x = 100, s.y = 60, s.z = 100, s.dx = s.dy = s.dz = 1;
    s.angle = angle;
    s.angleStep = step;
    animation.tick();
    // The comparison allows 1e-5, since float sums in the wrap can differ slightly from the
    // expected value.
    QVERIFY(std::abs(s.angle - expected) < 1e-5f);
}

void TestCredits::vanishingSpriteIsNeitherErasedNorDrawn() {
    CreditsAnimation animation(testBack(), testSprite(), 3);
    const QImage back = testBack().convertToFormat(QImage::Format_BGR888);
    // After this tick sprite 0 sits at (100, 60) with scale 1, and its 20 x 10 box spans x 90..109
    // and y 55..64.
    auto& sprites = showOnlyFirstSprite(animation);
    animation.tick();
    // The centre (100, 60) falls in the orange block, and (90, 55) is the box's top-left corner,
    // in the key-coloured frame.
    QCOMPARE(animation.work().pixel(100, 60), qRgb(240, 138, 36));
    QCOMPARE(animation.work().pixel(100 - 10, 60 - 5),
             back.pixel(90, 55)); // key colour: see-through

    // Now it shrinks to nothing: r is 0 both for the erase (old scale) and the draw (new one).
    sprites[0].scale = 0.001f;
    sprites[0].z = 100000;
    const QImage before = animation.work();
    animation.tick();
    // At scale 0.001 the radius is 0, so this tick neither erases nor draws the sprite.
    QCOMPARE(animation.radius(sprites[0].scale), 0);
    // Because nothing was erased, the sprite drawn by the first tick is still there, so the work
    // image still differs from the bare background.
    QCOMPARE(animation.work(), before);
    QVERIFY(animation.work() != back);
}

void TestCredits::tickErasesWhereTheSpriteWas() {
    CreditsAnimation animation(testBack(), testSprite(), 3);
    const QImage back = testBack().convertToFormat(QImage::Format_BGR888);
    auto& sprites = showOnlyFirstSprite(animation);
    animation.tick();
    QVERIFY(animation.work() != back);
    // A long stride: the old square is restored from the background, the sprite appears further on.
    sprites[0].dx = 30;
    animation.tick();
    // dx of 30 takes x from 100 to 130.
    QCOMPARE(sprites[0].x, 130);
    // The old square, radius 11 around (100, 60), spans x 89..110 and y 49..70. The sprite's new
    // square at x 130 starts at 119, so the whole old square must match the background.
    for (int y = 60 - 11; y < 60 + 11; ++y)
        for (int x = 100 - 11; x < 100 + 11; ++x)
            QCOMPARE(animation.work().pixel(x, y), back.pixel(x, y));
    // The centre of the sprite's new place shows the orange block.
    QCOMPARE(animation.work().pixel(130, 60), qRgb(240, 138, 36));
}

// ---------------------------------------------------------------- windows

void TestCredits::splashWindow() {
    TestApp app;
    TfrmSplash splash(app.context(), 11);
    // The timer fires every 50 ms and is idle until the window is shown.
    QCOMPARE(splash.Timer1().interval(), 50);
    QCOMPARE(splash.size(), QSize(600, 368));
    QCOMPARE(splash.toolTip(), QStringLiteral(" Visita il sito Internet dell'autore "));
    QCOMPARE(splash.cursor().shape(), Qt::PointingHandCursor);
    // The animation's background, 597 x 362, is a little smaller than the 600 x 368 window.
    QCOMPARE(splash.animation().backWidth(), 597);
    QCOMPARE(splash.animation().backHeight(), 362);
    QVERIFY(!splash.Timer1().isActive());
    splash.show();
    QVERIFY(splash.Timer1().isActive());
    const QImage first = splash.animation().work();
    // QTRY_VERIFY keeps the event loop running, so the timer can fire, until a tick changes the
    // work image.
    QTRY_VERIFY(splash.animation().work() != first);
    splash.hide();
    // Hiding the window stops the timer again.
    QVERIFY(!splash.Timer1().isActive());
}

void TestCredits::splashClickOpensWebPageAndCloses() {
    TestApp app;
    TfrmSplash splash(app.context(), 11);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // A left click anywhere in the window, here near its middle, is enough.
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(300, 180));
    // The click makes one shell call that opens the web page with the verb Open; after it the
    // window is hidden and its timer stopped.
    QCOMPARE(app.shell().calls().size(), size_t(1));
    QCOMPARE(app.shell().calls()[0].target, QString::fromLatin1(product::kWebPage));
    QCOMPARE(app.shell().calls()[0].verb, QStringLiteral("Open"));
    QVERIFY(!splash.isVisible());
    QVERIFY(!splash.Timer1().isActive());
}

void TestCredits::infoLinks() {
    TestApp app;
    TfrmInfo info(app.context());
    QCOMPARE(info.windowTitle(), QStringLiteral(" Informazioni su Tramonda ©"));
    auto* lblMail = info.findChild<QLabel*>(QStringLiteral("lblMail"));
    auto* imgSito = info.findChild<QLabel*>(QStringLiteral("imgSito"));
    auto* lblSito = info.findChild<QLabel*>(QStringLiteral("lblSito"));
    QVERIFY(lblMail && imgSito && lblSito);
    // The logo label must carry a picture.
    QVERIFY(!info.findChild<QLabel*>(QStringLiteral("imgLogo"))->pixmap().isNull());
    QCOMPARE(lblMail->text(), QStringLiteral("Invia e-mail"));
    QCOMPARE(lblSito->text(), QStringLiteral("Visita sito Internet"));
    // The colour is read from the label's palette, WindowText role.
    auto colour = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };

    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    QCOMPARE(colour(lblMail), colours::kNavy);
    QCOMPARE(colour(lblSito), colours::kNavy);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(imgSito, &enter); // the icon lights its caption
    // Only the web caption changes colour; the mail caption stays navy.
    QCOMPARE(colour(lblSito), colours::kHover);
    QCOMPARE(colour(lblMail), colours::kNavy);
    QCoreApplication::sendEvent(imgSito, &leave);
    QCOMPARE(colour(lblSito), colours::kNavy);

    // Clicking the mail label and then the site icon gives two shell calls, recorded in click
    // order.
    QTest::mouseClick(lblMail, Qt::LeftButton);
    QTest::mouseClick(imgSito, Qt::LeftButton);
    QCOMPARE(app.shell().calls().size(), size_t(2));
    QCOMPARE(app.shell().calls()[0].target,
             QStringLiteral(
                 "mailto:info@tramonda.example?subject=Software Tramonda&body=Salve, desidererei "
                 "avere le seguenti informazioni sul software in oggetto:"));
    // The mail link uses the verb open in lower case, while the web page uses Open.
    QCOMPARE(app.shell().calls()[0].verb, QStringLiteral("open"));
    QCOMPARE(app.shell().calls()[1].target, QString::fromLatin1(product::kWebPage));
    QCOMPARE(app.shell().calls()[1].verb, QStringLiteral("Open"));
    // No message is reported for these two calls.
    QVERIFY(app.messages().all().empty());

    // OK closes the dialog with the Accepted result.
    QTest::mouseClick(info.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QVERIFY(!info.isVisible());
    QCOMPARE(info.result(), int(QDialog::Accepted));
}

void TestCredits::infoMailFailureIsReported() {
    TestApp app;
    // From here every shell call fails, so each helper reports its own message.
    app.shell().setResult(false);
    sendMailToMaker(app.context());
    QCOMPARE(app.messages().texts(), QStringList{QStringLiteral("Invio e-mail non riuscito.")});
    openMakerWebPage(app.context());
    // Messages accumulate: the web failure is added after the mail failure and quotes the page
    // address.
    QCOMPARE(app.messages().texts(),
             (QStringList{QStringLiteral("Invio e-mail non riuscito."),
                          QStringLiteral("Impossibile aprire il sito \"%1\".")
                              .arg(QString::fromLatin1(product::kWebPage))}));
}

void TestCredits::zoomCentresAndClosesOnClick_data() {
    QTest::addColumn<QSize>("photo");
    // The two sizes aim at the centred and the scrolled branches below; which branch runs depends
    // on the screen's available area.
    QTest::newRow("smaller than the screen") << QSize(120, 50);
    QTest::newRow("larger than the screen") << QSize(5000, 4000);
}

void TestCredits::zoomCentresAndClosesOnClick() {
    QFETCH(QSize, photo);
    TfrmZoom zoom;
    QImage picture(photo, QImage::Format_RGB32);
    picture.fill(Qt::red);
    zoom.setPicture(picture);
    auto* img = zoom.findChild<QLabel*>(QStringLiteral("imgZoom"));
    QCOMPARE(img->size(), photo); // real size, never scaled
    zoom.show();
    QVERIFY(QTest::qWaitForWindowExposed(&zoom));
    QVERIFY(zoom.windowFlags() & Qt::FramelessWindowHint);
    const QRect area = zoom.screen()->availableGeometry();
    // The frameless window covers the screen's available area exactly.
    QCOMPARE(zoom.geometry(), area);
    auto* scroll = zoom.findChild<QScrollArea*>(QStringLiteral("scrZoom"));
    const QPoint at = img->mapTo(&zoom, QPoint(0, 0));
    // A photo smaller than the area in both directions is centred by integer halves: 120 x 50 on a
    // 1920 x 1040 area sits at (900, 495).
    if (photo.width() < area.width() && photo.height() < area.height()) {
        QCOMPARE(at, QPoint(area.width() / 2 - photo.width() / 2,
                            area.height() / 2 - photo.height() / 2));
    } else {
        // Every part of the photo can be scrolled into view.
        QCOMPARE(scroll->horizontalScrollBar()->maximum(),
                 photo.width() - scroll->viewport()->width());
        QCOMPARE(scroll->verticalScrollBar()->maximum(),
                 photo.height() - scroll->viewport()->height());
    }
    // A click on the picture closes the window.
    QTest::mouseClick(img, Qt::LeftButton);
    QVERIFY(!zoom.isVisible());
}

QTEST_MAIN(TestCredits)
#include "test_credits.moc"
