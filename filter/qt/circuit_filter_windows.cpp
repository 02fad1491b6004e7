/*
 * Gives the filter generation its window operations on the circuit windows of the main window.
 * Callers hold only a CircuitDocument, and the operations on a circuit look for the window showing
 * it in the window list, doing nothing or giving an empty result when there is none. Editor text
 * enters the document in ActiveCircuit and goes back in Save and Show, so text changed in between
 * reaches the window only through those two. The preview circuit and the wait cursor are the only
 * state kept between calls.
 */
#include "filter/qt/circuit_filter_windows.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <sstream>

#include "schematic/qt/circuit_window.h"
#include "shell/circuit_redraw.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"
#include "shell/wait_cursor.h"
#include "shell/window_list.h"

namespace filter {

namespace {

// The text area of a window is its editor's; the generation works on the
// document's copy, which goes back to the editor before the window is used.
void TakeTextArea(CircuitWindowView& view) { view.Circuit().textArea = std::string(view.TextArea().Text()); }
void GiveTextArea(CircuitWindowView& view) { view.TextArea().SetText(view.Circuit().textArea); }

class CircuitFilterWindows : public FilterWindows {
 public:
  // Null without a main window, with another kind of view active, or with a circuit view of
  // another type.
  CircuitDocument* ActiveCircuit() override {
    auto* view = MainFrame() ? dynamic_cast<CircuitWindowView*>(MainFrame()->ActiveView()) : nullptr;
    if (!view || view->Type() != kCircuitWindowType) return nullptr;
    TakeTextArea(*view);
    return &view->Circuit();
  }
  CircuitDocument* NewCircuit() override {
    auto* view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, ""));
    return Opened(view);
  }
  // circuit is written whatever the answer is, and is null when no view came back.
  int NewCircuitForFile(const std::string& path, CircuitDocument*& circuit) override {
    CircuitWindowView* view = nullptr;
    const int answer = ::NewCircuitForFile(path, view);
    circuit = Opened(view);
    return answer;
  }
  // The title must equal the path exactly, and the first match in list order wins. The editor's
  // text is not taken over here, unlike in ActiveCircuit.
  CircuitDocument* CircuitForPath(const std::string& path) override {
    for (DocumentView* listed : WindowList::Get().Views())
      if (auto* view = dynamic_cast<CircuitWindowView*>(listed); view && view->Title() == path) return &view->Circuit();
    return nullptr;
  }
  void Close(CircuitDocument& circuit) override {
    CircuitWindowView* view = ViewOf(&circuit);
    if (!view) return;
    // Cleared first, so the window closes as one without changes.
    view->SetModified(false);
    view->CloseFrame();
  }
  int Save(CircuitDocument& circuit, const std::string& path) override {
    CircuitWindowView* view = ViewOf(&circuit);
    if (!view) return 0;
    GiveTextArea(*view);
    return view->SaveToPath(path);
  }
  void Show(CircuitDocument& circuit) override {
    CircuitWindowView* view = ViewOf(&circuit);
    if (!view) return;
    GiveTextArea(*view);
    // Bounds and nodes worked out earlier may not fit the objects any more, so both are marked
    // stale before the redraw.
    view->MarkBoundsStale();
    circuit.nodesStale = true;
    view->SetModified(true);
    view->Redraw(kRedrawAll);
    if (view->Frame()) view->Frame()->showMaximized();
    view->SetMode(kModeSelect);
  }
  // 0 stands both for a circuit without a window and for a page without bounds.
  int PageContentBottom(CircuitDocument& circuit) override {
    CircuitWindowView* view = ViewOf(&circuit);
    if (!view) return 0;
    view->MarkBoundsStale();
    Rect grid;
    return view->GetObjectsBounds(grid, nullptr, 0, circuit.CurrentPage()) ? grid.bottom : 0;
  }
  TextExtent MeasureText(CircuitDocument& circuit, const FontSpec& font, std::string_view text) override {
    CircuitWindowView* view = ViewOf(&circuit);
    TextExtent extent;
    if (!view) return extent;
    // Splits at line feeds and drops a carriage return before them. An empty line is measured as a
    // blank, so it adds height but no width: "AB\r\n\r\nC" counts three line heights and the wider
    // of AB and C. A final line feed adds no further line.
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const MeasuredText size = view->MeasureAttributeText(font, line.empty() ? " " : line);
      extent.width = std::max(extent.width, line.empty() ? 0 : size.width);
      extent.height += size.height;
    }
    return extent;
  }
  // A second call replaces the cursor instead of nesting, so one EndWait ends the wait.
  void BeginWait() override { wait_ = std::make_unique<WaitCursor>(); }
  void EndWait() override { wait_.reset(); }
  CircuitDocument* Preview() override {
    // Looked up on each call, because the user may have closed the window; the pointer is then
    // forgotten.
    CircuitWindowView* view = preview_ ? ViewOf(preview_) : nullptr;
    return view ? preview_ : (preview_ = nullptr);
  }
  void KeepPreview(CircuitDocument* circuit) override { preview_ = circuit; }

 private:
  static constexpr int kCircuitWindowType = 1;

  // The open window of a circuit; null once it has gone.
  static CircuitWindowView* ViewOf(const CircuitDocument* circuit) {
    // Compares addresses only and never follows the pointer passed in, so Preview may ask about a
    // circuit that no longer exists.
    for (DocumentView* listed : WindowList::Get().Views())
      if (auto* view = dynamic_cast<CircuitWindowView*>(listed); view && &view->Circuit() == circuit) return view;
    return nullptr;
  }
  static CircuitDocument* Opened(CircuitWindowView* view) { return view ? &view->Circuit() : nullptr; }

  CircuitDocument* preview_ = nullptr;
  std::unique_ptr<WaitCursor> wait_;
};

}  // namespace

std::unique_ptr<FilterWindows> MakeCircuitFilterWindows() { return std::make_unique<CircuitFilterWindows>(); }

}  // namespace filter
