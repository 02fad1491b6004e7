// The old line layout of circuit files, versions 5.00 to 5.03: a fixed
// sequence of comma fields and lines in marked blocks. One routine per block
// serves both directions by the stream's mode.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "circuit/analysis_state.h"
#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "circuit/component_file.h"
#include "circuit/grid_text_ops.h"
#include "circuit/loaded_points.h"
#include "circuit/macro_params.h"
#include "circuit/object_kinds.h"
#include "circuit/old_circuit_file.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "circuit/part_names.h"
#include "core/face_names.h"
#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_to_number.h"

namespace {

constexpr std::int32_t kVersion501 = 0x50001;
constexpr std::int32_t kVersion502 = 0x50002;
constexpr int kFieldMax = 1001;
constexpr std::size_t kFaceNameMax = 31;
constexpr std::size_t kMonteCarloTextMax = 12;
constexpr const char* kMonitorNames[] = {"Transient Analysis", "AC Analysis", "DC Analysis"};

std::uint8_t FoldColour(int colour) { return static_cast<std::uint8_t>(colour > 15 ? colour & 15 : colour); }

class OldLayout {
 public:
  OldLayout(CircuitFileStream& stream, std::vector<std::string>& faces)
      : s_(stream), d_(*stream.document), v_(*stream.view), writing_(stream.IsWriting()), faces_(faces) {}

  int Status() const { return status_ != status::kOk ? status_ : s_.Error(); }
  bool Failed() const { return Status() != status::kOk; }
  int Version() const { return s_.Version(); }
  bool Writing() const { return writing_; }

  void Fail(int code) {
    if (status_ == status::kOk) status_ = code;
  }
  void Keep(int code) {
    if (code != status::kOk) Fail(code);
  }

  void Marker(std::string_view name) {
    if (!Failed()) Keep(s_.CheckOldSectionHeader(name));
  }
  template <class T>
  void Number(T& value, bool end = false) {
    if (Failed()) return;
    int n = static_cast<int>(value);
    Keep(s_.TransferInt(n, end ? kEndLine : 0));
    if (!writing_) value = static_cast<T>(n);
  }
  void Literal(int value, bool end = true) { Number(value, end); }
  void Real(double& value, bool end) {
    if (!Failed()) Keep(s_.TransferDouble(value, end ? kEndLine : 0));
  }
  // A text field: written as it stands, read up to the next comma or line end.
  void Field(std::string& text, bool end) {
    if (Failed()) return;
    if (writing_) {
      s_.WriteText(text);
      Keep(s_.WriteText(end ? "\n" : ","));
    } else {
      Keep(s_.ReadField(text, kFieldMax));
    }
  }
  void EmptyField(bool end = false) {
    std::string empty;
    Field(empty, end);
  }
  // A line text: line breaks stored, read back whole.
  void LineText(std::string& text) {
    if (Failed()) return;
    if (writing_) {
      s_.WriteText(StoreLineBreaks(text));
      Keep(s_.WriteText("\n"));
    } else {
      Keep(s_.ReadLongLine(text));
    }
  }
  void Font(FontSpec& font, bool end) {
    const bool colour = Version() >= kVersion501;
    int height = font.height;
    Number(height, end && height == 0 && !colour);
    font.height = static_cast<std::int16_t>(height);
    if (height != 0) {
      Number(font.style);
      int face = font.face;
      Number(face);
      if (!writing_) font.face = FaceOfFile(face);
      Literal(0, end && !colour);
    }
    if (!colour) return;
    int value = FoldColour(font.colour);
    Number(value, end);
    if (!writing_) font.colour = static_cast<std::uint8_t>(value);
  }
  void Placement(WindowPlacement& p) {
    for (int* field : {&p.flags, &p.showCommand, &p.minimizedX, &p.minimizedY, &p.maximizedX, &p.maximizedY,
                       &p.normal.left, &p.normal.top, &p.normal.right}) {
      Number(*field);
    }
    Number(p.normal.bottom, true);
    if (!writing_) p.length = p.normal.left != p.normal.right ? WindowPlacement::kRecordLength : 0;
  }

