/*
 * Moves the implementation choices between the page's controls and the shared FilterDesign, and
 * keeps the stage list in step with them. Init fills the combo lists and Refresh shows the design;
 * user actions then go through Changed, which reads the controls back and, with the preview on,
 * refills the Design page's stage table. Stage topologies are not read from controls: they are
 * written straight into the settings through TopologyOf, after which the list has to be filled
 * again. UpdateGainAdjust looks at that list's view, so it follows a fill.
 */
#include "filter/impl_pages.h"

#include <algorithm>
#include <limits>

#include "core/file_names.h"
#include "core/format_text.h"
#include "filter/design_filter.h"
#include "filter/designer_sheet.h"
#include "filter/stage_macro_names.h"
#include "shell/dialog_rules.h"

namespace filter {

namespace {

using namespace impl_ids;

constexpr std::size_t kOpampModelLength = 50;
// Resistances and scale factors: a value that is not above 0 would turn
// every part into a wire or an open.
constexpr double kPositiveMin = std::numeric_limits<double>::min();
constexpr double kPositiveMax = std::numeric_limits<double>::max();

void FillCombo(PageControlState& combo, std::initializer_list<const char*> items) {
  combo.items.assign(items.begin(), items.end());
}

// A combo without a selection (-1) counts as its first entry, and the result stays within 0 to
// last.
int SelectedIndex(const PageControls& controls, int id, int last) {
  return std::clamp(controls.Get(id).selected, 0, last);
}

}  // namespace

// The entries point into the design, so Exact and Browse act on its own value sets. Inductors
// appear only for passive designs.
std::vector<ImplPageModel::SetControls> ImplPageModel::Sets() const {
  FilterDesign& design = sheet_.design;
  std::vector<SetControls> sets = {{&design.resistors, kResistorIds}, {&design.capacitors, kCapacitorIds}};
  if (!design.IsActive()) sets.push_back({&design.inductors, kInductorIds});
  return sets;
}

// The lists must be filled before Refresh, which looks up the opamp model among the combo's items.
void ImplPageModel::Init() {
  created_ = true;
  if (sheet_.design.IsActive()) {
    FillCombo(controls[kOddLowPass], {"LODD1", "LODD2", "LODD3"});
    FillCombo(controls[kOddHighPass], {"HODD1", "HODD2", "HODD3"});
    FillCombo(controls[kGainAdjust], {"NULL", "GADJ"});
    if (sheet_.opampModelNames) controls[kOpampModel].items = sheet_.opampModelNames();
  }
  Refresh();
}

void ImplPageModel::ShowSet(const SetControls& set) {
  controls.SetText(set.ids.fileName, GetFileNameAndExt(set.set->path));
  controls.Enable(set.ids.fileName, set.set->exact == 0);
  controls.Check(set.ids.exact, set.set->exact != 0);
}

void ImplPageModel::Refresh() {
  FilterSettings& s = sheet_.design.settings;
  for (const SetControls& set : Sets()) ShowSet(set);
  controls.SetText(kImpedanceScale, FormatText("%.16g", s.impedanceScale));
  if (!sheet_.design.IsActive()) {
    controls.SetText(kSourceLoad, FormatText("%.16g", s.sourceLoadResistor));
    controls.CheckRadioButton(kStandardLadder, kDualLadder, s.passiveTopology == 0 ? kStandardLadder : kDualLadder);
    return;
  }
  controls[kOddLowPass].selected = s.oddLowPassStage;
  controls[kOddHighPass].selected = s.oddHighPassStage;
  controls[kGainAdjust].selected = s.gainAdjustStage;
  controls.Check(kSameCircuit, s.sameCircuit != 0);
  // The default is written into the design, not only shown.
  if (s.opampModel.empty()) s.opampModel = "$IDEAL";
  PageControlState& opamp = controls[kOpampModel];
  // Matches by prefix, so a listed item may carry more text after the model name. Without a match
  // the selection is -1 and the stored name itself is shown.
  const auto found = std::find_if(opamp.items.begin(), opamp.items.end(),
                                  [&](const std::string& item) { return item.starts_with(s.opampModel); });
  opamp.selected = found == opamp.items.end() ? -1 : static_cast<int>(found - opamp.items.begin());
  controls.SetText(kOpampModel, found == opamp.items.end() ? s.opampModel : *found);
}

// The counterpart of Refresh. The text that TakeDoubleInRange returns goes back into the control,
// so the field and the setting are handled together.
void ImplPageModel::Read() {
  FilterSettings& s = sheet_.design.settings;
  controls.SetText(kImpedanceScale,
                   TakeDoubleInRange(s.impedanceScale, controls.Text(kImpedanceScale), kPositiveMin, kPositiveMax));
  if (!sheet_.design.IsActive()) {
    s.passiveTopology = controls.Checked(kStandardLadder) ? 0 : 1;
    controls.SetText(kSourceLoad,
                     TakeDoubleInRange(s.sourceLoadResistor, controls.Text(kSourceLoad), kPositiveMin, kPositiveMax));
    return;
  }
  s.sameCircuit = controls.Checked(kSameCircuit) ? 1 : 0;
  // Keeps at most the first 50 characters of the combo's text.
  s.opampModel = controls.Text(kOpampModel).substr(0, kOpampModelLength);
  s.oddLowPassStage = SelectedIndex(controls, kOddLowPass, 2);
  s.oddHighPassStage = SelectedIndex(controls, kOddHighPass, 2);
  s.gainAdjustStage = SelectedIndex(controls, kGainAdjust, 1);
}

void ImplPageModel::Changed() {
  Read();
  if (sheet_.design.viewCircuit != 0) sheet_.designPage.FillStageTable();
}

// Each combination of type and response has its own row of topologies, so switching between them
// does not overwrite the others. The row counts from 0 and must be below kStageEntries; the
// reference writes directly into the settings.
int& ImplPageModel::TopologyOf(int row) {
  FilterSettings& s = sheet_.design.settings;
  return s.topology[static_cast<std::size_t>(s.type)][static_cast<std::size_t>(s.response)][static_cast<std::size_t>(row)];
}

void ImplPageModel::FillStageRows() {
  FilterDesign& design = sheet_.design;
  controls.SetText(kTypeCaption, design.settings.typeCaption);
  // The stage count is capped at the number of entries the settings hold per type and response.
  const int rows = std::min(GetFilterStageCount(design, nullptr, nullptr), kStageEntries);
  // Row 0 is the master when all stages share a circuit; it is copied before the fill so that the
  // list shows the result.
  if (design.settings.sameCircuit != 0)
    for (int row = 1; row < rows; ++row) TopologyOf(row) = TopologyOf(0);
  stages.Fill(design);
}

// Only active designs have stages. The rows are filled first because CheckTopologies takes its row
// count from the list.
void ImplPageModel::OnSetActive() {
  if (!sheet_.design.IsActive()) return;
  FillStageRows();
  const int type = sheet_.design.settings.type;
  controls.Enable(kOddLowPass, type == kLowPass);
  controls.Enable(kOddHighPass, type == kHighPass);
  UpdateGainAdjust();
  CheckTopologies();
}

void ImplPageModel::OnKillActive() {
  if (sheet_.design.IsActive()) CheckTopologies();
}

void ImplPageModel::Ok() { Read(); }

// Which topologies can be built depends on the filter type and on whether the response has zeros:
// one without a stage macro for that pair is left out. The result is in ascending order.
std::vector<int> ImplPageModel::AvailableTopologies() const {
  const FilterDesign& design = sheet_.design;
  const int zeros = ResponseHasZeros(design.settings.response) ? 1 : 0;
  std::vector<int> available;
  for (int topology = 0; topology < kTopologyCount; ++topology)
    if (!IsMissingMacro(design.GetStageMacroName(zeros, topology, design.settings.type))) available.push_back(topology);
  return available;
}

// The lowest-numbered topology that can be built, with a fixed fallback so that callers get a
// value even when the list is empty.
int ImplPageModel::DefaultTopology() const {
  const std::vector<int> available = AvailableTopologies();
  return available.empty() ? kFleischerTow : available.front();
}

// A stored topology may not exist for the present type and response, so such rows are reset. With
// 0 and 2 available, a stored 1 becomes 0 while a stored 2 stays.
void ImplPageModel::CheckTopologies() {
  const std::vector<int> available = AvailableTopologies();
  const int rows = static_cast<int>(stages.rows.size());
  for (int row = 0; row < rows; ++row) {
    int& topology = TopologyOf(row);
    if (std::find(available.begin(), available.end(), topology) == available.end()) topology = DefaultTopology();
  }
  stages.Fill(sheet_.design);
  UpdateGainAdjust();
}

// Looks at the filled view, not at the settings, so call it after stages.Fill.
void ImplPageModel::UpdateGainAdjust() {
  const int type = sheet_.design.settings.type;
  auto uses = [&](int topology) {
    return std::any_of(stages.view.stages.begin(), stages.view.stages.end(),
                       [topology](const FilterStage& stage) { return stage.circuitKind == topology; });
  };
  // The gain-adjust choice is open only for a notch with a Sallen-Key stage or a band pass with a
  // DABP stage.
  controls.Enable(kGainAdjust, (type == kNotch && uses(kSallenKey)) || (type == kBandPass && uses(kDabp)));
}

void ImplPageModel::OnClick(int id) {
  if (id == kSameCircuit) {
    // Checking the box copies the first row over the others; clearing it leaves the rows as they
    // are, ready to be changed one by one.
    if (controls.Checked(kSameCircuit)) {
      for (int row = 1; row < static_cast<int>(stages.rows.size()); ++row) TopologyOf(row) = TopologyOf(0);
      stages.Fill(sheet_.design);
    }
    UpdateGainAdjust();
    Changed();
    return;
  }
  if (id == kStandardLadder || id == kDualLadder) {
    controls.CheckRadioButton(kStandardLadder, kDualLadder, id);
    Changed();
    return;
  }
  // Finds the value set that owns the clicked control. Ids that belong to no set fall through
  // without any effect.
  for (const SetControls& set : Sets()) {
    if (id == set.ids.exact) set.set->ExactChanged(controls.Checked(id), sheet_.chooseValueFile);
    else if (id == set.ids.browse) set.set->Browse(sheet_.chooseValueFile);
    else continue;
    // Exact and Browse can change the set, so its controls are shown anew before the change is
    // passed on.
    ShowSet(set);
    Changed();
    return;
  }
}

void ImplPageModel::OnEditDone(int id) {
  if (id == kImpedanceScale || id == kSourceLoad) Changed();
}

void ImplPageModel::OnSelectionChanged(int id) {
  if (id == kOpampModel || id == kOddLowPass || id == kOddHighPass || id == kGainAdjust) Changed();
}

// Remembers the row, since the command that comes back carries only the topology: topology 3 is
// sent as 1003 and OnTopologyCommand subtracts 1000 again.
std::vector<TopologyMenuItem> ImplPageModel::ShowStageTableMenu(int row) {
  menuRow_ = row;
  std::vector<TopologyMenuItem> items;
  for (const int topology : AvailableTopologies())
    items.push_back({kFirstTopologyCommand + topology, std::string(kTopologyNames[static_cast<std::size_t>(topology)])});
  return items;
}

void ImplPageModel::OnTopologyCommand(int command) {
  const int topology = command - kFirstTopologyCommand;
  const int rows = static_cast<int>(stages.rows.size());
  if (topology < 0 || topology >= kTopologyCount) return;
  // With Same Circuit checked the choice goes to every row, whichever one the menu was opened on.
  if (controls.Checked(kSameCircuit)) {
    for (int row = 0; row < rows; ++row) TopologyOf(row) = topology;
  } else if (menuRow_ >= 0 && menuRow_ < rows) {
    TopologyOf(menuRow_) = topology;
  }
  stages.Fill(sheet_.design);
  UpdateGainAdjust();
  sheet_.designPage.FillStageTable();
  Changed();
  // Filled once more after the Design page's table has been refilled, so the list shows what the
  // design holds at the end.
  stages.Fill(sheet_.design);
}

// The edits are stored first, because both fills that follow work from the design and the last one
// rewrites the list.
void ImplPageModel::OnStageEdited() {
  stages.Store(sheet_.design);
  sheet_.designPage.FillStageTable();
  stages.Fill(sheet_.design);
}

}  // namespace filter
