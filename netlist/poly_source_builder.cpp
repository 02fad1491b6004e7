/*
 * Parses the value text of a controlled source into a polynomial record: an optional POLY
 * dimension, one control per dimension, then the coefficients. PolyReader moves one position
 * forward through the text, and its first error is reported on the spot and ends the reading.
 * Controlling nodes become numbers at once, while controlling sources stay names until
 * ResolvePolyControls replaces them with branch rows. FreePolyControlNames clears those names, so
 * it has to come after that step.
 */
#include "netlist/poly_source_builder.h"

#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/part_attributes.h"
#include "core/char_classes.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_number.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "engine/poly_source_device.h"
#include "expr/define_names.h"
#include "netlist/node_table.h"
#include "netlist/part_registration.h"

namespace {

constexpr int kBadControllingNode = 10791;
constexpr int kTooManyDimensions = 10792;
constexpr int kMissingControllingNode = 10793;
constexpr int kBadSourceLabel = 10794;
constexpr int kTooManyCoefficients = 10795;
constexpr int kBracesRequired = 10798;
constexpr int kMaxDimension = 99;
constexpr std::size_t kMaxCoefficients = 100;
constexpr std::size_t kNodeNameLimit = 39;
constexpr std::size_t kSourceNameLimit = 91;

// Kinds 51 and 53 name one controlling source per dimension; the other kinds take a node pair.
bool IsCurrentControlled(int kind) { return kind == 51 || kind == 53; }

class PolyReader {
 public:
  PolyReader(CircuitObject& part, PolySourceRecord& record, std::string_view text)
      : part_(part), record_(record), text_(text) {}

  int Read() {
    Trim();
    if (text_.substr(pos_).starts_with("POLY")) {
      pos_ += 4;
      if (const int s = Dimension()) return s;
    }
    // Without POLY the record keeps the dimension it was created with, so the linear form runs
    // through the same steps.
    record_.Controls.resize(static_cast<std::size_t>(record_.Dimension));
    for (PolyControlEntry& entry : record_.Controls)
      if (const int s = IsCurrentControlled(record_.Kind) ? SourceName(entry) : NodePair(entry)) return s;
    if (const int s = Coefficients()) return s;
    SkipSeparators();
    // Coefficients stops before the end only at text that begins with IC, so an initial condition
    // still in the value is reported here as extra text.
    if (pos_ < text_.size()) return Fail(kExtraText, text_.substr(pos_));
    return status::kOk;
  }

 private:
  int Fail(int code, std::string_view text = {}) {
    ReportMessage("NE", &part_, code, text);
    return status::kAlreadyReported;
  }

  void Trim() {
    while (!text_.empty() && HasCharClass(text_.back(), CC_SPACE)) text_.remove_suffix(1);
  }

  void SkipSeparators() {
    while (pos_ < text_.size() && (HasCharClass(text_[pos_], CC_SPACE) || text_[pos_] == ',' || text_[pos_] == '(' ||
                                   text_[pos_] == ')'))
      ++pos_;
  }

  // Passes over the whole word but returns at most limit characters; the excess is dropped, not
  // left for the next read.
  std::string_view Label(std::size_t limit) {
    SkipSeparators();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && HasCharClass(text_[pos_], CC_WORD | CC_DOT) && text_[pos_] != ',') ++pos_;
    return text_.substr(start, std::min(pos_ - start, limit));
  }

  int Dimension() {
    // Three characters are enough to recognise a dimension that is too large: 1000 is cut to 100,
    // which is still above 99. Parentheses count as separators, so POLY(2) and POLY 2 read alike,
    // and an empty label becomes 0 and fails the same test.
    const std::string_view digits = Label(3);
    const int dimension = digits.empty() ? 0 : ParseIntValue(digits);
    if (dimension < 1 || dimension > kMaxDimension) return Fail(kTooManyDimensions, GetPartAttribute(&part_, kAttrPart));
    record_.Dimension = dimension;
    return status::kOk;
  }

  int Node(int& node) {
    const std::string_view name = Label(kNodeNameLimit);
    if (name.empty()) return Fail(kMissingControllingNode);
    // Ground is node 0 in every scope, so it bypasses the scoped lookup.
    if (name == "0") {
      node = 0;
      return status::kOk;
    }
    const int index = NameHash(ScopedName(name, part_.scope));
    if (index < 0) return Fail(kBadControllingNode, name);
    node = RunNodeTable().records[static_cast<std::size_t>(index)].number;
    return status::kOk;
  }