  CircuitFileStream& Stream() { return s_; }
  CircuitDocument& Document() { return d_; }
  CircuitViewState& View() { return v_; }
  std::vector<std::string>& Faces() { return faces_; }

 private:
  // Face numbers index the file's face table; a number outside it is a damaged
  // file.
  std::uint16_t FaceOfFile(int face) {
    if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) {
      Fail(status::kBadFormat);
      return 0;
    }
    return static_cast<std::uint16_t>(FindOrAddFaceName(faces_[static_cast<std::size_t>(face)]));
  }

  CircuitFileStream& s_;
  CircuitDocument& d_;
  CircuitViewState& v_;
  bool writing_;
  std::vector<std::string>& faces_;
  int status_ = status::kOk;
};

// ---------------------------------------------------------------- fonts block

void TransferFonts(OldLayout& io) {
  io.Marker("fonts");
  int count = io.Writing() ? FaceNameCount() : 0;
  io.Number(count, true);
  if (!io.Writing()) {
    if (count < 0 || count > 10000) io.Fail(status::kBadFormat);
    io.Faces().clear();
  }
  for (int i = 0; i < count && !io.Failed(); ++i) {
    std::string name = io.Writing() ? FaceName(i) : std::string();
    io.Field(name, true);
    if (!io.Writing()) io.Faces().push_back(CopyTextBounded(name, kFaceNameMax + 1));
  }
}

// ---------------------------------------------------------------- components block

// Weight, line pattern and fill of a graphic object, as the old style word
// carries them.
std::uint16_t OldStyleWord(const CircuitObject& object) {
  std::uint16_t word = object.styleWord;
  if (!object.IsGraphic()) return word;
  // Bits 0x04-0x70 hold weight and pattern here (the Locked bit has no place).
  word = static_cast<std::uint16_t>((word & ~0x7c) | ((object.style.linePattern & 7) << 4));
  if (object.style.weight == 2) word |= 0x04;
  if (object.style.weight >= 3) word |= 0x08;
  const std::uint16_t kind = word & kObjectKindMask;
  if (kind != kObjectLine && kind != kObjectArc && object.style.fillColour != kNoColour) word |= 0x01;
  return word;
}

void ConvertOldStyleWord(ObjectStyle& style, std::uint16_t& word, std::uint8_t fillRead) {
  style.linePattern = static_cast<std::uint8_t>((word >> 4) & 7);
  word &= static_cast<std::uint16_t>(~0x70);
  const std::uint16_t kind = word & kObjectKindMask;
  if (kind != kObjectLine && kind != kObjectArc && (word & 0x01)) {
    word &= static_cast<std::uint16_t>(~0x01);
    style.fillColour = fillRead;
  } else {
    style.fillColour = kNoColour;
  }
  style.weight = (word & 0x08) ? 3 : (word & 0x04) ? 2 : 1;
  word &= static_cast<std::uint16_t>(~0x0c);
}

bool WrittenOldAttribute(const CircuitObject& object, const Attribute& attribute) {
  return !(object.DeviceKindNumber() == kKindMacro && IsParamAttribute(attribute)) && attribute.kind != kAttrNone;
}

void WriteOldAttribute(OldLayout& io, const CircuitObject& object, const Attribute& attribute) {
  std::string name(AttributeKindName(attribute));
  std::string value(attribute.value.View());
  if (object.DeviceKindNumber() == kKindMacro && attribute.kind == kAttrFile) {
    name = "VALUE";
    value = MacroCallText(object);
  }
  io.Field(name, true);
  io.Field(value, true);
  int flags = attribute.flags;
  io.Number(flags);
  FontSpec font = attribute.font;
  io.Font(font, false);
  int x = attribute.offsetX;
  int y = attribute.offsetY;
  io.Number(x);
  io.Number(y, true);
}

