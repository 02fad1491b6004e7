/*
 * Rewrites a loaded circuit in place, in passes whose order matters. The definitions are read
 * first, because attribute values are expanded with them; then parts are named and their values
 * split, .MUTUAL lines become coupling parts, and curve expressions and passive values are
 * converted. Texts that belong in the text area are marked by the selection flag along the way and
 * moved together at the end. The converter carries the names in use and the declared parameters
 * from part to part, and the document's name counters supply numbers for new names.
 */
#include "netlist/qv4_conversion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "circuit/part_names.h"
#include "circuit/qv4_component.h"
#include "circuit/qv4_expressions.h"
#include "circuit/qv4_layout_fields.h"
#include "circuit/qv4_passive_value.h"
#include "circuit/qv4_text_lines.h"
#include "circuit/text_area_lines.h"
#include "core/char_classes.h"
#include "core/file_names.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/define_table.h"
#include "netlist/definition_sources.h"
#include "netlist/device_line.h"
#include "netlist/part_name_check.h"
#include "netlist/scoped_spice_circuit.h"
#include "netlist/spice_reader.h"

namespace {

constexpr int kTieKind = 23;
constexpr int kBlankKind = 47;
constexpr int kFirstPolySourceKind = 50;
constexpr int kLastPolySourceKind = 53;
constexpr int kCouplingKind = 123;
constexpr int kCouplingCounter = 'K' - 'A';
constexpr std::string_view kMovedTextNote = "** Some text moved to Text area Type Ctrl+G **";

// The document seen as a circuit with a define table of its own, for the
// definitions of its text lines.
class ConversionCircuit : public ScopedSpiceCircuit {
 public:
  explicit ConversionCircuit(CircuitDocument& document) : ScopedSpiceCircuit(document) {
    defines_.Init(this);
    text = nullptr;
  }
  DefineTable* Defines() override { return &defines_; }

  // The attribute's value expanded at the part's scope; the value itself when
  // the expansion fails.
  std::string Expanded(const CircuitObject& part, std::string_view value) {
    std::string out;
    // The expansion is upper case; a value it left alone keeps its case.
    if (defines_.Expand(out, part.scope, value, false) != status::kOk || EqualsNoCase(out, value)) {
      return std::string(value);
    }
    return out;
  }

 private:
  DefineTable defines_;
};

// Gives 0 for an unknown kind or one with an empty first slot; FirstSlotValue then returns an
// empty string and SetFirstSlot does nothing.
int FirstSlotKind(const CircuitObject& part) {
  const DeviceKind* row = FindDeviceKind(part.DeviceKindNumber());
  return row ? row->attributeSlots[0] : 0;
}

std::string FirstSlotValue(const CircuitObject& part) {
  const int slot = FirstSlotKind(part);
  return slot ? std::string(GetPartAttribute(&part, slot)) : std::string();
}

void SetFirstSlot(CircuitDocument& document, CircuitObject& part, std::string_view value) {
  if (const int slot = FirstSlotKind(part)) SetPartAttribute(&document, part, slot, value);
}

// Every slot of the part's kind exists; a Blank part shows them all.
void CreateSlotAttributes(CircuitDocument& document, CircuitObject& part) {
  const DeviceKind* row = FindDeviceKind(part.DeviceKindNumber());
  if (row == nullptr) return;
  for (const std::int32_t slot : row->attributeSlots) {
    if (slot == 0) continue;
    const std::string value(GetPartAttribute(&part, slot));
    // Writing the value back unchanged creates the attribute where the part had none.
    Attribute& attribute = SetPartAttribute(&document, part, slot, value);
    if (part.DeviceKindNumber() == kBlankKind) attribute.flags |= kAttrShowValue;
  }
}

// The names the circuit's ".PARAMETERS" text line declares, upper case.
std::vector<std::string> DeclaredParameters(const CircuitDocument& document) {
  std::vector<std::string> names;
  for (const GridText& text : document.gridTexts) {
    if (!StartsWithKeyword(text.text, ".PARAMETERS")) continue;
    std::string list = CopyUpperCase(text.text.substr(11));
    // Whatever cannot be part of an identifier becomes a blank, so punctuation separates names:
    // "(rload, cx)" yields RLOAD and CX.
    for (char& c : list)
      if (!HasCharClass(c, CC_IDENT)) c = ' ';
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::size_t start = rest.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      rest.remove_prefix(start);
      // The last name has no blank after it; find then returns npos and the minimum takes the rest
      // of the list.
      const std::size_t end = std::min(rest.size(), rest.find(' '));
      names.emplace_back(rest.substr(0, end));
      rest.remove_prefix(end);
    }
  }
  return names;
}

class Qv4Converter {
 public:
  explicit Qv4Converter(CircuitDocument& document) : document_(document), circuit_(document) {}

