/*
 * Turns plot objects into the key lines of [AObject] sections and back. The writer leaves out keys
 * that do not apply to the object's kind, the window type or the file version; the reader sets
 * defaults, applies the lines one by one and then fills in what depends on all of them.
 * StorePlotObjects and ReadPlotObjects do this for a whole block in list order, which is also the
 * painting order within a pass. A polygon's kind has to be known before its positions are read.
 */
#include "plots/plot_object_section.h"

#include <algorithm>
#include <string>

#include "analysis/plot_view.h"
#include "circuit/circuit_document.h"
#include "circuit/object_style_keys.h"
#include "core/face_names.h"
#include "core/format_number.h"
#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/key_values.h"
#include "core/parse_value.h"
#include "core/text_search.h"
#include "core/text_to_number.h"

namespace {

constexpr std::string_view kSectionHeader = "[AObject]";
constexpr int kMonteCarloWindow = 6;
constexpr int kPlot3DWindow = 8;

// Collects the lines in the order they are added, which becomes their order in the section. Take
// moves them out, so it comes once, at the end.
class SectionLines {
 public:
  void Add(std::string_view key, std::string_view value) { lines_.push_back(std::string(key) + '=' + std::string(value)); }
  void Add(std::string_view key, int value) { Add(key, FormatText("%d", value)); }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

bool HasFont(std::uint16_t kind) {
  return kind == kObjectMeasureV || kind == kObjectTag || kind == kObjectMeasureH || kind == kObjectText;
}

std::string FontValue(const FontSpec& font) {
  return FormatText("Height=%d,FStyle=%d,Color=%d,Name=%s", font.height, font.style, font.colour, FaceName(font.face));
}

// A vertex coordinate: its scale word or the number, ten significant digits.
std::string VertexCoordinate(double value, int word) {
  if (word == kVertexMin) return "MIN";
  if (word == kVertexMax) return "MAX";
  std::string text;
  return FormatNumber(text, value, 10, 'G', 0);
}

// A scale word leaves the value alone and a number leaves the word alone, so the caller passes a
// newly made vertex.
void ReadVertexCoordinate(std::string_view field, double& value, int& word) {
  if (EqualsNoCase(field, "MIN")) {
    word = kVertexMin;
  } else if (EqualsNoCase(field, "MAX")) {
    word = kVertexMax;
  } else {
    value = ParseValue(field);
  }
}

void ReadPosition(PlotObject& object, std::string_view value) {
  std::string_view cursor = value;
  if (object.Kind() == kObjectPoly) {
    // Each POS line of a polygon adds one vertex, while the other kinds have one line with four
    // numbers. The kind comes from the OBJECT line, which therefore has to precede the positions,
    // as it does in the writer.
    PolyVertex& vertex = object.vertices.emplace_back();
    ReadVertexCoordinate(NextCommaField(cursor), vertex.x, vertex.xWord);
    ReadVertexCoordinate(NextCommaField(cursor), vertex.y, vertex.yWord);
    return;
  }
  for (double* point : {&object.X1, &object.Y1, &object.X2, &object.Y2}) *point = TextToDouble(NextCommaField(cursor));
}

// Up to version 5.20 border and fill were bits of the kind word.
void TakeOldStyleBits(PlotObject& object, int backgroundColour) {
  const std::uint16_t kind = object.Kind();
  const bool lineLike = kind == kObjectLine || kind == kObjectArc || kind == kObjectMeasureV || kind == kObjectTag ||
                        kind == kObjectMeasureH;
  // A missing border bit means no outline, except for kinds that are nothing but lines and would
  // vanish without their colour.
  if (!lineLike && !(object.kindWord & kStyleBorder)) object.style.colour = kNoColour;
  object.kindWord &= static_cast<std::uint16_t>(~kStyleBorder);
  if (object.kindWord & kStyleFill) {
    object.kindWord &= static_cast<std::uint16_t>(~kStyleFill);
    // A filled text without a fill colour takes the background's slot; other filled kinds keep the
    // colour that was read.
    if (kind == kObjectText && object.style.fillColour == kNoColour) object.style.fillColour = static_cast<std::uint8_t>(backgroundColour);
  } else {
    object.style.fillColour = kNoColour;
  }
}

// The names are compared in capitals while the writer puts Pos or AliasID1, so the key has to
// arrive in capitals. Names not listed here are tried as style keys.
void ReadKey(PlotObject& object, const PlotObjectFileContext& context, const std::string& key, const std::string& value) {
  if (key == "OBJECT") {
    // OBJECT and STYLE both add bits to the same word, so neither may assign it: that would lose
    // the bits of the other.
    object.kindWord |= ObjectKindByName(value);
  } else if (key == "STYLE") {
    object.kindWord |= ParseStyleWords(value, object.style);
  } else if (key == "W") {
    object.curve1 = TextToInt(value);
  } else if (key == "W2") {
    object.curve2 = TextToInt(value);
  } else if (key == "ALIASID1") {
    object.alias1 = TextToInt(value);
  } else if (key == "ALIASID2") {
    object.alias2 = TextToInt(value);
  } else if (key == "FIRST") {
    object.First = ParseYes(value);
  } else if (key == "POS") {
    ReadPosition(object, value);
  } else if (key == "POSM") {
    object.Posm = TextToDouble(value);
  } else if (key == "ANALYSIS") {
    object.analysis = ParseAnalysisName(value) + 1;
  } else if (key == "FONT") {
    ParseFontValue(value, object.font);
  } else if (key == "TEXT") {
    object.text = value;
  } else {
    ReadObjectStyleKey(context.version, key, value, object.style, object.kindWord);
  }
}

}  // namespace

KeptSection WritePlotObjectSection(const PlotObject& object, const PlotObjectFileContext& context) {
  SectionLines lines;
  const std::uint16_t kind = object.Kind();
  const bool measure = object.IsMeasure();
  const bool aliases = context.version >= kVersion700;
  // Other window types get no Analysis key; on reading, such objects take the analysis kind from
  // the context.
  if (context.windowType == kAnalysisPlotWindow) lines.Add("Analysis", AnalysisName(object.analysis - 1));
  if (const std::string_view name = ObjectKindName(object.kindWord); !name.empty()) lines.Add("Object", name);
  for (const KeyValueLine& line : ObjectStyleKeys(context.version, object.style, context.defaultLineColour, object.kindWord))
    lines.Add(line.key, line.value);
  if (object.curve1 != -1 && context.windowType != kPlot3DWindow && context.windowType != kMonteCarloWindow) {
    lines.Add("w", object.curve1);
    if (aliases) lines.Add("AliasID1", object.alias1);
  }
  if (measure) {
    lines.Add("w2", object.curve2);
    if (aliases) lines.Add("AliasID2", object.alias2);
  }
  if (kind != kObjectPoly) lines.Add("Pos", FormatText("%.16g,%.16g,%.16g,%.16g", object.X1, object.Y1, object.X2, object.Y2));
  if (measure) lines.Add("Posm", FormatText("%.16g", object.Posm));
  if (kind == kObjectPoly) {
    lines.Add("First", YesNoName(object.First != 0));
    for (const PolyVertex& vertex : object.vertices)
      lines.Add("Pos", VertexCoordinate(vertex.x, vertex.xWord) + ',' + VertexCoordinate(vertex.y, vertex.yWord));
  }
  if (HasFont(kind)) lines.Add("Font", FontValue(object.font));
  if (kind == kObjectText) lines.Add("Text", object.text);
  return {std::string(kSectionHeader), lines.Take()};
}

PlotObject ReadPlotObjectSection(const KeptSection& section, const PlotObjectFileContext& context) {
  PlotObject object;
  // Set before the lines are read, so a section that names no line colour keeps the default. The
  // writer hands the same default to ObjectStyleKeys.
  object.style.colour = static_cast<std::uint8_t>(context.defaultLineColour);
  object.analysis = context.analysisKind + 1;
  std::string key, value;
  for (const std::string& line : section.lines) {
    SplitKeyValue(line, key, value);
    ReadKey(object, context, key, value);
  }
  // The writer puts w2 only for measures; the second point of other kinds follows the first. This
  // waits for the last line, as W can come anywhere in the section.
  if (!object.IsMeasure()) object.curve2 = object.curve1;
  // Has to run after all lines, since it needs the finished kind word and the fill colour that was
  // read.
  if (context.version <= kVersion520) TakeOldStyleBits(object, context.backgroundColour);
  return object;
}

bool IsPlotObjectSection(const KeptSection& section) { return EqualsNoCase(section.header, kSectionHeader); }

std::vector<PlotObject> ReadPlotObjects(const KeptBlock& block, const PlotObjectFileContext& context) {
  std::vector<PlotObject> objects;
  for (const KeptSection& section : block.sections)
    if (IsPlotObjectSection(section)) objects.push_back(ReadPlotObjectSection(section, context));
  return objects;
}

void StorePlotObjects(KeptBlock& block, const std::vector<PlotObject>& objects, const PlotObjectFileContext& context) {
  std::vector<KeptSection>& sections = block.sections;
  const auto first = std::find_if(sections.begin(), sections.end(), IsPlotObjectSection);
  // Kept as an index because erasing invalidates the iterator. Nothing before the first object
  // section is erased, so the index stays right: from A, object, B, object it is 1, and the new
  // sections go between A and B. Without old object sections it equals the size and the new ones
  // are appended.
  const auto at = static_cast<std::size_t>(first - sections.begin());
  std::erase_if(sections, IsPlotObjectSection);
  std::vector<KeptSection> written;
  written.reserve(objects.size());
  for (const PlotObject& object : objects) written.push_back(WritePlotObjectSection(object, context));
  sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(at), written.begin(), written.end());
}
