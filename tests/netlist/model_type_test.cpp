/*
 * Guards the table of model types and their parameter rows, and the lookups that turn names into
 * indexes, against unintended edits. Expected values sit in constexpr case tables that the tests
 * walk row by row, while other tests check rules across the whole table, such as unique names and
 * consecutive temperature keys. The lookup tests then cover aliases, unknown names and the mapping
 * of the LEVEL rows 32 to 37 onto plain NMOS and PMOS. The tests only read the tables, so they can
 * run in any order.
 */
#include "circuit/model_type.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Expected row of one model type. The value slot count is at least the parameter count in the rows
// below and sometimes larger (TRN: 9 parameters, 69 slots), so the two must not be swapped when
// sizing arrays. A firstTempKey of 0 means the type has no temperature keys of its own.
struct TypeRowCase {
  int type;
  std::string_view name;
  int deviceKind;
  int paramCount;
  int valueSlotCount;
  int firstTempKey;
  int modelClass;
  int firstHelpId;
  int timingUnsetDefaults;
};

// Help ids run on from table to table: D starts at 4024 with 31 parameters, so NPN starts at 4055.
// Types that share a table also share its ids, as PNP does with NPN. Adding a parameter therefore
// shifts the first id of the tables that follow. UBGT has no parameters, which is why UIO starts
// at the same 4602.
constexpr TypeRowCase kTypeRows[] = {
    {0, "OPA", 19, 24, 24, 20, 0, 4000, 0},      {1, "D", 5, 31, 38, 27, 0, 4024, 0},
    {2, "NPN", 6, 55, 67, 51, 0, 4055, 0},       {3, "NMOS", 9, 58, 64, 54, 0, 4110, 0},
    {4, "NJF", 25, 20, 26, 16, 0, 4168, 0},      {5, "PUL", 13, 7, 7, 0, 0, 4188, 0},
    {6, "SIN", 17, 7, 7, 0, 0, 4195, 0},         {7, "TRN", 15, 9, 69, 0, 0, 4202, 0},
    {8, "CORE", 123, 8, 8, 0, 0, 4211, 0},       {9, "GASFET", 48, 36, 42, 32, 0, 4219, 0},
    {10, "VSWITCH", 115, 4, 4, 0, 0, 4255, 0},   {11, "ISWITCH", 116, 4, 4, 0, 0, 4259, 0},
    {12, "CAP", 4, 9, 9, 5, 0, 4263, 0},         {13, "IND", 3, 9, 9, 5, 0, 4272, 0},
    {14, "RES", 2, 9, 9, 5, 0, 4281, 0},         {15, "PNP", 7, 55, 67, 51, 0, 4055, 0},
    {16, "PMOS", 8, 58, 64, 54, 0, 4110, 0},     {17, "PJF", 24, 20, 26, 16, 0, 4168, 0},
    {18, "DOUTPUT", 55, 64, 67, 0, 2, 4290, 0},  {19, "DINPUT", 54, 82, 82, 0, 2, 4354, 0},
    {20, "UADC", 56, 9, 10, 0, 2, 4436, 1},      {21, "UDAC", 57, 3, 3, 0, 2, 4445, 0},
    {22, "UGATE", 74, 6, 6, 0, 1, 4448, 1},      {23, "UTGATE", 78, 18, 18, 0, 1, 4454, 1},
    {24, "UEFF", 94, 30, 30, 0, 1, 4472, 1},     {25, "UGFF", 96, 33, 33, 0, 1, 4502, 1},
    {26, "UDLY", 100, 3, 3, 0, 1, 4535, 1},      {27, "UPLD", 101, 10, 10, 0, 1, 4538, 0},
    {28, "UROM", 113, 18, 18, 0, 1, 4548, 1},    {29, "URAM", 114, 36, 36, 0, 1, 4566, 1},
    {30, "UBGT", 118, 0, 0, 0, 1, 4602, 1},      {31, "UIO", 0, 21, 21, 0, 1, 4602, 0},
    {32, "NMOS", 9, 98, 100, 28, 0, 4623, 0},    {33, "PMOS", 8, 98, 100, 28, 0, 4623, 0},
    {34, "NMOS", 9, 154, 160, 28, 0, 4721, 0},   {35, "PMOS", 8, 154, 160, 28, 0, 4721, 0},
    {36, "NMOS", 9, 426, 426, 39, 0, 4875, 0},   {37, "PMOS", 8, 426, 426, 39, 0, 4875, 0},
    {38, "LPNP", 38, 55, 67, 0, 0, 4055, 0},
};

