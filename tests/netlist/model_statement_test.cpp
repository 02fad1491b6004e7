/*
 * Follows .MODEL statements from their text to finished models. ParseModelStatement checks the
 * name, type and scope and appends an entry to the circuit's modelStatements; GetModel later works
 * out the values of that entry, including its AKO base, tolerances and defines, and keeps the
 * result in the circuit's list for the type. Errors appear in the captured dialog, while doubtful
 * parameters only go to the global list of model warnings. A fake circuit supplies scopes, part
 * attributes and the analysis state, so each test can switch these directly.
 */
#include "netlist/model_statement.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/error_location.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "circuit/attribute_kind.h"
#include "core/status_codes.h"
#include "expr/define_table.h"
#include "expr/statement_keyword.h"
#include "netlist/model_circuit.h"
#include "netlist/model_statement_text.h"
#include "circuit/model_type.h"
#include "engine/model_warnings.h"

namespace {

// A circuit reduced to what the model code asks of it; the tests steer the answers through its
// public fields.
class FakeCircuit : public ModelCircuit {
 public:
  // The define table gets a pointer back to this circuit, so the fixture keeps the object in place
  // for the whole test.
  FakeCircuit() { defines.Init(this); }
  DefineTable* Defines() override { return &defines; }
  bool InAnalysisMode() const override { return analysis; }
  // One flag answers both questions, so these tests cannot tell analysis mode from a running
  // analysis.
  bool AnalysisActive() const override { return analysis; }
  bool PrivateAnalog() const override { return privateAnalog; }
  // A scope without an entry has scope 1 as its parent, and that includes scope 1 itself. A search
  // outwards must therefore stop there by its own rule, since following the parents alone would
  // never end.
  int ParentScope(int scope) const override {
    const auto found = parents.find(scope);
    return found == parents.end() ? 1 : found->second;
  }
  void ApplyAnalysisValues(Model&) override { ++analysisHooks; }
  // The part is ignored and the answer comes from the map by attribute kind alone. This lets a
  // test pass a pointer that leads to no real part.
  std::optional<std::string> PartAttribute(const CircuitObject*, int kind) const override {
    const auto found = attributes.find(kind);
    if (found == attributes.end()) return std::nullopt;
    return found->second;
  }
  int PartModelType(const CircuitObject*) const override { return model_type::kNpn; }

  bool analysis = false;
  bool privateAnalog = false;
  int analysisHooks = 0;
  std::map<int, int> parents;
  std::map<int, std::string> attributes;
  DefineTable defines;
};

class ModelStatementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageDialog(&dialog);
    // Warnings are global, and several tests check their exact count and order.
    ModelWarnings().clear();
  }
  void TearDown() override {
    SetMessageDialog(nullptr);
    ModelWarnings().clear();
    // A refused statement leaves its place pending in global state, which would otherwise reach
    // the next test.
    ClearErrorLocation();
  }

  // The line and file name are fixed so that a test can find them again in the pending error
  // location. The result is 0 on success, and also for text that is no .MODEL statement at all.
  int Parse(std::string_view text, int scope = 1) {
    ModelStatementSource source;
    source.kind = model_source::kCircuitText;
    source.line = 7;
    source.fileName = "AMP.CIR";
    return ParseModelStatement(circuit, text, scope, source);
  }
  // Parses one statement and builds its model.
  Model* Build(std::string_view text) {
    // The model is built from the last statement, so the text must be a .MODEL statement: other
    // text also parses to 0 and would build the one before it. A null result may come from parsing
    // or from building; the message tells which rule refused it.
    if (Parse(text) != 0) return nullptr;
    return GetModel(circuit, -1, static_cast<int>(circuit.modelStatements.size()) - 1);
  }
  // The name is compared exactly and the first match in any scope is taken. The model is built on
  // request, which lets a test parse several statements before the first is worked out.
  Model* ModelOf(std::string_view name) {
    for (std::size_t i = 0; i < circuit.modelStatements.size(); ++i) {
      if (circuit.modelStatements[i].name == name) return GetModel(circuit, -1, static_cast<int>(i));
    }
    return nullptr;
  }
  static double Value(const Model& model, std::string_view param) {
    return model.working[ModelParamIndex(model.modelType, param)].number;
  }
  // Only the latest message counts, so a test that provokes several errors has to check after each
  // one.
  std::string FirstLine() const {
    if (dialog.Messages().empty()) return "(no message)";
    const std::string& text = dialog.Last().text;
    return text.substr(0, text.find('\n'));
  }

  FakeCircuit circuit;
  CapturingMessageDialog dialog;
};

