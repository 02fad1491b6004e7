/*
 * Connects the netlist export commands of circuit and text windows to the exporters. Each command
 * first runs its dialog, and a cancelled dialog ends it with nothing written. The exporters then
 * call back through the host classes here to confirm overwriting, show the result or close a
 * window on the target file.
 */
#include "schematic/qt/netlist_export_commands.h"

#include <optional>

#include "analysis/analysis_kind.h"
#include "core/message_reporter.h"
#include "circuit/demo_playing.h"
#include "core/text_search.h"
#include "schematic/netlist_export_host.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/text_window.h"
#include "shell/command_ids.h"
#include "shell/wait_cursor.h"
#include "shell/window_list.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/pcb_netlist_dialog.h"
#include "shell/qt/spice_export_dialog.h"

namespace {

constexpr int kOverwriteQuestion = 13655;
constexpr int kYesNoQuestion = 36;
constexpr int kAnswerYes = 6;

// Shared condition of the export commands: no analysis may be current. The command id is ignored.
bool NoAnalysis(int) { return CurrentAnalysisKind == kNoAnalysis; }

// While a demo plays, the file is replaced without a question. Otherwise any answer but yes means
// no.
bool AskToReplace(std::string_view path) {
  return DemoPlaying || ReportMessage("ASE", kYesNoQuestion, kOverwriteQuestion, path) == kAnswerYes;
}

void ShowWritten(std::string_view path) { ShowOutputFile(std::string(path), true); }

class WindowSpiceExportHost : public SpiceExportHost {
 public:
  void ShowTextFile(std::string_view path) override { ShowWritten(path); }
  bool ConfirmOverwrite(std::string_view path) override { return AskToReplace(path); }
};

// The window open on the file, if any.
DocumentView* WindowOnFile(std::string_view path) {
  // Views without a document are passed over, titles are compared without regard to case, and the
  // first match wins.
  for (DocumentView* view : WindowList::Get().Views())
    if (FileDocument* document = view->Document(); document && EqualsNoCase(document->Title(), path)) return view;
  return nullptr;
}

// Gives the PCB exporter its windows, questions and wait cursor, on top of what CircuitPcbExport
// does with the circuit.
class WindowPcbExport : public CircuitPcbExport {
 public:
  using CircuitPcbExport::CircuitPcbExport;
  // True means no window holds the file any more, also when none did. A nonzero result of
  // CloseWithQuestion leaves the window open and gives false.
  bool CloseDocumentWindow(std::string_view path) override {
    DocumentView* open = WindowOnFile(path);
    if (open == nullptr) return true;
    int answerForAll = 0;
    if (open->Document()->CloseWithQuestion(answerForAll, 1)) return false;
    open->CloseFrame();
    return true;
  }
  void ShowTextFile(std::string_view path) override { ShowWritten(path); }
  void SetBusy(bool busy) override {
    if (busy) {
      // Busy calls do not nest: a second true replaces the cursor object, and a single false
      // removes it.
      wait_.emplace();
    } else {
      wait_.reset();
    }
  }
  bool ConfirmOverwrite(std::string_view path) override { return AskToReplace(path); }

 private:
  std::optional<WaitCursor> wait_;
};

void CreateSpiceNetlist(CCTDraw& view) {
  const std::optional<std::string> path = RunSpiceExportDialog(ProposedWindowSpiceNetlistPath(view), MainFrame());
  if (!path) return;
  // Created after the dialog has closed, so the wait cursor covers only the export and goes when
  // the function returns.
  const WaitCursor wait;
  WindowSpiceExportHost host;
  ExportWindowSpiceNetlist(view, host, *path);
}

void CreatePcbNetlist(CircuitWindowView& view) {
  const std::optional<PcbNetlistRequest> request = RunPcbNetlistDialog(view.Title(), MainFrame());
  if (!request) return;
  WindowPcbExport circuit(view);
  PcbExportSettings settings;
  // Only the renaming choice is taken over into the settings; the other settings keep their
  // defaults.
  settings.renameComponents = request->choice.renameComponents;
  ExportPcbNetlist(circuit, request->choice.formatButton, settings, request->path);
  CCTDraw::ClearCurrentCircuit();
}

}  // namespace

void RegisterNetlistExportCommands(CircuitWindowView& view) {
  CommandTable& table = view.ViewCommands();
  // The handlers keep a reference to the view, so they must not be run after it is gone.
  table.Register(cmd::kCreateSpiceNetlist, NoAnalysis, [&view](int) { CreateSpiceNetlist(view); });
  table.Register(cmd::kPcbNetlist, NoAnalysis, [&view](int) { CreatePcbNetlist(view); });
}

// Text windows get only the SPICE command, since CreatePcbNetlist needs a circuit window.
void RegisterNetlistExportCommands(TextWindowView& view) {
  view.ViewCommands().Register(cmd::kCreateSpiceNetlist, NoAnalysis, [&view](int) { CreateSpiceNetlist(view); });
}
