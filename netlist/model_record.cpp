// Building Model records from statements: GetModelRecord and the parameter
// reader with its checks.

#include <algorithm>
#include <array>
#include <cmath>

#include "circuit/model_type.h"
#include "core/char_classes.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "devices/independent_sources.h"
#include "engine/model_warnings.h"
#include "expr/define_names.h"
#include "expr/define_table.h"
#include "netlist/model_circuit.h"
#include "netlist/model_param_rules.h"
#include "netlist/value_token.h"

namespace {

using namespace model_type;

// Messages of the model builder.
constexpr int kIllegalUse = 11852;       // "%EIllegal use of '%s'."
constexpr int kOneTemperatureKey = 11854;
constexpr int kGaAsFetVmax = 11856;
constexpr int kRecursiveAko = 11857;     // "%ERecursive AKO in Model statement %s."
constexpr int kMissingAko = 11858;       // "%ECan't find AKO Model %s."
constexpr int kBadValue = 11861;         // "%EBad value '%s' for '%s'."

// Passed by ApplyAko when it needs a base model. It takes the type from the statement like -1, but
// leaves the inUse marks alone, and the recursion check depends on them.
constexpr int kAkoBaseRequest = -2;

bool IsAnalog(int modelType) { return ModelTypeRow(modelType).modelClass == model_class::kAnalog; }

bool IsStatementRequest(int modelType, bool forceNew) {
  // For these types the real type is read from the statement. forceNew turns the request into one
  // for a plain default model.
  return !forceNew && (modelType == -1 || modelType == kAkoBaseRequest || modelType == kCore || modelType == kUio);
}

bool HasDeviation(const Model& model) {
  if (!model.tolerances) return false;
  // A dev of -1.0 means no deviation was given. A parameter with just a LOT tolerance does not
  // count.
  return std::any_of(model.tolerances->begin(), model.tolerances->end(),
                     [](const ParamValueSpec& spec) { return spec.dev != -1.0; });
}

// Null means no model has been built from this statement yet.
Model* FindStatementModel(ModelCircuit& circuit, int modelType, int statementIndex) {
  for (Model* model = circuit.modelLists[modelType].Head(); model != nullptr; model = model->next) {
    if (model->statement == statementIndex) return model;
  }
  return nullptr;
}

Model* AddModelNode(ModelCircuit& circuit, int modelType, int statementIndex, bool wantTexts) {
  Model* model = circuit.modelLists[modelType].AddNew(modelType + kModelListIdBase);
  model->statement = statementIndex;
  AllocModelParams(*model, modelType);
  model->keepsValueTexts = wantTexts;
  // The texts are kept per parameter and filled by ParamReader; without wantTexts the array stays
  // as it was made.
  if (wantTexts) model->valueTexts.resize(ModelTypeRow(modelType).paramCount);
  return model;
}

void RemoveModelNode(ModelCircuit& circuit, Model* model) {
  circuit.modelLists[model->modelType].Remove(model);
}

void CopyNominalValues(Model& model) {
  const int count = ModelTypeRow(model.modelType).paramCount;
  // Must run before FinishModel, so that the nominal values are those of the statement and not the
  // ones an analysis puts in.
  model.nominal = std::make_shared<ModelValueArray>(model.working.begin(), model.working.begin() + count);
}

void FinishModel(ModelCircuit& circuit, Model& model) {
  if (circuit.InAnalysisMode()) circuit.ApplyAnalysisValues(model);
}

bool IsTemperatureKey(const ModelType& row, int index) {
  // A type's temperature keys are four parameters in a row, and a first key of 0 means it has
  // none. With a first key of 30, indices 30 to 33 match.
  return row.firstTempKey != 0 && index >= row.firstTempKey && index < row.firstTempKey + 4;
}

// The AKO base's working values become the model's, except the temperature
// keys. A base of another row of the same base type (a LEVEL 8 base of a
// LEVEL 2 MOSFET) gives the values of the parameters both rows name.
void InheritAkoValues(Model& model, const Model& base) {
  const ModelType& row = ModelTypeRow(model.modelType);
  const auto baseParams = ModelParams(base.modelType);
  for (int i = 0; i < static_cast<int>(baseParams.size()); ++i) {
    // Within one type the index carries over unchanged. Between types the position may differ, so
    // the parameter is looked up by name, and one the model's type lacks gives a negative index
    // and is skipped.
    const int target = base.modelType == model.modelType ? i : ModelParamIndex(model.modelType, baseParams[i].name);
    if (target < 0 || target >= row.paramCount || IsTemperatureKey(row, target)) continue;
    model.working[target] = base.working[i];
  }
}

int ApplyAko(ModelCircuit& circuit, Model& model, int statementIndex) {
  ModelStatement& statement = circuit.modelStatements[statementIndex];
  if (!statement.akoName) return 0;
  // A copy, because the lookup below can grow the statement array and move the statement that owns
  // the name.
  const std::string akoName = *statement.akoName;
  const int baseIndex = FindModelStatementAnywhere(circuit, statement.baseType, statement.scope, akoName);
  ModelStatement& current = circuit.modelStatements[statementIndex];  // the array may have grown
  current.akoStatement = baseIndex;
  if (baseIndex < 0) {
    ShowModelSource(current);
    ReportMessage("dE", circuit.View(), kMissingAko, akoName);
    return status::kAlreadyReported;
  }
  // A base already marked belongs to the chain being built. If A names B and B names A, the
  // request for A marks A, the one for B marks B, and B's base A is then found marked, which ends
  // the recursion with a message.
  if (circuit.modelStatements[baseIndex].inUse) {
    ShowModelSource(current);
    ReportMessage("dE", circuit.View(), kRecursiveAko, akoName);
    return status::kAlreadyReported;
  }
  Model* base = GetModelRecord(circuit, kAkoBaseRequest, baseIndex, false, false);
  // Indexed afresh, since building the base may itself have looked up further bases and grown the
  // array.
  circuit.modelStatements[statementIndex].akoModel = base;
  // The nested build failed, so this model fails as well, without a second message.
  if (base == nullptr) return status::kAlreadyReported;
  InheritAkoValues(model, *base);
  return 0;
}

// Steps of a model built from the type's defaults and, with a statement, from
// the AKO base and the statement's own parameters.
Model* BuildModel(ModelCircuit& circuit, int modelType, int statementIndex, bool wantTexts, bool fromStatement) {
  Model* model = AddModelNode(circuit, modelType, statementIndex, wantTexts);
  const int count = ModelTypeRow(modelType).paramCount;
  if (fromStatement) {
    ModelStatement& statement = circuit.modelStatements[statementIndex];
    // Cleared on every build; otherwise building the same statement twice would report all its
    // parameters as duplicates.
    statement.givenFlags.assign(count, 0);
    if (IsAnalog(modelType)) {
      // One entry per parameter, as ReadTolerance indexes it by parameter. Digital models have
      // none, and their LOT and DEV words are read as ordinary parameter names.
      model->tolerances = std::make_shared<std::vector<ParamValueSpec>>(count);
    }
    model->scopedName = ScopedName(statement.name, statement.scope);
  }
  // The order gives the precedence: defaults first, then the AKO base's values, then the
  // statement's own parameters, each overwriting the one before.
  SetModelDefaults(*model, modelType, wantTexts);
  if (fromStatement &&
      (ApplyAko(circuit, *model, statementIndex) != 0 || ParseModelParameters(circuit, *model) != 0)) {
    // The node is already in the list. Left there, the half-built model would be found and
    // returned by the next request for this statement.
    RemoveModelNode(circuit, model);
    return nullptr;
  }
  CopyNominalValues(*model);
  FinishModel(circuit, *model);
  return model;
}

// Gives the caller a model of its own while sharing the nominal values and tolerances with the one
// found. Those shared arrays must not be changed through either model. The copy also points back
// at the found model, which therefore has to stay alive while baseModel is used.
Model* PrivateCopy(ModelCircuit& circuit, Model& found, int modelType, int statementIndex, bool wantTexts) {
  Model* model = AddModelNode(circuit, modelType, statementIndex, wantTexts);
  model->scopedName = found.scopedName;
  model->nominal = found.nominal;
  InitModelParamArray(*model, found, modelType, true);
  if (IsAnalog(modelType)) {
    model->tolerances = found.tolerances;
    model->hasTolerance = found.hasTolerance;
  }
  model->baseModel = &found;
  FinishModel(circuit, *model);
  return model;
}

// Analog and digital models are made private under separate conditions, and a quiet run matters
// just for the analog ones.
bool NeedsPrivateCopy(const ModelCircuit& circuit, int modelType) {
  if (IsAnalog(modelType)) return circuit.PrivateAnalog() || circuit.QuietRunAttached();
  return circuit.PrivateDigital();
}

}  // namespace

