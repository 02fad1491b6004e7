// The tolerance braces of a .DEFINE as the circuit applies them when the
// level of definitions is finished: the keyword with its group and
// distribution, the absolute or relative value, and the faults.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/status_codes.h"
#include "core/text_search.h"
#include "expr/define_table.h"
#include "expr/statement_keyword.h"
#include "spice_test_circuit.h"

namespace {

// Each test makes its own circuit the active define circuit. The constructor keeps the one that
// was active before and the destructor puts it back, so no pointer to a destroyed circuit stays
// behind.
class DefineToleranceTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  DefineToleranceTest() { previous_ = SetActiveDefineCircuit(&circuit); }
  ~DefineToleranceTest() override { SetActiveDefineCircuit(previous_); }

  // The statements of level 1, finished; the status of the finishing.
  int Define(std::initializer_list<std::string_view> statements) {
    // Parsing has to succeed even for the faulty statements below: the braces are judged when the
    // level is finished, so the status a test examines comes from FinishLevel.
    for (std::string_view text : statements)
      EXPECT_EQ(circuit.defines.ParseDefine(text, 1, nullptr, 1, kKeywordDefine), 0) << text;
    return circuit.defines.FinishLevel(1);
  }
  // The result of Find is dereferenced unchecked, so the symbol must already be defined at level
  // 1.
  const DefineTolerance& Tolerance(std::string_view name) { return circuit.defines.Find(name, 1)->tolerance; }

  DefineCircuit* previous_ = nullptr;
};

TEST_F(DefineToleranceTest, TheBracesGiveTheSymbolItsTolerance) {
  struct Case {
    const char* statement;
    double value;
    double nominal;
    int group;
    int distribution;
  };
  // A percentage is turned into an absolute value: 10% of 2k gives 200, while =50 stays 50.
  // Without a number the group is -1, and without a name the distribution is 0. Lower case and
  // blanks around the equals sign are accepted.
  const Case cases[] = {
      {".define {LOT=10%} RV 2k", 200, 2000, -1, 0},
      {".define {LOT/3=50} RV 1k", 50, 1000, 3, 0},
      {".define {DEV/GAUSS=5%} RV 100", 5, 100, -1, 1},
      {".define {lot/2/wcase = 1} RV 10", 1, 10, 2, 3},
  };
  for (const Case& c : cases) {
    // The cases all define RV at level 1, so the table is emptied between them.
    circuit.defines.Clear();
    ASSERT_EQ(Define({c.statement}), 0) << c.statement << ": " << FirstMessageLine();
    const DefineTolerance& t = Tolerance("RV");
    EXPECT_TRUE(t.given) << c.statement;
    EXPECT_DOUBLE_EQ(t.value, c.value) << c.statement;
    EXPECT_DOUBLE_EQ(t.nominal, c.nominal) << c.statement;
    EXPECT_EQ(t.group, c.group) << c.statement;
    EXPECT_EQ(t.distribution, c.distribution) << c.statement;
  }
  circuit.defines.Clear();
  ASSERT_EQ(Define({".define RV 1k"}), 0);
  EXPECT_FALSE(Tolerance("RV").given) << "a symbol without braces has no tolerance";
}

TEST_F(DefineToleranceTest, FaultyBracesAreReportedWithTheStatement) {
  struct Case {
    const char* statement;
    int code;
  };
  const Case cases[] = {
      {".define {LOT 10%} RV 1k", 11900},
      {".define {TOL=10%} RV 1k", 19891},
      {".define {LOTX=10%} RV 1k", 19891},
      {".define {LOT=10% more} RV 1k", 11903},
      {".define {LOT/12=1} RV 1k", 11863},
      {".define {LOT=10%} RV V(1)*2", 19892},
  };
  for (const Case& c : cases) {
    circuit.defines.Clear();
    // Messages pile up over the loop; the count taken here is the index of the first one this case
    // adds.
    const std::size_t before = dialog.Messages().size();
    EXPECT_EQ(Define({c.statement}), status::kAlreadyReported) << c.statement;
    ASSERT_GT(dialog.Messages().size(), before) << c.statement;
    const ComposedMessage& message = dialog.Messages()[before];
    EXPECT_EQ(message.code, c.code) << c.statement << ": " << message.text;
    const auto row = std::find_if(message.rows.begin(), message.rows.end(),
                                  [](const DetailRow& r) { return r.label == "Define:"; });
    ASSERT_NE(row, message.rows.end()) << c.statement;
    EXPECT_TRUE(EqualsNoCase(row->value, c.statement)) << row->value;
  }
}

}  // namespace