void WriteOldRecord(OldLayout& io, CircuitObject& object) {
  std::string name;
  if (object.IsPart()) {
    name = object.component == &NotFoundComponent && !object.missingComponentName.empty()
               ? object.missingComponentName
               : std::string(object.component->name.View());
  }
  io.Field(name, true);
  int kind = object.kind;
  io.Number(kind);
  io.Number(object.x1);
  io.Number(object.y1);
  if (!object.IsPart()) {
    io.Number(object.x2);
    io.Number(object.y2);
  }
  int colour = FoldColour(object.style.colour);
  io.Number(colour);
  int word = OldStyleWord(object);
  io.Number(word);
  int third = object.IsPart() ? object.orientation : object.IsGraphic() ? object.style.fillColour : 0;
  io.Number(third);
  int count = 0;
  for (const Attribute& attribute : object.attributes) count += WrittenOldAttribute(object, attribute) ? 1 : 0;
  io.Number(count, true);
  for (const Attribute& attribute : object.attributes) {
    if (WrittenOldAttribute(object, attribute)) WriteOldAttribute(io, object, attribute);
  }
  int page = object.page;
  io.Number(page, true);
}

void ReadOldAttribute(OldLayout& io, CircuitObject* record) {
  std::string name, value;
  io.Field(name, true);
  io.LineText(value);
  int flags = 0;
  io.Number(flags);
  FontSpec font = io.Document().attributeFont;
  io.Font(font, false);
  int x = 0, y = 0;
  io.Number(x);
  io.Number(y, true);
  if (!record || io.Failed()) return;
  Attribute& attribute = SetPartAttribute(&io.Document(), *record, name, value);
  attribute.flags = static_cast<std::uint16_t>(flags);
  attribute.font = font;
  attribute.offsetX = x;
  attribute.offsetY = y;
  attribute.ClampOffset();
}

int ReadOldRecord(OldLayout& io) {
  CircuitFileStream& stream = io.Stream();
  CircuitDocument& document = io.Document();
  std::string name;
  io.Field(name, true);
  int kind = 0;
  io.Number(kind);
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  io.Number(x1);
  io.Number(y1);
  CheckLoadedPoint(x1, y1, stream.loadOptions);
  if (kind != kPart) {
    io.Number(x2);
    io.Number(y2);
  }
  int colour = 0, word = 0, third = 0, count = 0;
  io.Number(colour);
  io.Number(word);
  io.Number(third);
  io.Number(count, true);
  if (io.Failed()) return io.Status();
  if (kind == kPart && IsIllegalOrientation(third, stream.loadOptions)) return status::kBadFormat;
  if (count < 0 || count > 10000) return status::kBadFormat;
  CircuitObject* record = nullptr;
  if (kind != kPart || !name.empty()) {
    record = document.NewCircuitObject();
    record->kind = static_cast<std::int16_t>(kind);
    record->x1 = x1;
    record->y1 = y1;
    if (kind == kPart) {
      record->component = nullptr;
      stream.currentRecord = record;
    }
  }
  if (record && kind == kPart) {
    const ComponentEntry* component = FindComponent(name, nullptr, true);
    if (!component) {
      component = &NotFoundComponent;
      record->missingComponentName = name;
      LoaderState().changedWhileLoading = true;
      std::string& missing = LoaderState().missingComponents;
      const std::string quoted = FormatText("'%s'", name);
      if (missing.find(quoted) == std::string::npos) missing += (missing.empty() ? "" : ", ") + quoted;
    }
    record->component = component;
    SetDefaultPartAttributes(document, *record, PartDefaults{}, *component);
  }
  for (int i = 0; i < count && !io.Failed(); ++i) ReadOldAttribute(io, record);
  int page = 0;
  io.Number(page, true);
  if (!record || io.Failed()) return io.Status();
  record->page = static_cast<std::int16_t>(page);
  record->styleWord = static_cast<std::uint16_t>(word);
  record->style.colour = static_cast<std::uint8_t>(colour);
  if (kind == kPart) {
    record->orientation = static_cast<std::int16_t>(third);
    if (record->component == &NotFoundComponent) {
      SetPartAttribute(&document, *record, kAttrText,
                       CopyTextBounded(FormatText("Component '%.50s' Not Found", name), 50))
          .flags = kAttrShowValue;
    }
    CountPartName(document, *record);
  } else {
    record->x2 = x2;
    record->y2 = y2;
    if (kind == kGraphicObject) ConvertOldStyleWord(record->style, record->styleWord, static_cast<std::uint8_t>(third));
  }
  return io.Status();
}