TEST_F(ModelStatementTest, CommaFormEqualsParenthesisedForm) {
  const Model* plain = Build(".MODEL Q1 NPN BF=100, IS=1E-15");
  const Model* parenthesised = Build(".model Q2 npn (BF=100 IS=1E-15)");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(parenthesised, nullptr);
  EXPECT_EQ(Value(*plain, "BF"), 100);
  EXPECT_EQ(Value(*plain, "IS"), 1e-15);
  // Every parameter is compared, not only the two given, so a default lost by either form would
  // show.
  for (int i = 0; i < ModelTypeRow(model_type::kNpn).paramCount; ++i) {
    EXPECT_EQ(plain->working[i].number, parenthesised->working[i].number) << i;
  }
  // The stored text has lost its parentheses and ends in a space.
  EXPECT_EQ(circuit.modelStatements[1].paramText, "BF=100 IS=1E-15 ");
  EXPECT_EQ(circuit.modelStatements[1].name, "Q2");
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(ModelStatementTest, StatementErrors) {
  struct Case {
    std::string_view text;
    int code;
    std::string_view message;
  } cases[] = {
      {".MODEL D1 D (IS=1E-14", 11900, "Expecting ')'."},
      {".MODEL TIME D", 10889, "Illegal use of reserved variable or symbol, 'TIME'."},
      {".MODEL TEMP D (IS=1)", 10889, "Illegal use of reserved variable or symbol, 'TEMP'."},
      {".MODEL D1 DIODE", 11855, "Illegal model type 'DIODE'."},
      {".MODEL D1", 11859, "Must specify model name and type."},
      {".MODEL", 11859, "Must specify model name and type."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.text), status::kAlreadyReported) << c.text;
    EXPECT_EQ(dialog.Last().code, c.code) << c.text;
    EXPECT_EQ(FirstLine(), c.message) << c.text;
  }
  // A refused statement must not be appended; otherwise the indexes of later statements would
  // shift.
  EXPECT_TRUE(circuit.modelStatements.empty());
  EXPECT_EQ(PendingErrorLocation().line, 7);
  EXPECT_EQ(PendingErrorLocation().fileName, "AMP.CIR");
}

TEST_F(ModelStatementTest, OtherTextsAndFunctionNames) {
  // Text that is no .MODEL statement is passed over without an error. The keyword must match as a
  // whole, so .MODELS is passed over as well.
  EXPECT_EQ(Parse("R1 1 2 1K"), 0);
  EXPECT_EQ(Parse(".MODELS X D"), 0);
  EXPECT_TRUE(circuit.modelStatements.empty());
  EXPECT_EQ(Parse(".MODEL SIN D"), 0);  // a function name, not a variable
  ASSERT_EQ(circuit.modelStatements.size(), 1u);
  // A second model of the same name and type is refused within one scope, while scope 2 may use
  // the name again.
  EXPECT_EQ(Parse(".MODEL SIN D (N=2)"), status::kAlreadyReported);
  EXPECT_EQ(dialog.Last().code, 10896);
  EXPECT_EQ(Parse(".MODEL SIN D (N=2)", 2), 0);  // another scope
}

