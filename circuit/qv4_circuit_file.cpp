/*
 * Reads the body of a QV4 circuit into the stream's document, section after section in the fixed
 * order in which ReadQv4CircuitBody calls its helpers. The sections share one Qv4Reader, which
 * keeps the first failure; from then on its reads give 0 or empty text without touching the
 * stream, so the remaining steps run through harmlessly and the status is returned at the end.
 * Rows must be read before their option masks, which are applied by row number. The later
 * conversion is a separate call through a function pointer set from outside.
 */
#include "circuit/qv4_circuit_file.h"

#include <array>
#include <string>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/component_file.h"
#include "circuit/grid_text_ops.h"
#include "circuit/loaded_points.h"
#include "circuit/orientation.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "circuit/part_names.h"
#include "circuit/qv4_component.h"
#include "circuit/qv4_expressions.h"
#include "circuit/qv4_layout_fields.h"
#include "core/status_codes.h"
#include "core/text_to_number.h"

namespace {

constexpr int kShortKind = 14;
constexpr int kMaxRecords = 100000;
constexpr int kCurveColumns = 5;
constexpr int kOutputOption = 0x20;
constexpr int kLinearXOption = 0x40;
constexpr int kLinearYOption = 0x80;
constexpr int kMonteCarloTexts = 5;
constexpr int kSteppingTexts = 6;
constexpr std::uint32_t kQv4ViewBits = 0x30;
constexpr std::uint32_t kQv4ViewCleared = 0x02;

// The pointer lives in a function-local static, so it is ready on first use even when it is set
// during program start-up. It is null until SetQv4Conversion runs.
Qv4Conversion& InstalledConversion() {
  static Qv4Conversion conversion = nullptr;
  return conversion;
}

// Reads the fields of the QV4 layout; the first failure is kept.
class Qv4Reader {
 public:
  // Holds references and dereferences stream.document at once, so the document must be set before
  // the reader is made and must outlive it.
  explicit Qv4Reader(CircuitFileStream& stream) : s_(stream), d_(*stream.document) {}

  // The reader's own code wins over the stream's error, and a stream error alone is enough to stop
  // further reads.
  int Status() const { return status_ != status::kOk ? status_ : s_.Error(); }
  bool Failed() const { return Status() != status::kOk; }
  CircuitDocument& Document() { return d_; }
  CircuitFileStream& Stream() { return s_; }

  // Later codes are dropped, so the caller sees the cause and not its consequences.
  void Fail(int code) {
    if (status_ == status::kOk && code != status::kOk) status_ = code;
  }
  int Number() {
    int value = 0;
    if (!Failed()) Fail(s_.TransferInt(value, 0));
    return value;
  }
  std::string Field() {
    std::string text;
    if (!Failed()) Fail(s_.ReadField(text, 1001));
    return text;
  }
  std::string Line() {
    std::string text;
    if (!Failed()) Fail(s_.ReadLongLine(text));
    return text;
  }
  // A count that must lie in 0..limit.
  int Count(int limit) {
    const int count = Number();
    if (!Failed() && (count < 0 || count > limit)) Fail(status::kBadFormat);
    // Zero after a failure keeps loops and allocations sized by this count from starting.
    return Failed() ? 0 : count;
  }