void TransferComponents(OldLayout& io) {
  CircuitDocument& document = io.Document();
  io.Marker("components");
  int count = document.objects.Count();
  io.Number(count, true);
  if (io.Writing()) {
    for (CircuitObject& object : document.objects) {
      if (object.IsWire()) object.orientation = 0;
      WriteOldRecord(io, object);
    }
  } else {
    for (int i = 0; i < count && !io.Failed(); ++i) io.Keep(ReadOldRecord(io));
    if (io.Version() != kVersion503) document.MarkModified();
  }
  io.Literal(0);
}

// ---------------------------------------------------------------- layout blocks

void TransferGridTextBlock(OldLayout& io) {
  CircuitDocument& document = io.Document();
  io.Marker("grid text");
  int count = 0;
  for (const GridText& text : document.gridTexts) count += text.page >= 0;
  io.Number(count, true);
  if (io.Writing()) {
    for (GridText& text : document.gridTexts) {
      if (text.page < 0) continue;
      io.Number(text.x);
      io.Number(text.y);
      io.Number(text.node);
      io.Number(text.page);
      io.Font(text.font, false);
      io.Number(text.textFlags);
      io.LineText(text.text);
    }
    return;
  }
  for (int i = 0; i < count && !io.Failed(); ++i) {
    GridText* text = document.NewTextObject();
    io.Number(text->x);
    io.Number(text->y);
    io.Number(text->node);
    io.Number(text->page);
    io.Font(text->font, false);
    io.Number(text->textFlags);
    io.LineText(text->text);
    UpdateGridTextNodeFlag(*text);
    CheckLoadedPoint(text->x, text->y, io.Stream().loadOptions);
  }
}

void TransferLimitsBlock(OldLayout& io) {
  AnalysisState& analysis = io.Document().analysis;
  io.Marker("analysis limits");
  constexpr int kCounts[] = {3, 5, 6};
  for (int kind = 0; kind < 3; ++kind) {
    io.Literal(kCounts[kind]);
    AnalysisLimits& limits = analysis.kinds[static_cast<std::size_t>(kind)].limits;
    for (std::size_t i = 0; i < limits.texts.size(); ++i) {
      std::string text = limits.texts[i];
      if (io.Writing() && kind == 2 && i == 1 && limits.sweep2Type == kSweepAuto) text = "None";
      io.LineText(text);
      if (!io.Writing()) limits.texts[i] = text;
    }
  }
  if (!io.Writing()) {
    AnalysisLimits& dc = analysis.kinds[2].limits;
    const std::string& i2 = dc.texts[1];
    dc.sweep2Type = !i2.empty() && !EqualsNoCase(i2, "None") && i2 != "0" ? kSweepLinear : kSweepAuto;
  }
  io.Marker("analysis options");
  for (int kind = 0; kind < 3; ++kind) io.Number(analysis.kinds[static_cast<std::size_t>(kind)].limits.options, kind == 2);
}

std::string OldValueFormat(const std::string& format) {
  const bool keep = format.find_first_of("Ee") != std::string::npos && format.find_first_of("Gg") == std::string::npos;
  return keep ? format : FormatText("5.%d", TextToInt(format));
}