TEST_F(ModelStatementTest, RepeatedAndUnknownParametersWarn) {
  const Model* twice = Build(".MODEL Q1 NPN (BF=50 BF=60)");
  ASSERT_NE(twice, nullptr);
  // The last value given for a parameter wins, here 60 over 50, and the repetition is only a
  // warning. An unknown parameter is skipped together with its value, so the BF after it is still
  // read.
  EXPECT_EQ(Value(*twice, "BF"), 60);
  const Model* unknown = Build(".MODEL Q2 NPN (XYZ=1 BF=70)");
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(Value(*unknown, "BF"), 70);
  ASSERT_EQ(ModelWarnings().size(), 2u);
  EXPECT_EQ(ModelWarnings()[0].text, "BF");
  EXPECT_EQ(ModelWarnings()[0].kind, model_warning::kDuplicatedParameter);
  EXPECT_EQ(ModelWarnings()[0].statement, 0);
  EXPECT_EQ(ModelWarnings()[1].text, "XYZ");
  EXPECT_EQ(ModelWarnings()[1].kind, model_warning::kUnknownParameter);
  EXPECT_EQ(ModelWarnings()[1].statement, 1);
  EXPECT_TRUE(dialog.Messages().empty());
  EXPECT_EQ(circuit.modelStatements[0].givenFlags[ModelParamIndex(model_type::kNpn, "BF")], 1);
}

TEST_F(ModelStatementTest, DevToleranceRelativeToTheParameter) {
  const Model* model = Build(".MODEL Q1 NPN (BF=100 DEV/GAUSS=5% IS=1E-15 LOT/3/UNIFORM=-1E-16)");
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->hasTolerance);
  // A tolerance in percent is stored as an absolute amount: 5% of BF=100 gives 5.0. Without a
  // percent sign the number is kept as written, as with the LOT of IS.
  const ParamValueSpec& bf = (*model->tolerances)[ModelParamIndex(model_type::kNpn, "BF")];
  EXPECT_EQ(bf.dev, 5.0);
  EXPECT_EQ(bf.devDistribution, kDistributionGauss);
  EXPECT_EQ(bf.devIndex, kNoToleranceIndex);
  EXPECT_EQ(bf.lot, 0.0);
  const ParamValueSpec& is = (*model->tolerances)[ModelParamIndex(model_type::kNpn, "IS")];
  EXPECT_EQ(is.lot, -1e-16);
  EXPECT_EQ(is.lotIndex, 3);
  EXPECT_EQ(is.lotDistribution, kDistributionUniform);
  // IS has no DEV and shows -1 here, whereas BF, which has no LOT, shows 0 above. Code that asks
  // whether a tolerance was given must not expect the same mark in both fields.
  EXPECT_EQ(is.dev, -1.0);
}

// A tolerance index has a single digit, a tolerance must follow the parameter it belongs to, and a
// misspelt distribution makes the whole word extra text.
TEST_F(ModelStatementTest, ToleranceErrors) {
  EXPECT_EQ(Build(".MODEL Q1 NPN (BF=100 DEV/12=5%)"), nullptr);
  EXPECT_EQ(FirstLine(), "<Dev #> must be in range of 0 to 9.");
  EXPECT_EQ(Build(".MODEL Q2 NPN (DEV=5% BF=100)"), nullptr);
  EXPECT_EQ(FirstLine(), "Illegal use of 'DEV'.");
  EXPECT_EQ(Build(".MODEL Q3 NPN (BF=100 DEV/GAUS=5%)"), nullptr);
  EXPECT_EQ(FirstLine(), "Extra text 'DEV/GAUS' found.");
  // A failed model is not kept for a later request.
  EXPECT_EQ(circuit.modelLists[model_type::kNpn].Count(), 0);
}

TEST_F(ModelStatementTest, ParameterSyntaxErrors) {
  struct Case {
    std::string_view text;
    std::string_view message;
  } cases[] = {
      {".MODEL D1 D (IS)", "Expecting '='."},
      {".MODEL D2 D (=5)", "Expecting '<parameter name>'."},
      {".MODEL D3 D (IS=)", "Expecting '<value>' to follow 'IS'."},
      {".MODEL D4 D (IS=ABC)", "Bad value 'ABC' for 'IS'."},
      {".MODEL D5 D (IS=1)) N=2", "Extra text ')' found."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Build(c.text), nullptr) << c.text;
    EXPECT_EQ(FirstLine(), c.message) << c.text;
  }
}

