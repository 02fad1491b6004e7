#include "netlist/options_statements.h"

#include <array>
#include <string>
#include <string_view>

#include "circuit/grid_text.h"
#include "core/char_classes.h"
#include "core/message_reporter.h"
#include "core/parse_number.h"
#include "core/status_codes.h"
#include "engine/engine_state.h"
#include "expr/define_table.h"
#include "netlist/model_warnings.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr int kMethodKeyword = 11895;
constexpr int kMissingValue = 11896;
constexpr int kBadValue = 11897;
constexpr int kExpectingToFollow = 11901;

enum OptionType : int { kInteger = 1, kDouble = 2, kFlag = 3 };

// Options of the table that no engine field holds yet keep their values here.
struct OtherOptions {
  double digdrvf = 2, digdrvz = 20000, digerrdefault = 20, digerrlimit = 0, digfreq = 1e9, diginitstate = 2,
         digiolvl = 1, digmntymx = 2, digmntyscale = 0.4, digovrdrv = 3, digtymxscale = 1.6, sd = 0, width = 80,
         performM = 0;
  int nooutmsg = 0, trytocompact = 0, privateDigital = 0, privateAnalog = 0;
} Other;

struct OptionRow {
  std::string_view name;
  int type;
  double* doubleValue;
  int* intValue;
};

const std::array<OptionRow, 35>& OptionsTable() {
  static const std::array<OptionRow, 35> rows = {{
      {"ABSTOL", kDouble, &Options.ABSTOL, nullptr},
      {"CHGTOL", kDouble, &Options.CHGTOL, nullptr},
      {"DEFAD", kDouble, &Options.DEFAD, nullptr},
      {"DEFAS", kDouble, &Options.DEFAS, nullptr},
      {"DEFL", kDouble, &Options.DEFL, nullptr},
      {"DEFW", kDouble, &Options.DEFW, nullptr},
      {"DIGDRVF", kDouble, &Other.digdrvf, nullptr},
      {"DIGDRVZ", kDouble, &Other.digdrvz, nullptr},
      {"DIGERRDEFAULT", kDouble, &Other.digerrdefault, nullptr},
      {"DIGERRLIMIT", kDouble, &Other.digerrlimit, nullptr},
      {"DIGFREQ", kDouble, &Other.digfreq, nullptr},
      {"DIGINITSTATE", kDouble, &Other.diginitstate, nullptr},
      {"DIGIOLVL", kDouble, &Other.digiolvl, nullptr},
      {"DIGMNTYMX", kDouble, &Other.digmntymx, nullptr},
      {"DIGMNTYSCALE", kDouble, &Other.digmntyscale, nullptr},
      {"DIGOVRDRV", kDouble, &Other.digovrdrv, nullptr},
      {"DIGTYMXSCALE", kDouble, &Other.digtymxscale, nullptr},
      {"GMIN", kDouble, &Options.GMIN, nullptr},
      {"ITL1", kInteger, nullptr, &Options.ITL1},
      {"ITL2", kInteger, nullptr, &Options.ITL2},
      {"ITL4", kInteger, nullptr, &Options.ITL4},
      {"NOOUTMSG", kFlag, nullptr, &Other.nooutmsg},
      {"PIVREL", kDouble, &Options.PIVREL, nullptr},
      {"PIVTOL", kDouble, &Options.PIVTOL, nullptr},
      {"RELTOL", kDouble, &Options.RELTOL, nullptr},
      {"SD", kDouble, &Other.sd, nullptr},
      {"TNOM", kDouble, &Options.TNOM, nullptr},
      {"TRTOL", kDouble, &Options.TRTOL, nullptr},
      {"TRYTOCOMPACT", kFlag, nullptr, &Other.trytocompact},
      {"VNTOL", kDouble, &Options.VNTOL, nullptr},
      {"WIDTH", kDouble, &Other.width, nullptr},
      {"PRIVATEDIGITAL", kFlag, nullptr, &Other.privateDigital},
      {"PRIVATEANALOG", kFlag, nullptr, &Other.privateAnalog},
      {"PERFORM_M", kDouble, &Other.performM, nullptr},
      {"RMIN", kDouble, &Options.RMIN, nullptr},
  }};
  return rows;
}

constexpr std::array<std::string_view, 6> kIgnoredOptions = {"ACCT", "LIST", "OPTS", "ITL5", "CPTIME", "LIMPTS"};

const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : OptionsTable())
    if (row.name == name) return &row;
  return nullptr;
}

bool IsIgnored(std::string_view name) {
  for (std::string_view ignored : kIgnoredOptions)
    if (ignored == name) return true;
  return false;
}

// Reads the items of one statement text (after the keyword).
class OptionsReader {
 public:
  OptionsReader(const GridText& statement, std::string_view text, bool top, bool textWindow)
      : statement_(statement), text_(text), top_(top), textWindow_(textWindow) {}