 private:
  CircuitFileStream& s_;
  CircuitDocument& d_;
  int status_ = status::kOk;
};

// Takes the whole record from the stream before deciding anything about it, so a part without a
// name can be dropped and the next record still starts at the right place.
void ReadPart(Qv4Reader& io) {
  CircuitDocument& document = io.Document();
  const std::string name = io.Line();
  std::int32_t x = io.Number();
  std::int32_t y = io.Number();
  const int orientation = io.Number();
  const int skipped = io.Count(1000);
  // The bound is inclusive: a count of 2 is followed by three fields, and a count of 0 still by
  // one.
  for (int i = 0; i <= skipped && !io.Failed(); ++i) io.Field();
  const std::string value = io.Line();
  if (io.Failed()) return;
  // Tested ahead of the empty name, so a bad orientation fails the file even for a part that would
  // be dropped.
  if (IsIllegalOrientation(orientation, io.Stream().loadOptions)) return io.Fail(status::kBadFormat);
  if (name.empty()) return;
  CheckLoadedPoint(x, y, io.Stream().loadOptions);
  CircuitObject& part = *document.NewCircuitObject();
  part.kind = kPart;
  part.x1 = x;
  part.y1 = y;
  part.orientation = static_cast<std::int16_t>(orientation);
  const ComponentEntry* component = FindComponent(name, nullptr, false);
  // An unknown component does not fail the load. The part stays, points to the shared
  // NotFoundComponent and remembers the name, while the names gather in one list for the loader:
  // after X1 and X2 it reads 'X1', 'X2'.
  if (component == nullptr) {
    component = &NotFoundComponent;
    part.missingComponentName = name;
    std::string& missing = LoaderState().missingComponents;
    missing += (missing.empty() ? "'" : ", '") + name + "'";
  }
  part.component = component;
  if (component == &NotFoundComponent) return;
  // Position, orientation and component must be set by now, because ShortToWire asks for the
  // part's pin positions.
  if (part.DeviceKindNumber() == kShortKind) return ShortToWire(part);
  ConvertQv4Component(document, part, value);
}

void ReadParts(Qv4Reader& io) {
  const int count = io.Count(kMaxRecords);
  for (int i = 0; i < count && !io.Failed(); ++i) ReadPart(io);
  io.Number();  // the closing "0"
}

void ReadGridTexts(Qv4Reader& io) {
  CircuitDocument& document = io.Document();
  const int count = io.Count(kMaxRecords);
  for (int i = 0; i < count && !io.Failed(); ++i) {
    std::int32_t x = io.Number();
    std::int32_t y = io.Number();
    const int node = io.Number();
    const int style = io.Number();
    io.Field();
    const int size = io.Number();
    const std::string text = io.Line();
    // Leaves before the text object is made, so a broken record adds no half-filled grid text.
    if (io.Failed()) return;
    GridText& grid = *document.NewTextObject();
    if (y <= 0) y = 1;
    CheckLoadedPoint(x, y, io.Stream().loadOptions);
    grid.x = x;
    grid.y = y;
    grid.node = node;
    grid.font = Qv4GridTextFont(style, size, document.gridTextFont);
    grid.text = Qv4GridTextText(text);
    UpdateGridTextNodeFlag(grid);
  }
}

// The stored number of texts is read past; how many lines are taken depends on the size of
// limits.texts. The three option-letter fields follow after the texts of the last kind.
void ReadLimits(Qv4Reader& io) {
  for (AnalysisKindState& kind : io.Document().analysis.kinds) {
    io.Number();  // the number of texts
    for (std::string& text : kind.limits.texts) text = io.Line();
  }
  AnalysisLimits& dc = io.Document().analysis.kinds[2].limits;
  const std::string& second = dc.texts[1];
  // The second text of kind 2 decides whether there is a second sweep: "10" gives linear, while
  // empty, "None" or "0" gives auto.
  dc.sweep2Type = !second.empty() && second != "None" && second != "0" ? kSweepLinear : kSweepAuto;
  std::array<std::string, 3> letters;
  for (std::string& field : letters) field = io.Field();
  if (!io.Failed()) ApplyQv4OptionLetters(io.Document().analysis, letters);
}

// Column by column: the plot character and the column's text of every row.
void ReadCurveRows(Qv4Reader& io, std::vector<CurveRow>& rows) {
  const int columns = io.Count(kCurveColumns);
  const int count = io.Count(kMaxRecords);
  // The file goes column by column, so the rows are all created first and each column pass then
  // fills one text in every row.
  rows.assign(static_cast<std::size_t>(count), CurveRow{});
  for (int column = 0; column < columns && !io.Failed(); ++column) {
    for (CurveRow& row : rows) {
      const std::string plot = io.Field();
      std::string text = io.Line();
      if (plot.size() > 1) io.Fail(status::kBadFormat);
      // Stored as the character's code, "1" as 49. Each column brings its own plot character and
      // overwrites the one before, so the last column's stays.
      row.plotGroup = plot.empty() ? 0 : plot[0];
      std::string* const targets[kCurveColumns] = {&row.xExpression, &row.yExpression, &row.xRange, &row.yRange,
                                                   &row.valueFormatY};
      // Columns 0 and 1 are the X and Y expressions, where "^" is rewritten as well.
      ConvertQv4CurveText(text, column < 2);
      *targets[column] = text;
    }
  }
}

// Six lines of three bit masks (A, B, C): per kind the rows with OUTPUT,
// LINEARX and LINEARY, by row number.
void ReadCurveOptions(Qv4Reader& io) {
  int masks[6][3] = {};
  for (auto& line : masks)
    for (int& mask : line) mask = io.Number();
  if (io.Failed()) return;
  constexpr int kColumnOfKind[] = {0, 2, 1};
  constexpr std::pair<int, int> kOptionLines[] = {{1, kOutputOption}, {3, kLinearXOption}, {4, kLinearYOption}};
  for (int kind = 0; kind < 3; ++kind) {
    std::vector<CurveRow>& rows = io.Document().analysis.kinds[static_cast<std::size_t>(kind)].curveRows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      for (const auto& [line, option] : kOptionLines) {
        // A mask has 32 bits and a shift by 32 or more is undefined, so rows from 32 on get none
        // of these options.
        if (i < 32 && (masks[line][kColumnOfKind[kind]] >> i) & 1) rows[i].options |= option;
      }
      rows[i].lineColour = rows[i].textColour = DefaultCurveColors[i % DefaultCurveColors.size()];
    }
  }
}

