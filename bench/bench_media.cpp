// One tick of the credits window (erase, move, draw the five sprites, copy the work image
// to the screen's format), reported as the share of the 50 ms period it takes (counter
// "period_pct", in per cent of CPU time), against a baseline in the same run: the screen copy
// alone.
#include "app/CreditsAnimation.h"
#include "app/TImageArray.h"
#include "media/Resources.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

constexpr double kPeriodSeconds = 0.050;

CreditsAnimation makeAnimation() {
    return CreditsAnimation(QImage(QString::fromLatin1(res::kCreditsBack)),
                            loadBitmap(QString::fromLatin1(res::kCreditsSprite)), 12345);
}

void copyToScreen(const QImage& work, QImage& screen) {
    QPainter painter(&screen);
    painter.drawImage(QPoint(1, 3), work);
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void reportShare(benchmark::State& state, double cpuSeconds) {
    state.counters["period_pct"] = 100 * cpuSeconds / double(state.iterations()) / kPeriodSeconds;
}

void BM_ScreenCopyOnly(benchmark::State& state) {
    CreditsAnimation animation = makeAnimation();
    QImage screen(600, 368, QImage::Format_RGB32);
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        copyToScreen(animation.work(), screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    reportShare(state, threadCpuSeconds() - start);
}
BENCHMARK(BM_ScreenCopyOnly)->Unit(benchmark::kMicrosecond);

void BM_CreditsTick(benchmark::State& state) {
    CreditsAnimation animation = makeAnimation();
    QImage screen(600, 368, QImage::Format_RGB32);
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        animation.tick();
        copyToScreen(animation.work(), screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    reportShare(state, threadCpuSeconds() - start);
}
BENCHMARK(BM_CreditsTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
