/*
 * Lets the user pick a Monte Carlo output file and reopens its failed circuits as circuit windows.
 * RecreateFailedCircuits does the reading and calls WindowFailedCircuitHost to find a circuit,
 * save its present state and open copies. The host remembers the windows it opened, so that their
 * text areas can be brought up to date once the reader is done.
 */
#include "schematic/qt/recreate_monte_carlo_command.h"

#include <vector>

#include "analysis/monte_carlo_recreate.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "platform/doc_file_dialog.h"
#include "schematic/cir_draw.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/frame_state.h"
#include "shell/qt/main_frame.h"
#include "shell/window_list.h"

namespace {

constexpr int kMonteCarloOutputFilter = 10131;  // "Monte Carlo (*.tno;*.ano;*.dno)|..."

std::vector<CCirDraw*> OpenCircuits() {
  std::vector<CCirDraw*> circuits;
  for (DocumentView* view : WindowList::Get().Views())
    if (auto* circuit = dynamic_cast<CCirDraw*>(view)) circuits.push_back(circuit);
  return circuits;
}

// Compares the whole title without regard to case, so it finds only the window of that very path;
// the first match wins.
CCirDraw* OpenCircuitOfPath(std::string_view path) {
  for (CCirDraw* circuit : OpenCircuits())
    if (EqualsNoCase(circuit->Document()->Title(), path)) return circuit;
  return nullptr;
}

// An open window whose file has that name, in whatever folder.
CCirDraw* OpenCircuitOfName(std::string_view path) {
  // Folders are ignored here: amp.cir in one folder matches an open AMP.CIR from another.
  const std::string name = GetFileNameAndExt(path);
  for (CCirDraw* circuit : OpenCircuits())
    if (EqualsNoCase(GetFileNameAndExt(circuit->Document()->Title()), name)) return circuit;
  return nullptr;
}

class WindowFailedCircuitHost : public FailedCircuitHost {
 public:
  std::string FindCircuit(std::string_view path, bool& open) override {
    // The search goes from the surest match to the loosest: an open window of that path, the file
    // on disk, an open window of the same name in another folder, then the data folders. The flag
    // is true only when the result is the title of an open window, which SaveOpenCircuit can then
    // find again.
    open = true;
    if (CCirDraw* circuit = OpenCircuitOfPath(path)) return circuit->Document()->Title();
    open = false;
    if (std::optional<std::string> found = FindFileNoCase(path)) return *found;
    if (CCirDraw* circuit = OpenCircuitOfName(path)) {
      open = true;
      return circuit->Document()->Title();
    }
    return SearchFolderList(GetFileNameAndExt(path), kDataFolders);
  }

  // The window's present state, edits not yet saved included; the window
  // keeps its own file and its modified mark.
  int SaveOpenCircuit(std::string_view path, std::string_view file) override {
    CCirDraw* circuit = OpenCircuitOfPath(path);
    // Without an open window of that path nothing is written.
    if (circuit == nullptr) return status::kAlreadyReported;
    FileDocument& document = *circuit->Document();
    const bool modified = document.IsModified();
    const int st = document.WriteCopy(std::string(file));
    document.SetModified(modified);
    return st;
  }

  bool IsOpenDocument(std::string_view path) const override { return OpenCircuitOfPath(path) != nullptr; }

  CircuitDocument* OpenCopy(std::string_view file, std::string_view name) override {
    // The cast gives null both when no window was made and when it is not a circuit window; such a
    // result is not recorded in the list.
    auto* copy = dynamic_cast<CCirDraw*>(CreateDocument(kFileTypeCircuit, std::string(file)));
    if (copy == nullptr) return nullptr;
    // The window was loaded from the given file but goes on under the given name.
    copy->Document()->RestoreIdentity(name, false, true);
    copies.push_back(copy);
    // Points into the window's own circuit, so what the reader changes there is changed in the
    // window.
    return &copy->Circuit();
  }

  // The windows opened so far, in order; the host does not delete them.
  std::vector<CCirDraw*> copies;
};

}  // namespace

int RecreateFailedCircuitsInWindows(const std::string& outputPath) {
  WindowFailedCircuitHost host;
  const int st = RecreateFailedCircuits(outputPath, host);
  // The reader changed the copies' records and text areas behind their windows.
  for (CCirDraw* copy : host.copies) {
    // Runs whatever the status is, so copies opened before a failure also show their final text.
    copy->TextArea().SetText(copy->Circuit().textArea);
    copy->Redraw(kRedrawAll);
  }
  return st;
}

void RegisterRecreateMonteCarloCommand() {
  // Offered only while no digital path is open and no analysis window is active.
  Commands().Main().Register(
      cmd::kRecreateMonteCarloCircuits, [](int) { return !DigitalPathOpen && !IsAnalysisWindowActive(); },
      [](int) {
        std::string path;
        if (RunFileDialog(true, MainFrame(), GetFolderList(kDataFolders), path, kMonteCarloOutputFilter, "Open MC"))
          RecreateFailedCircuitsInWindows(path);
      });
}
