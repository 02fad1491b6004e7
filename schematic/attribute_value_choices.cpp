/*
 * Gathers the values worth offering for the selected attribute, then sorts them. UnsortedChoices
 * picks the source by attribute kind: the package library, the part's package pins, the user
 * waveform files, or the attributes of the circuit's parts. Cases that return are final even when
 * their list is empty, while those that break fall back to the values found on parts of the same
 * device kind.
 */
#include "schematic/attribute_value_choices.h"

#include <algorithm>
#include <cctype>

#include "analysis/user_waveform_file.h"
#include "circuit/attribute_kind.h"
#include "circuit/component_entry.h"
#include "circuit/package_library.h"
#include "circuit/part_attributes.h"
#include "core/text_search.h"
#include "netlist/pcb_export.h"

namespace {

constexpr int kUserSourceKind = 16;
constexpr int kTieKind = 23;

// Keeps the first spelling met: after "10K", a later "10k" is dropped. Empty values are not
// offered.
void AddOnce(std::vector<std::string>& choices, std::string_view value) {
  if (value.empty()) return;
  for (const std::string& choice : choices)
    if (EqualsNoCase(choice, value)) return;
  choices.emplace_back(value);
}

// Both sides are upper-cased in the same way, which gives the consistent ordering that the sort
// requires. The casts keep toupper defined for negative char values.
bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
  });
}

// A package is defined for the part's own component, or for an entry of the
// same shape whose name is the part's MODEL.
bool PackageFits(const PackageRecord& package, const CircuitObject& part) {
  const ComponentEntry* own = part.component;
  const ComponentEntry* other = package.component;
  // Either component may be null, and both are dereferenced below.
  if (!own || !other) return false;
  if (other == own) return true;
  // A matching name alone is not enough: kind, pin count and both data values must agree as well,
  // so a package for a differently built component of that name is refused.
  return other->kind == own->kind && other->pins.size() == own->pins.size() && other->data1 == own->data1 &&
         other->data2 == own->data2 && EqualsNoCase(other->name.View(), GetPartAttribute(&part, kAttrModel));
}

std::vector<std::string> PackageChoices(const CircuitObject& part) {
  std::vector<std::string> choices;
  for (const PackageRecord& package : PackageList())
    if (PackageFits(package, part)) choices.emplace_back(package.masterName.View());
  return choices;
}

std::vector<std::string> GateChoices(const CircuitObject& part) {
  std::vector<std::string> choices;
  const PackageRecord* package = FindPartPackage(part);
  if (!package || !package->sectionFlag || package->component != part.component) return choices;
  // A gate usually has several pins, so its letter comes up repeatedly: sections A, A, B and *
  // give the choices A and B. Pins marked '*' or 0 name no gate.
  for (const PackagePin& pin : package->pins)
    if (pin.section != '*' && pin.section != 0) AddOnce(choices, std::string(1, pin.section));
  return choices;
}

std::vector<std::string> CompNameChoices(const CircuitDocument& circuit, const CircuitObject& part) {
  std::vector<std::string> choices;
  const std::string_view package = GetPartAttribute(&part, kAttrPackage);
  // Without this return, parts whose PACKAGE is empty would match one another and offer unrelated
  // COMPNAME values.
  if (package.empty()) return choices;
  for (const CircuitObject& other : circuit.objects)
    if (other.IsPart() && EqualsNoCase(GetPartAttribute(&other, kAttrPackage), package))
      AddOnce(choices, GetPartAttribute(&other, kAttrCompName));
  return choices;
}

std::vector<std::string> SameKindValues(const CircuitDocument& circuit, const CircuitObject& part,
                                        const Attribute& selected) {
  std::vector<std::string> choices;
  const std::string_view name = AttributeKindName(selected);
  // The part itself is not left out, so its own value appears among the choices when it isn't
  // empty.
  for (const CircuitObject& other : circuit.objects)
    if (other.IsPart() && other.DeviceKindNumber() == part.DeviceKindNumber())
      AddOnce(choices, GetPartAttribute(&other, name));
  return choices;
}

std::vector<std::string> UnsortedChoices(const CircuitDocument& circuit, const CircuitObject& part,
                                         const Attribute& selected) {
  const bool userSource = part.DeviceKindNumber() == kUserSourceKind;
  switch (selected.kind) {
    case kAttrNone: return {};
    case kAttrPart:
      // Other kinds get no list for PART; a tie goes on to the names that the circuit's ties bear.
      if (part.DeviceKindNumber() != kTieKind) return {};
      break;
    case kAttrFile:
      if (userSource) return ListUserWaveformFiles();
      break;
    case kAttrExpression:
      // The labels depend on the part's current FILE value, so the list has to be built again
      // after FILE changes.
      if (userSource) return BuildUserWaveformMenu(GetPartAttribute(&part, kAttrFile)).labels;
      break;
    case kAttrPackage: return PackageChoices(part);
    case kAttrGate: return GateChoices(part);
    case kAttrCompName: return CompNameChoices(circuit, part);
    default: break;
  }
  return SameKindValues(circuit, part, selected);
}

}  // namespace

std::vector<std::string> AttributeValueChoices(const CircuitDocument& circuit, const CircuitObject& part,
                                               const Attribute& selected) {
  std::vector<std::string> choices = UnsortedChoices(circuit, part, selected);
  // Being stable, the sort leaves entries that differ only in case in the order they were
  // gathered.
  std::stable_sort(choices.begin(), choices.end(), LessNoCase);
  return choices;
}