TEST(ModelTypeTable, HasThirtyNineRowsWithTheirCountsAndKeys) {
  // A type added to the table without an expected row here stops the build instead of going
  // untested.
  static_assert(std::size(kTypeRows) == kModelTypeCount);
  for (const TypeRowCase& c : kTypeRows) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " " + std::string(c.name));
    const ModelType& row = ModelTypeRow(c.type);
    EXPECT_EQ(row.name, c.name);
    EXPECT_EQ(row.deviceKind, c.deviceKind);
    EXPECT_EQ(row.paramCount, c.paramCount);
    // The stored count has to agree with both the row's count and the real length of the parameter
    // list; a parameter added without raising the counts fails here.
    EXPECT_EQ(row.storedParamCount, c.paramCount);
    EXPECT_EQ(static_cast<int>(ModelParams(c.type).size()), c.paramCount);
    EXPECT_EQ(row.valueSlotCount, c.valueSlotCount);
    EXPECT_EQ(row.firstTempKey, c.firstTempKey);
    EXPECT_EQ(row.modelClass, c.modelClass);
    EXPECT_EQ(row.firstHelpId, c.firstHelpId);
    EXPECT_EQ(row.timingUnsetDefaults, c.timingUnsetDefaults);
  }
}

// The four temperature parameters must be adjacent and in this order, since one first key stands
// for all of them. For the diode the key is 27, so they occupy rows 27 to 30, the last of its 31.
TEST(ModelTypeTable, TemperatureKeysFollowFirstTempKey) {
  for (int type = 0; type < kModelTypeCount; ++type) {
    const int first = ModelTypeRow(type).firstTempKey;
    // Row 0 is never a temperature key, so 0 can serve as "none". LPNP is skipped here although it
    // shares the NPN table, whose keys start at 51.
    if (first == 0) continue;
    SCOPED_TRACE("type " + std::to_string(type));
    EXPECT_EQ(ModelParamRow(type, first).name, "T_MEASURED");
    EXPECT_EQ(ModelParamRow(type, first + 1).name, "T_ABS");
    EXPECT_EQ(ModelParamRow(type, first + 2).name, "T_REL_GLOBAL");
    EXPECT_EQ(ModelParamRow(type, first + 3).name, "T_REL_LOCAL");
    for (int key = first; key < first + 4; ++key) {
      // The comparison relies on the not-given marker being equal to itself, so it cannot be a
      // NaN.
      EXPECT_EQ(ModelParamRow(type, key).defaultValue, NotGivenValue);
    }
  }
}

// Parameter lookup upper-cases the name it is given, so a table name with a lower-case letter
// could not be found by name. A duplicate would leave one of its two rows out of reach.
TEST(ModelTypeTable, NamesAreUniqueUpperCaseAndShort) {
  for (int type = 0; type < kModelTypeCount; ++type) {
    std::set<std::string_view> seen;
    for (const ModelParam& param : ModelParams(type)) {
      SCOPED_TRACE("type " + std::to_string(type) + " " + std::string(param.name));
      // insert reports false in second when the name is already in the set. The set is created
      // anew for each type, so different types may use the same name.
      EXPECT_TRUE(seen.insert(param.name).second) << "duplicate name";
      EXPECT_FALSE(param.name.empty());
      EXPECT_LE(param.name.size(), 29u);
      for (char c : param.name) EXPECT_FALSE(c >= 'a' && c <= 'z');
      // The flag is demanded of every row, whatever other write flags it carries.
      EXPECT_TRUE(param.writeFlags & param_write::kWhenGiven);
      EXPECT_TRUE(param.valueKind >= kValueNumber && param.valueKind <= kValueText);
    }
  }
}

// Compares addresses, not contents: shared types must point at the very same rows, so an edit for
// NPN also changes PNP and LPNP. The two LEVEL 8 types need separate tables because some of their
// defaults differ.
TEST(ModelTypeTable, SharedTablesAreShared) {
  using namespace model_type;
  EXPECT_EQ(ModelParams(kNpn).data(), ModelParams(kPnp).data());
  EXPECT_EQ(ModelParams(kNpn).data(), ModelParams(kLpnp).data());
  EXPECT_EQ(ModelParams(kNmos).data(), ModelParams(kPmos).data());
  EXPECT_EQ(ModelParams(kNjf).data(), ModelParams(kPjf).data());
  EXPECT_EQ(ModelParams(kNmosLevel4).data(), ModelParams(kPmosLevel4).data());
  EXPECT_EQ(ModelParams(kNmosLevel5).data(), ModelParams(kPmosLevel5).data());
  EXPECT_NE(ModelParams(kNmosLevel8).data(), ModelParams(kPmosLevel8).data());
}

