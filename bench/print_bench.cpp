// Speed of printing a text of 70,000 lines on the PDF page that stands in for
// a printer: counting its pages, drawing one preview page into a 700x540 back
// buffer, and printing the whole text to a PDF file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/qt_draw_context.h"
#include "platform/qt_print_services.h"
#include "shell/color_table.h"
#include "shell/printer_settings.h"
#include "shell/text_print.h"

namespace {

constexpr int kLineCount = 70000;

class LongText : public PrintableText {
 public:
  LongText() {
    for (int i = 0; i < kLineCount; ++i)
      lines_.push_back("R" + std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) +
                       " 1k ; resistor of the ladder");
  }
  int LineCount() const override { return kLineCount; }
  std::string Line(int index) const override { return lines_[static_cast<std::size_t>(index)]; }
  FontSpec Font() const override { return {-13, 0, 0, 4}; }
  int CommentSlot() const override { return 8; }
  int BackgroundSlot() const override { return 15; }
  std::string Title() const override { return "ladder.cir"; }
  std::string Path() const override { return "/tmp/quarvel-print-bench.cir"; }
  bool EditFont() override { return false; }

 private:
  std::vector<std::string> lines_;
};

struct Printing {
  Printing() {
    ColorTable::Init();
    ResetPrintSettings();
    services.provider = PrinterProvider::kPdfOnly;
    services.printDialog = [](QPrinter&, int) { return true; };
  }
  QtPrintServices services;
  LongText text;
};

Printing& Setup() {
  static Printing printing;
  return printing;
}

// The page count is what a preview draws with nothing to show: a page past
// the end.
void BM_PageCount(benchmark::State& state) {
  Printing& p = Setup();
  QImage buffer(700, 540, QImage::Format_RGB32);
  for (auto _ : state) {
    QtDrawContext context(buffer);
    const TextPreview area{context, buffer.width(), buffer.height()};
    benchmark::DoNotOptimize(TextPrint(p.text, &area, 1 << 20, false));
  }
}
BENCHMARK(BM_PageCount)->Unit(benchmark::kMillisecond);

void BM_PreviewPage(benchmark::State& state) {
  Printing& p = Setup();
  QImage buffer(700, 540, QImage::Format_RGB32);
  for (auto _ : state) {
    QtDrawContext context(buffer);
    const TextPreview area{context, buffer.width(), buffer.height()};
    benchmark::DoNotOptimize(TextPrint(p.text, &area, 500, false));
  }
}
BENCHMARK(BM_PreviewPage)->Unit(benchmark::kMillisecond);

void BM_WholeTextToPdf(benchmark::State& state) {
  Printing& p = Setup();
  for (auto _ : state) benchmark::DoNotOptimize(TextPrint(p.text, nullptr, 0, true));
  std::remove("/tmp/quarvel-print-bench.pdf");
}
BENCHMARK(BM_WholeTextToPdf)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
