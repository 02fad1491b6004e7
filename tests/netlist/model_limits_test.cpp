/*
 * Covers the way of model parameter limits from the files to the warnings. AllocModelLimits makes
 * the global table and fills it from default.san in the program folder; ReadModelLimitsFile(true)
 * then lays user.san from the root folder over it. A test therefore writes its files before it
 * makes those calls. The later tests compare model values with the table, write the table out and
 * read it back, and check the limits file that ships with the program.
 */
#include "netlist/model_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "core/program_folders.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "netlist/model.h"
#include "netlist/model_type_description.h"
#include "engine/model_warnings.h"
#include "tests/core/temp_folder.h"

namespace {

// Program folder and root folder in two temporary folders.
class ModelLimitsTest : public ::testing::Test {
 protected:
  // The /ROOT: option on the command line sends the user file to a folder of its own, so
  // default.san and user.san cannot be mistaken for each other. Warnings are global and would
  // carry over from an earlier test.
  void SetUp() override {
    std::string commandLine = "/ROOT:" + root.Path().string();
    InitProgramFolders(commandLine, program.File("quarvel"));
    ModelWarnings().clear();
  }
  void TearDown() override {
    FreeModelLimits();
    ModelWarnings().clear();
    std::string none;
    InitProgramFolders(none, "/nonexistent/quarvel");
  }

  // The name must be a parameter of the type, because the index goes into the table unchecked. The
  // reference points into the global table and must not be used after the table is freed or made
  // anew.
  static const ModelLimit& Limit(int type, std::string_view name) {
    return ModelLimits()[type][ModelParamIndex(type, name)];
  }