// The two LEVEL 8 tables are separate copies, so a change to one has to be repeated in the other.
// This test catches a forgotten copy by allowing different defaults for just four names.
TEST(ModelTypeTable, Level8PmosDiffersOnlyInNoiseAndType) {
  const auto nmos = ModelParams(model_type::kNmosLevel8);
  const auto pmos = ModelParams(model_type::kPmosLevel8);
  // Must stop the test on a mismatch, because the loop uses the NMOS length to index the PMOS rows
  // too.
  ASSERT_EQ(nmos.size(), pmos.size());
  std::set<std::string_view> differing;
  for (std::size_t i = 0; i < nmos.size(); ++i) {
    EXPECT_EQ(nmos[i].name, pmos[i].name);
    EXPECT_EQ(nmos[i].checkClass, pmos[i].checkClass);
    EXPECT_EQ(nmos[i].writeFlags, pmos[i].writeFlags);
    EXPECT_EQ(nmos[i].listClass, pmos[i].listClass);
    if (nmos[i].defaultValue != pmos[i].defaultValue) differing.insert(nmos[i].name);
  }
  // Set equality works both ways: an extra differing default fails, and so does one of the four
  // becoming equal.
  EXPECT_EQ(differing, (std::set<std::string_view>{"NOIA", "NOIB", "NOIC", "TYPE"}));
  const int type = ModelParamIndex(model_type::kPmosLevel8, "TYPE");
  EXPECT_EQ(pmos[type].defaultValue, -1.0);
  EXPECT_EQ(nmos[type].defaultValue, 1.0);
  EXPECT_EQ(pmos[ModelParamIndex(model_type::kPmosLevel8, "NOIA")].defaultValue, 9.9e18);
}

// Expected contents of one parameter row. The index counts from 0 and is the same number that
// ModelParamIndex returns, so inserting a row in the middle of a table moves every sample after
// it.
struct ParamRowCase {
  int type;
  int index;
  std::string_view name;
  double defaultValue;
  int valueKind;
  char checkClass;
  int writeFlags;
  int listClass;
};