void TransferMonitors(OldLayout& io) {
  AnalysisState& analysis = io.Document().analysis;
  for (int kind = 0; kind < 3 && !io.Failed(); ++kind) {
    std::vector<CurveRow>& rows = analysis.kinds[static_cast<std::size_t>(kind)].curveRows;
    io.Marker(FormatText("%s monitor", kMonitorNames[kind]));
    int count = static_cast<int>(rows.size());
    io.Number(count, true);
    io.Literal(5);
    if (!io.Writing()) {
      if (count < 0 || count > 10000) io.Fail(status::kBadFormat);
      rows.assign(static_cast<std::size_t>(std::max(count, 0)), CurveRow{});
    }
    for (CurveRow& row : rows) {
      int word = (row.options & 0xfff0) | (row.lineColour & 0x0f);
      io.Number(word, true);
      std::string plot = row.plotGroup ? std::string(1, row.plotGroup) : std::string();
      io.Field(plot, true);
      io.LineText(row.xExpression);
      io.LineText(row.yExpression);
      io.Field(row.xRange, true);
      io.Field(row.yRange, true);
      std::string format = OldValueFormat(row.valueFormatY.empty() ? "3" : row.valueFormatY);
      io.Field(format, true);
      if (io.Writing()) continue;
      if (plot.size() > 1) io.Fail(status::kBadFormat);
      row.options = word & 0xfff0;
      row.lineColour = row.textColour = word & 0x0f;
      row.plotGroup = plot.empty() ? 0 : plot[0];
      const std::size_t dot = format.find('.');
      row.valueFormatY = dot == std::string::npos ? format : format.substr(dot + 1);
    }
  }
}

void TransferMonteCarloAndDsp(OldLayout& io) {
  if (io.Version() < kVersion502) return;
  AnalysisState& analysis = io.Document().analysis;
  io.Marker("Monte Carlo");
  io.Literal(5);
  for (AnalysisKindState& kind : analysis.kinds) {
    io.Number(kind.monteCarlo, true);
    std::string runs = CopyTextBounded(kind.monteCarloRuns, kMonteCarloTextMax + 1);
    io.Field(runs, true);
    if (!io.Writing()) kind.monteCarloRuns = CopyTextBounded(runs, kMonteCarloTextMax + 1);
    for (int i = 0; i < 4; ++i) io.EmptyField(true);
  }
  io.Marker("DSP");
  io.Literal(3);
  for (DspSettings& dsp : analysis.dsp) {
    io.Number(dsp.status, true);
    io.Field(dsp.max, true);
    io.Field(dsp.min, true);
    io.Field(dsp.points, true);
  }
}

int BusiestKind(const AnalysisState& analysis) {
  int busiest = 0;
  long most = -1;
  for (int kind = 0; kind < 3; ++kind) {
    const auto& slots = analysis.kinds[static_cast<std::size_t>(kind)].stepSlots;
    const long enabled = std::count_if(slots.begin(), slots.end(), [](const StepSlot& s) { return (s.flags & kStepEnabled) != 0; });
    if (enabled > most) {
      most = enabled;
      busiest = kind;
    }
  }
  return busiest;
}

StepSlot& OldSteppingSlot(OldLayout& io) {
  AnalysisState& analysis = io.Document().analysis;
  return analysis.kinds[static_cast<std::size_t>(io.Writing() ? BusiestKind(analysis) : 0)].stepSlots[0];
}

void TransferSteppingBlock(OldLayout& io) {
  StepSlot& slot = OldSteppingSlot(io);
  io.Marker("Stepping");
  io.Literal(5);
  for (std::string* text : {&slot.name, &slot.param, &slot.from, &slot.to, &slot.value}) io.LineText(*text);
  if (io.Writing()) {
    int device = StepDeviceOf(slot.name);
    io.Number(device, true);
  } else {
    io.Number(slot.deviceIndex, true);
  }
}

// Plot objects of the analysis window are kept by their owner; an old file's
// objects are read over, and none are written.
void TransferPlotObjects(OldLayout& io) {
  io.Marker("analysis elements");
  int count = 0;
  io.Number(count, true);
  for (int i = 0; i < count && !io.Failed() && !io.Writing(); ++i) {
    int curve = 0, kindPlusOne = 0, word = 0, colour = 0;
    double values[5] = {};
    io.Number(curve);
    for (double& value : values) io.Real(value, false);
    io.Number(kindPlusOne);
    io.Number(word);
    const std::uint16_t kind = static_cast<std::uint16_t>(word) & kObjectKindMask;
    const bool hasFont = kind == kObjectMeasureV || kind == kObjectTag || kind == kObjectMeasureH || kind == kObjectText;
    io.Number(colour, !hasFont);
    if (!hasFont) continue;
    FontSpec font;
    io.Font(font, kind != kObjectText);
    if (kind != kObjectText) continue;
    std::string text;
    io.LineText(text);
  }
}

