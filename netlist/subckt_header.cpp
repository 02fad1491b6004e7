/*
 * Binds the tokens of a .SUBCKT header to an instance at a new scope. One pass over the tokens
 * ties the declared pin names to the instance's nodes and stores later assignments as temporary
 * attributes, defining the PARAMS: and TEXT: names in the scope on the way. The optional pins wait
 * until that pass is over, because only then is it known how many instance pins are left. The
 * instance's own "$XP" and "$XT" attributes must exist before the header is bound, since they
 * replace the defaults as these are defined.
 */
#include "netlist/subckt_header.h"

#include <string>

#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/string_list.h"
#include "core/text_search.h"
#include "expr/compile_request.h"
#include "expr/define_table.h"
#include "expr/scope_table.h"
#include "netlist/model_circuit.h"
#include "netlist/subckt_expansion.h"

namespace {

constexpr int kPinNameMismatch = 10904;  // "%ENode %s from subckt %s does not match any defined pin name for this part."
constexpr int kTooManyNodes = 10909;     // "%EToo many nodes passed to subckt '%s'."
constexpr int kTooFewNodes = 10919;      // "%EToo few nodes passed to subckt '%s'."
constexpr int kDuplicateAssignment = 10929;  // "%EDuplicate definition for %s %s."
constexpr int kNotAParam = 10930;        // "%ENot a SUBCKT param %s."
constexpr int kCannotGroundPin = 10953;  // "%ECan't ground pin %s."
constexpr unsigned kAnalogOption = 0x800;

const CDraw* ViewOf(SubcktHost& host) { return host.Circuit().View(); }

// Builds "$XP R" from 'X', 'P' and R. The prefix is four characters with its space, which is what
// the substr(4) calls below cut off to get the name back.
std::string AttributeName(char first, char section, std::string_view name) {
  return FormatText("$%c%c %s", first, section, name);
}

// A token, or a braced group "{", ..., "}" put back together.
std::string ReadAssignmentValue(const StringList& tokens, std::size_t& index) {
  // The tokens "{", "A", "+", "1", "}" come back as "{A+1}", with nothing put between them. An
  // empty token ends an unclosed group, which is then returned as far as it goes. index ends up
  // just past the value.
  std::string value = tokens[index++];
  if (value != "{") return value;
  for (int depth = 1; depth > 0 && !tokens[index].empty(); ++index) {
    const std::string& token = tokens[index];
    if (token == "{") ++depth;
    if (token == "}") --depth;
    value += token;
  }
  return value;
}

// Compiles the value only to learn whether it is a valid expression; the result is freed at once.
// value is a copy, so folding its signs does not change what the caller stores.
int CheckParamExpression(SubcktHost& host, const CircuitObject& instance, std::string value) {
  FoldExpressionSigns(value);
  CompiledExpression compiled;
  CompileRequest request;
  CompileRequest::Init(request, value, &compiled, 0, kAnalogOption);
  request.keepMessage = true;
  const int status = CompileExpression(request);
  FreeCompiledExpression(compiled);
  if (status == status::kOk) return status::kOk;
  ReportMessage("dNE", ViewOf(host), &instance, status);
  return status::kAlreadyReported;
}

// The instance's own assignment, expanded in the instance's scope.
int ExpandInstanceValue(SubcktHost& host, const CircuitObject& instance, char section, std::string& value) {
  // Returning here also skips the expression check, so in raw export a value is kept even when it
  // would not compile.
  if (host.RawExportMode()) return status::kOk;
  std::string expanded;
  const int status = host.Circuit().Defines()->Expand(expanded, instance.scope, value, false);
  if (status != status::kOk) return status;
  // Only PARAMS: values have to compile as expressions; a TEXT: value is just expanded. The
  // caller's value is replaced after the check, so a failure leaves it as it was.
  if (section == 'P') {
    if (const int compiled = CheckParamExpression(host, instance, expanded); compiled != status::kOk) return compiled;
  }
  value = std::move(expanded);
  return status::kOk;
}

// A header default of PARAMS: or TEXT: defines the name in the scope, with
// the instance's own assignment when it has one.
int DefineHeaderParameter(SubcktHost& host, CircuitObject& instance, int scope, char section,
                          std::string_view name, std::string value) {
  // With a header default R=1k and an own "$XP R" of 5k, R is defined as 5k in the scope, while
  // "$.P R" keeps 1k. The flag tells CheckInstanceParams that the header knows this name.
  if (Attribute* own = FindPartAttribute(&instance, AttributeName('X', section, name))) {
    own->flags |= kAttrUsedByHeader;
    value = std::string(own->value.View());
  }
  DefineTable& defines = *host.Circuit().Defines();
  if (const int status = defines.Add(name, std::nullopt, value, scope, &instance, define_source::kSpiceText,
                                     define_braced::kEverywhere, std::nullopt);
      status != status::kOk) {
    return status;
  }
  if (DefineEntry* entry = defines.Find(name, scope)) entry->subcircuitParameter = true;
  return status::kOk;
}

// position is the pin's place in the header, pin its place on the instance; they can differ when
// pins are matched by name. The header's name is registered with the outer node's number, so
// inside the scope it is another name for the same node.
int BindPin(SubcktHost& host, CircuitObject& instance, int scope, std::string_view name, int position) {
  const int pin = MatchSubcktPin(host, instance, scope, name, position);
  if (pin < 0) return status::kAlreadyReported;
  std::vector<int>& pinMap = host.Scopes().Entry(scope).pinMap;
  if (static_cast<std::size_t>(position) < pinMap.size()) pinMap[static_cast<std::size_t>(position)] = pin;
  if (host.RegisterNodeName(scope, name, host.PinNodeNumber(instance, pin)) < 0) return status::kAlreadyReported;
  return status::kOk;
}

int ReportNodeCount(SubcktHost& host, const CircuitObject& instance, int scope, int message) {
  const ScopeEntry& entry = host.Scopes().Entry(scope);
  ReportMessage("dNME", ViewOf(host), &instance, "Macro File:", entry.path, message, entry.title);
  return status::kAlreadyReported;
}

// The optional pins: while instance pins remain each binds to the next one,
// the rest take their default nodes. counter starts at the declared pins.
int BindOptionalPins(SubcktHost& host, CircuitObject& instance, int scope, int& counter) {
  for (Attribute* attribute = instance.attributes.Head(); attribute != nullptr;) {
    // Read before the body runs, because Remove may take this attribute out of the list being
    // walked.
    Attribute* next = attribute->next;
    const std::string_view kind = AttributeKindName(*attribute);
    if (kind.starts_with("$.O ")) {
      const std::string name(kind.substr(4));
      // With 3 declared pins, 2 optional ones and 4 instance pins, the first optional pin takes
      // position 3 and counter becomes 4; the second then falls to its default node.
      if (counter < instance.pinCount) {
        if (const int status = BindPin(host, instance, scope, name, counter); status != status::kOk) return status;
        ++counter;
        instance.attributes.Remove(attribute);
      } else {
        // The attribute's value is the name of the default node. Passing -1 finds that node in the
        // scope or draws a number for it, and the pin's name is then bound to the same number.
        const std::int32_t node = host.RegisterNodeName(scope, attribute->value.View(), -1);
        if (node < 0 || host.RegisterNodeName(scope, name, node) < 0) return status::kAlreadyReported;
      }
    }
    attribute = next;
  }
  return status::kOk;
}

// An own assignment that no header default has taken names an unknown parameter; the first one
// found is reported. This holds only once the whole header has been read, as DefineHeaderParameter
// sets the flag on the way. Attributes that are not temporary are passed over.
int CheckInstanceParams(SubcktHost& host, const CircuitObject& instance) {
  if ((instance.styleWord & kPartInsertedByNetlist) != 0) return status::kOk;
  for (const Attribute* attribute = instance.attributes.Head(); attribute != nullptr; attribute = attribute->next) {
    const std::string_view kind = AttributeKindName(*attribute);
    if ((attribute->flags & kAttrTemporary) == 0 || (attribute->flags & kAttrUsedByHeader) != 0) continue;
    if (!kind.starts_with("$XP ") && !kind.starts_with("$XT ")) continue;
    ReportMessage("dNE", ViewOf(host), &instance, kNotAParam, kind.substr(4));
    return status::kAlreadyReported;
  }
  return status::kOk;
}

}  // namespace

