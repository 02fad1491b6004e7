/*
 * Moves values between the page's controls and the design's settings, and redesigns the filter
 * after each change. Tables pair a control id with the settings field it shows, so showing and
 * reading walk the same rows. A click or a finished edit first corrects the buttons and
 * visibility, then reads the controls, runs a trial design per response for the order column, runs
 * the real design and refills the stage list. Until that read, the settings still hold the
 * previous choice, and the click handling depends on this to notice a change. If the design fails,
 * the last good settings return to both the design and the controls.
 */
#include "filter/design_page.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/format_text.h"
#include "filter/design_filter.h"
#include "filter/designer_sheet.h"
#include "filter/stage_macro_names.h"
#include "shell/dialog_rules.h"

namespace filter {

namespace {

using namespace design_ids;

// kRipple is the entry with its own handling: under Butterworth its edit is fixed at the
// half-power value. kAnyValue goes through the same path as kRange, and only the limits in its
// table row make it accept everything.
enum class Entry { kRange, kRipple, kAnyValue };

// One edit of a requirement: its id, the field it shows and what it takes.
struct DoubleField {
  int id;
  // Returns a reference into the settings passed in, so the same row serves for showing and for
  // storing. A lambda without captures converts to this plain pointer, which lets the tables be
  // constexpr.
  double& (*field)(FilterSettings&);
  Entry entry;
  double min, max;
};

constexpr double kFrequencyMin = 1e-06, kFrequencyMax = 1e+20;
constexpr double kAnyMax = std::numeric_limits<double>::max();

#define FIELD(member) [](FilterSettings& s) -> double& { return s.member; }
constexpr DoubleField kDoubleFields[] = {
    {16240, FIELD(lowPassMode1.passbandGain), Entry::kRange, -100, 100},
    {16241, FIELD(lowPassMode1.passbandRipple), Entry::kRipple, 0.001, 10},
    {16242, FIELD(lowPassMode1.passbandEdge), Entry::kRange, kFrequencyMin, kFrequencyMax},
    {16243, FIELD(lowPassMode1.atten), Entry::kRange, 0, 200},
    {16244, FIELD(lowPassMode1.stopbandEdge), Entry::kRange, kFrequencyMin, kFrequencyMax},
    {16270, FIELD(highPassMode1.passbandGain), Entry::kRange, -100, 100},
    {16271, FIELD(highPassMode1.passbandRipple), Entry::kRipple, 0.001, 10},
    {16272, FIELD(highPassMode1.passbandEdge), Entry::kRange, kFrequencyMin, kFrequencyMax},
    {16273, FIELD(highPassMode1.atten), Entry::kRange, 0, 200},
    {16274, FIELD(highPassMode1.stopbandEdge), Entry::kRange, kFrequencyMin, kFrequencyMax},
    {16250, FIELD(bandPassMode1.center), Entry::kAnyValue, -kAnyMax, kAnyMax},
    {16251, FIELD(bandPassMode1.passbandGain), Entry::kRange, -100, 100},
    {16252, FIELD(bandPassMode1.passbandRipple), Entry::kRipple, 0.001, 10},
    {16253, FIELD(bandPassMode1.passbandWidth), Entry::kRange, kFrequencyMin, kFrequencyMax},
    {16254, FIELD(bandPassMode1.atten), Entry::kRange, 0, 200},
    {16255, FIELD(bandPassMode1.stopbandWidth), Entry::kRange, kFrequencyMin, kFrequencyMax},
    {16260, FIELD(notchMode1.center), Entry::kAnyValue, -kAnyMax, kAnyMax},
    {16261, FIELD(notchMode1.passbandGain), Entry::kRange, -100, 100},
    {16262, FIELD(notchMode1.passbandRipple), Entry::kRipple, 0.001, 10},
    {16263, FIELD(notchMode1.passbandWidth), Entry::kRange, kFrequencyMin, kFrequencyMax},
    {16264, FIELD(notchMode1.atten), Entry::kRange, 0, 200},
    {16265, FIELD(notchMode1.stopbandWidth), Entry::kRange, kFrequencyMin, kFrequencyMax},
    {16220, FIELD(lowHighMode2.gain), Entry::kRange, -100, 100},
    {16221, FIELD(lowHighMode2.cutoff), Entry::kRange, kFrequencyMin, kFrequencyMax},
    {16222, FIELD(lowHighMode2.ripple), Entry::kRipple, 0.001, 10},
    {16224, FIELD(lowHighMode2.steepness), Entry::kRange, 1.001, 100},
    {16230, FIELD(bandMode2.gain), Entry::kRange, -100, 100},
    {16231, FIELD(bandMode2.center), Entry::kRange, kFrequencyMin, kFrequencyMax},
    {16232, FIELD(bandMode2.ripple), Entry::kRipple, 0.001, 10},
    {16234, FIELD(bandMode2.q), Entry::kRange, 0.001, 1000000},
    {16235, FIELD(bandMode2.steepness), Entry::kRange, 1.001, 100},
};
// The Delay group, read and shown by the active designer only.
constexpr DoubleField kDelayFields[] = {
    {16280, FIELD(delayMode2.gain), Entry::kRange, -100, 100},
    {16282, FIELD(delayMode2.delay), Entry::kRange, 1e-16, 1000000},
    {16283, FIELD(delayMode2.steepness), Entry::kRange, 1.001, 100},
};
#undef FIELD

struct OrderField {
  int id;
  int& (*field)(FilterSettings&);
};
constexpr OrderField kOrderFields[] = {
    {16223, [](FilterSettings& s) -> int& { return s.lowHighMode2.order; }},
    {16233, [](FilterSettings& s) -> int& { return s.bandMode2.order; }},
    {kDelayOrder, [](FilterSettings& s) -> int& { return s.delayMode2.order; }},
};

// The edits and labels of a requirement group.
struct Group {
  // Both ends belong to the range: 16240 to 16244 are the five low-pass edits of kDoubleFields.
  int firstEdit, lastEdit, firstLabel, lastLabel;
};
// Indexed by filter type, since UpdateVisibility compares the position with the type. Delay has no
// entry because it is held to mode 2.
constexpr std::array<Group, 4> kMode1Groups = {{
    {16240, 16244, 16365, 16374},  // Low-Pass
    {16270, 16274, 16430, 16439},  // High-Pass
    {16250, 16255, 16400, 16411},  // Bandpass
    {16260, 16265, 16415, 16426},  // Notch
}};
// Mode 2 groups without their steepness factor, and that factor's edit and label.
struct Mode2Group {
  // The steepness pair stays outside the group's ranges because it is shown only for an elliptic
  // response, while the rest follows type and mode alone.
  Group group;
  int steepEdit, steepLabel;
};
constexpr Mode2Group kLowHighMode2{{16220, 16223, 16350, 16356}, 16224, 16357};
constexpr Mode2Group kBandMode2{{16230, 16234, 16380, 16387}, 16235, 16388};
constexpr Mode2Group kDelayMode2{{16280, 16282, 16444, 16448}, 16283, 16449};

// Returns one of the three constants themselves, not a copy, so that UpdateVisibility can
// recognise the group by its address.
const Mode2Group& Mode2GroupOf(int type) {
  if (type == kDelay) return kDelayMode2;
  return type == kBandPass || type == kNotch ? kBandMode2 : kLowHighMode2;
}

void ShowGroup(PageControls& controls, const Group& group, bool visible) {
  controls.ShowRange(group.firstEdit, group.lastEdit, visible);
  controls.ShowRange(group.firstLabel, group.lastLabel, visible);
}

// Sixteen digits show 0.1 as 0.1, where seventeen would show 0.10000000000000001. The price is
// that some values can differ in their last bit when read back.
std::string Number(double value) { return FormatText("%.16g", value); }

// An accepted entry stays as typed (the macro name takes it so); a refused
// one gives way to the stored value.
std::string TakeEntry(double& target, const std::string& entry, double min, double max) {
  // NaN stands for "nothing accepted": if it is still there after the call, the target keeps its
  // value and the edit shows that value again. An accepted "1000.0" stays "1000.0" in the edit and
  // is not rewritten as "1000".
  double taken = std::numeric_limits<double>::quiet_NaN();
  TakeDoubleInRange(taken, entry, min, max);
  if (std::isnan(taken)) return Number(target);
  target = taken;
  return entry;
}

// A passive design offers just the first two responses, the ones ShowButtons leaves visible.
int ResponseCount(const FilterDesign& design) { return design.IsActive() ? kResponseCount : 2; }

}  // namespace

// For a passive design this is 16205 + 2 - 1 = 16206, so radio button calls never reach the hidden
// responses.
int DesignPageModel::LastResponseId() const { return kFirstResponse + ResponseCount(sheet_.design) - 1; }

// The order matters: UpdateVisibility looks at the ticked buttons and FillStageTable reads the
// edits back into the design, so both must be filled from the settings first.
void DesignPageModel::Init() {
  created_ = true;
  controls.SetText(kDelayOrder, "2");
  controls.Enable(kDelayOrder, false);
  ShowButtons();
  ShowValues();
  UpdateVisibility();
  FillStageTable();
}

void DesignPageModel::ShowButtons() {
  FilterSettings& s = sheet_.design.settings;
  const int lastType = sheet_.design.IsActive() ? kDelayType : kDelayType - 1;
  controls.CheckRadioButton(kFirstType, lastType, kFirstType + s.type);
  s.typeCaption = kTypeNames[static_cast<std::size_t>(s.type)];
  controls.CheckRadioButton(kFirstResponse, LastResponseId(), kFirstResponse + s.response);
  if (!sheet_.design.IsActive()) {
    controls.ShowRange(kFirstResponse + kBessel, kFirstResponse + kInverseChebyshev, false);
    controls.ShowRange(kFirstOrder + kBessel, kFirstOrder + kInverseChebyshev, false);
    controls.Show(kDelayType, false);
  }
  // A reference, so a mode other than 1 or 2 is repaired in the design as well as on the page.
  int& mode = s.mode[static_cast<std::size_t>(s.type)];
  if (mode != 1 && mode != 2) mode = 1;
  controls.CheckRadioButton(kMode1, kMode2, mode == 1 ? kMode1 : kMode2);
}

void DesignPageModel::ShowValues() {
  FilterSettings& s = sheet_.design.settings;
  const bool butterworth = s.response == kButterworth;
  auto show = [&](const DoubleField& field) {
    // Butterworth shows about 3.0103 dB in the ripple edits without touching the stored ripple,
    // which OnClick brings back when another response is chosen.
    const bool halfPower = field.entry == Entry::kRipple && butterworth;
    controls.SetText(field.id, Number(halfPower ? HalfPowerDecibels() : field.field(s)));
  };
  for (const DoubleField& field : kDoubleFields) show(field);
  for (const OrderField& field : kOrderFields) {
    if (field.id == kDelayOrder && !sheet_.design.IsActive()) continue;
    controls.SetText(field.id, FormatText("%d", field.field(s)));
  }
  if (sheet_.design.IsActive())
    for (const DoubleField& field : kDelayFields) show(field);
}

// Type and response are taken first because the rest depends on them: the mode is stored per type,
// and the response decides whether ripples may be stored. With no button ticked in a range, the
// stored choice stays.
void DesignPageModel::Read() {
  FilterSettings& s = sheet_.design.settings;
  const int lastType = sheet_.design.IsActive() ? kDelayType : kDelayType - 1;
  if (const int type = controls.CheckedInRange(kFirstType, lastType); type >= 0) s.type = type - kFirstType;
  s.typeCaption = kTypeNames[static_cast<std::size_t>(s.type)];
  if (const int response = controls.CheckedInRange(kFirstResponse, LastResponseId()); response >= 0)
    s.response = response - kFirstResponse;
  s.responseCaption = kResponseNames[static_cast<std::size_t>(s.response)];
  s.mode[static_cast<std::size_t>(s.type)] = controls.Checked(kMode1) ? 1 : 2;
  const bool butterworth = s.response == kButterworth;
  auto read = [&](const DoubleField& field) {
    if (field.entry == Entry::kRipple && butterworth) {
      // Both limits equal the half-power value, so no other value fits, and the result goes to a
      // scratch variable. Writing to the field instead would lose the user's ripple for the other
      // responses.
      double scratch = HalfPowerDecibels();
      controls.SetText(field.id, TakeDoubleInRange(scratch, controls.Text(field.id), scratch, scratch));
      return;
    }
    controls.SetText(field.id, TakeEntry(field.field(s), controls.Text(field.id), field.min, field.max));
  };
  for (const DoubleField& field : kDoubleFields) read(field);
  for (const OrderField& field : kOrderFields) {
    if (field.id == kDelayOrder && !sheet_.design.IsActive()) continue;
    controls.SetText(field.id, TakeIntInRange(field.field(s), controls.Text(field.id), 2, kMaxOrder));
  }
  if (sheet_.design.IsActive())
    for (const DoubleField& field : kDelayFields) read(field);
}

// Finds each order by putting the response into the settings and running a quiet design, which
// stops after the order. The user's response is restored at the end, but design.order is left from
// the last trial, so a real Recompute has to follow, as it does in FillStageTable.
void DesignPageModel::ShowOrders() {
  FilterDesign& design = sheet_.design;
  design.orderDisplay = 1;
  const int response = design.settings.response;
  for (int r = 0; r < ResponseCount(design); ++r) {
    // Bessel needs no trial design; its order is shown as a fixed 2.
    if (r == kBessel) {
      controls.SetText(kFirstOrder + r, "2");
      continue;
    }
    design.settings.response = r;
    design.quiet = true;
    sheet_.Recompute(false);
    design.quiet = false;
    controls.SetText(kFirstOrder + r, FormatText("%d", design.order));
  }
  design.orderDisplay = 0;
  design.settings.response = response;
}

int DesignPageModel::FillStageTable() {
  FilterDesign& design = sheet_.design;
  Read();
  ShowOrders();
  int status = sheet_.Recompute(false);
  // A refused requirement is replaced as a whole by the last good settings. Values and buttons are
  // shown before UpdateVisibility because that works from the controls, and the orders come before
  // the final design because their trials overwrite design.order.
  if (status != 0) {
    design.settings = design.lastGoodSettings;
    ShowValues();
    ShowButtons();
    ShowOrders();
    UpdateVisibility();
    status = sheet_.Recompute(false);
  }
  // The plot is refreshed only when one of the two flags asks for it, so merely returning to the
  // page leaves it alone. The flags are cleared afterwards, whether or not a plot is open.
  if ((design.stageTableReset != 0 || design.numberFormatChanged != 0) && sheet_.plot.isOpen && sheet_.plot.isOpen() &&
      sheet_.plot.refresh)
    sheet_.plot.refresh();
  design.stageTableReset = 0;
  design.numberFormatChanged = 0;
  int odd = 0, lowOrHigh = 0;
  const int rows = GetFilterStageCount(design, &odd, &lowOrHigh);
  // The first-order stage of an odd order gets unit gain before the list is filled. A low-pass of
  // order 5 has two second-order stages and one first-order stage, so rows is 3 and gain[3] is
  // set. The bound keeps the index inside the array.
  if (odd != 0 && lowOrHigh != 0 && rows < kSlots) design.gain[static_cast<std::size_t>(rows)] = 1.0;
  stages.Fill(design);
  return status;
}

void DesignPageModel::Recompute() {
  // A call that arrives while a recompute is running returns at once, so passes cannot nest
  // through this method.
  if (recomputing_) return;
  recomputing_ = true;
  sheet_.design.stageTableReset = 1;
  // Must precede FillStageTable: it may change the ticked mode or response, and the read that
  // follows takes the corrected buttons.
  UpdateVisibility();
  FillStageTable();
  recomputing_ = false;
}

// Works from the ticked buttons and not from the settings, because after a click the settings
// still hold the old type and response. It changes controls only; Read stores the outcome.
void DesignPageModel::UpdateVisibility() {
  const bool active = sheet_.design.IsActive();
  const int lastType = active ? kDelayType : kDelayType - 1;
  const int typeId = controls.CheckedInRange(kFirstType, lastType);
  const int type = typeId < 0 ? sheet_.design.settings.type : typeId - kFirstType;
  auto responseChecked = [&](int response) { return controls.Checked(kFirstResponse + response); };
  auto selectResponse = [&](int response) {
    controls.CheckRadioButton(kFirstResponse, LastResponseId(), kFirstResponse + response);
  };
  // Keeps type and response compatible. Delay allows neither elliptic nor inverse Chebyshev, and
  // the other types do not allow Bessel; in both cases Butterworth takes over. Going from a Bessel
  // Delay to Low-Pass therefore ticks Butterworth.
  if (type == kDelay) {
    controls.CheckRadioButton(kMode1, kMode2, kMode2);
    if (responseChecked(kElliptic) || responseChecked(kInverseChebyshev)) selectResponse(kButterworth);
  } else if (responseChecked(kBessel)) {
    selectResponse(kButterworth);
  }
  const bool mode1 = controls.Checked(kMode1);
  for (std::size_t t = 0; t < kMode1Groups.size(); ++t)
    ShowGroup(controls, kMode1Groups[t], mode1 && static_cast<int>(t) == type);
  for (const Mode2Group* group : {&kLowHighMode2, &kBandMode2, &kDelayMode2}) {
    const bool shown = !mode1 && group == &Mode2GroupOf(type);
    ShowGroup(controls, group->group, shown);
    // ShowGroup does not cover the steepness controls, so they are set here for every group;
    // otherwise they would stay visible after a change of type or mode.
    const bool steep = shown && responseChecked(kElliptic);
    controls.Show(group->steepEdit, steep);
    controls.Show(group->steepLabel, steep);
  }
  controls.Enable(kFirstResponse + kBessel, type == kDelay);
  controls.Enable(kMode1, type != kDelay);
  controls.Enable(kFirstResponse + kElliptic, type != kDelay);
  controls.Enable(kFirstResponse + kInverseChebyshev, type != kDelay);
  const bool butterworth = responseChecked(kButterworth);
  for (const DoubleField& field : kDoubleFields)
    if (field.entry == Entry::kRipple) controls.Enable(field.id, !butterworth);
}

void DesignPageModel::OnClick(int id) {
  FilterSettings& s = sheet_.design.settings;
  if (id >= kFirstType && id <= kDelayType) {
    controls.CheckRadioButton(kFirstType, kDelayType, id);
    // s.type is compared but not updated here. Read stores the new type during Recompute; a click
    // on the current type costs no redesign.
    if (id - kFirstType == s.type) return;
    s.typeCaption = kTypeNames[static_cast<std::size_t>(id - kFirstType)];
    if (id == kDelayType) {
      controls.CheckRadioButton(kMode1, kMode2, kMode2);
      s.mode[kDelay] = 2;
    }
    Recompute();
  } else if (id >= kFirstResponse && id <= kFirstResponse + kInverseChebyshev) {
    controls.CheckRadioButton(kFirstResponse, LastResponseId(), id);
    if (id - kFirstResponse == s.response) return;
    // Under Butterworth the ripple edits show 3.0103, and reading them under the new response
    // would store that number over the user's ripple. Switching the response for one ShowValues
    // call puts the stored ripples, say 1 dB, into the edits before Recompute reads them.
    if (s.response == kButterworth) {  // the stored ripples come back
      s.response = id - kFirstResponse;
      ShowValues();
      s.response = kButterworth;
    }
    Recompute();
  } else if (id == kMode1 || id == kMode2) {
    controls.CheckRadioButton(kMode1, kMode2, id);
    s.mode[static_cast<std::size_t>(s.type)] = id == kMode1 ? 1 : 2;
    Recompute();
  }
}

void DesignPageModel::OnEditDone(int id) {
  // Leaving an edit without changing its text triggers no redesign.
  if (!controls.Get(id).modified) return;
  Recompute();
}

void DesignPageModel::OnStageEdited() {
  // The edited cells go into the design first, because FillStageTable refills the list from the
  // design and would otherwise overwrite them.
  stages.Store(sheet_.design);
  FillStageTable();
}

// Reads the controls before the macro name is composed, so that the name is made after the last
// entries are stored. No design runs here; DesignerSheet::Ok builds the filter once the pages are
// done.
void DesignPageModel::Ok() {
  Read();
  sheet_.ComposeAutoMacroName();
  if (sheet_.plot.isOpen && sheet_.plot.isOpen() && sheet_.plot.close) sheet_.plot.close();
  if (sheet_.closePreview) sheet_.closePreview();
}

void DesignPageModel::Cancel() {
  if (sheet_.plot.isOpen && sheet_.plot.isOpen() && sheet_.plot.close) sheet_.plot.close();
}

int DesignPageModel::PictureType() const { return sheet_.design.settings.type; }

int DesignPageModel::PictureMode() const {
  const FilterSettings& s = sheet_.design.settings;
  return s.mode[static_cast<std::size_t>(s.type)];
}

}  // namespace filter
