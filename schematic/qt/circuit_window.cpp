#include "schematic/qt/circuit_window.h"

#include <filesystem>
#include <memory>

#include "circuit/demo_playing.h"
#include "core/message_reporter.h"
#include "plots/plot_view_state.h"
#include "schematic/qt/circuit_demo_target.h"
#include "schematic/qt/circuit_edit_commands.h"
#include "schematic/qt/circuit_picture_commands.h"
#include "schematic/qt/circuit_find_macro_commands.h"
#include "schematic/qt/circuit_page_commands.h"
#include "schematic/qt/circuit_preview_dialog.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/netlist_export_commands.h"
#include "schematic/qt/refresh_models_dialog.h"
#include "schematic/qt/window_properties.h"
#include "schematic/sliders.h"
#include "schematic/text_area_print.h"
#include "shell/qt/text_preview_dialog.h"
#include "shell/text_print.h"
#include "shell/accelerators.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/qt/main_frame.h"
#include "shell/window_list.h"

namespace {

constexpr int kPrintCommand = 57607;
constexpr int kPrintPreviewCommand = 57609;
// The drawing keys first, then the edit keys; while the text area has the
// keyboard only its own few keys.
constexpr int kDrawingKeyTables[] = {kCircuitDrawingKeys, kViewKeys, kEditKeys};
constexpr int kTextKeyTables[] = {kCircuitTextKeys, kViewKeys};

bool TextAreaFocused(const CircuitWindowView& view) { return view.Host() && view.Host()->TextAreaHasFocus(); }

// The commands of the circuit window's view, besides those every view has.
void RegisterCircuitCommands(CircuitWindowView& view) {
  RegisterFindAndMacroCommands(view);
  CommandTable& table = view.ViewCommands();
  table.Register(
      kCmdZoomIn, kCmdZoomOut, [&view](int id) { return view.CanZoom(id); }, [&view](int id) { view.Zoom(id); });
  // Space (its accelerator sends this command) turns a part being placed or
  // dragged, else toggles Select mode.
  table.Register(kToggleSelectMode, AlwaysEnabled, [&view](int id) { view.OnKeyDown(id, 0); });
  table.Register(kCmdDrawingOnly, AlwaysEnabled, [&view](int id) { view.OnPaneCommand(id); });
  table.Register(kCmdSplitVertical, AlwaysEnabled, [&view](int id) { view.OnPaneCommand(id); });
  table.Register(kCmdSplitHorizontal, AlwaysEnabled, [&view](int id) { view.OnPaneCommand(id); });
  table.Register(kCmdToggleTextArea, AlwaysEnabled, [&view](int id) { view.OnPaneCommand(id); });
  table.Register(kCmdScrollHome, kCmdPageRight, AlwaysEnabled, [&view](int id) { view.OnPaneCommand(id); });
  // With the keyboard in the text area its text prints, else the drawing.
  table.Register(kPrintCommand, AlwaysEnabled, [&view](int) {
    if (TextAreaFocused(view)) {
      TextPrint(TextAreaPrintable(view), nullptr, 0, true);
    } else {
      view.PrintCircuit();
    }
  });
  table.Register(kPrintPreviewCommand, AlwaysEnabled, [&view](int) {
    if (TextAreaFocused(view)) {
      TextAreaPrintable text(view);
      RunTextPreview(text);
    } else {
      RunCircuitPreview(view);
    }
  });
  const auto enabled = [&view](int id) { return view.DisplaySwitchEnabled(id); };
  const auto checked = [&view](int id) { return view.DisplaySwitchChecked(id); };
  const auto toggle = [&view](int id) { view.OnDisplaySwitch(id); };
  table.Register(kCmdShowAttributeText, kCmdShowGrid, enabled, toggle, checked);
  for (int id : {kCmdShowCurrents, kCmdShowPowers, kCmdShowConditions, kCmdRubberbanding}) {
    table.Register(id, enabled, toggle, checked);
  }
  table.Register(kCmdSaveQv5Ver1, kCmdSaveQv6, AlwaysEnabled, [&view](int id) { view.SaveInOldFormat(id, view.Title()); });
  // Up and Down step the sliders of the selected parts in dynamic DC mode.
  table.Register(kCmdSliderUp, kCmdSliderDown, AlwaysEnabled, [&view](int id) { OnSliderStep(view, id); });
  RegisterRefreshModelsCommand(table, view);
  RegisterCircuitEditCommands(view);
  RegisterCircuitPictureCommands(view);
  RegisterCircuitDemoTarget();
  RegisterWindowPropertiesCommand(view, view);
  RegisterNetlistExportCommands(view);
}

}  // namespace