// Negative node entries become 0 as well: a -1 handed on to RegisterNodeName would ask for a node
// by name or a new number instead of binding the pin.
std::int32_t SubcktHost::PinNodeNumber(const CircuitObject& instance, int pin) const {
  if (pin < 0 || static_cast<std::size_t>(pin) >= instance.nodes.size()) return 0;
  return std::max(instance.nodes[static_cast<std::size_t>(pin)], 0);
}

// The prefix "$Param " keeps these entries apart from the "$.O ", "$XP " and "$XT " ones that the
// walks above pick out.
void AddParamNameAttribute(CircuitObject& instance, std::string_view name) {
  Attribute& attribute = SetPartAttribute(nullptr, instance, "$Param " + std::string(name), "");
  attribute.flags |= kAttrTemporary;
}

// In the positional case the position comes back unchecked, so callers must pass one below
// pinCount, as the binding loops here do. The scope tested is the one the instance sits in, not
// the new one, and an instance scope outside the table counts as no macro scope.
int MatchSubcktPin(SubcktHost& host, const CircuitObject& instance, int scope, std::string_view name,
                   int position) {
  const ScopeTable& scopes = host.Scopes();
  const bool macroScope = instance.scope >= 0 && instance.scope < scopes.Count() &&
                          scopes.Entry(instance.scope).kind == kMacroScopeKind;
  if (instance.component == nullptr || host.IsTemporaryComponent(&instance) || !macroScope) return position;
  for (int pin = 0; pin < instance.pinCount; ++pin) {
    if (EqualsNoCase(GetPinName(*instance.component, pin), name)) return pin;
  }
  ReportMessage("dNE", ViewOf(host), &instance, kPinNameMismatch, name, scopes.Entry(scope).title);
  return -1;
}