// Samples of every distinct table: first and last rows and rows with their own flags.
constexpr double NG = NotGivenValue;
// For state names the default is a character code, so '0' and 0 are different defaults: S0NAME has
// the first and S19NAME the second. NG marks parameters with no default, such as LEVEL of type 3,
// while the LEVEL rows of types 32, 34 and 36 default to 4, 5 and 8.
constexpr ParamRowCase kParamRows[] = {
    {0, 0, "LEVEL", 1, 1, 'L', 0x01, 2},
    {0, 3, "A", 200000, 1, '+', 0x01, 1},
    {0, 5, "ROUTDC", 125, 1, 'A', 0x01, 1},
    {0, 23, "T_REL_LOCAL", NG, 1, 'A', 0x01, 2},
    {1, 0, "LEVEL", 1, 1, 'A', 0x01, 2},
    {1, 1, "IS", 1e-14, 1, '+', 0x0F, 1},
    {1, 6, "BV", 0, 1, 'G', 0x0F, 0},
    {1, 26, "RL", 0, 1, 'A', 0x01, 0},
    {1, 30, "T_REL_LOCAL", NG, 1, 'A', 0x05, 2},
    {2, 0, "IS", 1e-16, 1, '+', 0x0F, 1},
    {2, 3, "VAF", 0, 1, 'G', 0x2F, 1},
    {2, 20, "RC", 0, 1, 'G', 0x2F, 1},
    {2, 27, "XCJC", 1, 1, '1', 0x0F, 2},
    {2, 36, "PTF", 0, 1, 'A', 0x0F, 2},
    {2, 54, "T_REL_LOCAL", NG, 1, 'A', 0x05, 2},
    {3, 0, "LEVEL", NG, 1, 'A', 0x0F, 2},
    {3, 2, "KP", NG, 1, '+', 0x0F, 1},
    {3, 8, "RD", 0, 1, 'G', 0x2F, 1},
    {3, 28, "XJ", 0, 1, 'G', 0x0F, 0},
    {3, 32, "UCRIT", 10000, 1, 'G', 0x0F, 0},
    {3, 46, "RB", 0, 1, 'G', 0x25, 1},
    {3, 53, "GDSNOI", 1, 1, 'G', 0x05, 2},
    {4, 0, "VTO", -2, 1, 'A', 0x0F, 1},
    {4, 4, "RD", 0, 1, 'G', 0x2F, 1},
    {4, 9, "PB", 1, 1, '+', 0x0F, 0},
    {4, 19, "T_REL_LOCAL", NG, 1, 'A', 0x05, 2},
    {5, 0, "VZERO", 0, 1, 'A', 0x01, 1},
    {5, 6, "P5", 1e-6, 1, 'G', 0x01, 2},
    {6, 4, "RS", 0.001, 1, 'G', 0x01, 0},
    {6, 6, "TAU", 0, 1, 'A', 0x01, 2},
    {7, 0, "ZO", NG, 1, 'A', 0x05, 2},
    {7, 3, "NL", 0.25, 1, 'A', 0x05, 2},
    {7, 4, "R", NG, 1, 'A', 0x05, 0},
    {8, 3, "MS", 400000, 1, 'A', 0x05, 2},
    {8, 7, "ALPHA", 0.001, 1, 'A', 0x05, 2},
    {9, 0, "LEVEL", 1, 1, 'L', 0x05, 2},
    {9, 10, "RG", 0, 1, 'G', 0x25, 0},
    {9, 22, "VMAX", 0.5, 1, 'A', 0x05, 0},
    {10, 1, "ROFF", 1e6, 1, 'A', 0x05, 1},
    {11, 2, "ION", 0.001, 1, 'A', 0x05, 0},
    {12, 0, "C", 1, 1, 'A', 0x05, 2},
    {13, 2, "IL2", 0, 1, 'A', 0x05, 2},
    {14, 0, "R", 1, 1, 'A', 0x0F, 1},
    {14, 4, "NM", 1, 1, 'A', 0x0F, 2},
    {18, 2, "TIMESCALE", 1, 1, 'A', 0x05, 0},
    {18, 3, "S0NAME", '0', 2, 'D', 0x05, 0},
    {18, 6, "S1NAME", '1', 2, 'D', 0x05, 0},
    {18, 8, "S1VHI", 10, 1, 'A', 0x05, 0},
    {18, 60, "S19NAME", 0, 2, 'D', 0x05, 0},
    {18, 63, "SXNAME", 0, 2, 'D', 0x05, 0},
    {19, 1, "CHI", 0, 1, 'A', 0x05, 2},
    {19, 5, "S0RHI", 389, 1, 'A', 0x05, 0},
    {19, 7, "S1TSW", 5.5e-9, 1, 'A', 0x05, 0},
    {19, 78, "S19NAME", 0, 2, 'D', 0x05, 0},
    {19, 81, "S19RHI", 0, 1, 'A', 0x05, 0},
    {20, 8, "TPDSMX", 1e-8, 1, 'A', 0x05, 2},
    {21, 0, "TSWMN", 1e-8, 1, 'A', 0x05, 2},
    {22, 5, "TPHLMX", 0, 1, 'A', 0x05, 2},
    {23, 17, "TPZHMX", 0, 1, 'A', 0x05, 2},
    {24, 29, "THDCLKMX", 0, 1, 'A', 0x05, 2},
    {25, 32, "THDGMX", 0, 1, 'A', 0x05, 2},
    {26, 1, "DLYTY", 0, 1, 'A', 0x05, 0},
    {27, 0, "TPLHMN", -1, 1, 'A', 0x05, 2},
    {27, 7, "COMPOFFSET", 1, 1, 'G', 0x05, 2},
    {28, 12, "TPEDHZMN", 0, 1, 'A', 0x05, 2},
    {29, 17, "TPEDLZMX", 0, 1, 'A', 0x05, 2},
    {29, 35, "THAEWMX", 0, 1, 'A', 0x05, 2},
    {31, 2, "DRVH", 50, 1, 'A', 0x05, 2},
    {31, 12, "TSWLH1", 0, 1, 'A', 0x05, 2},
    {32, 0, "LEVEL", 4, 1, 'A', 0x1F, 2},
    {32, 1, "L", 5e-6, 1, 'G', 0x05, 1},
    {32, 34, "TOX", 0, 1, '+', 0x05, 0},
    {32, 97, "GDSNOI", 1, 1, 'G', 0x05, 2},
    {34, 0, "LEVEL", 5, 1, 'A', 0x1F, 2},
    {34, 38, "PHI", 0.75, 1, '+', 0x05, 0},
    {34, 153, "GDSNOI", 1, 1, 'G', 0x05, 2},
    {36, 0, "LEVEL", 8, 1, 'A', 0x1F, 2},
    {36, 13, "NJ", 1, 1, 'G', 0x09, 0},
    {36, 48, "MOBMOD", 1, 1, 'A', 0x05, 2},
    {36, 53, "VERSION", NG, 1, 'G', 0x09, 2},
    {36, 418, "TYPE", 1, 1, 'A', 0x05, 2},
    {36, 425, "GDSNOI", 1, 1, 'G', 0x05, 2},
    {37, 379, "NOIA", 9.9e18, 1, 'A', 0x05, 0},
};