  int Run() {
    const int gridTextsBefore = document_.gridTexts.Count();
    // The converter's own define table is active for the conversion. Nothing returns between here
    // and the second call, so the previous circuit is put back after a failure too.
    DefineCircuit* previous = SetActiveDefineCircuit(&circuit_);
    int status = ReadDefinitionSources(circuit_, false, definition_read::kDefinitionsOnly);
    if (status == status::kOk) status = ConvertRecords();
    SetActiveDefineCircuit(previous);
    MoveSelectedTexts(gridTextsBefore);
    return status;
  }

 private:
  int ConvertRecords() {
    // The counters are rebuilt from the whole circuit before any part is renamed, so that the
    // existing names are counted when new ones are made.
    document_.partNameCounters.fill(0);
    for (CircuitObject& part : document_.objects) {
      if (!part.IsPart()) continue;
      CreateSlotAttributes(document_, part);
      CountPartName(document_, part);
    }
    // Must precede the ConvertPart pass, since KeepsName refuses names that are also parameters.
    parameters_ = DeclaredParameters(document_);
    for (CircuitObject& part : document_.objects) {
      if (part.IsPart() && part.DeviceKindNumber() != device_kind::kGround) ConvertPart(part);
    }
    CommentUnusedQv4Defines(document_);
    // Follows the naming of the parts, which also corrects the old names inside the .MUTUAL lines;
    // made earlier, the couplings would refer to names that no longer exist.
    if (const int status = MakeCouplingParts()) return status;
    for (const GridText& text : document_.gridTexts) {
      // Selection serves as the mark that MoveSelectedTexts looks for.
      if (StartsWithKeyword(text.text, ".MODEL")) const_cast<GridText&>(text).style.state |= kStateSelected;
    }
    ConvertCurveExpressions();
    int modelCounter = 0;
    for (CircuitObject& part : document_.objects) {
      if (!part.IsPart()) continue;
      std::string value = FirstSlotValue(part);
      // The values have been expanded and split by now, so the remaining @ characters can go: 2@K
      // becomes 2K.
      if (value.find('@') != std::string::npos) {
        value.erase(std::remove(value.begin(), value.end(), '@'), value.end());
        SetFirstSlot(document_, part, value);
      }
      ConvertQv4PassiveValue(document_, part, modelCounter);
      part.textLayoutPending = 1;
    }
    return status::kOk;
  }

  void ConvertPart(CircuitObject& part) {
    const int kind = part.DeviceKindNumber();
    std::string value = circuit_.Expanded(part, FirstSlotValue(part));
    std::string file = std::string(GetPartAttribute(&part, kAttrFile));
    if (kind == device_kind::kSubckt) {
      // The old value holds file and name together: "AMPS.CKT,OP1" gives file AMPS.CKT and name
      // OP1. Without a comma the whole value is the file, and its title serves as the name.
      const std::size_t comma = value.find(',');
      file = comma == std::string::npos ? value : value.substr(0, comma);
      value = comma == std::string::npos ? GetFileTitle(value) : value.substr(comma + 1);
    }
    SetFirstSlot(document_, part, value);
    // Parts of kTieKind keep their names and are not entered in names_, so several of them may
    // share one.
    if (kind != kTieKind) NamePart(part);
    if (FindPartAttribute(&part, kAttrFile)) SetPartAttribute(&document_, part, kAttrFile, circuit_.Expanded(part, file));
    if (FindPartAttribute(&part, kAttrModel)) SplitModel(part);
    // The slot is read afresh because SplitModel may just have replaced it. The polynomial reader
    // accepts no text from IC onward.
    if (kind >= kFirstPolySourceKind && kind <= kLastPolySourceKind) {
      SetFirstSlot(document_, part, CutQv4InitialCondition(FirstSlotValue(part)));
    }
  }

  // MODEL expanded; text after a blank in it goes to the first slot.
  void SplitModel(CircuitObject& part) {
    const std::string model = circuit_.Expanded(part, GetPartAttribute(&part, kAttrModel));
    // The split is at the first blank only: "DX 2 OFF" leaves DX in MODEL and puts "2 OFF" into
    // the first slot, replacing what was there. Without a blank the first slot is untouched.
    const std::size_t blank = model.find(' ');
    SetPartAttribute(&document_, part, kAttrModel, model.substr(0, blank));
    if (blank != std::string::npos) SetFirstSlot(document_, part, model.substr(blank + 1));
  }