TEST_F(ModelStatementTest, AkoBaseGivesItsValuesButNotItsTemperature) {
  // The base is only parsed here; building KID builds it on the way. KID takes BF=200 from it and
  // puts its own IS over the inherited 2E-15.
  ASSERT_EQ(Parse(".MODEL BASE NPN (BF=200 T_ABS=50 IS=2E-15)"), 0);
  const Model* kid = Build(".MODEL KID AKO:BASE NPN (IS=1E-15)");
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(Value(*kid, "BF"), 200);
  EXPECT_EQ(Value(*kid, "IS"), 1e-15);
  // The temperature stays behind in the base model, which still holds 50, so a derived model does
  // not take over the temperature of its base.
  EXPECT_EQ(Value(*kid, "T_ABS"), NotGivenValue);
  EXPECT_EQ(circuit.modelStatements[1].akoStatement, 0);
  ASSERT_NE(circuit.modelStatements[1].akoModel, nullptr);
  EXPECT_EQ(Value(*circuit.modelStatements[1].akoModel, "T_ABS"), 50);
}

// Base and derived model have different parameter tables here, so values must be carried over by
// name and not by index. TOX exists in both and is inherited, LEVEL is the derived model's own,
// and RD gets the default of its type.
TEST_F(ModelStatementTest, AkoBaseOfAnotherLevelGivesTheParametersBothName) {
  ASSERT_EQ(Parse(".MODEL BASE8 NMOS (LEVEL=8 TOX=2E-8 VTH0=0.6)"), 0);
  const Model* kid = Build(".MODEL KID2 AKO:BASE8 NMOS (LEVEL=2 KP=5E-5)");
  ASSERT_NE(kid, nullptr) << FirstLine();
  EXPECT_EQ(kid->modelType, model_type::kNmos);
  EXPECT_EQ(Value(*kid, "TOX"), 2e-8);
  EXPECT_EQ(Value(*kid, "LEVEL"), 2);
  EXPECT_EQ(Value(*kid, "KP"), 5e-5);
  EXPECT_EQ(Value(*kid, "RD"), 0);
}

// An AKO name is resolved when the model is built, so QA may refer to QB before QB has been read.
// For the same reason the circle passes both parses and is only found when QA is requested.
TEST_F(ModelStatementTest, RecursiveAndMissingAko) {
  ASSERT_EQ(Parse(".MODEL QA AKO:QB NPN (BF=1)"), 0) << FirstLine();
  ASSERT_EQ(Parse(".MODEL QB AKO:QA NPN (BF=2)"), 0);
  EXPECT_EQ(ModelOf("QA"), nullptr);
  EXPECT_EQ(dialog.Last().code, 11857);
  EXPECT_EQ(FirstLine(), "Recursive AKO in Model statement QA.");
  EXPECT_EQ(Build(".MODEL QC AKO:NONE NPN (BF=2)"), nullptr);
  EXPECT_EQ(FirstLine(), "Can't find AKO Model NONE.");
}

