// The tolerance in braces of a .DEFINE statement, ".define {LOT/2=10%} RV 1k":
// a LOT or DEV keyword with its optional group and distribution, "=", one
// value and an optional "%" that makes it relative to the symbol's value.

#include <string>

#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "expr/define_entry.h"
#include "expr/define_table.h"
#include "netlist/model_circuit.h"
#include "netlist/param_tolerance.h"
#include "netlist/value_token.h"

namespace {

constexpr int kMissingLot = 19891;        // "%EMissing LOT keyword in .define statement."
constexpr int kStaticValueNeeded = 19892; // "%EUse of LOT='%%' requires that the expression is static."

std::string Trimmed(std::string_view text) {
  std::string copy(text);
  TrimWhiteSpace(copy);
  return copy;
}

// The symbol's declared value at its level, as a number; an expression that
// cannot be evaluated outside a run gives an error.
int DeclaredValue(DefineCircuit& circuit, const DefineEntry& entry, double& value) {
  std::string expanded = entry.declaredValue;
  if (DefineTable* defines = circuit.Defines())
    if (defines->Expand(expanded, entry.level, entry.declaredValue, false)) return status::kAlreadyReported;
  int error = 0;
  value = ParseValueOrExpression(expanded, error);
  return error;
}

}  // namespace

int ModelCircuit::ApplyTolerance(DefineEntry& entry, std::string_view line) {
  const std::string text = entry.toleranceText.value_or(std::string());
  const auto report = [&](int code, std::string_view argument) {
    ReportMessage("dLME", View(), entry.level, "Define:", line, code, argument);
    return status::kAlreadyReported;
  };
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return report(kExpecting, "=");
  const std::string keyword = Trimmed(std::string_view(text).substr(0, equals));
  const std::optional<ToleranceWord> word = ParseToleranceSpec(keyword);
  if (!word || word->extraText) return report(kMissingLot, keyword);

  const std::string_view right = std::string_view(text).substr(equals + 1);
  std::string token;
  std::size_t end = ScanValueToken(right, &token, false);
  const bool relative = end < right.size() && right[end] == '%';
  if (relative) ++end;
  if (const std::string rest = Trimmed(right.substr(end)); !rest.empty() || token.empty())
    return report(kExtraText, rest.empty() ? std::string(right) : rest);

  double nominal = 0;
  const int error = DeclaredValue(*this, entry, nominal);
  if (error == status::kAlreadyReported) return error;
  if (error && relative) return report(kStaticValueNeeded, {});
  // A value that only a run can give has no nominal number to vary.
  if (error) return status::kOk;

  ParamValueSpec spec;
  if (ParseParamValue(spec, nominal, relative ? token + "%" : token, word->isLot, word->indexText,
                      word->distribution)) {
    ReportMessage("dLMME", View(), entry.level, "Define:", line, word->isLot ? "Lot #:" : "Dev #:", word->indexText,
                  kToleranceIndexRange, word->isLot ? "Lot" : "Dev");
    return status::kAlreadyReported;
  }
  const std::uint8_t group = word->isLot ? spec.lotIndex : spec.devIndex;
  entry.tolerance.given = true;
  entry.tolerance.value = word->isLot ? spec.lot : spec.dev;
  entry.tolerance.nominal = nominal;
  entry.tolerance.group = group < 10 ? group : -1;
  entry.tolerance.distribution = word->isLot ? spec.lotDistribution : spec.devDistribution;
  return status::kOk;
}