  // A name stays if it starts with the letter of the device kind, has a valid form, and is neither
  // taken nor a parameter. Letter case does not count, so r1 after R1 is a duplicate.
  bool KeepsName(const CircuitObject& part, const std::string& name) const {
    const DeviceKind* row = FindDeviceKind(part.DeviceKindNumber());
    if (row == nullptr || name.empty() || !HasCharClass(static_cast<char>(row->letter), CC_UPPER | CC_LOWER)) return false;
    if (ToUpperChar(name.front()) != ToUpperChar(static_cast<char>(row->letter))) return false;
    if (!IsValidNameStart(name) && !IsPlainName(name, 0)) return false;
    const std::string upper = CopyUpperCase(name);
    // names_ holds the parts visited so far, so the first holder of a name keeps it and later ones
    // are renamed.
    if (std::find(names_.begin(), names_.end(), upper) != names_.end()) return false;
    return std::find(parameters_.begin(), parameters_.end(), upper) == parameters_.end();
  }

  void NamePart(CircuitObject& part) {
    const std::string old(GetPartAttribute(&part, kAttrPart));
    if (KeepsName(part, old)) {
      names_.push_back(CopyUpperCase(old));
      return;
    }
    const PartName made = AssignNewPartName(document_, part);
    names_.push_back(CopyUpperCase(made.name));
    // Only old names that begin with a digit are followed into the stepping settings and the
    // .MUTUAL lines.
    if (old.empty() || !HasCharClass(old.front(), CC_DIGIT)) return;
    // After the first successful rename the stepped part is settled; a later part with the same
    // old name must not redirect it.
    if (!steppedPartRenamed_) steppedPartRenamed_ = RenameQv4SteppedPart(document_.analysis, old, made.name);
    RenameInQv4Mutuals(document_, old, made.name);
  }

  int MakeCouplingParts() {
    const ComponentEntry* coupling = FindComponentByKindCached(circuit_, kCouplingKind);
    // Without a coupling component the .MUTUAL lines stay as they are, neither commented out nor
    // moved.
    if (coupling == nullptr) return status::kOk;
    int x = 5;
    for (GridText& text : document_.gridTexts) {
      if (!StartsWithKeyword(text.text, ".MUTUAL")) continue;
      if (const int status = MakeCouplingPart(*coupling, text, x)) return status;
      // Done after the part was made, so a line that fails keeps its text. The asterisk turns the
      // statement into a comment, which keeps the coupling from being defined twice.
      text.text.insert(0, "*");
      text.style.state |= kStateSelected;
      x += 10;
    }
    return status::kOk;
  }

  int MakeCouplingPart(const ComponentEntry& coupling, const GridText& text, int x) {
    CircuitObject& part = *document_.NewCircuitObject();
    part.component = &coupling;
    part.x1 = x;
    part.y1 = 5;
    // Raised before use: a counter at 2 gives K3, and the next line K4.
    const int number = ++document_.partNameCounters[kCouplingCounter];
    SetPartAttribute(&document_, part, kAttrPart, FormatText("K%d", number)).flags |= kAttrShowValue;
    std::string couplings = circuit_.Expanded(part, std::string_view(text.text).substr(7));
    couplings.erase(std::remove(couplings.begin(), couplings.end(), '@'), couplings.end());
    // The K stands in for the name token of a coupling statement; reading starts at token 1 and so
    // passes over it.
    if (const int status = SpiceReader().tokens.Tokenize("K " + couplings, kTokenizeWords)) return status;
    return ReadCouplingTokens(circuit_, part, 1);
  }

  void ConvertCurveExpressions() {
    for (AnalysisKindState& kind : document_.analysis.kinds) {
      for (CurveRow& row : kind.curveRows) {
        ConvertQv4NodeExpression(row.xExpression);
        ConvertQv4NodeExpression(row.yExpression);
      }
    }
  }

  // The selected texts go to the text area; a note says so when any went.
  void MoveSelectedTexts(int gridTextsBefore) {
    for (GridText* text = document_.gridTexts.Head(); text != nullptr;) {
      // Taken before the text is unlinked, since its link cannot be relied on afterwards.
      GridText* next = text->next;
      if (text->Selected()) {
        AppendCircuitTextLine(document_, text->text);
        document_.gridTexts.Unlink(text);
      }
      text = next;
    }
    // The count was taken at the start of Run; if it is unchanged, no text was moved and no note
    // is needed.
    if (document_.gridTexts.Count() == gridTextsBefore) return;
    GridText& note = *document_.NewTextObject();
    note.text = kMovedTextNote;
    note.x = 2;
    note.y = 2;
    note.font = document_.gridTextFont;
  }

  CircuitDocument& document_;
  ConversionCircuit circuit_;
  std::vector<std::string> names_;
  std::vector<std::string> parameters_;
  bool steppedPartRenamed_ = false;
};

}  // namespace

int ConvertQv4Circuit(CircuitDocument& document) { return Qv4Converter(document).Run(); }
