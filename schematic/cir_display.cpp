// The View menu's display switches of the circuit window, the value displays,
// rubber-banding, the modified hook that switches value displays off, the
// formula texts and saving in the older file formats.

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "circuit/circuit_file.h"
#include "circuit/old_circuit_file.h"
#include "circuit/node_numbering.h"
#include "core/option_bits.h"
#include "expr/calculator_text.h"
#include "schematic/cir_draw.h"
#include "schematic/drag_selection.h"

namespace {

struct DisplaySwitch {
  int command;
  int flag;
};
// These switches are bits of the circuit's viewOptions. Border, title box, currents, powers,
// conditions and rubber-banding are kept elsewhere and handled by name.
constexpr DisplaySwitch kDisplaySwitches[] = {
    {kCmdShowAttributeText, kShowAttributeText}, {kCmdShowGridText, kShowGridText},
    {kCmdShowNodeNumbers, kShowNodeNumbers},     {kCmdShowNodeValues, kShowNodeValues},
    {kCmdShowPinConnections, kShowPinConnections}, {kCmdShowGrid, kShowGrid},
    {kCmdShowCrossHair, kShowCrossHair},
};

constexpr std::size_t kFormulaResultSize = 101;

bool AnalysisActive() { return CurrentAnalysisKind != kNoAnalysis; }

// An unknown command gives 0, which as a mask leaves viewOptions unchanged.
int FlagOf(int command) {
  for (const DisplaySwitch& row : kDisplaySwitches) {
    if (row.command == command) return row.flag;
  }
  return 0;
}

// The writers of the older formats.
struct OldFormat {
  int command;
  int (*write)(CircuitDocument&, CircuitViewState&, std::string_view);
};
// The writers share one signature, so SaveInOldFormat can choose by command alone; a further
// format needs only a row here.
constexpr OldFormat kOldFormats[] = {{kCmdSaveQv5Ver1, SaveCircuitFileQV5Ver1},
                                     {kCmdSaveQv5Ver2, SaveCircuitFileQV5Ver2},
                                     {kCmdSaveQv6, SaveCircuitFileQV6}};

}  // namespace

// The states live in four places: the title block and viewOptions of the circuit, members of this
// view, and the global OptionBits.
bool CCirDraw::DisplaySwitchChecked(int command) const {
  if (command == kCmdShowBorder) return circuit_.titleBlock.border != 0;
  if (command == kCmdShowTitleBox) return circuit_.titleBlock.shown != 0;
  if (command == kCmdShowCurrents) return showCurrents;
  if (command == kCmdShowPowers) return showPowers;
  if (command == kCmdShowConditions) return showConditions;
  if (command == kCmdRubberbanding) return (OptionBits & kOptionRubberbanding) != 0;
  return Shows(FlagOf(command));
}

// Value displays need a running analysis or results still shown from one; the other switches are
// always available.
bool CCirDraw::DisplaySwitchEnabled(int command) const {
  if (command == kCmdShowNodeValues || command == kCmdShowCurrents || command == kCmdShowPowers ||
      command == kCmdShowConditions) {
    return AnalysisActive() || resultsShown;
  }
  return true;
}