Model* GetModel(ModelCircuit& circuit, int modelType, int statementIndex) {
  return GetModelRecord(circuit, modelType, statementIndex, false, false);
}

// Returns the model of a statement, built on the first request and afterwards reused or copied, or
// null when the type or index is out of range or the build fails. With a concrete type or forceNew
// it builds a default model without reading the statement; statementIndex is then merely stored.
Model* GetModelRecord(ModelCircuit& circuit, int modelType, int statementIndex, bool wantTexts, bool forceNew) {
  const bool fromStatement = IsStatementRequest(modelType, forceNew);
  const bool hasStatement = statementIndex >= 0 && statementIndex < static_cast<int>(circuit.modelStatements.size());
  if (fromStatement && !hasStatement) return nullptr;
  if (!fromStatement) {
    if (modelType < 0 || modelType >= kModelTypeCount) return nullptr;
    return BuildModel(circuit, modelType, statementIndex, wantTexts, false);
  }

  // Marks are cleared at the start of an outer request and not for a base, so they hold exactly
  // the AKO chain of the current request.
  if (modelType != kAkoBaseRequest) {
    for (ModelStatement& statement : circuit.modelStatements) statement.inUse = false;
  }
  ModelStatement& statement = circuit.modelStatements[statementIndex];
  statement.inUse = true;
  const int type = statement.actualType;
  // A statement of this type gets a newly built model on each request and is never looked up.
  if (statement.baseType == kTline) return BuildModel(circuit, type, statementIndex, wantTexts, true);

  Model* found = FindStatementModel(circuit, type, statementIndex);
  if (found == nullptr) return BuildModel(circuit, type, statementIndex, wantTexts, true);
  // With a DEV tolerance the first request gets the built model and later ones get copies, so each
  // user can be varied independently.
  const bool privateCopy = NeedsPrivateCopy(circuit, type) || (IsAnalog(type) && HasDeviation(*found));
  if (privateCopy) return PrivateCopy(circuit, *found, type, statementIndex, wantTexts);
  // A reused model may date from an earlier step, so the analysis values are applied again.
  FinishModel(circuit, *found);
  return found;
}

