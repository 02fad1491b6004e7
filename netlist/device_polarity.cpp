#include <array>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "netlist/device_line.h"
#include "netlist/model_statement.h"
#include "circuit/model_type.h"
#include "netlist/spice_circuit.h"

namespace {

using namespace device_kind;

// The N-type kind of a part, the model types its model may have, and the
// P-type model searched in the libraries.
struct PolarityRule {
  int kind;
  std::array<int, 3> modelTypes;
  int pTypeModel;
};

constexpr std::array<PolarityRule, 4> kRules{{
    {kNpn, {model_type::kNpn, model_type::kPnp, model_type::kLpnp}, model_type::kPnp},
    {kNpn4, {model_type::kNpn, model_type::kPnp, model_type::kLpnp}, model_type::kPnp},
    {kNmos, {model_type::kNmos, model_type::kPmos, -1}, model_type::kPmos},
    {kNjfet, {model_type::kNjf, model_type::kPjf, -1}, model_type::kPjf},
}};

const PolarityRule* RuleOfKind(int kind) {
  for (const PolarityRule& rule : kRules) {
    if (rule.kind == kind) return &rule;
  }
  return nullptr;
}

// The kind a model type gives a part of the rule's kind.
int KindOfModelType(int partKind, int modelType) {
  switch (modelType) {
    case model_type::kNpn: return partKind;
    case model_type::kPnp:
    case model_type::kLpnp: return partKind == kNpn4 ? kPnp4 : kPnp;
    case model_type::kPmos: return kPmos;
    case model_type::kPjf: return kPjfet;
    default: return partKind;
  }
}

// The type of a statement of that name in the scope or an outer one that
// fits the rule; -1 when none.
int MatchInScope(const SpiceCircuit& circuit, const PolarityRule& rule, int level, std::string_view name) {
  for (const ModelStatement& statement : circuit.modelStatements) {
    if (statement.scope != level || !EqualsNoCase(statement.name, name)) continue;
    for (int type : rule.modelTypes) {
      if (type >= 0 && statement.baseType == type) return type;
    }
  }
  return -1;
}

// The scope, its outer scopes up to the circuit, then the global scope 0.
int MatchPolarityModel(const SpiceCircuit& circuit, const PolarityRule& rule, int scope, std::string_view name) {
  int level = scope;
  for (;;) {
    if (const int type = MatchInScope(circuit, rule, level, name); type >= 0) return type;
    if (level <= 0) return -1;
    level = level == 1 ? 0 : circuit.ParentScope(level);
  }
}

}  // namespace

int ResolveDevicePolarity(SpiceCircuit& circuit, int scope, CircuitObject* after) {
  CircuitObject* part = after ? after->next : circuit.document.objects.Head();
  for (; part; part = part->next) {
    const PolarityRule* rule = RuleOfKind(part->DeviceKindNumber());
    const std::string model = GetPartAttributeUpper(part, kAttrModel);
    if (!rule || model.empty() || part->scope != scope) continue;
    const int level = scope;
    int type = MatchPolarityModel(circuit, *rule, level, model);
    if (type < 0 && FindModelStatementAnywhere(circuit, rule->pTypeModel, level, model) >= 0) {
      type = rule->pTypeModel;
    }
    if (type < 0) continue;
    const int kind = KindOfModelType(rule->kind, type);
    if (kind == rule->kind) continue;
    const ComponentEntry* component = ComponentForKind(circuit, kind);
    if (!component) return status::kAlreadyReported;
    part->component = component;
  }
  return status::kOk;
}
