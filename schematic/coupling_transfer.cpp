/*
 * Keeps couplings tied to the right inductors when both are copied and the copies get new names.
 * The information travels as temporary attributes on the parts themselves. The order is fixed:
 * MarkTravellingCouplings on the source list, then for each copied part UnmarkCoupling on the
 * source and NoteFormerInductorName on the copy before it is renamed, and last RewireCouplings on
 * the destination, which removes the attributes it has used.
 */
#include "schematic/coupling_transfer.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "core/char_classes.h"

namespace {

// Leading and trailing blanks keep these apart from the user's attributes.
constexpr std::string_view kUpdateCore = " _UPDATE_CORE_ ";
constexpr std::string_view kFormerName = " _ORG_IND_ ";

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t'; }

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = ToUpperChar(c);
  return upper;
}

struct Token {
  std::size_t start;
  std::size_t length;
};

// Gives positions instead of strings so that RenameTokens can carry over the separators. Runs of
// separators yield no empty tokens: "L1, L2" gives {0, 2} and {4, 2}.
std::vector<Token> NameTokens(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsSeparator(text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && !IsSeparator(text[i])) ++i;
    tokens.push_back({start, i - start});
  }
  return tokens;
}

bool IsCoupling(const CircuitObject& object) { return object.IsPart() && object.DeviceKindNumber() == kKindK; }
bool IsInductor(const CircuitObject& object) { return object.IsPart() && object.DeviceKindNumber() == device_kind::kInductor; }

void RemoveAttribute(CircuitObject& part, std::string_view name) {
  if (Attribute* attribute = FindPartAttribute(&part, name)) part.attributes.Remove(attribute);
}

void SetTemporary(CircuitObject& part, std::string_view name, std::string_view value) {
  SetPartAttribute(nullptr, part, name, value).flags |= kAttrTemporary;
}

// With L1 and L2 listed but only L1 travelling, the coupling stays unmarked and its copy keeps the
// old list. An empty list counts as no match.
bool AllInductorsTravel(std::string_view inductors, const std::vector<std::string>& travelling) {
  const std::vector<Token> tokens = NameTokens(inductors);
  if (tokens.empty()) return false;
  for (const Token& token : tokens) {
    const std::string name = Upper(inductors.substr(token.start, token.length));
    bool found = false;
    for (const std::string& inductor : travelling) found = found || inductor == name;
    if (!found) return false;
  }
  return true;
}

// Every name token replaced at once, so that a new name that equals another
// inductor's former name is not replaced again.
std::string RenameTokens(std::string_view inductors, const std::map<std::string, std::string>& renamed) {
  std::string text;
  // Marks the end of the last token handled. For "L1, L2", with L1 now L3 and L2 now L4, it goes
  // from 0 to 2 to 6, and the ", " between is copied, giving "L3, L4".
  std::size_t done = 0;
  for (const Token& token : NameTokens(inductors)) {
    text += inductors.substr(done, token.start - done);
    const std::string_view name = inductors.substr(token.start, token.length);
    const auto found = renamed.find(Upper(name));
    // A name without an entry stays as written, in its own letter case.
    text += found != renamed.end() ? std::string_view(found->second) : name;
    done = token.start + token.length;
  }
  text += inductors.substr(done);
  return text;
}

}  // namespace

bool MarkTravellingCouplings(LinkedList<CircuitObject>& source, const TransferFilter& taken) {
  // The inductors are collected in a pass of their own, because a coupling can stand before them
  // in the list.
  std::vector<std::string> travelling;
  for (const CircuitObject& object : source) {
    if (IsInductor(object) && taken(object)) travelling.push_back(Upper(GetPartAttribute(&object, kAttrPart)));
  }
  bool marked = false;
  for (CircuitObject& object : source) {
    if (!IsCoupling(object) || !taken(object)) continue;
    if (!AllInductorsTravel(GetPartAttribute(&object, kAttrInductors), travelling)) continue;
    SetTemporary(object, kUpdateCore, "TRUE");
    marked = true;
  }
  return marked;
}

// Does nothing on a part without the mark, so it can be called for any source part.
void UnmarkCoupling(CircuitObject& part) { RemoveAttribute(part, kUpdateCore); }

void NoteFormerInductorName(CircuitObject& copy) {
  if (!IsInductor(copy)) return;
  SetTemporary(copy, kFormerName, std::string(GetPartAttribute(&copy, kAttrPart)));
}

void RewireCouplings(LinkedList<CircuitObject>& destination) {
  std::map<std::string, std::string> renamed;
  for (CircuitObject& object : destination) {
    // Inductors that were in the destination before carry no former name and so stay out of the
    // map.
    if (!IsInductor(object) || FindPartAttribute(&object, kFormerName) == nullptr) continue;
    // If two copies had the same former name, emplace keeps the first, and the couplings follow
    // that one.
    renamed.emplace(Upper(GetPartAttribute(&object, kFormerName)), std::string(GetPartAttribute(&object, kAttrPart)));
    RemoveAttribute(object, kFormerName);
  }
  for (CircuitObject& object : destination) {
    if (!IsCoupling(object) || FindPartAttribute(&object, kUpdateCore) == nullptr) continue;
    const std::string inductors(GetPartAttribute(&object, kAttrInductors));
    SetPartAttribute(nullptr, object, kAttrInductors, RenameTokens(inductors, renamed));
    RemoveAttribute(object, kUpdateCore);
  }
}