TEST(ModelTypeTable, ParameterRowSamples) {
  for (const ParamRowCase& c : kParamRows) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " row " + std::to_string(c.index));
    const ModelParam& row = ModelParamRow(c.type, c.index);
    EXPECT_EQ(row.name, c.name);
    // Defaults are compared exactly, without a tolerance, so a sample has to be the same double as
    // the table's value.
    EXPECT_EQ(row.defaultValue, c.defaultValue);
    EXPECT_EQ(row.valueKind, c.valueKind);
    EXPECT_EQ(row.checkClass, c.checkClass);
    EXPECT_EQ(row.writeFlags, c.writeFlags);
    EXPECT_EQ(row.listClass, c.listClass);
  }
}

TEST(ModelTypeTable, UioTextParametersCarryTheirDefaultNames) {
  const int uio = model_type::kUio;
  EXPECT_EQ(ModelParamRow(uio, ModelParamIndex(uio, "ATOD1")).defaultText, "AtoDDefault");
  EXPECT_EQ(ModelParamRow(uio, ModelParamIndex(uio, "DTOA4")).defaultText, "DtoADefault");
  EXPECT_EQ(ModelParamRow(uio, ModelParamIndex(uio, "DIGPOWER")).defaultText, "DIGIFPWR");
  int texts = 0;
  // Each comparison adds 1 or 0, so the sum counts the text parameters.
  for (const ModelParam& param : ModelParams(uio)) texts += param.valueKind == kValueText;
  EXPECT_EQ(texts, 9);
}

// One lookup: a type and a name as a user might write it, with the expected row or -1 for not
// found. The label appears in the failure message.
struct IndexCase {
  std::string_view label;
  int type;
  std::string_view name;
  int expected;
};

// Aliases belong to particular types, so the same word can give different results: WK1 is an alias
// for row 43 in LEVEL 5 but has its own row 60 in LEVEL 8, and TEMP works in LEVEL 4 only among
// the LEVEL rows tried. The 30-character name is one longer than the longest name the table may
// hold. Types 39 and -1 lie just outside the valid range 0 to 38 and must give -1 too.
constexpr IndexCase kIndexCases[] = {
    {"BF of NPN", 2, "BF", 1},
    {"lower case is upper-cased", 2, "bf", 1},
    {"VA alias of NPN", 2, "VA", 3},
    {"VA alias in lower case", 2, "va", 3},
    {"VA alias of PNP", 15, "VA", 3},
    {"VA alias of LPNP", 38, "VA", 3},
    {"VA unknown to NMOS", 3, "VA", -1},
    {"MC alias of NPN", 2, "MC", 26},
    {"CCS alias of NPN", 2, "CCS", 28},
    {"PT alias of NPN", 2, "PT", 40},
    {"Z0 alias of TRN", 7, "Z0", 0},
    {"ZO of TRN", 7, "ZO", 0},
    {"Z0 unknown to SIN", 6, "Z0", -1},
    {"TEMP alias of LEVEL 4", 32, "TEMP", 29},
    {"TEMP alias of PMOS LEVEL 4", 33, "TEMP", 29},
    {"TEMP unknown to LEVEL 5", 34, "TEMP", -1},
    {"TEMP unknown to LEVEL 8", 36, "TEMP", -1},
    {"WDF alias of LEVEL 4", 32, "WDF", 2},
    {"WDF unknown to LEVEL 5", 34, "WDF", -1},
    {"WK1 alias of LEVEL 5", 34, "WK1", 43},
    {"LPHI alias of LEVEL 4", 32, "LPHI", 39},
    {"WK1 of LEVEL 8 is its own row", 36, "WK1", 60},
    {"JSW alias of LEVEL 8", 37, "JSW", 11},
    {"JSW unknown to LEVEL 4", 32, "JSW", -1},
    {"first temperature key of D", 1, "T_MEASURED", 27},
    {"last row of LEVEL 8", 36, "GDSNOI", 425},
    {"UBGT has no parameters", 30, "LEVEL", -1},
    {"empty name", 2, "", -1},
    {"name of 30 characters", 2, "BFBFBFBFBFBFBFBFBFBFBFBFBFBFBF", -1},
    {"no such type", 39, "BF", -1},
    {"negative type", -1, "BF", -1},
};

