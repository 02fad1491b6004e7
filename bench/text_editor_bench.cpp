// Text window figures on a 5 MB netlist of 70,000 lines: opening the file
// with the first paint, one character typed at the end with its row repainted,
// Replace All of 210,000 matches ("N" in any case, three a line), and the
// scroll-bar thumb dragged to the end with the repaint. Painting goes into a
// real back buffer through Qt, in the screen font's own cells.
//
// In a release build (without the sanitizers, whose allocator alone makes
// typing four times slower):
//   QT_QPA_PLATFORM=offscreen build/test/bench/text_editor_bench
// Figures of 28 December 2026 under a load of about 36 on 15 cores: open and
// first paint 77 ms, a typed character with its row 0.19 ms, Replace All
// 73 ms, thumb to the end 5.0 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/format_text.h"
#include "platform/qt_draw_context.h"
#include "schematic/qt/text_edit_widget.h"
#include "schematic/text_find.h"
#include "schematic/txt_draw.h"
#include "shell/preferences_file.h"

namespace {

constexpr int kLines = 70000;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;

// A window that draws nowhere but in the benchmark's buffer, in the cells of
// the font on the screen as the editor's window measures them.
class NullHost : public TextEditHost {
 public:
  void InvalidateCells(const Rect&) override {}
  void InvalidateAll() override {}
  void ScrollContent(int, int) override {}
  void UpdateNow() override {}
  void SetScrollBar(int, int, int, int) override {}
  void SetScrollPosition(int, int) override {}
  void SetCapture(bool) override {}
  void SetTimer(int, int) override {}
  std::optional<std::string> ClipboardText() override { return std::nullopt; }
  void SetClipboardText(std::string_view) override {}
  void Beep() override {}
  void TakeFocus() override {}
  bool HasFocus() const override { return true; }
  void ShowCaret(int, int, int) override {}
  void HideCaret() override {}
  void HideMouseCursor() override {}
  void SetWaitCursor(bool) override {}
  Point CursorPosition() const override { return {}; }
  TextMetrics MeasureFont(const FontSpec& font) override { return MeasureEditorFont(font); }
};

// 70,000 lines of about 75 bytes, each with two nodes "N".
std::string Netlist() {
  std::string text = "* ladder of 70000 lines\r\n";
  for (int i = 1; i < kLines; ++i)
    text += FormatText("R%d N%d N%d RLOAD 1k ; resistor %d of the output ladder, toleranced\r\n", i, i, i + 1, i);
  return text;
}

std::string NetlistFile() {
  static const std::string path = [] {
    const std::string name = (std::filesystem::temp_directory_path() / "quarvel-text-bench.cir").string();
    const std::string text = Netlist();
    std::FILE* file = std::fopen(name.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return name;
  }();
  return path;
}

struct TextWindow {
  NullHost host;
  CTxtDraw view;
  QImage buffer{kWidth, kHeight, QImage::Format_RGB32};

  TextWindow() {
    view.TextArea().AttachWindow(&host);
    view.TextArea().OnSize(kWidth, kHeight);
  }
  void Open() {
    view.SetDocumentPath(NetlistFile());
    view.ReadTextFile();
  }
  void Paint(int firstRow, int lastRow) {
    QtDrawContext dc(buffer);
    view.TextArea().Paint(dc, firstRow, lastRow);
  }
  void PaintAll() { Paint(0, view.TextArea().Rows()); }
};

void OpenAndFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    TextWindow window;
    window.Open();
    window.PaintAll();
  }
}
BENCHMARK(OpenAndFirstPaint)->Unit(benchmark::kMillisecond);

void TypeAtTheEnd(benchmark::State& state) {
  TextWindow window;
  window.Open();
  CTxtEdit& edit = window.view.TextArea();
  edit.KeyDown(kVkEnd, kKeyCtrl);
  for (auto _ : state) {
    edit.Char(U'x');
    const int row = edit.CaretCell().row;
    window.Paint(row, row + 1);
  }
}
BENCHMARK(TypeAtTheEnd)->Unit(benchmark::kMicrosecond);

void ReplaceAllMatches(benchmark::State& state) {
  TextWindow window;
  window.Open();
  const std::string original(window.view.TextArea().Text());
  for (auto _ : state) {
    state.PauseTiming();
    window.view.TextArea().SetText(original);
    state.ResumeTiming();
    state.counters["matches"] = ReplaceAll(window.view, "N", "NODE");
  }
}
BENCHMARK(ReplaceAllMatches)->Unit(benchmark::kMillisecond);

void ThumbToTheEnd(benchmark::State& state) {
  TextWindow window;
  window.Open();
  CTxtEdit& edit = window.view.TextArea();
  const int end = edit.GetLineCount() / edit.ScrollScale();
  for (auto _ : state) {
    edit.OnVScroll(kScrollThumbTrack, end);
    window.PaintAll();
    state.PauseTiming();
    edit.OnVScroll(kScrollTop, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(ThumbToTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ResetPreferences(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove(NetlistFile());
  return 0;
}
