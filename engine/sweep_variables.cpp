/*
 * Turns the name text of a DC sweep variable into a pointer to the double that the sweep drives,
 * and writes the present sweep values through those pointers. Parsing uppercases and splits the
 * text, then resolves the parts, partly through the host, into a kind and target kept in the run.
 * Applying relies on that earlier parse and skips a variable whose target is null. When the run
 * asks for a new preparation, both names are resolved again, since old targets may point into a
 * replaced netlist.
 */
#include "engine/sweep_variables.h"

#include <cctype>

#include "core/message_codes.h"
#include "core/status_codes.h"
#include "engine/engine_state.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"

namespace {

constexpr int kFormatError = 13583;
constexpr int kUnknownModelParam = 13584;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Blanks trimmed at both ends and runs of blanks collapsed to one.
std::string Collapse(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    // A tab is stored as a space, so testing for a space alone catches mixed runs, and at most one
    // trailing blank is left to pop.
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

struct NameParts {
  std::string first, second, argument;
  bool hasArgument = false;
};

// After uppercasing, "npn  q1 ( bf )" gives first NPN, second Q1 and argument BF. Only the first
// blank splits, so "A B C" leaves "B C" in second.
int SplitName(const std::string& text, NameParts& parts) {
  std::string rest = text;
  const size_t open = text.find('(');
  if (open != std::string::npos) {
    const size_t close = text.find(')', open);
    if (close == std::string::npos) return kMissingCloseParenthesis;
    parts.hasArgument = true;
    parts.argument = Collapse(std::string_view(text).substr(open + 1, close - open - 1));
    rest = text.substr(0, open);
  }
  rest = Collapse(rest);
  const size_t blank = rest.find(' ');
  parts.first = rest.substr(0, blank);
  if (blank != std::string::npos) parts.second = rest.substr(blank + 1);
  return 0;
}

// The target and kind of the parts; 0 or the message number.
int Resolve(const NameParts& parts, DcSweepVariable& var, RunHost& host) {
  if (parts.first == "PARAM") {
    if (parts.second.empty() || parts.hasArgument || !host.HasDefine(parts.second)) return kFormatError;
    var.kind = DcVarParam;
    var.paramName = parts.second;
    // This points into the variable itself, so the run must stay at its address while the target
    // is in use; a copied run would still point at the original's scratch.
    var.target = &var.scratch;
    return 0;
  }
  if (parts.first == "TEMP") {
    if (!parts.second.empty() || parts.hasArgument) return kFormatError;
    var.kind = DcVarTemp;
    var.target = &Engine.RunTemperature;
    return 0;
  }
  if (!parts.second.empty()) {
    if (!parts.hasArgument) return kFormatError;
    const RunHost::ModelParamLookup found = host.FindModelParam(parts.first, parts.second, parts.argument);
    if (!found.typeKnown || !found.modelKnown) return kFormatError;
    // A known model without such a parameter gets its own message; an unknown type or model counts
    // as a format error.
    if (!found.target) return kUnknownModelParam;
    var.kind = DcVarModelParam;
    var.modelName = parts.second;
    var.modelType = found.modelType;
    var.paramIndex = found.paramIndex;
    var.target = found.target;
    return 0;
  }
  if (parts.hasArgument) return kFormatError;
  double* source = host.FindSweepSource(parts.first);
  if (!source) return kSourceNotFound;
  var.kind = DcVarSource;
  var.target = source;
  return 0;
}

}  // namespace

double* ParseDcSweepVariable(CDcRun& run, RunHost& host, int nameTextIndex, int report) {
  // Returns before the variable is reset, so its earlier kind and target survive.
  if (RunErrorShown) return nullptr;
  DcSweepVariable& var = run.var[nameTextIndex == kDcFirstName ? 0 : 1];
  var.kind = DcVarNone;
  var.target = nullptr;
  const std::string& text = run.texts[nameTextIndex];
  NameParts parts;
  int message = SplitName(Upper(text), parts);
  if (message == 0) message = Resolve(parts, var, host);
  if (message == 0) return var.target;
  var.kind = DcVarNone;
  var.target = nullptr;
  if (report) ReportLimitError(nameTextIndex, text, message);
  return nullptr;
}

namespace {

// A model parameter reaches every model of its name through the host, which
// also sees whether the change alters the netlist.
void SetDcSweepTargets(CDcRun& run) {
  for (int i = 0; i < 2; ++i)
    if (run.var[i].target && run.var[i].kind != DcVarModelParam) *run.var[i].target = DcSweepValue[i];
}

}  // namespace

int ApplyDcSweepValues(CDcRun& run, RunHost& host) {
  SetDcSweepTargets(run);
  if (!run.reprepare) return 0;
  if (const int s = host.PrepareAgain(run)) return s;
  // The preparation may have made the netlist anew: the targets are found
  // there again, the second variable's first, and take the values again.
  for (const int nameText : {kDcSecondName, kDcFirstName}) {
    const DcSweepVariable& var = run.var[nameText == kDcFirstName ? 0 : 1];
    // A null result here has already been reported, by this call or by the earlier error that made
    // it return at once.
    if (var.kind != DcVarNone && !ParseDcSweepVariable(run, host, nameText, 1)) return status::kAlreadyReported;
  }
  SetDcSweepTargets(run);
  return 0;
}