namespace {

// Reads the words of a statement's parameter text into a model.
class ParamReader {
 public:
  ParamReader(ModelCircuit& circuit, Model& model)
      : circuit_(circuit), model_(model), statementIndex_(model.statement) {
    const ModelStatement& statement = Statement();
    // A working copy, because define expansion rewrites the text while it is read and the
    // statement must keep its own.
    text_ = statement.paramText;
    if (ModelTextMode() && statement.source.kind != model_source::kSchematicText) JoinContinuations();
    label_ = ModelStatementLabel(statement);
  }

  // Reads items until the text ends or one fails. An item that has to be read again returns 0 with
  // the position moved back, so the same loop picks it up.
  int Read() {
    for (;;) {
      SkipWhiteSpace();
      if (at_ >= text_.size()) return 0;
      const int status = ReadItem();
      if (status != 0) return status;
    }
  }

 private:
  // Looked up by index at each use, because a reference kept across calls would dangle if the
  // statement array grew.
  ModelStatement& Statement() { return circuit_.modelStatements[statementIndex_]; }

  // Line breaks become blanks, and so does a "+" right after one.
  void JoinContinuations() {
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] != '\r' && text_[i] != '\n') continue;
      text_[i] = ' ';
      // In "\r\n+" the line feed is what turns the "+" into a blank. A "+" elsewhere stays, so
      // 1e+3 keeps its sign.
      if (i + 1 < text_.size() && text_[i + 1] == '+') text_[i + 1] = ' ';
    }
  }

  void SkipWhiteSpace() {
    while (at_ < text_.size() && HasCharClass(text_[at_], CC_SPACE)) ++at_;
  }

  // The spec's letters are checked against the view and the label that
  // come first, then the arguments.
  template <class... Args>
  int Fail(MessageSpec<const CDraw*, std::string, std::type_identity_t<Args>...> spec, const Args&... args) {
    ShowModelSource(Statement());
    ReportMessage(spec, circuit_.View(), label_, args...);
    return status::kAlreadyReported;
  }

  int ReadItem() {
    const std::size_t wordStart = at_;
    while (at_ < text_.size() && !HasCharClass(text_[at_], CC_SPACE) && text_[at_] != '=') ++at_;
    const std::string word = text_.substr(wordStart, at_ - wordStart);
    // An empty word means the item begins with "=".
    if (word.empty()) return Fail("dtE", kExpecting, "<parameter name>");
    if (word == ")") return Fail("dtE", kExtraText, word);
    SkipWhiteSpace();
    if (at_ >= text_.size() || text_[at_] != '=') return Fail("dtME", "Parameter:", word, kExpecting, "=");
    ++at_;
    SkipWhiteSpace();
    std::string value;
    const int status = ReadValue(wordStart, value);
    // After a restart this value is stale, so nothing may be stored. expanded_ stays set until the
    // second reading has got its value, and is then cleared for the next item.
    if (status != 0 || restarted_) return status;
    expanded_ = false;
    if (IsAnalog(model_.modelType)) {
      if (const auto tolerance = ParseToleranceSpec(word)) return ReadTolerance(word, *tolerance, value);
    }
    return ReadParameter(word, value);
  }

  // The value after "="; a value changed by the define expansion is put back
  // into the text and the item read again (once).
  int ReadValue(std::size_t wordStart, std::string& value) {
    restarted_ = false;
    // The position may equal the text length when nothing follows "="; indexing there yields a
    // null character, and the value comes out empty.
    if (text_[at_] == '"') {
      // A missing closing quote lets the value run to the end of the text. The quotes stay in when
      // texts are kept for editing and are dropped otherwise. Quoted values skip define expansion.
      const std::size_t close = text_.find('"', at_ + 1);
      const std::size_t end = close == std::string::npos ? text_.size() : close + 1;
      value = model_.keepsValueTexts ? text_.substr(at_, end - at_)
                                     : text_.substr(at_ + 1, (close == std::string::npos ? end : close) - at_ - 1);
      at_ = end;
      return 0;
    }
    const std::size_t valueStart = at_;
    std::size_t valueEnd = valueStart + ScanValueToken(std::string_view(text_).substr(valueStart), nullptr, true);
    // The value token ends before a percent sign, so it is added here to keep a tolerance such as
    // 5% whole.
    if (valueEnd < text_.size() && text_[valueEnd] == '%') ++valueEnd;
    value = text_.substr(valueStart, valueEnd - valueStart);
    TrimWhiteSpace(value);
    at_ = valueEnd;
    // Kept texts must show what the user wrote, so they are not expanded. The second test limits
    // expansion to once per item, which prevents an endless loop when a define's text contains its
    // own name.
    if (model_.keepsValueTexts || expanded_) return 0;
    DefineTable* defines = circuit_.Defines();
    if (defines == nullptr) return 0;
    std::string expanded;
    if (const int status = defines->Expand(expanded, Statement().scope, value, false)) return status;
    if (expanded == value) return 0;
    // If GAIN is defined as 100, "BF=GAIN IS=1" becomes "BF=100  IS=1" and reading resumes at BF.
    // Putting the expansion into the text lets whatever follows its first value be read as further
    // items, and the added blank keeps it apart from the next word.
    text_ = text_.substr(0, valueStart) + expanded + " " + text_.substr(valueEnd);
    at_ = wordStart;
    expanded_ = true;
    restarted_ = true;
    return 0;
  }

  int ReadTolerance(const std::string& word, const ToleranceWord& tolerance, const std::string& value) {
    const std::string& modelName = Statement().name;
    if (tolerance.extraText) return Fail("dtMME", "Model:", modelName, "Parameter:", word, kExtraText, word);
    // A tolerance belongs to the parameter before it, so one that comes first has nothing to apply
    // to.
    if (previous_ < 0) return Fail("dtE", kIllegalUse, word);
    model_.hasTolerance = true;
    if (model_.keepsValueTexts) {
      std::string& text = model_.valueTexts[previous_];
      // The tolerance is appended to the parameter's text, so "100" followed by DEV=5% is kept as
      // "100 DEV=5%".
      text += " " + word + "=" + value;
      TrimSpaces(text);
      return 0;
    }
    // The parameter's number is passed along with its tolerance entry. In "BF=100 DEV=5%" that is
    // 100, which has already been stored because items are read from left to right.
    const int status = ParseParamValue((*model_.tolerances)[previous_], model_.working[previous_].number, value,
                                       tolerance.isLot, tolerance.indexText, tolerance.distribution);
    if (status == 0) return 0;
    const std::string param = GetModelParamName(model_.modelType, previous_);
    return Fail("dtMMME", "Model:", modelName, "Parameter:", param, tolerance.isLot ? "Lot #:" : "Dev #:",
                tolerance.indexText, status, tolerance.isLot ? "Lot" : "Dev");
  }

  int ReadParameter(const std::string& word, const std::string& value) {
    const int index = ModelParamIndex(model_.modelType, word);
    // An unknown name is recorded as a warning, and whatever AddModelWarning returns decides
    // whether reading goes on.
    if (index < 0) return AddModelWarning(statementIndex_, word, model_warning::kUnknownParameter);
    std::uint8_t& given = Statement().givenFlags[index];
    // A repeated parameter draws a warning but is still read, so the last value wins.
    if (given != 0) AddModelWarning(statementIndex_, word, model_warning::kDuplicatedParameter);
    given = 1;
    previous_ = index;
    // Texts are not evaluated in this mode; the working numbers keep their defaults or inherited
    // values.
    if (model_.keepsValueTexts) {
      model_.valueTexts[index] = value;
      TrimSpaces(model_.valueTexts[index]);
      return 0;
    }
    ModelValue& slot = model_.working[index];
    switch (ModelParamRow(model_.modelType, index).valueKind) {
      case kValueState:
        // A state is stored as the code of its upper case first letter, so "x" gives 88. An empty
        // value gives 0, which the digital state rule accepts.
        slot.number = value.empty() ? 0.0 : static_cast<double>(ToUpperChar(value.front()));
        return 0;
      case kValueText:
        slot.text = value;
        return 0;
      default:
        return ReadNumber(word, value, slot);
    }
  }

  int ReadNumber(const std::string& word, const std::string& value, ModelValue& slot) {
    if (value.empty()) return Fail("dtE", kExpectingToFollow, "<value>", word);
    double number = 0.0;
    int usesRunValues = 0;
    // Any parse error is reported as a bad value, and the slot keeps its earlier number.
    if (ParseValueOrExpressionFlags(value, number, usesRunValues) != 0) return Fail("dtE", kBadValue, value, word);
    // Tells the circuit that a model value depends on values of the run and is not a constant.
    if (usesRunValues) circuit_.NoteModelExpression();
    slot.number = number;
    return 0;
  }

  ModelCircuit& circuit_;
  Model& model_;
  int statementIndex_;
  std::string text_;
  std::string label_;
  std::size_t at_ = 0;
  int previous_ = -1;      // the last parameter given: the one a LOT or DEV belongs to
  bool expanded_ = false;  // the current item's value was expanded already
  bool restarted_ = false;
};