TEST(ModelParamIndex, FindsNamesAndAliases) {
  for (const IndexCase& c : kIndexCases) {
    EXPECT_EQ(ModelParamIndex(c.type, c.name), c.expected) << c.label;
  }
  // Shows that WK1 in LEVEL 8 matches a real row name and is not redirected by an alias.
  EXPECT_EQ(ModelParamRow(36, 60).name, "WK1");
}

struct TypeNameCase {
  std::string_view word;
  int expected;
};

// NMOS names types 3, 32, 34 and 36, yet the lookup gives 3, the plain type; likewise PMOS gives
// 16 and not 33. R is accepted for RES as a whole word, so RR fails. Unlike parameter names, type
// names are not upper-cased first, so nmos is unknown.
constexpr TypeNameCase kTypeNameCases[] = {
    {"OPA", 0},   {"D", 1},     {"NPN", 2},    {"NMOS", 3},  {"PMOS", 16},
    {"PNP", 15},  {"LPNP", 38}, {"UIO", 31},   {"UBGT", 30}, {"RES", 14},
    {"R", 14},    {"nmos", -1}, {"Res", -1},   {"", -1},     {"NMOS4", -1},
    {"RR", -1},
};

TEST(ModelTypeByName, ComparesExactlyAndAcceptsR) {
  for (const TypeNameCase& c : kTypeNameCases) {
    EXPECT_EQ(ModelTypeByName(c.word), c.expected) << "'" << c.word << "'";
  }
}

// The type word ends at the first blank. A line without one gives -1 even if the word is a known
// type, and a leading blank makes the first word empty. The R alias works here as well.
TEST(ModelTypeOfLine, LooksUpTheFirstWord) {
  EXPECT_EQ(ModelTypeOfLine("NPN Q2N2222"), 2);
  EXPECT_EQ(ModelTypeOfLine("R R1"), 14);
  EXPECT_EQ(ModelTypeOfLine("NPN"), -1);  // no blank
  EXPECT_EQ(ModelTypeOfLine("XYZ Q1"), -1);
  EXPECT_EQ(ModelTypeOfLine(" NPN Q1"), -1);  // empty first word
}

// The order of the arguments matters: wanted 3 accepts found 32, but wanted 32 does not accept
// found 3. The expected results are those of comparing wanted with BaseModelType(found), which is
// why 32 does not even match itself. Sharing a parameter table is not enough, so LPNP and PNP do
// not match each other.
TEST(ModelTypeMatches, AcceptsLevelRowsForTheirBaseType) {
  struct Case {
    int wanted, found;
    bool expected;
  } cases[] = {
      {3, 36, true},  {16, 36, false}, {16, 37, true}, {38, 15, false}, {15, 38, false},
      {3, 3, true},   {3, 32, true},   {3, 34, true},  {16, 33, true},  {16, 35, true},
      {32, 32, false},  // a LEVEL row is never the wanted type
      {32, 3, false},  {2, 15, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModelTypeMatches(c.wanted, c.found), c.expected) << c.wanted << " " << c.found;
  }
}

// Among the LEVEL rows the even types are NMOS and the odd ones PMOS. Other types map to
// themselves, including 38, which stays LPNP although it uses the NPN parameters.
TEST(BaseModelType, MapsLevelRowsToNmosAndPmos) {
  for (int type : {32, 34, 36}) EXPECT_EQ(BaseModelType(type), 3);
  for (int type : {33, 35, 37}) EXPECT_EQ(BaseModelType(type), 16);
  for (int type : {0, 3, 16, 31, 38}) EXPECT_EQ(BaseModelType(type), type);
}

}  // namespace