  int Read() {
    while (SkipBlanks()) {
      const std::string name = Word();
      if (name.empty()) {
        ++pos_;
        continue;
      }
      if (const int s = Item(name)) return s;
    }
    return status::kOk;
  }

 private:
  int Fail(int code, std::string_view a = {}, std::string_view b = {}) {
    ReportMessage("TE", &statement_, code, a, b);
    return status::kAlreadyReported;
  }

  bool SkipBlanks() {
    while (pos_ < text_.size() && HasCharClass(text_[pos_], CC_SPACE)) ++pos_;
    return pos_ < text_.size();
  }

  std::string Word() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !HasCharClass(text_[pos_], CC_SPACE) && text_[pos_] != '=') ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // The value text after '='; empty after a report.
  int ValueText(const std::string& name, std::string& value) {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != '=') return Fail(kExpectingToFollow, "=", name);
    ++pos_;
    SkipBlanks();
    value = Word();
    if (value.empty()) return Fail(kMissingValue, name);
    return status::kOk;
  }

  int Number(const std::string& name, double& number) {
    std::string value;
    if (const int s = ValueText(name, value)) return s;
    if (!HasCharClass(value[0], CC_NUMBER)) {
      ReportMessage("TME", &statement_, "Value:", value, kBadValue, name);
      return status::kAlreadyReported;
    }
    number = ParseNumber(value);
    return status::kOk;
  }

  int TableOption(const OptionRow& row) {
    if (row.type == kFlag) {
      *row.intValue = 1;
      return status::kOk;
    }
    double number = 0;
    if (const int s = Number(std::string(row.name), number)) return s;
    if (row.type == kDouble) *row.doubleValue = number;
    else *row.intValue = static_cast<int>(number);
    return status::kOk;
  }

  int MaxTimeStep() {
    double number = 0;
    if (const int s = Number("MAXTIMESTEP", number)) return s;
    double& current = RunOptionValues().maxTimeStep;
    if (number > 0.0 && (current == 0.0 || current > number)) current = number;
    return status::kOk;
  }

  int Method() {
    std::string value;
    if (const int s = ValueText("METHOD", value)) return s;
    if (value == "GEAR") Options.METHOD = MethodGear;
    else if (value == "TRAP") Options.METHOD = MethodTrapezoidal;
    else return Fail(kMethodKeyword);
    return status::kOk;
  }

  void SkipIgnoredValue() {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != '=') return;
    ++pos_;
    SkipBlanks();
    Word();
  }

  int Item(const std::string& name) {
    if (top_)
      if (const OptionRow* row = FindOption(name)) return TableOption(*row);
    if (name == "MAXTIMESTEP") return MaxTimeStep();
    if (top_ && textWindow_ && name == "NUMDGT") {
      double number = 0;
      if (const int s = Number(name, number)) return s;
      RunOptionValues().numdgt = static_cast<int>(number);
      return status::kOk;
    }
    if (top_ && name == "METHOD") return Method();
    if (!IsIgnored(name)) AddModelWarning(-1, name, model_warning::kUnknownOption);
    SkipIgnoredValue();
    return status::kOk;
  }

  const GridText& statement_;
  std::string_view text_;
  std::size_t pos_ = 0;
  bool top_;
  bool textWindow_;
};

// The text after ".OPTIONS" or ".OPT" and its blanks; nothing for other statements.
std::optional<std::string_view> OptionsText(std::string_view text) {
  for (std::string_view keyword : {".OPTIONS", ".OPT"}) {
    if (text.size() < keyword.size()) continue;
    std::string head(text.substr(0, keyword.size()));
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool ends = text.size() == keyword.size() || HasCharClass(text[keyword.size()], CC_SPACE);
    if (head == keyword && ends) return text.substr(keyword.size());
  }
  return std::nullopt;
}

}  // namespace

RunOptions& RunOptionValues() {
  static RunOptions options;
  return options;
}

int ApplyOptionsStatements(SpiceCircuit& circuit, bool top, bool textWindow) {
  if (top) RunOptionValues().numdgt = -1;
  for (const GridText& statement : circuit.document.gridTexts) {
    if ((statement.scope <= 1) != top) continue;
    const std::optional<std::string_view> items = OptionsText(statement.text);
    if (!items) continue;
    std::string expanded;
    if (DefineTable* defines = circuit.Defines()) {
      if (defines->Expand(expanded, statement.scope, *items, false)) return status::kAlreadyReported;
    } else {
      expanded = std::string(*items);
    }
    for (char& c : expanded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const int s = OptionsReader(statement, expanded, top, textWindow).Read()) return s;
  }
  return status::kOk;
}