void CCirDraw::OnDisplaySwitch(int command) {
  if (!DisplaySwitchEnabled(command)) return;
  Hooks().FinishInPlaceEdit();
  // These three are members of the view, so switching them redraws without marking the file as
  // changed. Node values are a bit of viewOptions and take the longer way below.
  if (command == kCmdShowCurrents || command == kCmdShowPowers || command == kCmdShowConditions) {
    bool& shown = command == kCmdShowCurrents ? showCurrents : command == kCmdShowPowers ? showPowers : showConditions;
    shown = !shown;
    Redraw(kRedrawAll);
    return;
  }
  // Rubber-banding is a global option: no pane needs repainting and the circuit is not marked.
  if (command == kCmdRubberbanding) {
    OptionBits ^= kOptionRubberbanding;
    return;
  }
  // Must come before the bit is flipped: with the cross-hair switched off DrawCrossHair returns at
  // once, and the old lines would stay on the screen.
  if (command == kCmdShowCrossHair) EraseCrossHair();
  if (command == kCmdShowBorder) {
    circuit_.titleBlock.border = !circuit_.titleBlock.border;
  } else if (command == kCmdShowTitleBox) {
    circuit_.titleBlock.shown = !circuit_.titleBlock.shown;
  } else {
    circuit_.viewOptions ^= static_cast<std::uint32_t>(FlagOf(command));
  }
  // Brings stale nodes up to date before the panes are repainted, since node numbers may be among
  // what is now shown.
  if (circuit_.nodesStale) UpdateCircuitNodes(circuit_, false);
  if (command == kCmdShowCrossHair) {
    if (host_) host_->TakeFocus();
  } else {
    // Text panes are skipped, as these switches concern the drawing alone.
    for (int pane = 0; pane < kPaneCount; ++pane) {
      if (!IsTextPane(pane)) InvalidatePane(pane, true);
    }
  }
  // A switch of the view changes the file but is no edit of the circuit: the
  // value displays stay.
  CCTDraw::MarkChanged();
}

// Every edit of the circuit makes the nodes stale. Outside an analysis and dynamic DC mode it also
// ends the display of results, which no longer belong to the changed circuit.
void CCirDraw::MarkChanged() {
  CCTDraw::MarkChanged();
  circuit_.modified = true;
  changedInDynamicDc = true;
  circuit_.nodesStale = true;
  if (AnalysisActive() || AnalysisRun.DynamicDcMode != 0) return;
  resultsShown = false;
  // The labels name parts the edit may have taken away; their places stay
  // with the document for the next run.
  valueRecords.clear();
  // Read before the switches are cleared, so that a redraw happens only if some value was on
  // display.
  const bool values = Shows(kShowNodeValues) || showCurrents || showPowers || showConditions;
  if (!values) return;
  circuit_.viewOptions &= ~static_cast<std::uint32_t>(kShowNodeValues);
  showCurrents = showPowers = showConditions = false;
  // During a drag only the unselected objects are redrawn.
  Redraw(dragState != kDragIdle ? (kRedrawUnselectedOnly | kRedrawAll) : kRedrawAll);
}

// Unlike MarkChanged this neither redraws nor marks an edit, and it leaves valueRecords alone;
// repainting is up to the caller.
void CCirDraw::ClearResultDisplay() {
  circuit_.viewOptions &= ~static_cast<std::uint32_t>(kShowNodeValues);
  showCurrents = showPowers = showConditions = false;
  resultsShown = false;
}

void CCirDraw::UpdateFormulaTexts() {
  for (GridText& text : circuit_.gridTexts) {
    if (text.text.empty() || text.text.front() != '=') {
      // A text that has lost its '=' would otherwise keep its former result, and GetGridTextRect
      // would measure it as a formula.
      text.shownValue.clear();
      continue;
    }
    std::string result;
    // The expression is passed without its '='. The result is kept apart from the text, so the
    // formula itself stays as typed.
    CalculateText(this, result, kFormulaResultSize, std::string_view(text.text).substr(1), false, nullptr, 0);
    text.shownValue = result;
  }
}

// Returns 0 when the path query is declined and also for a command without a row; otherwise the
// result is the writer's.
int CCirDraw::SaveInOldFormat(int command, std::string path) {
  for (const OldFormat& format : kOldFormats) {
    if (format.command != command) continue;
    if (!QuerySaveAsPath(path)) return 0;
    // The writer is handed the circuit, so the text area's current text is copied there first.
    // This follows the query, so declining it leaves the circuit untouched.
    circuit_.textArea = std::string(TextArea().Text());
    return format.write(circuit_, view_, path);
  }
  return 0;
}