void TransferOptimizeBlock(OldLayout& io) {
  io.Marker("analysis optimize");
  for (int kind = 0; kind < 3; ++kind) {
    for (int i = 0; i < 3; ++i) io.EmptyField();
    for (int i = 0; i < 3; ++i) io.Literal(0);
    io.EmptyField();
  }
  StepSlot& slot = OldSteppingSlot(io);
  io.Number(slot.flags, true);
  for (int i = 0; i < 4; ++i) io.EmptyField(i == 3);
  if (!io.Writing() && (slot.flags & (kStepModel | kStepComponent | kStepSymbolic)) == 0) {
    slot.flags = kStepLinear | kStepComponent;
  }
}

void TransferPlacementBlock(OldLayout& io) {
  CircuitDocument& d = io.Document();
  CircuitViewState& v = io.View();
  io.Marker("window placement");
  for (WindowPlacement* p : {&v.framePlacement, &v.analysisPlacement, &d.analysis.window.placement,
                             &v.probePlacement, &d.analysis.window.probePlacement}) {
    io.Placement(*p);
  }
}

void TransferWindowFonts(OldLayout& io) {
  CircuitDocument& d = io.Document();
  AnalysisWindowSettings& w = d.analysis.window;
  io.Marker("window font colors");
  io.Font(w.textFont, true);
  FontSpec grid = w.textFont;
  grid.colour = FoldColour(w.gridColour);
  io.Font(grid, true);
  FontSpec graph = w.textFont;
  graph.colour = FoldColour(w.graphBackground);
  io.Font(graph, true);
  io.Font(w.numOutFont, true);
  FontSpec empty;
  io.Font(empty, true);
  if (io.Version() >= kVersion503) {
    io.Font(d.objectDefaultFont, true);
    io.Font(w.objectDefaultFont, true);
  }
  if (io.Writing()) return;
  w.gridColour = grid.colour;
  w.graphBackground = graph.colour;
}

void TransferSchematicBlock(OldLayout& io) {
  CircuitDocument& d = io.Document();
  SchematicPanes& panes = io.View().panes;
  io.Marker("schematic options");
  double zoom = panes.scale;
  if (io.Writing()) {
    const int hundreds = static_cast<int>(zoom * 100);
    zoom = hundreds == 266 ? 2.0 : hundreds == 133 ? 1.0 : hundreds == 66 ? 0.5 : zoom;
  }
  io.Real(zoom, true);
  io.Real(panes.printerScale, true);
  std::uint32_t word = d.viewOptions & ~0x2u & ~0xc0u;
  if (d.titleBlock.border) word |= 0x40;
  if (d.titleBlock.shown) word |= 0x80;
  io.Number(word, true);
  if (io.Writing()) return;
  panes.scale = zoom;
  d.titleBlock.border = (word & 0x40) != 0;
  d.titleBlock.shown = (word & 0x80) != 0;
  d.viewOptions = word & ~0x2u & ~0xc0u;
}

void TransferQuads(OldLayout& io) {
  CircuitDocument& d = io.Document();
  CircuitViewState& v = io.View();
  io.Marker("quads");
  for (std::int16_t& page : v.paneCurrentPage) io.Number(page);
  int pages = static_cast<int>(d.pages.size());
  io.Number(pages, true);
  if (!io.Writing()) {
    if (pages < 1 || pages > kMaxPages) io.Fail(status::kBadFormat);
    if (!io.Failed()) d.SetPageCount(pages);
  }
  io.Number(v.panes.splitterX);
  io.Number(v.panes.splitterY);
  io.Literal(0, false);
  io.Literal(0);
  for (int index = 0; index < static_cast<int>(d.pages.size()); ++index) {
    if (io.Failed()) return;
    PageView& page = v.EditPage(index);
    for (int pane = 0; pane < kPaneCount; ++pane) {
      io.Number(page.scrollX[static_cast<std::size_t>(pane)]);
      io.Number(page.scrollY[static_cast<std::size_t>(pane)]);
      io.Literal(0, false);
      io.Literal(0);
    }
    io.Number(page.caretX);
    io.Number(page.caretY, true);
  }
  io.Number(v.panes.textQuad, true);
}

