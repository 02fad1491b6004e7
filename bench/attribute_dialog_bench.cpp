// The attribute dialog on a circuit of 2000 parts: opening on an NMOS
// level-8 part (426 parameters), headless and in its window (offscreen), and
// an arrow move; and opening a model library of 5000 models in its window,
// read and shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "circuit/model_type.h"
#include "netlist/circuit_text_area.h"
#include "netlist/lbr_document.h"
#include "netlist/model_statement.h"
#include "netlist/spice_circuit.h"
#include "platform/qt_application.h"
#include "schematic/attribute_dialog_controller.h"
#include "schematic/qt/attribute_dialog.h"
#include "schematic/qt/model_library_window.h"
#include "tests/schematic/attribute_parts.h"

namespace {

// Stands in for the dialog's window, so the controller can be timed with no widget behind it.
// Refresh and focus calls do nothing, the rectangle is fixed, and SelectPartNames returns false
// without touching the list it is given.
class BenchWindow : public AttributeDialogWindow {
 public:
  void Refresh() override {}
  void FocusControl(int, bool) override {}
  Rect ScreenRect() const override { return Rect{500, 0, 800, 400}; }
  bool SelectPartNames(const std::string&, const std::vector<std::string>&, std::vector<int>&) override {
    return false;
  }
};

// The circuit window's side of the dialog, reduced to what the benchmarks need. It keeps a
// reference to the circuit, which must outlive it; selecting, redrawing and scrolling do nothing,
// so their cost is not in the figures.
class BenchView : public AttributeDialogHost {
 public:
  explicit BenchView(SpiceCircuit& spice) : circuit(spice) {}
  SpiceCircuit& Circuit() override { return circuit; }
  CircuitTextArea& TextArea() override { return area; }
  std::string Title() const override { return "bench.cir"; }
  void UnselectObject(CircuitObject&, int) override {}
  void SelectObject(CircuitObject&) override {}
  void Redraw(int) override {}
  // One pane of 800 by 600 is reported whatever page is asked for.
  std::vector<CircuitPaneView> PanesShowingPage(int) override { return {{0, Rect{0, 0, 800, 600}, 1.0}}; }
  void SetPaneScrollPos(int, int, int) override {}

  SpiceCircuit& circuit;
  StringTextArea area;
};

// The member order matters: the circuit is built on the document and the view on the circuit, and
// all of them exist before the constructor's body fills them.
struct BigCircuit {
  BigCircuit() {
    ParseModelStatement(circuit, ".MODEL NM NMOS (LEVEL=8 VTH0=0.7)", 1, ModelStatementSource{});
    const ComponentEntry& resistor = parts.Component(2, "Resistor");
    // Counting from 1 gives 1999 resistors and leaves grid place (0, 0) to the transistor, which
    // makes 2000 parts. Rows hold 100 parts, 4 units apart: i = 250 lands at (200, 8).
    for (int i = 1; i < 2000; ++i)
      parts.Add(document, resistor, i % 100 * 4, i / 100 * 4, {{"PART", "R" + std::to_string(i)}, {"VALUE", "1k"}});
    nmos = &parts.Add(document, parts.Component(9, "NMOS", 4), 0, 0, {{"PART", "M1"}, {"MODEL", "NM"}});
  }
  CircuitDocument document;
  SpiceCircuit circuit{document};
  AttributeParts parts;
  BenchView view{circuit};
  BenchWindow window;
  CircuitObject* nmos = nullptr;
};

// The controller is built, opened and destroyed inside the loop, so all three are timed; the
// circuit is built once, outside it.
void BM_OpenOnLevel8Part(benchmark::State& state) {
  BigCircuit big;
  for (auto _ : state) {
    AttributeDialogController dialog(big.view, *big.nmos, 2, false);
    dialog.Open(big.window);
    benchmark::DoNotOptimize(dialog.Model().ParamCount());
  }
}
BENCHMARK(BM_OpenOnLevel8Part)->Unit(benchmark::kMillisecond);

// The same in the dialog's window, shown as the user sees it.
void BM_OpenWindowOnLevel8Part(benchmark::State& state) {
  BigCircuit big;
  for (auto _ : state) {
    CAttributeDialog dialog(big.view, *big.nmos, 2, false);
    dialog.show();
    // show() leaves work such as painting to the event loop; handling the events here brings it
    // into the measured time.
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.Controller().Model().ParamCount());
  }
}
BENCHMARK(BM_OpenWindowOnLevel8Part)->Unit(benchmark::kMillisecond);

// The dialog is opened once, on the first object of the list, and each iteration moves on from
// where the last one stopped.
void BM_ArrowMove(benchmark::State& state) {
  BigCircuit big;
  AttributeDialogController dialog(big.view, *big.document.objects.Head(), 2, false);
  dialog.Open(big.window);
  for (auto _ : state) dialog.Arrow(PartArrow::kNext);
}
BENCHMARK(BM_ArrowMove)->Unit(benchmark::kMillisecond);

void BM_OpenLibraryOf5000Models(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "quarvel-bench-5000.lbr").string();
  {
    // The scope ends the writing document's life before the timed loop opens the file.
    LbrDocument library(path);
    library.SelectType(model_type::kDiode);
    for (int i = 0; i < 5000; ++i) {
      library.AddModel();
      library.SetCurrentName("D" + std::to_string(i));
    }
    library.Save();
  }
  for (auto _ : state) {
    ModelLibraryWindowView view;
    view.Open(path);
    // Declared after the view, so the widget is destroyed before the view that created it.
    std::unique_ptr<QWidget> window(view.CreateWidget());
    view.ShowLibrary();
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenLibraryOf5000Models)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform already set in the environment; this must come before the
  // application object, which reads it.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const auto application = StartQtApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