void ReadMonteCarlo(Qv4Reader& io) {
  for (AnalysisKindState& kind : io.Document().analysis.kinds) {
    const std::string code = io.Field();
    std::array<std::string, kMonteCarloTexts> texts;
    for (std::string& text : texts) text = io.Line();
    // This assignment replaces the whole value, so the on bit has to be added after it. A run
    // count of 1 leaves the bit off.
    kind.monteCarlo = Qv4MonteCarloDistribution(code);
    kind.monteCarloRuns = texts[0];
    if (TextToInt(texts[0]) > 1) kind.monteCarlo |= kMonteCarloOn;
  }
}

// Six lines are read but four are used: name, method, from and to. They go to the first step slot
// of kind 0.
void ReadStepping(Qv4Reader& io) {
  std::array<std::string, kSteppingTexts> texts;
  for (std::string& text : texts) text = io.Line();
  if (io.Failed()) return;
  StepSlot& slot = io.Document().analysis.kinds[0].stepSlots[0];
  ApplyQv4SteppedName(slot, texts[0], texts[1]);
  slot.from = texts[2];
  slot.to = texts[3];
}

}  // namespace

int ReadQv4CircuitBody(CircuitFileStream& stream) {
  Qv4Reader io(stream);
  ReadParts(io);
  ReadGridTexts(io);
  ReadLimits(io);
  for (AnalysisKindState& kind : stream.document->analysis.kinds) ReadCurveRows(io, kind.curveRows);
  ReadCurveOptions(io);
  ReadMonteCarlo(io);
  ReadStepping(io);
  CircuitDocument& document = *stream.document;
  // Sets two bits, clears one and leaves the others: 0x03 becomes 0x31.
  document.viewOptions = (document.viewOptions | kQv4ViewBits) & ~kQv4ViewCleared;
  document.textArea.clear();
  return io.Status();
}

void SetQv4Conversion(Qv4Conversion conversion) { InstalledConversion() = conversion; }

int ConvertReadQv4Circuit(CircuitDocument& document) {
  const Qv4Conversion conversion = InstalledConversion();
  return conversion ? conversion(document) : status::kOk;
}