CircuitWindowView::CircuitWindowView() {
  StartView(kCircuitView);
  RegisterCircuitCommands(*this);
  RegisterCircuitPageCommands(*this);
  SetEditorHooks(&hooks_);
  SetValuePainter(&values_);
}

// A new circuit takes the program's plot style and the default curve rows,
// and its drawing shows the grid of dots; a read one keeps its file's (which
// records a solid plot grid by leaving the pattern out).
int CircuitWindowView::Open(const std::string& path) {
  if (path.empty()) {
    SetTitle(MakeUntitledName(kFileTypeCircuit));
    SetMode(kModeComponent);
    TakeNewDocumentDefaults(Circuit().analysis);
    ShowNewCircuitGrid();
    return 0;
  }
  return ReadFile(path);
}

void CircuitWindowView::StartNewFile(const std::string& path) {
  SetOpenedPath(path);
  TakeNewDocumentDefaults(Circuit().analysis);
  ShowNewCircuitGrid();
}

QWidget* CircuitWindowView::CreateWidget() {
  viewWidget_ = new CircuitViewWidget(*this);
  widget = viewWidget_;
  hooks_.SetParent(viewWidget_);
  return widget;
}

void CircuitWindowView::InvalidateView(bool erase) {
  if (viewWidget_ != nullptr) viewWidget_->InvalidateAll(erase);
}

std::span<const int> CircuitWindowView::KeyTables() const {
  if (Hooks().InPlaceEditActive()) return {};  // the edit box takes every key
  if (Host() && Host()->TextAreaHasFocus()) return kTextKeyTables;
  return kDrawingKeyTables;
}

bool CircuitWindowView::QuerySaveAsPath(std::string& path) { return RunSaveAsDialog(kCircuitView, path); }

int NewCircuitForFile(const std::string& path, CircuitWindowView*& view) {
  constexpr int kOverwriteQuestion = 13655;
  constexpr int kYesNoQuestion = 36;
  constexpr int kAnswerYes = 6;
  view = nullptr;
  DocumentView* open = nullptr;
  for (DocumentView* listed : WindowList::Get().Views()) {
    if (FileDocument* document = listed->Document(); document && document->Title() == path) open = listed;
  }
  if (open || std::filesystem::exists(path)) {
    const int answer = DemoPlaying ? kAnswerYes : ReportMessage("ASE", kYesNoQuestion, kOverwriteQuestion, path);
    if (answer != kAnswerYes) return answer;
  }
  if (open) {
    open->Document()->SetModified(false);
    open->CloseFrame();
  }
  auto made = std::make_unique<CircuitWindowView>();
  made->StartNewFile(path);
  view = made.get();
  MainFrame()->AddDocumentFrame(std::move(made));
  return kAnswerYes;
}

void RegisterCircuitWindows() {
  RegisterDocumentKind(kFileTypeCircuit, [](const std::string& path) -> DocumentView* {
    return OpenDocumentWindow<CircuitWindowView>(path, kFileTypeCircuit);
  });
  RegisterNamedDocumentKind(kFileTypeCircuit, [](const std::string& path) -> DocumentView* {
    auto view = std::make_unique<CircuitWindowView>();
    view->StartNewFile(path);
    view->SetMode(kModeComponent);
    return MainFrame()->AddDocumentFrame(std::move(view));
  });
}
