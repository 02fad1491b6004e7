/*
 * Turns a finished filter design into a drawn circuit: stage drawings are loaded, chained output
 * to input, given the design's component values and completed with sources, labels and text
 * statements. One Generation object carries a single run, started by GenerateFilterCircuit. The
 * order of its steps matters: the windows are chosen first, the chained stages then fix the
 * positions the later steps build on, and closing passes drop open parts, settle text names and
 * move the drawing into the page before a macro is saved. A failure once the windows are chosen
 * restores the user's circuit and closes the windows opened so far.
 */
#include "filter/filter_generation.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "circuit/grid_points.h"
#include "circuit/grid_text_ops.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "circuit/part_names.h"
#include "circuit/pin_geometry.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/program_folders.h"
#include "core/format_text.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "filter/analysis_setup.h"
#include "filter/circuit_rollback.h"
#include "filter/filter_macro_part.h"
#include "filter/filter_messages.h"
#include "filter/filter_models.h"
#include "filter/filter_title.h"
#include "filter/generated_parts.h"
#include "filter/requirement_mask.h"
#include "filter/stage_macro_names.h"
#include "netlist/device_line.h"
#include "schematic/object_copy.h"

namespace filter {

namespace {

using namespace device_kind;

constexpr int kMacroExtension = 12517;
constexpr int kMacroIsMainCircuit = 13656;
constexpr int kAnswerYes = 6;
constexpr std::uint8_t kTitleColour = 12;
// Where the first stage starts: right of the supplies (x 6 and 14) and of
// the source, which the passive ladder has 6 left of its input.
constexpr int kActiveMargin = 20;
constexpr int kPassiveMargin = 10;
// Circuit files hold no point left of or above this.
constexpr int kLeastPoint = 1;

// A stage drawing loaded into a scratch circuit, with its measurements: the
// box of every pin and wire end, and its "In" and "Out" points.
struct LoadedStage {
  std::unique_ptr<CircuitDocument> circuit;
  // The box starts inside out, so that the first point taken sets its edges. This counts on
  // drawing coordinates between 0 and 30000.
  int left = 30000, top = 30000, right = 0, bottom = 0;
  ShapePoint in, out;
};

// Resets the stage first, so nothing of an earlier drawing survives a failed load. The box is
// taken from wire ends and part pins, not from texts, so a text lying outside does not push the
// next stage away. A drawing without an "In" or "Out" text leaves that point at (0, 0).
bool LoadMeasured(const FilterDesign& design, std::string_view name, LoadedStage& stage) {
  stage = LoadedStage{};
  stage.circuit = design.LoadStageMacro(name);
  if (!stage.circuit) return false;
  auto take = [&](ShapePoint p) {
    stage.left = std::min(stage.left, p.x), stage.right = std::max(stage.right, p.x);
    stage.top = std::min(stage.top, p.y), stage.bottom = std::max(stage.bottom, p.y);
  };
  for (const CircuitObject& object : stage.circuit->objects) {
    if (object.IsWire()) {
      take({object.x1, object.y1}), take({object.x2, object.y2});
    } else if (object.IsPart() && object.component) {
      for (int i = 0; i < static_cast<int>(object.component->pins.size()); ++i) take(GetPinPosition(&object, i));
    }
  }
  for (const GridText& text : stage.circuit->gridTexts) {
    if (EqualsNoCase(text.text, "In")) stage.in = {text.x, text.y};
    if (EqualsNoCase(text.text, "Out")) stage.out = {text.x, text.y};
  }
  return true;
}

// Cuts one line end at most; NoteText, in contrast, strips a whole run of blanks and line ends.
std::string CutFinalLineEnd(std::string text) {
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
  return text;
}

// A note placed on the drawing spans two lines at least: a text of one line
// is read as a node name, and a note's blanks and punctuation would make the
// circuit fail to build (a final line break does not outlive the file). A
// note of one line is broken at its blank nearest the middle.
std::string NoteText(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
  if (text.find('\n') != std::string::npos) return text;
  // Doubling the position compares it with the length without halving. "Low pass filter" has 15
  // characters and blanks at 3 and 8: the distances are |6 - 15| = 9 and |16 - 15| = 1, so it
  // breaks after "pass". On a tie the earlier blank stays, and a text without a blank remains one
  // line.
  std::size_t best = std::string::npos;
  for (std::size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
    if (best == std::string::npos || std::abs(2 * static_cast<long>(i) - static_cast<long>(text.size())) <
                                         std::abs(2 * static_cast<long>(best) - static_cast<long>(text.size())))
      best = i;
  if (best != std::string::npos) text.replace(best, 1, "\r\n");
  return text;
}

// The number after the first letter of a drawn part's PART name ("R3": 3).
int PartNumber(const CircuitObject& part) {
  // Digits are read up to the first other character: "R12" gives 12, while "R" and "RX" give 0.
  // CopyStageParts takes 0 as "no table entry" and leaves such a part's value as drawn.
  const std::string_view name = GetPartAttribute(&part, kAttrPart);
  int k = 0;
  for (std::size_t i = 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) k = 10 * k + (name[i] - '0');
  return name.size() > 1 ? k : 0;
}

// The state of one run. Two circuits are involved: target_ receives the filter's parts, and main_
// is the circuit that uses it. Without a macro both point to the same circuit; with a macro,
// target_ is the macro's own circuit.
class Generation {
 public:
  // A preview overrides the user's choice of destination with 1, a new circuit, so it never draws
  // into the active one. The macro choice is kept, because it decides which circuit the stages go
  // to.
  Generation(FilterDesign& design, FilterWindows& windows, bool preview)
      : d_(design), w_(windows), preview_(preview), saveTo_(preview ? 1 : design.saveTo),
        macro_(design.saveAs == 2) {}

  int Run();

 private:
  int ChooseWindows();
  int BuildStages();
  int CopyStageParts(const LoadedStage& stage, int dx, int dy, int valueStage);
  void CopyStageTexts(const LoadedStage& stage, int dx, int dy, bool extraOnly);
  void AddLabel(const std::string& text, int left, int right, int base);
  std::string StageLabel(int s, int topology, bool special) const;
  void AddSupplies();
  void AddTestSource(CircuitDocument& circuit, ShapePoint at);
  int AddTerminatingResistor(ShapePoint at, ShapePoint toward, const char* name, bool vertical);
  void AddCircuitTexts(CircuitDocument& circuit, int x, int row);
  int AddExtraStages();
  int AddExtraStage(std::string_view name, const std::string& label, int valueStage);
  void FinishParts();
  void FinishTexts();
  void RemoveDanglingObjects();
  void ShiftIntoPage();
  int Fail(int status);

  // Without a snapshot the target held nothing worth keeping, so everything in it counts as new.
  // The closing passes rely on this test to leave the user's own parts and texts alone.
  bool IsNew(const CircuitObject& object) const { return !targetOld_ || !targetOld_->IsOld(object); }
  bool IsNew(const GridText& text) const { return !targetOld_ || !targetOld_->IsOld(text); }
  GridText* FirstNewOut() const;
  bool HasOldText(const std::string& name) const;
  // When adding to an existing setup (2) the next free name of the kind is taken, since the fixed
  // one may be in use; a new circuit gets the fixed name.
  std::string NameFor(int kind, const char* fixed) {
    return saveTo_ == 2 ? NextPartName(*target_, kind).name : fixed;
  }

  FilterDesign& d_;
  FilterWindows& w_;
  bool preview_;
  int saveTo_;
  bool macro_;
  std::string macroPath_;
  CircuitDocument* main_ = nullptr;
  CircuitDocument* target_ = nullptr;
  // Circuits created by this run, which Fail closes again. A preview window that is being reused
  // is not listed here, so Fail treats it separately.
  std::vector<CircuitDocument*> opened_;
  std::optional<CircuitRollback> mainOld_;  // the user's circuit as it was
  // Points into mainOld_, and is set just when the stages are drawn straight into the user's
  // circuit.
  const CircuitRollback* targetOld_ = nullptr;
  // Rows by which the whole drawing moves down to clear what the user's circuit already holds; 0
  // for a new circuit or a macro.
  int offset_ = 0;
  // Grid points where an open part was taken out. FinishParts fills the list, and
  // RemoveDanglingObjects works through it and extends it.
  std::vector<ShapePoint> removedPins_;
  // Keyed by object identity and holding the value before rounding, so that FinishParts can still
  // recognise the open and wire marks.
  std::unordered_map<std::uint64_t, double> values_;  // of the new R, C and L parts
  GridText* title_ = nullptr;
  // Box and "Out" point of the last chained stage, already moved to target coordinates, except for
  // left, which keeps the drawing's own coordinate.
  LoadedStage last_;
  ShapePoint firstIn_;
  // Lowest row taken by stages and labels so far; the title and the transfer-function texts start
  // below it.
  int labelRow_ = 0;
  // Set when the user declines the macro file. Run then ends with 0, as it does after a success,
  // because there is no error to report.
  bool refused_ = false;
};

// Errors before ChooseWindows return directly, as no circuit has been touched yet. From
// BuildStages on they go through Fail, which undoes the changes.
int Generation::Run() {
  // A foreign or damaged file, or one too big for memory, is reported here.
  if (const int st = d_.ReadStageMacroFile()) return st == status::kAlreadyReported ? st : ReportFilterError(st);
  const int pathStatus = MakeCircuitPath(macroPath_, d_.macroName);
  if (macro_ && pathStatus) return ReportFilterError(kMacroExtension);
  // A new macro named without a folder goes to the first library folder.
  if (GetFileNameAndExt(macroPath_) == macroPath_) PutFileInFolder(macroPath_, kLibraryFolders);
  if (const int st = ChooseWindows()) return st;
  if (refused_) return 0;
  if (!main_ || !target_) return Fail(ReportFilterError(status::kInsufficientMemory));
  if (const int st = BuildStages()) return Fail(st);
  const bool active = d_.IsActive();
  // The passive ladder needs room for its series resistor, so the source sits 6 left of the first
  // input: with the input at x 16 the source is at 10 and the resistor spans 10 to 16. An active
  // filter is driven at the input itself.
  ShapePoint source = {firstIn_.x - (active ? 0 : 6), firstIn_.y};
  if (active) AddSupplies();
  // A macro added to the user's circuit gets no source, as that circuit is expected to drive it.
  // In a new circuit the source goes into main_, outside the macro.
  if (!macro_ || saveTo_ == 1) {
    if (!macro_) {
      AddTestSource(*main_, source);
    } else {
      AddTestSource(*main_, {10, 14});
      AddGridText(*main_, "In", {10, 14});
      AddGridText(*main_, "Out", {30, 14});
    }
  }
  // A terminating resistor without a close standard value keeps the nearest
  // one: the circuit is completed, the message has been shown.
  if (!active) AddTerminatingResistor(source, firstIn_, "RL", false);
  if (active) AddGridText(*target_, "VM", {14, offset_ + 5}), AddGridText(*target_, "VP", {6, offset_ + 5});
  // The stage drawings' own "In" and "Out" texts were left out while chaining, so the finished
  // chain gets one of each here. AddExtraStages needs this "Out" as its point of attachment.
  AddGridText(*target_, "Out", last_.out);
  AddGridText(*target_, "In", source);
  // The title goes below the stage labels, where it covers no part of the
  // drawings, and the transfer-function texts follow it.
  if (d_.saveTitleText) {
    const std::string title = BuildTitleText(d_);
    // Text sizes are divided by 8 to give grid units. With labelRow_ at 40 and a height of 32, h
    // is 4, the title is placed at row 48 and labelRow_ moves on to 46.
    const int h = w_.MeasureText(*target_, target_->gridTextFont, title).height / 8;
    title_ = AddGridText(*target_, title, {20, labelRow_ + h + 4});
    title_->font.colour = kTitleColour;
    labelRow_ += h + 2;
  }
  if (d_.savePolynomialText) {
    // Done before the new statements are placed, while the target still holds just the definitions
    // it had.
    if (saveTo_ == 2)
      for (const std::string* text : {&d_.texts.uDefinition, &d_.texts.prototype, &d_.texts.transformed})
        CommentOutDefine(*target_, *text);
    AddCircuitTexts(*target_, std::max(kLeastPoint, last_.left), labelRow_);
    if (macro_ && saveTo_ == 1) AddCircuitTexts(*main_, 5, 20);
  }
  if (!preview_) WriteModelStatements(d_, *main_, *target_);
  if (const int st = AddExtraStages()) return Fail(st);
  if (!active) {
    // Searched for again rather than taken from last_, because an extra stage at the end of the
    // ladder moves "Out". The resistor to ground must sit on the final output.
    GridText* out = FirstNewOut();
    if (out) {
      const ShapePoint at{out->x, out->y};
      AddTerminatingResistor(at, {at.x, at.y + 6}, "RS", true);
    }
  }
  // From here the order is fixed: FinishParts records the pins of removed parts for
  // RemoveDanglingObjects, and ShiftIntoPage comes after the last removal and before the macro is
  // saved.
  FinishParts();
  const int type = d_.settings.type;
  // The mask is drawn for a requirement given by edges (mode 1); a requirement given by order has
  // no stopband limits to show.
  if (!preview_ && d_.plotGain && type != kDelay && d_.settings.mode[type] == 1) {
    AddSpecMask(d_, *target_);
    if (saveTo_ == 1 && macro_) AddSpecMask(d_, *main_);
  }
  FinishTexts();
  RemoveDanglingObjects();
  ShiftIntoPage();
  if (macro_ && !preview_) {
    const int y = saveTo_ == 2 ? w_.PageContentBottom(*main_) + 2 : 10;
    if (const int st = CreateFilterMacroPart(*main_, w_, macroPath_, y)) return Fail(st);
  }
  // Applies to new circuits alone, so the analysis settings of a circuit the user already had are
  // not replaced.
  if (!preview_ && saveTo_ == 1) {
    if (const int st = SetAnalysisDefaults(d_, *target_)) return Fail(st);
    if (macro_)
      if (const int st = SetAnalysisDefaults(d_, *main_)) return Fail(st);
  }
  target_->MarkModified();
  w_.Show(*target_);
  if (macro_) {
    if (preview_) {
      // A macro preview shows just the macro's circuit; the surrounding one was needed while
      // generating and is dropped.
      w_.Close(*main_);
    } else {
      if (const int st = w_.Save(*target_, macroPath_)) return Fail(st);
      main_->MarkModified();
      w_.Show(*main_);
    }
  }
  if (preview_) w_.KeepPreview(target_);
  return 0;
}

// Settles main_ and target_ and takes the snapshot of the user's circuit before anything is drawn.
// A null pointer left behind means that a circuit could not be created, which Run reports.
int Generation::ChooseWindows() {
  if (saveTo_ == 2) {
    main_ = w_.ActiveCircuit();
    if (main_) {
      // The active circuit cannot be the macro it is about to contain, so this is refused before
      // any window is opened.
      if (macro_ && w_.CircuitForPath(macroPath_) == main_) return ReportFilterError(kMacroIsMainCircuit);
      mainOld_.emplace(*main_);
      if (!macro_) offset_ = w_.PageContentBottom(*main_) + 2;
    } else if ((main_ = w_.NewCircuit())) {
      opened_.push_back(main_);
    }
  } else {
    CircuitDocument* preview = w_.Preview();
    if (preview_ && !macro_ && preview) {
      main_ = preview;
    } else if ((main_ = w_.NewCircuit())) {
      opened_.push_back(main_);
    }
  }
  target_ = main_;
  if (macro_) {
    if (preview_) {
      target_ = w_.Preview();
      if (!target_ && (target_ = w_.NewCircuit())) opened_.push_back(target_);
    } else {
      target_ = nullptr;
      const int answer = w_.NewCircuitForFile(macroPath_, target_);
      if (answer != kAnswerYes) {
        // The user's circuit has not been changed at this point, so closing the new windows is
        // enough and no restore is needed.
        for (CircuitDocument* circuit : opened_) w_.Close(*circuit);
        refused_ = true;
        return 0;
      }
      opened_.push_back(target_);
    }
  }
  // A reused preview still shows the previous design and is cleared before the new stages go in.
  if (preview_ && target_ && target_ == w_.Preview()) EmptyCircuit(*target_);
  if (target_ == main_ && mainOld_) targetOld_ = &*mainOld_;
  return 0;
}

// Draws stages 1 to stageCount from left to right. dx and dy are running totals that take a
// drawing's coordinates to the target's. A drawing is loaded again just when the topology changes
// or a special last stage comes up.
int Generation::BuildStages() {
  const FilterSettings& s = d_.settings;
  const int m = d_.stageCount;
  const bool zeros = ResponseHasZeros(s.response);
  const bool odd = d_.order % 2 == 1;
  LoadedStage stage;
  int previousTopology = -1, dx = 0, dy = offset_;
  // The stages start right of the test source and the supplies, so that no
  // part of theirs lies on a stage's part.
  for (int i = 1; i <= m; ++i) {
    int topology = d_.GetStageTopology(i);
    // For an odd order with transmission zeros the last stage has its own treatment: band-pass and
    // notch filters take a separate drawing and count as kMfb for the label.
    const bool special = zeros && odd && i == m;
    if (i == 1 || topology != previousTopology || special) {
      std::string_view name = d_.GetStageMacroName(zeros ? 1 : 0, topology, s.type);
      if (special && (s.type == kBandPass || s.type == kNotch)) {
        name = OddBandLastStageMacroName(s.type);
        topology = kMfb;
      }
      LoadedStage next;
      if (IsMissingMacro(name) || !LoadMeasured(d_, name, next)) return status::kAlreadyReported;
      // Puts the new input on the row of the previous output and the new left edge on the previous
      // right edge. With dx 14, a right edge of 40 and a next left edge of 6, dx becomes 48, and
      // both edges land at 54. It must run before stage is overwritten.
      if (i > 1) dy += stage.out.y - next.in.y, dx += stage.right - next.left;
      // Moves the first drawing right just as far as the margin asks: an active drawing whose left
      // edge is 6 gets dx 14, and one starting at 25 stays where it is.
      if (i == 1) dx = std::max(0, (d_.IsActive() ? kActiveMargin : kPassiveMargin) - next.left);
      stage = std::move(next);
    } else {
      dy += stage.out.y - stage.in.y, dx += stage.right - stage.left;
    }
    if (i == 1) firstIn_ = {stage.in.x + dx, stage.in.y + offset_};
    CopyStageTexts(stage, dx, dy, false);
    if (d_.IsActive() && d_.savePolynomialText)
      AddLabel(StageLabel(i, topology, special), stage.left + dx, stage.right + dx, stage.bottom + dy);
    if (const int st = CopyStageParts(stage, dx, dy, i)) return st;
    previousTopology = topology;
    last_.left = stage.left, last_.right = stage.right + dx, last_.bottom = stage.bottom + dy;
    last_.out = {stage.out.x + dx, stage.out.y + dy};
  }
  labelRow_ = std::max(labelRow_, last_.bottom);
  return 0;
}

std::string Generation::StageLabel(int s, int topology, bool special) const {
  const int type = d_.settings.type;
  std::string label = special && (type == kBandPass || type == kNotch)
                          ? FormatText("Stage %d\r\n%s", s, kTopologyNames[kMfb])
                          : FormatText("Stage %d:%s", s, kTopologyNames[static_cast<std::size_t>(topology)]);
  // The array has an entry per stage number, with entry 0 unused, so s is the index without
  // subtracting 1.
  const std::string& text = d_.texts.stage[static_cast<std::size_t>(s)];
  if (!text.empty()) label += "\r\n" + CutFinalLineEnd(text);
  return label;
}

void Generation::AddLabel(const std::string& text, int left, int right, int base) {
  const TextExtent extent = w_.MeasureText(*target_, target_->gridTextFont, text);
  const int width = extent.width / 8, height = extent.height / 8;
  // Centres the label under its stage: edges 20 and 60 with a width of 30 give x = 25. A label
  // wider than its stage may reach past the left edge, but not past the first grid column.
  const int x = std::max(kLeastPoint, left + ((right - left) - width) / 2);
  const int y = std::max(kLeastPoint, base + 1 + height + 2);
  AddGridText(*target_, NoteText(text), {x, y});
  labelRow_ = std::max(labelRow_, y);
}

// For chained stages the inner "In" and "Out" are dropped, since equal node names would tie the
// stages' inputs and outputs together; captions with "Cell" or a blank go too. An extra stage
// keeps its "Out", which replaces the one AddExtraStage removed, and its supply names.
void Generation::CopyStageTexts(const LoadedStage& stage, int dx, int dy, bool extraOnly) {
  for (const GridText& text : stage.circuit->gridTexts) {
    const std::string& t = text.text;
    const bool inOut = EqualsNoCase(t, "In") || EqualsNoCase(t, "Out");
    const bool keep = extraOnly ? EqualsNoCase(t, "VP") || EqualsNoCase(t, "VM") || EqualsNoCase(t, "Out")
                                : !inOut && t.find("Cell") == std::string::npos && t.find(' ') == std::string::npos;
    if (keep) AddGridText(*target_, t, {text.x + dx, text.y + dy});
  }
}

// Copies a drawing into the target and fills in the values of valueStage. That index is separate
// from the number shown in the label, because extra stages can read another entry than they
// display.
int Generation::CopyStageParts(const LoadedStage& stage, int dx, int dy, int valueStage) {
  for (const CircuitObject& source : stage.circuit->objects) {
    CircuitObject* object = target_->NewCircuitObject();
    CopyCircuitObject(*object, source);
    object->page = target_->CurrentPage();
    for (Attribute& attribute : object->attributes) attribute.font = target_->attributeFont;
    object->x1 += dx, object->y1 += dy;
    // The second end is moved for wires alone; a part's pins follow from its first point.
    if (object->IsWire()) object->x2 += dx, object->y2 += dy;
    if (!object->IsPart() || !object->component) continue;
    const int kind = object->component->kind;
    if (kind != kKindTie && kind != kGround) AssignNewPartName(*target_, *object);
    if (kind == kOpamp) SetPartAttribute(target_, *object, kAttrModel, d_.settings.opampModel);
    const std::optional<ComponentValues> values = ValuesOfKind(d_, kind);
    if (!values) continue;
    // Read from the drawing's part, not from the copy, which may have just been given another
    // name. "R3" in stage 2 reads table[2][2]: the number counts from 1 but the table from 0,
    // while the stage index is used unchanged.
    const int k = PartNumber(source);
    if (k < 1 || k > static_cast<int>(values->table.size())) continue;
    const double value = values->table[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(valueStage)];
    std::string text;
    if (const int st = RoundedValueText(d_, *values->set, value, text)) return st;
    SetPartAttribute(target_, *object, kAttrValue, text);
    values_[object->identity] = value;
  }
  return 0;
}

// Both supplies are drawn upright over 6 rows, with a ground at the lower end. The order of the
// two points sets the polarity, so swapping a pair would turn the supply's sign.
void Generation::AddSupplies() {
  const ComponentEntry* battery = FindComponentByKind(kBattery);
  const ComponentEntry* ground = FindComponentByKind(kGround);
  const ShapePoint vp{6, offset_ + 5}, vm{14, offset_ + 5};
  const ShapePoint plusGround{6, offset_ + 11}, minusGround{14, offset_ + 11};
  // V2 from ground up to VP (+15 V); V3 from VM up to ground (VM at -15 V).
  const std::pair<const char*, std::pair<ShapePoint, ShapePoint>> supplies[] = {{"V2", {vp, plusGround}},
                                                                                 {"V3", {minusGround, vm}}};
  for (const auto& [name, ends] : supplies) {
    CircuitObject* part = PlaceTwoPin(*target_, battery, ends.first, ends.second);
    if (part) {
      NamePart(*target_, *part, NameFor(kBattery, name));
      SetPartAttribute(target_, *part, kAttrValue, "15");
    }
    PlaceGround(*target_, ground, ends.first == vp ? plusGround : minusGround);
  }
}

// Takes the circuit as an argument because the source may belong to main_ while the filter is in
// target_; its name must be free in the circuit it is placed in.
void Generation::AddTestSource(CircuitDocument& circuit, ShapePoint at) {
  const ShapePoint low{at.x, at.y + 6};
  CircuitObject* source = PlaceTwoPin(circuit, FindComponentByKind(kPulseSource), at, low);
  if (source) {
    const std::string name = saveTo_ == 2 ? NextPartName(circuit, kPulseSource).name : "V1";
    NamePart(circuit, *source, name);
    SetPartAttribute(&circuit, *source, kAttrModel, "Step");
    if (Attribute* value = FindPartAttribute(source, kAttrValue)) value->flags = kAttrShowValue;
  }
  PlaceGround(circuit, FindComponentByKind(kGround), low);
}

// The value is the chosen resistor times the impedance scale, so 50 ohms at a scale of 2 gives
// 100. Only the upright one gets a ground at its far end; the other lies in series with the input.
int Generation::AddTerminatingResistor(ShapePoint at, ShapePoint toward, const char* name, bool vertical) {
  CircuitObject* resistor = PlaceTwoPin(*target_, FindComponentByKind(kResistor), at, toward);
  if (vertical) PlaceGround(*target_, FindComponentByKind(kGround), toward);
  if (!resistor) return 0;
  NamePart(*target_, *resistor, NameFor(kResistor, name));
  const double value = d_.settings.impedanceScale * d_.settings.sourceLoadResistor;
  std::string text;
  const int st = RoundedValueText(d_, d_.resistors, value, text);
  SetPartAttribute(target_, *resistor, kAttrValue, text);
  values_[resistor->identity] = value;
  return st;
}

// Stacks the texts downwards, each leaving room for its own height. Texts of three characters or
// fewer count as empty. A statement starting with '.' is kept unbroken, because NoteText would
// split it over two lines.
void Generation::AddCircuitTexts(CircuitDocument& circuit, int x, int row) {
  const FilterTexts& t = d_.texts;
  for (const std::string* text : {&t.description, &t.uDefinition, &t.prototype, &t.transformed}) {
    if (text->size() <= 3) continue;
    const bool statement = text->starts_with('.');
    const std::string placed = statement ? CutFinalLineEnd(*text) : NoteText(*text);
    const int h = w_.MeasureText(circuit, circuit.gridTextFont, placed).height / 8;
    AddGridText(circuit, placed, {x, row + h + 4});
    row += h + 2;
  }
}

// Adds what follows the chained stages: first a gain adjustment stage, then the first-order stage
// or ladder end of an odd order. Each attaches to the current "Out" and leaves a new one, so the
// second follows the first without knowing whether it was drawn.
int Generation::AddExtraStages() {
  const FilterSettings& s = d_.settings;
  const int m = d_.stageCount;
  const bool active = d_.IsActive();
  const bool zeros = ResponseHasZeros(s.response);
  const bool odd = d_.order % 2 == 1;
  const bool lowHigh = s.type == kLowPass || s.type == kHighPass;
  bool gainStage = false;
  if (active && d_.gainAdjustNeeded && s.gainAdjustStage != 0) {
    const int lastTopology = d_.GetStageTopology(m);
    const bool notchNeeds = s.type == kNotch && ((zeros && odd) || lastTopology == kSallenKey ||
                                                 lastTopology == kFleischerTow || lastTopology == kTowThomas2);
    if (notchNeeds || s.type == kBandPass || (lowHigh && zeros)) {
      const double gain = d_.gain[static_cast<std::size_t>(m + 1)];
      const std::string label =
          FormatText("Stage %d:Gain Adjustment stage\r\n", m + 1) + FormatText("Gain = %g", gain);
      if (const int st = AddExtraStage(GainAdjustStageMacroName(s.gainAdjustStage), label, m + 1)) return st;
      gainStage = true;
    }
  }
  // An active band-pass or notch filter of odd order finds no name below and gets nothing here;
  // BuildStages has already drawn its last stage.
  if (!odd) return 0;
  std::string_view name;
  if (!active)
    name = LadderEndMacroName(s.type, s.passiveTopology);
  else if (lowHigh)
    name = FirstOrderStageMacroName(s.type, s.type == kLowPass ? s.oddLowPassStage : s.oddHighPassStage);
  if (name.empty()) return 0;
  // The design puts the first-order values after a gain stage it asked for,
  // whether or not that stage is drawn.
  const int valueStage = active && lowHigh && zeros && d_.gainAdjustNeeded ? m + 2 : m + 1;
  // The label counts the stages actually drawn. With two stages, zeros and a needed gain stage
  // that is switched off, the label says stage 3 while the values come from entry 4.
  const int number = gainStage ? m + 2 : m + 1;
  std::string label = FormatText("Stage %d:%s", number, name);
  const std::string& text = d_.texts.stage[static_cast<std::size_t>(m + 1)];
  if (!text.empty()) label += "\r\n" + CutFinalLineEnd(text);
  return AddExtraStage(name, label, valueStage);
}

// A missing drawing or "Out" text is not an error: the stage is skipped and the circuit is
// finished without it.
int Generation::AddExtraStage(std::string_view name, const std::string& label, int valueStage) {
  LoadedStage stage;
  if (IsMissingMacro(name) || !LoadMeasured(d_, name, stage)) return 0;
  GridText* out = FirstNewOut();
  if (!out) return 0;
  // Lays the drawing's input on the current output: "Out" at (60, 20) and "In" at (8, 12) give a
  // shift of (52, 8).
  const int dx = out->x - stage.in.x, dy = out->y - stage.in.y;
  // Kept for the label, since out no longer exists after the removal below.
  const int ox = out->x;
  target_->gridTexts.Remove(out);
  CopyStageTexts(stage, dx, dy, true);
  if (d_.IsActive() && d_.savePolynomialText) AddLabel(label, ox, stage.out.x + dx, stage.bottom + dy);
  if (CopyStageParts(stage, dx, dy, valueStage)) return status::kAlreadyReported;
  return 0;
}

GridText* Generation::FirstNewOut() const {
  for (GridText& text : target_->gridTexts)
    if (IsNew(text) && EqualsNoCase(text.text, "Out")) return &text;
  return nullptr;
}

// Deals with the parts the design left out or replaced by a wire. It runs after the last stage is
// copied, and takes the next object before a removal.
void Generation::FinishParts() {
  for (CircuitObject* object = target_->objects.Head(); object;) {
    CircuitObject* next = object->next;
    if (IsNew(*object) && object->IsPart() && object->component) {
      if (Attribute* value = FindPartAttribute(object, kAttrValue)) value->flags |= kAttrShowValue;
      const char* model = ToleranceModelName(object->component->kind);
      if (model) SetPartAttribute(target_, *object, kAttrModel, model);
      const auto found = values_.find(object->identity);
      // The limits of 1e50 and 1e-50 lie far from both real values and the marks, so a mark
      // changed by scaling is still recognised: 1e200 times 1000 is 1e203.
      if (found != values_.end() && found->second > 1e50) {
        for (const ShapePoint& p : GetObjectGridPoints(*object)) removedPins_.push_back(p);
        target_->objects.Remove(object);
      } else if (found != values_.end() && found->second < 1e-50) {
        TurnIntoWire(*object);
      }
    }
    object = next;
  }
}

// Gives the new texts the circuit's font and keeps their node names apart from the user's. The
// title is passed over, as the font assignment would wipe out its colour.
void Generation::FinishTexts() {
  std::unordered_map<std::string, std::string> renamed;
  for (GridText& text : target_->gridTexts) {
    if (!IsNew(text) || &text == title_) continue;
    text.font = target_->gridTextFont;
    if (saveTo_ == 2 && IsSupplyOrPortName(text.text)) {
      // The key ignores case, and the new name is chosen once per key. Two "VP" texts therefore
      // get the same replacement and stay joined, while no longer tying the filter to a "VP" the
      // user already had.
      std::string key;
      for (const char c : text.text) key += ToUpperChar(c);
      auto it = renamed.find(key);
      if (it == renamed.end() && HasOldText(text.text)) it = renamed.emplace(key, UniqueTextName(*target_, text.text)).first;
      if (it != renamed.end()) text.text = it->second;
    }
    UpdateGridTextNodeFlag(text);
  }
}

void Generation::RemoveDanglingObjects() {
  // The list grows inside the loop, so it is walked by index and the point is copied; a reference
  // could be left dangling by push_back. The loop ends because a point is added only when a wire
  // is removed.
  for (std::size_t i = 0; i < removedPins_.size(); ++i) {
    const ShapePoint p = removedPins_[i];
    // Exactly one new connection left means a loose end. If a resistor between (10, 5) and (10,
    // 11) was taken out, a ground alone at (10, 11) goes, whereas a point still shared by two
    // objects stays.
    if (CountConnections(*target_, p, [&](const CircuitObject& o) { return IsNew(o); }) != 1) continue;
    for (CircuitObject* object = target_->objects.Head(); object;) {
      CircuitObject* next = object->next;
      if (IsNew(*object)) {
        const bool ground = object->IsPart() && object->DeviceKindNumber() == kGround && object->x1 == p.x &&
                            object->y1 == p.y;
        const bool wireEnd = object->IsWire() && ((object->x1 == p.x && object->y1 == p.y) ||
                                                  (object->x2 == p.x && object->y2 == p.y));
        if (wireEnd) {
          // The wire's far end may be left hanging in its turn.
          removedPins_.push_back(object->x1 == p.x && object->y1 == p.y ? ShapePoint{object->x2, object->y2}
                                                                         : ShapePoint{object->x1, object->y1});
        }
        if (ground || wireEnd) target_->objects.Remove(object);
      }
      object = next;
    }
  }
}

// Chained stages climb when a stage's output lies above its input; what
// they built above or left of the page's first point moves in (a circuit
// file holds no point there).
void Generation::ShiftIntoPage() {
  // Starting from the least allowed point makes the shift zero or positive, so a drawing already
  // inside the page does not move. A topmost row of -3 gives dy = 1 + 3 = 4.
  int minX = kLeastPoint, minY = kLeastPoint;
  auto take = [&](int x, int y) { minX = std::min(minX, x), minY = std::min(minY, y); };
  for (const CircuitObject& object : target_->objects) {
    if (!IsNew(object)) continue;
    take(object.x1, object.y1);
    if (object.IsWire()) take(object.x2, object.y2);
    for (const ShapePoint& p : GetObjectGridPoints(object)) take(p.x, p.y);
  }
  for (const GridText& text : target_->gridTexts)
    if (IsNew(text)) take(text.x, text.y);
  const int dx = kLeastPoint - minX, dy = kLeastPoint - minY;
  if (dx == 0 && dy == 0) return;
  for (CircuitObject& object : target_->objects) {
    if (!IsNew(object)) continue;
    object.x1 += dx, object.y1 += dy;
    if (object.IsWire()) object.x2 += dx, object.y2 += dy;
  }
  for (GridText& text : target_->gridTexts)
    if (IsNew(text)) text.x += dx, text.y += dy;
}

bool Generation::HasOldText(const std::string& name) const {
  for (const GridText& text : target_->gridTexts)
    if (!IsNew(text) && EqualsNoCase(text.text, name)) return true;
  return false;
}

// Undoes a run and passes the status through, so callers can return it directly. The user's
// circuit is restored before the opened windows are closed.
int Generation::Fail(int status) {
  if (mainOld_) mainOld_->Restore();
  const bool previewLost = target_ && target_ == w_.Preview();
  for (CircuitDocument* circuit : opened_) w_.Close(*circuit);
  if (previewLost) {
    // A reused preview is half drawn by now, so it is closed as well; the search keeps a circuit
    // already closed above from being closed twice. KeepPreview then drops the pointer to it.
    if (std::find(opened_.begin(), opened_.end(), target_) == opened_.end()) w_.Close(*target_);
    w_.KeepPreview(nullptr);
  }
  return status;
}

}  // namespace

// A result of 0 also covers the user declining the macro file, so it does not prove that a circuit
// was made.
int GenerateFilterCircuit(FilterDesign& design, FilterWindows& windows, bool preview) {
  Generation generation(design, windows, preview);
  const int st = generation.Run();
  // The drawings are released after success and failure alike; Run reads them again at its start.
  design.stageMacros = StageMacroFile{};
  return st;
}

// Can be called with no preview open; the kept pointer is cleared either way.
void CloseFilterResponseWindow(FilterWindows& windows) {
  if (CircuitDocument* preview = windows.Preview()) windows.Close(*preview);
  windows.KeepPreview(nullptr);
}

}  // namespace filter
