// One tick of the credits window (erase, move, draw the five sprites, copy the work image
// to the screen's format), reported as the share of the 50 ms period it takes ("period"
// counter, 0.05 = 5 %), against a baseline in the same run: the screen copy alone.
#include "app/CreditsAnimation.h"
#include "app/TImageArray.h"
#include "media/Resources.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr double kPeriodSeconds = 0.050;

CreditsAnimation makeAnimation() {
    res::init();
    return CreditsAnimation(QImage(QString::fromLatin1(res::kCreditsBack)),
                            loadBitmap(QString::fromLatin1(res::kCreditsSprite)), 12345);
}

void copyToScreen(const QImage& work, QImage& screen) {
    QPainter painter(&screen);
    painter.drawImage(QPoint(1, 3), work);
}

void reportShare(benchmark::State& state) {
    state.counters["period"] = benchmark::Counter(double(state.iterations()) * kPeriodSeconds,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ScreenCopyOnly(benchmark::State& state) {
    CreditsAnimation animation = makeAnimation();
    QImage screen(600, 368, QImage::Format_RGB32);
    for (auto _ : state) {
        copyToScreen(animation.work(), screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    reportShare(state);
}
BENCHMARK(BM_ScreenCopyOnly)->Unit(benchmark::kMicrosecond);

void BM_CreditsTick(benchmark::State& state) {
    CreditsAnimation animation = makeAnimation();
    QImage screen(600, 368, QImage::Format_RGB32);
    for (auto _ : state) {
        animation.tick();
        copyToScreen(animation.work(), screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    reportShare(state);
}
BENCHMARK(BM_CreditsTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