  TempFolder program;
  TempFolder root;
};

// The user file replaces only the parameters it names: N becomes none to 1e6, while IS keeps 1e-20
// to 1 from the default file. Section and key names match in either case, as [diode] and n show.
// BV stands in neither file and has no limit on either side.
TEST_F(ModelLimitsTest, UserFileOverridesDefaultFileParameterByParameter) {
  program.Write("default.san", "[Main]\nFileType=default.san\n[Diode]\nIS=1E-20,1\nN=0.5,5\n");
  root.Write("user.san", "[diode]\nn=NONE,1MEG\nRS=,5\n");
  ASSERT_EQ(AllocModelLimits(), status::kOk);
  ReadModelLimitsFile(true);

  const ModelLimit& is = Limit(model_type::kDiode, "IS");
  EXPECT_FALSE(is.minimumNone);
  EXPECT_DOUBLE_EQ(is.minimum, 1e-20);
  EXPECT_DOUBLE_EQ(is.maximum, 1.0);
  const ModelLimit& n = Limit(model_type::kDiode, "N");
  EXPECT_TRUE(n.minimumNone);
  EXPECT_EQ(n.minimum, 0.0);
  EXPECT_FALSE(n.maximumNone);
  EXPECT_DOUBLE_EQ(n.maximum, 1e6);
  const ModelLimit& rs = Limit(model_type::kDiode, "RS");
  EXPECT_FALSE(rs.minimumNone) << "an empty first field is a minimum of 0";
  EXPECT_EQ(rs.minimum, 0.0);
  const ModelLimit& bv = Limit(model_type::kDiode, "BV");
  EXPECT_TRUE(bv.minimumNone);
  EXPECT_TRUE(bv.maximumNone);
  EXPECT_TRUE(ModelLimits()[22].empty()) << "digital types have no limits";
}

TEST_F(ModelLimitsTest, MissingFilesLeaveEveryLimitNone) {
  ASSERT_EQ(AllocModelLimits(), status::kOk);
  ReadModelLimitsFile(true);
  for (const ModelLimit& limit : ModelLimits()[model_type::kNpn]) {
    EXPECT_TRUE(limit.minimumNone && limit.maximumNone);
  }
  EXPECT_EQ(ModelLimits()[model_type::kNpn].size(), 55u);
}

// The user file first narrows BF to 10..500 and gives VAF a range. Reloading the defaults must
// bring BF back to a minimum of 1 and also clear VAF, which the default file does not mention.
TEST_F(ModelLimitsTest, DefaultButtonReloadsTheShippedLimitsOnly) {
  program.Write("default.san", "[NPN]\nBF=1,1K\n");
  root.Write("user.san", "[NPN]\nBF=10,500\nVAF=1,2\n");
  AllocModelLimits();
  ReadModelLimitsFile(true);
  LoadDefaultModelLimits();
  EXPECT_DOUBLE_EQ(Limit(model_type::kNpn, "BF").minimum, 1.0);
  EXPECT_TRUE(Limit(model_type::kNpn, "VAF").minimumNone);
}

struct ViolationCase {
  double value;
  int expectedKinds;  // bit 0 below the minimum, bit 1 above the maximum
};

// Limits are inclusive: with N limited to 0.5..5, both 0.5 and 5.0 pass, 0.4999 sets bit 0 and
// 5.0001 sets bit 1.
TEST_F(ModelLimitsTest, ValuesOnALimitKeepItAndNotGivenValuesAreNeverCompared) {
  program.Write("default.san", "[Diode]\nN=0.5,5\n");
  AllocModelLimits();
  const ViolationCase cases[] = {{0.5, 0}, {5.0, 0}, {0.4999, 1}, {5.0001, 2}, {NotGivenValue, 0}, {1.0, 0}};
  const int n = ModelParamIndex(model_type::kDiode, "N");
  for (const ViolationCase& c : cases) {
    ModelValueArray values(31);
    values[n].number = c.value;
    int kinds = 0;
    ForEachLimitViolation(model_type::kDiode, values, [&](int index, int kind, double value) {
      EXPECT_EQ(index, n);
      EXPECT_EQ(value, c.value);
      // The bits are gathered over all calls, so a value wrongly reported on both sides would show
      // as 3.
      kinds |= kind == model_warning::kBelowMinimum ? 1 : 2;
    });
    EXPECT_EQ(kinds, c.expectedKinds) << c.value;
  }
}

TEST_F(ModelLimitsTest, ViolationsBecomeModelWarningsAndReportLines) {
  program.Write("default.san", "[NPN]\nBF=10,1K\nVAF=None,100\n");
  AllocModelLimits();
  Model model;
  model.modelType = model_type::kNpn;
  model.statement = 4;
  model.working.resize(67);
  // Parameters marked as not given are skipped by the comparison, so only BF and VAF, set below,
  // can raise a warning.
  for (auto& value : model.working) value.number = NotGivenValue;
  model.working[ModelParamIndex(model_type::kNpn, "BF")].number = 5;
  model.working[ModelParamIndex(model_type::kNpn, "VAF")].number = 250;
  CheckModelAgainstLimits(model);

  // BF=5 lies below its minimum of 10 and VAF=250 above its maximum of 100. VAF has no minimum, so
  // each parameter gives exactly one warning, in parameter order.
  ASSERT_EQ(ModelWarnings().size(), 2u);
  EXPECT_EQ(ModelWarnings()[0].text, "BF");
  EXPECT_EQ(ModelWarnings()[0].kind, model_warning::kBelowMinimum);
  EXPECT_EQ(ModelWarnings()[0].statement, 4);
  EXPECT_EQ(ModelWarnings()[0].value, 5.0);
  EXPECT_EQ(ModelWarnings()[1].text, "VAF");
  EXPECT_EQ(ModelWarnings()[1].kind, model_warning::kAboveMaximum);
  EXPECT_EQ(ModelWarnings()[1].paramIndex, ModelParamIndex(model_type::kNpn, "VAF"));

  EXPECT_EQ(LimitViolationLine(model_type::kNpn, ModelParamIndex(model_type::kNpn, "BF"), 5, model_warning::kBelowMinimum,
                               "Q1"),
            "\tParameter BF=5 is to small(min=10) in model Q1.\n");
  EXPECT_EQ(LimitViolationLine(model_type::kNpn, ModelParamIndex(model_type::kNpn, "VAF"), 250,
                               model_warning::kAboveMaximum, "Q1"),
            "\tParameter VAF=250 is to big(max=100) in model Q1.\n");
}

TEST_F(ModelLimitsTest, UserFileWrittenAndReadBackKeepsEveryLimit) {
  AllocModelLimits();
  ModelLimit& bf = ModelLimits()[model_type::kNpn][ModelParamIndex(model_type::kNpn, "BF")];
  // The fields are minimumNone, maximumNone, minimum and maximum. BF thus has a minimum of 20 and
  // no maximum, which the file must show as 20,None.
  bf = {false, true, 20.0, 0.0};
  ModelLimit& tox = ModelLimits()[model_type::kNmosLevel8][ModelParamIndex(model_type::kNmosLevel8, "TOX")];
  tox = {false, false, 1e-9, 2.5e-8};
  ASSERT_EQ(WriteUserModelLimits(), status::kOk);

  const std::string text = TempFolder::Read(root.File("user.san"));
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the file begins with this text.
  EXPECT_EQ(text.rfind("[Main]\nFileType=user.san\nVersion=1.00\nProgram=Quarvel\nPurpose=This file specifies the "
                       "min/max limits for the model parameter sanity check.\n\n[Opamp]\nLEVEL=None,None\n",
                       0),
            0u);
  EXPECT_NE(text.find("\nBF=20,None\n"), std::string::npos);

  // Making the table anew drops the values set in memory, so the limits checked next were read
  // from the file.
  AllocModelLimits();
  ReadModelLimitsFile(true);
  EXPECT_FALSE(ModelLimits()[model_type::kNpn][ModelParamIndex(model_type::kNpn, "BF")].minimumNone);
  EXPECT_TRUE(ModelLimits()[model_type::kNpn][ModelParamIndex(model_type::kNpn, "BF")].maximumNone);
  const ModelLimit& read = ModelLimits()[model_type::kNmosLevel8][ModelParamIndex(model_type::kNmosLevel8, "TOX")];
  EXPECT_DOUBLE_EQ(read.minimum, 1e-9);
  EXPECT_DOUBLE_EQ(read.maximum, 2.5e-8);
  EXPECT_EQ(GetModelLimitText(model_type::kNmosLevel8, ModelParamIndex(model_type::kNmosLevel8, "TOX"), true), "25N");
}

// Every key of the shipped limits file names a parameter of its section's
// type, every section an analog type, and every minimum lies below its maximum.
TEST(ShippedLimitsFile, NamesOnlyKnownTypesAndParameters) {
  SectionFile file;
  ASSERT_EQ(file.OpenRead(QUARVEL_SHIPPED_DATA "/default.san"), status::kOk);
  // The type is -1 while no known section is open and -2 inside [Main], whose keys are not
  // parameters. A key line met before any header fails the check for a type of at least 0.
  int type = -1;
  int keys = 0;
  std::string line;
  for (;;) {
    // A false return means either that a header is waiting or that the file has ended; an empty
    // pending header tells the end and leaves the loop.
    if (file.NextKeyLineBuf(line, 4096)) {
      if (type == -2) continue;  // [Main]
      ASSERT_GE(type, 0) << line;
      const std::string key = CopyUntilChar(line, '=');
      EXPECT_GE(ModelParamIndex(type, key), 0) << ModelTypeDescription(type) << " " << key;
      ++keys;
    } else if (!file.PendingHeader().empty()) {
      const std::string header = file.PendingHeader();
      type = header == "[Main]" ? -2 : -1;
      // The search stops at the first analog type whose description matches the header; with none,
      // the type stays -1 and the check after the loop fails.
      for (int t = 0; t < kModelTypeCount && type == -1; ++t) {
        if (IsAnalogModelType(t) && header == "[" + ModelTypeDescription(t) + "]") type = t;
      }
      EXPECT_NE(type, -1) << header;
    } else {
      break;
    }
  }
  // Without this check, a file with no keys would pass the loop above.
  EXPECT_GT(keys, 100);

  std::string commandLine;
  // The program folder now points at the shipped data, so AllocModelLimits loads the real
  // default.san.
  InitProgramFolders(commandLine, QUARVEL_SHIPPED_DATA "/quarvel");
  AllocModelLimits();
  for (int t = 0; t < kModelTypeCount; ++t) {
    for (const ModelLimit& limit : ModelLimits()[t]) {
      // A side without a limit holds no meaningful number, so only parameters limited on both
      // sides are compared.
      if (!limit.minimumNone && !limit.maximumNone) {
        EXPECT_LT(limit.minimum, limit.maximum) << t;
      }
    }
  }
  // A diode IS with a minimum proves that the file was really loaded; an empty table would pass
  // the loop above.
  EXPECT_FALSE(ModelLimits()[model_type::kDiode][ModelParamIndex(model_type::kDiode, "IS")].minimumNone);
  FreeModelLimits();
}

}  // namespace