// first is 'X' for the instance's own assignments and '.' for those of the header. Only 'X' values
// are expanded here; header values are stored as they were read.
int ReadSubcktParamAssignment(SubcktHost& host, CircuitObject& instance, int scope, char first, char section,
                              const StringList& tokens, std::size_t& index, bool boundPin) {
  const std::string name = tokens[index];
  const bool hasEquals = tokens[index + 1] == "=";
  if (!hasEquals || tokens[index + 2].empty()) {
    ReportMessage("dNE", ViewOf(host), &instance, kExpectingToFollow, hasEquals ? "<value>" : "=", name);
    index += 2;
    return status::kAlreadyReported;
  }
  index += 2;
  std::string value = ReadAssignmentValue(tokens, index);
  if (first == 'X') {
    if (const int status = ExpandInstanceValue(host, instance, section, value); status != status::kOk) {
      return status;
    }
  }
  const std::string attributeName = AttributeName(first, section, name);
  // A second "R=" in the same section is refused rather than overwriting the first. An entry left
  // from an earlier binding would count too, so the temporary attributes must be dropped before
  // the header is bound to this instance again.
  if (FindPartAttribute(&instance, attributeName) != nullptr) {
    ReportMessage("dNE", ViewOf(host), &instance, kDuplicateAssignment, name, value);
    return status::kAlreadyReported;
  }
  SetPartAttribute(nullptr, instance, attributeName, value).flags |= kAttrTemporary;
  // Optional pins keep their default node in the attribute until BindOptionalPins reads it, and an
  // 'X' value waits for the header default that takes it.
  if (first != '.' || section == 'O' || boundPin) return status::kOk;
  return DefineHeaderParameter(host, instance, scope, section, name, value);
}

int BindSubcktHeader(SubcktHost& host, CircuitObject& instance, int scope, const StringList& tokens) {
  // The max keeps a negative pin count from turning into a huge unsigned size.
  host.Scopes().Entry(scope).pinMap.assign(static_cast<std::size_t>(std::max(instance.pinCount, 0)), 0);
  char section = 'N';
  int declared = 0;
  for (std::size_t index = 2; !tokens[index].empty();) {
    const std::string& token = tokens[index];
    if (token == ",") {
      ++index;
    } else if (token == "OPTIONAL:" || token == "PARAMS:" || token == "TEXT:") {
      // The first letter, 'O', 'P' or 'T', doubles as the section letter in the attribute names.
      // No keyword leads back to 'N', so the plain pin names must come before the first section.
      section = token[0];
      ++index;
    } else if (section == 'N') {
      // Names beyond the instance's pins are not bound but still counted, so that the test after
      // the loop can tell that nodes are missing.
      if (declared < instance.pinCount) {
        if (token == "0") {
          ReportMessage("dNE", ViewOf(host), &instance, kCannotGroundPin, host.PinNodeName(instance, declared));
          return status::kAlreadyReported;
        }
        if (const int status = BindPin(host, instance, scope, token, declared); status != status::kOk) return status;
      }
      AddParamNameAttribute(instance, token);
      ++declared;
      ++index;
    } else {
      if (section == 'O') AddParamNameAttribute(instance, token);
      if (const int status = ReadSubcktParamAssignment(host, instance, scope, '.', section, tokens, index, false);
          status != status::kOk) {
        return status;
      }
    }
  }
  if (instance.pinCount < declared) return ReportNodeCount(host, instance, scope, kTooFewNodes);
  int counter = declared;
  if (const int status = BindOptionalPins(host, instance, scope, counter); status != status::kOk) return status;
  // With 2 declared pins, 1 optional pin and 4 instance pins, counter stops at 3 and one instance
  // pin has nothing to bind to.
  if (counter < instance.pinCount) return ReportNodeCount(host, instance, scope, kTooManyNodes);
  return CheckInstanceParams(host, instance);
}