TEST_F(ModelStatementTest, Level8MosfetIsFiledAsNmos) {
  const Model* model = Build(".MODEL M8 NMOS (LEVEL=8 VTH0=0.7)");
  ASSERT_NE(model, nullptr);
  const ModelStatement& statement = circuit.modelStatements[0];
  // The statement keeps two types: the one written in the text and the one its LEVEL selects. A
  // search with either finds it, while PMOS does not.
  EXPECT_EQ(statement.baseType, model_type::kNmos);
  EXPECT_EQ(statement.actualType, model_type::kNmosLevel8);
  EXPECT_EQ(model->modelType, model_type::kNmosLevel8);
  EXPECT_EQ(FindModelStatement(circuit, model_type::kNmos, 1, "M8"), 0);
  EXPECT_EQ(FindModelStatement(circuit, model_type::kNmosLevel8, 1, "M8"), 0);
  EXPECT_EQ(FindModelStatement(circuit, model_type::kPmos, 1, "M8"), -1);
  EXPECT_EQ(FormatModelStatement(model->modelType, 0, model->working, 426, "M8", nullptr, nullptr),
            ".MODEL M8 NMOS (LEVEL=8 VTH0=700M)");
  // The level is found among other parameters and with blanks around the equals sign. Level 2 has
  // no type of its own and stays with plain PMOS.
  EXPECT_EQ(ModelStatementLevelType("W=1U LEVEL = 5", model_type::kPmos), model_type::kPmosLevel5);
  EXPECT_EQ(ModelStatementLevelType("LEVEL=2", model_type::kPmos), model_type::kPmos);
}

// The rules are checked here with the analysis flag set. Besides the permitted levels, they refuse
// T_ABS together with T_REL_GLOBAL, and a GASFET with VMAX=2 and VBI=1.
TEST_F(ModelStatementTest, LevelRulesDuringAnAnalysis) {
  circuit.analysis = true;
  EXPECT_EQ(Build(".MODEL D3 D (LEVEL=3)"), nullptr);
  EXPECT_EQ(FirstLine(), "LEVEL must be 1 or 2.");
  // A level the program lacks: the message lists those it has.
  EXPECT_EQ(Build(".MODEL M49 NMOS (LEVEL=49)"), nullptr);
  EXPECT_EQ(FirstLine(), "LEVEL must be 1,2,3,4,5, or 8.");
  EXPECT_EQ(Build(".MODEL M6 PMOS (LEVEL=6)"), nullptr);
  EXPECT_EQ(FirstLine(), "LEVEL must be 1,2,3,4,5, or 8.");
  EXPECT_NE(Build(".MODEL D2 D (LEVEL=2)"), nullptr);
  EXPECT_EQ(Build(".MODEL Q1 NPN (T_ABS=30 T_REL_GLOBAL=2)"), nullptr);
  EXPECT_EQ(dialog.Last().code, 11854);
  EXPECT_EQ(Build(".MODEL G1 GASFET (VMAX=2 VBI=1)"), nullptr);
  EXPECT_EQ(dialog.Last().code, 11856);
}

TEST_F(ModelStatementTest, PulseModelOrder) {
  circuit.analysis = true;
  // P3 and P4 differ by one part in 1e16, which is mere rounding, so P4 must come out exactly
  // equal to P3 and the model is accepted.
  const Model* nearlyEqual = Build(".MODEL P1 PUL (P3=5E-7 P4=5.0000000000000005E-7)");
  ASSERT_NE(nearlyEqual, nullptr);
  EXPECT_EQ(Value(*nearlyEqual, "P4"), Value(*nearlyEqual, "P3"));
  // Only P3 is given, so it is a default of the other times that puts 6E-7 out of order.
  EXPECT_EQ(Build(".MODEL P2 PUL (P3=6E-7)"), nullptr);
  EXPECT_EQ(dialog.Last().code, 11851);
  EXPECT_NE(Build(".MODEL P3 PUL (P2=-1 P4=-1)"), nullptr);  // only P1 <= P3 <= P5
}

TEST_F(ModelStatementTest, ModelsAreKeptAndCopiedWhenPrivate) {
  ASSERT_EQ(Parse(".MODEL Q1 NPN (BF=80)"), 0);
  Model* first = GetModel(circuit, -1, 0);
  // A second request returns the model already built, not a new one.
  EXPECT_EQ(GetModel(circuit, -1, 0), first);
  // With private analog models, a request makes a separate model with its own record that shares
  // the nominal values and tolerances of the first and points back to it. Both then stand in the
  // list, hence the count of 2.
  circuit.privateAnalog = true;
  Model* copy = GetModel(circuit, -1, 0);
  ASSERT_NE(copy, first);
  EXPECT_EQ(copy->nominal, first->nominal);
  EXPECT_EQ(copy->tolerances, first->tolerances);
  EXPECT_EQ(copy->baseModel, first);
  EXPECT_EQ(Value(*copy, "BF"), 80);
  EXPECT_EQ(circuit.modelLists[model_type::kNpn].Count(), 2);
  EXPECT_EQ(circuit.modelLists[model_type::kNpn].Head()->id, model_type::kNpn + kModelListIdBase);
}