void TransferCircuitFonts(OldLayout& io) {
  CircuitDocument& d = io.Document();
  CircuitAppearance& a = d.appearance;
  io.Marker("circuit fonts and colors");
  io.Font(a.nodeNumberFont, true);
  if (io.Version() >= kVersion501) io.Font(a.nodeVoltageFont, true);
  io.Literal(1);
  io.Font(a.componentFont, true);
  io.Font(a.wireFont, true);
  FontSpec select = a.componentFont;
  select.colour = FoldColour(a.selectColour);
  io.Font(select, true);
  io.Font(a.pinConnectionFont, true);
  FontSpec box = a.componentFont;
  box.colour = FoldColour(a.selectBoxColour);
  io.Font(box, true);
  for (int i = 0; i < 10; ++i) io.EmptyField(i == 9);
  if (io.Writing()) return;
  a.selectColour = select.colour;
  a.selectBoxColour = box.colour;
}

void TransferTextPage(OldLayout& io) {
  CircuitDocument& d = io.Document();
  CircuitFileStream& stream = io.Stream();
  io.Marker("text page data");
  io.Font(d.textAreaFont, true);
  int length = static_cast<int>(d.textArea.size());
  io.Number(length, true);
  io.Marker("text page");
  if (io.Failed()) return;
  if (io.Writing()) {
    stream.WriteText(d.textArea);
    io.Keep(stream.WriteText("\n"));
    return;
  }
  d.textArea.clear();
  if (length <= 0) return;
  // The length is checked against what the file holds.
  if (!stream.File() || length > stream.FileLength() - stream.Tell()) {
    io.Fail(status::kBadFormat);
    return;
  }
  std::string text(static_cast<std::size_t>(length), '\0');
  if (std::fread(text.data(), 1, text.size(), stream.File()) != text.size()) {
    io.Fail(status::kBadFormat);
    return;
  }
  d.textArea = std::move(text);
}

int TransferLayout(OldLayout& io) {
  TransferGridTextBlock(io);
  TransferLimitsBlock(io);
  TransferMonitors(io);
  TransferMonteCarloAndDsp(io);
  TransferSteppingBlock(io);
  TransferPlotObjects(io);
  TransferOptimizeBlock(io);
  TransferPlacementBlock(io);
  TransferWindowFonts(io);
  TransferSchematicBlock(io);
  TransferQuads(io);
  TransferCircuitFonts(io);
  TransferTextPage(io);
  return io.Status();
}

}  // namespace

int ReadOldCircuitBody(CircuitFileStream& stream) {
  std::vector<std::string> faces;
  OldLayout io(stream, faces);
  std::string empty;
  io.Keep(stream.ReadLine(empty, INT_MAX));
  TransferFonts(io);
  TransferComponents(io);
  if (io.Failed()) return io.Status();
  return TransferLayout(io);
}

int SaveCircuitFileQV5Ver1(CircuitDocument& document, CircuitViewState& view, std::string_view path) {
  IllegalCoordinatesFound = false;
  CircuitFileStream stream;
  stream.document = &document;
  stream.view = &view;
  if (const int code = stream.OpenWrite(path)) return code;
  stream.SetVersion(kVersion503);
  stream.WriteText("5.03\nQuarvel V\nBrennick Software\n\n");
  std::vector<std::string> faces;
  OldLayout io(stream, faces);
  TransferFonts(io);
  TransferComponents(io);
  TransferLayout(io);
  if (io.Failed()) {
    stream.Abandon();
    return io.Status();
  }
  const int result = stream.Close();
  if (result == status::kOk) document.modified = false;
  return result;
}