bool Given(const ModelValueArray& values, int index) { return values[index].number != NotGivenValue; }

// Applies the rules in order and stops at the first broken one: single values, then rules between
// parameters, and last the limits, which merely warn.
int CheckParsedModel(ModelCircuit& circuit, Model& model) {
  const ModelStatement& statement = circuit.modelStatements[model.statement];
  const std::string label = ModelStatementLabel(statement);
  const ModelType& row = ModelTypeRow(model.modelType);
  for (int i = 0; i < row.paramCount; ++i) {
    if (ModelParamRow(model.modelType, i).valueKind == kValueText) continue;
    if (CheckAndReportModelParameter(circuit.View(), statement.scope, i, model.modelType, model.working[i], label)) {
      return status::kAlreadyReported;
    }
  }
  int code = 0;
  if (row.firstTempKey != 0) {
    // Counts how many of the second to fourth temperature keys are given; the first may accompany
    // any of them. If the second and the fourth are given the sum is 2, which is an error.
    const int keys = Given(model.working, row.firstTempKey + 1) + Given(model.working, row.firstTempKey + 2) +
                     Given(model.working, row.firstTempKey + 3);
    if (keys > 1) code = kOneTemperatureKey;
  }
  // Needs the working array itself and not a copy, because CheckPulseModel writes the corners
  // back.
  if (code == 0 && model.modelType == kPulse) code = CheckPulseModel(model.working);
  if (code == 0 && model.modelType == kGasfet) code = CheckGaAsFetModel(model.working);
  if (code != 0) {
    ShowModelSource(statement);
    ReportMessage("dtE", circuit.View(), label, code);
    return status::kAlreadyReported;
  }
  circuit.CheckModelLimits(model);
  return 0;
}

}  // namespace