// A type without a statement gives a model made of defaults only, marked by statement -1. With
// neither type nor statement there is nothing to build, and the result is null.
TEST_F(ModelStatementTest, DefaultsModelOfAnyType) {
  Model* model = GetModel(circuit, model_type::kDiode, -1);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(Value(*model, "IS"), 1e-14);
  EXPECT_EQ(model->statement, -1);
  EXPECT_EQ(GetModel(circuit, -1, -1), nullptr);
}

TEST_F(ModelStatementTest, ValueTextsKeepTheValuesAsWritten) {
  ASSERT_EQ(Parse(".MODEL Q1 NPN (BF={BVAL} DEV/GAUSS=5% VAF = 50 IO=\"X\")"), 0);
  // This request keeps the texts instead of working them out. BVAL is not defined anywhere in the
  // test, yet the model is made, and its BF number remains the default of 100.
  Model* model = GetModelRecord(circuit, -1, 0, true, false);
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(model->keepsValueTexts);
  const int bf = ModelParamIndex(model_type::kNpn, "BF");
  // The tolerance stays attached to the text of its value, so the entry can be written back as it
  // stood.
  EXPECT_EQ(model->valueTexts[bf], "{BVAL} DEV/GAUSS=5%");
  EXPECT_EQ(model->valueTexts[ModelParamIndex(model_type::kNpn, "VAF")], "50");
  EXPECT_EQ(model->valueTexts[ModelParamIndex(model_type::kNpn, "IS")], "0.1F");  // the default, formatted
  EXPECT_EQ(Value(*model, "BF"), 100);  // the defaults stay in the values
  // The given mark tells a written value from a default, which the texts alone cannot do, since IS
  // has a text too.
  EXPECT_EQ(ModelParamGiven(circuit, *model, bf), 1);
  EXPECT_EQ(ModelParamGiven(circuit, *model, ModelParamIndex(model_type::kNpn, "IS")), 0);
}

// Digital models hold texts and states beside numbers and have no tolerance table. Parameters left
// out get their default text, here AtoDDefault, and a state written as x is stored as 'X'.
TEST_F(ModelStatementTest, DigitalModels) {
  const Model* io = Build(".MODEL IO1 UIO (ATOD1=\"MYSUB\" DRVH=60)");
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->working[ModelParamIndex(model_type::kUio, "ATOD1")].text, "MYSUB");
  EXPECT_EQ(io->working[ModelParamIndex(model_type::kUio, "ATOD2")].text, "AtoDDefault");
  EXPECT_EQ(Value(*io, "DRVH"), 60);
  EXPECT_EQ(io->tolerances, nullptr);
  const Model* output = Build(".MODEL DO1 DOUTPUT (S2NAME=x)");
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(Value(*output, "S2NAME"), 'X');
  const Model* gate = Build(".MODEL G1 UGATE (TPLHMN=1N)");
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(Value(*gate, "TPLHMN"), 1e-9);
  EXPECT_EQ(Value(*gate, "TPHLMX"), -1.0);  // timing values not set
  EXPECT_EQ(GetModelRecord(circuit, -1, 0, false, true), nullptr);  // a new model needs a type
}

TEST_F(ModelStatementTest, ShiftingStatementLines) {
  ASSERT_EQ(Parse(".MODEL Q1 NPN"), 0);  // line 7
  ModelStatementSource schematic;
  schematic.kind = model_source::kSchematicText;
  schematic.line = 9;
  ASSERT_EQ(ParseModelStatement(circuit, ".MODEL Q2 NPN", 1, schematic), 0);
  ShiftModelStatementLines(circuit, 6, 3);
  EXPECT_EQ(circuit.modelStatements[0].source.line, 10);
  EXPECT_EQ(circuit.modelStatements[1].source.line, 9);
  ShiftModelStatementLines(circuit, 10, 3);
  EXPECT_EQ(circuit.modelStatements[0].source.line, 10);
}

