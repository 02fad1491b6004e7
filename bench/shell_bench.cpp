// Speed of the application shell's drawing: 100,000 lines of 16 pixels into a
// 1000x800 back buffer, solid and dashed (style 3, width 2, drawn in software
// by DashedLine).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <vector>

#include "platform/qt_draw_context.h"
#include "shell/dashed_line.h"

namespace {

// Both benchmarks draw the same pseudo-random segments, made before the timed loop, so the figures
// compare pens and drawing paths on equal work. The solid one moves and draws on the context
// itself; the dashed one sends its coordinates through a DashedLine that also made the pen. Each
// pass makes its own context, whose cost is in the figures.
constexpr int kLineCount = 100000;
constexpr int kLineLength = 16;

struct Segment {
  DrawPoint from;
  DrawPoint to;
};

// Lines in every direction over the buffer, the same on every run.
std::vector<Segment> MakeSegments() {
  std::vector<Segment> segments;
  segments.reserve(kLineCount);
  unsigned state = 12345;
  const auto next = [&state](unsigned range) {
    // Unsigned overflow wraps, as the generator needs; the upper bits are taken because the low
    // ones repeat after short periods.
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % range);
  };
  for (int i = 0; i < kLineCount; ++i) {
    // The margin keeps both ends in the buffer: x starts in 16 ... 983, so it ends in 0 ... 999,
    // and y ends in 0 ... 799.
    const DrawPoint from{kLineLength + next(1000 - 2 * kLineLength), kLineLength + next(800 - 2 * kLineLength)};
    const int along = next(2 * kLineLength + 1) - kLineLength;
    const int end = next(2) ? kLineLength : -kLineLength;
    // Odd segments span 16 rows and at most 16 columns, even ones the reverse.
    segments.push_back(i % 2 ? Segment{from, {from.x + along, from.y + end}}
                             : Segment{from, {from.x + end, from.y + along}});
  }
  return segments;
}

void BM_SolidLines(benchmark::State& state) {
  const std::vector<Segment> segments = MakeSegments();
  QImage buffer(1000, 800, QImage::Format_RGB32);
  for (auto _ : state) {
    QtDrawContext dc(buffer);
    dc.SelectPen(SlotPen(2));
    for (const Segment& s : segments) {
      dc.MoveTo(s.from.x, s.from.y);
      dc.LineTo(s.to.x, s.to.y);
    }
  }
  benchmark::DoNotOptimize(buffer.constBits());
}
BENCHMARK(BM_SolidLines)->Unit(benchmark::kMillisecond);

void BM_DashedLines(benchmark::State& state) {
  const std::vector<Segment> segments = MakeSegments();
  QImage buffer(1000, 800, QImage::Format_RGB32);
  for (auto _ : state) {
    QtDrawContext dc(buffer);
    DashedLine line;
    dc.SelectPen(line.CreatePen(dc, false, 2, 3, 2));
    for (const Segment& s : segments) {
      line.MoveTo(s.from.x, s.from.y);
      line.LineTo(s.to.x, s.to.y);
    }
  }
  benchmark::DoNotOptimize(buffer.constBits());
}
BENCHMARK(BM_DashedLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a platform the caller has already set; the application reads the variable
  // when constructed, so this comes first.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  CreateProgramPalette();
  ColorTable::Init();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