int ParseModelParameters(ModelCircuit& circuit, Model& model) {
  if (const int status = ParamReader(circuit, model).Read()) return status;
  // Outside an analysis the value rules and limits are skipped, so a model with unacceptable
  // numbers can still be loaded.
  if (!circuit.AnalysisActive()) return 0;
  return CheckParsedModel(circuit, model);
}

int CheckPulseModel(ModelValueArray& values) {
  // P1 to P5 are parameters 2 to 6.
  std::array<double, 5> corners{};
  for (std::size_t n = 0; n < corners.size(); ++n) corners[n] = values[n + 2].number;
  const int status = CheckPulseCorners(corners);
  // Stores the corners as CheckPulseCorners leaves them, even when it returns an error.
  for (std::size_t n = 0; n < corners.size(); ++n) values[n + 2].number = corners[n];
  return status;
}

int CheckGaAsFetModel(const ModelValueArray& values) {
  // The indices are used unchecked, so the GaAsFET type must keep parameters with exactly these
  // two names.
  const double vmax = values[ModelParamIndex(kGasfet, "VMAX")].number;
  const double vbi = values[ModelParamIndex(kGasfet, "VBI")].number;
  // VMAX has to be strictly below VBI: 0.5 against 1 passes, while equal values fail.
  return vmax >= vbi ? kGaAsFetVmax : 0;
}