TEST_F(ModelStatementTest, ValuesExpandThroughTheDefines) {
  // The defines must be in the table before the model is built, because the values are expanded
  // through it.
  ASSERT_EQ(circuit.defines.ParseDefine(".DEFINE BVAL 123", 1, nullptr, 0, kKeywordDefine), 0);
  ASSERT_EQ(circuit.defines.ParseDefine(".DEFINE TWO 5 DEV=10%", 1, nullptr, 0, kKeywordDefine), 0);
  const Model* model = Build(".MODEL Q1 NPN (BF=BVAL NF=TWO)");
  ASSERT_NE(model, nullptr) << FirstLine();
  EXPECT_EQ(Value(*model, "BF"), 123);
  EXPECT_EQ(Value(*model, "NF"), 5);
  // The tolerance written in the define comes along with its value: 10% of 5 gives 0.5.
  EXPECT_EQ((*model->tolerances)[ModelParamIndex(model_type::kNpn, "NF")].dev, 0.5);
}

TEST_F(ModelStatementTest, PartModelAttributes) {
  ASSERT_EQ(Parse(".MODEL Q2N NPN (BF=150)"), 0);
  // The fake circuit never looks at the part, so the address of an int is enough to have a
  // non-null pointer.
  int partObject = 0;
  const auto* part = reinterpret_cast<const CircuitObject*>(&partObject);
  // The attribute is written in lower case and must still find Q2N.
  circuit.attributes[kAttrModel] = "q2n";
  EXPECT_EQ(FindPartModelStatement(circuit, part, kAttrModel), 0);
  EXPECT_TRUE(dialog.Messages().empty());
  circuit.attributes[kAttrModel] = "QX";
  EXPECT_EQ(FindPartModelStatement(circuit, part, kAttrModel), -1);
  EXPECT_EQ(FirstLine(), "Missing model statement 'QX'.");
  // The attribute kind decides the wording, so a missing I/O model gets a message of its own.
  circuit.attributes[kAttrIoModel] = "IOX";
  EXPECT_EQ(FindPartModelStatement(circuit, part, kAttrIoModel), -1);
  EXPECT_EQ(FirstLine(), "Missing I/O model statement 'IOX'.");
}

TEST_F(ModelStatementTest, LookupWalksOutThroughTheScopes) {
  // QG lies in scope 0 and QS in scope 2, with scope 3 inside scope 2. A search from 3 meets QS
  // one step out and goes on to scope 0 for QG. From scope 1, QS is out of reach, because a search
  // never goes inwards.
  ASSERT_EQ(Parse(".MODEL QG NPN", 0), 0);
  ASSERT_EQ(Parse(".MODEL QS NPN", 2), 0);
  circuit.parents[3] = 2;
  EXPECT_EQ(FindModelStatement(circuit, model_type::kNpn, 3, "QS"), 1);
  EXPECT_EQ(FindModelStatement(circuit, model_type::kNpn, 3, "QG"), 0);
  EXPECT_EQ(FindModelStatement(circuit, model_type::kNpn, 1, "QS"), -1);
  EXPECT_EQ(FindModelStatement(circuit, model_type::kPnp, 3, "QG"), -1);
  EXPECT_EQ(FindModelStatementAnywhere(circuit, model_type::kNpn, 1, ""), -1);
  ASSERT_EQ(Parse(".MODEL LAT PNP"), 0);
  // A statement written as PNP also serves a request for the lateral type, as the index 2 of LAT
  // shows.
  EXPECT_EQ(FindModelStatementAnywhere(circuit, model_type::kLpnp, 1, "LAT"), 2);
}

}  // namespace