  int NodePair(PolyControlEntry& entry) {
    if (const int s = Node(entry.NodePlus)) return s;
    return Node(entry.NodeMinus);
  }

  int SourceName(PolyControlEntry& entry) {
    const std::string_view name = Label(kSourceNameLimit);
    // The letter V alone is no source name; at least one more character must follow.
    if (name.size() < 2 || (name[0] != 'V' && name[0] != 'v')) return Fail(kBadSourceLabel);
    entry.SourceName = std::string(name);
    return status::kOk;
  }

  // One coefficient; an expression must be in braces.
  int Coefficient(double& value) {
    // The caller has skipped separators and checked that text is left, so the token holds at least
    // one character and token[0] may be read.
    const std::size_t start = pos_;
    // Up to the closing brace, blanks and commas belong to the expression and do not end the
    // coefficient.
    if (text_[pos_] == '{') {
      while (pos_ < text_.size() && text_[pos_] != '}') ++pos_;
      if (pos_ < text_.size()) ++pos_;
    } else {
      while (pos_ < text_.size() && !HasCharClass(text_[pos_], CC_SPACE) && text_[pos_] != ',' && text_[pos_] != ')')
        ++pos_;
    }
    const std::string_view token = text_.substr(start, pos_ - start);
    if (token[0] != '{') {
      value = ParseNumber(token);
      // ParseNumber reports failure through NumberParseError, so the test has to follow the call
      // directly.
      if (NumberParseError) return Fail(kBracesRequired);
      return status::kOk;
    }
    int error = 0;
    value = ParseValueOrExpression(token, error);
    return error ? Fail(error) : status::kOk;
  }

  int Coefficients() {
    std::vector<double> given;
    for (SkipSeparators(); pos_ < text_.size() && !text_.substr(pos_).starts_with("IC"); SkipSeparators()) {
      // Tested before the next value is read: 100 coefficients pass, and the 101st is an error.
      if (given.size() == kMaxCoefficients) return Fail(kTooManyCoefficients);
      double value = 0;
      if (const int s = Coefficient(value)) return s;
      given.push_back(value);
    }
    // A single coefficient is the gain, not the constant term: 5 is stored as 0, 5, meaning 0 +
    // 5x. With two or more, the first is the constant term.
    record_.Coefficients = given.size() == 1 ? std::vector<double>{0.0, given[0]} : given;
    return status::kOk;
  }

  CircuitObject& part_;
  PolySourceRecord& record_;
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

int BuildPolySource(CircuitObject& part, std::string_view text) {
  auto* record = Devices.PolySourceList.AddNew<PolySourceRecord>();
  record->Kind = part.DeviceKindNumber();
  record->Scope = part.scope;
  record->OutputPlus = part.nodes.size() > 0 ? part.nodes[0] : 0;
  record->OutputMinus = part.nodes.size() > 1 ? part.nodes[1] : 0;
  if (const int s = PolyReader(part, *record, text).Read()) return s;
  return RegisterNetlistPart(record, record->Kind, nullptr, nullptr, part);
}

int ResolvePolyControls() {
  for (PolySourceRecord& poly : Devices.PolySourceList.As<PolySourceRecord>()) {
    // Records with node controls were finished while reading, and those whose first control source
    // is already set need no search by name.
    if (!IsCurrentControlled(poly.Kind) || poly.ControlSources[0]) continue;
    for (std::size_t slot = 0; slot < poly.Controls.size(); ++slot) {
      PolyControlEntry& entry = poly.Controls[slot];
      const CircuitObject* source = FindPartByScopedName(ScopedName(entry.SourceName, poly.Scope));
      const auto* record = source ? static_cast<const DeviceRecord*>(source->deviceRecord) : nullptr;
      // A part of that name is not enough: it must have a device record and be built as kind 11 or
      // 30, otherwise it is reported as not found.
      if (!record || (source->builtKind != 11 && source->builtKind != 30)) {
        ReportMessage("NE", poly.Part, kCantFindSource, entry.SourceName);
        return status::kAlreadyReported;
      }
      // The row is copied by value, so numbering the branches again after this step would leave it
      // stale.
      entry.BranchRow = record->BranchRow;
      // The fixed array holds the first kControlSlots rows; those of higher dimensions are found
      // in Controls alone.
      if (slot < PolySourceHead::kControlSlots) poly.ControlBranchRows[slot] = record->BranchRow;
    }
  }
  return status::kOk;
}

void FreePolyControlNames() {
  for (PolySourceRecord& poly : Devices.PolySourceList.As<PolySourceRecord>())
    for (PolyControlEntry& entry : poly.Controls) entry.SourceName.clear();
}
