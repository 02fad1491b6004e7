/*
 * Feeds attribute texts to ParseAttributeTemplate and checks the values written through the
 * caller's output pointers, the returned status and the first line of any message. The fixture
 * installs a capturing dialog before each test and takes it out afterwards, so reports collect in
 * a list the test can read. Many outputs start at -1, a value the texts never give, so an output
 * left alone can be told from a written one.
 */
#include "netlist/attribute_template.h"

#include <gtest/gtest.h>

#include "circuit/circuit_object.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"

namespace {

class AttributeTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMessageDialog(&dialog); }
  // The dialog is a member of the fixture, so the installed pointer must be cleared before the
  // fixture is destroyed.
  void TearDown() override { SetMessageDialog(nullptr); }
  std::string FirstMessageLine() const {
    if (dialog.Messages().empty()) return "(no message)";
    const std::string& text = dialog.Messages().front().text;
    return text.substr(0, text.find('\n'));
  }

  CircuitObject part;
  CapturingMessageDialog dialog;
};

TEST_F(AttributeTemplateTest, JunctionValuesInAnyOrder) {
  // The bare 2 lands in area wherever it stands; the third text also covers lower case and spaces
  // around '='.
  for (std::string_view text : {"2 OFF IC=0.6", "IC=0.6 OFF 2", "off 2 ic = 0.6"}) {
    SCOPED_TRACE(text);
    double area = -1;
    int off = 0;
    double initial = -1;
    ASSERT_EQ(ParseAttributeTemplate(&part, kJunctionTemplate, text, {&area, &off, &initial}), status::kOk);
    EXPECT_EQ(area, 2);
    EXPECT_EQ(off, 1);
    EXPECT_EQ(initial, 0.6);
  }
  EXPECT_EQ(FirstMessageLine(), "(no message)");
}

TEST_F(AttributeTemplateTest, MosfetGivenFlagsAndUntouchedOutputs) {
  double m = -1, ad = -1, as = -1, pd = -1, ps = -1, nrd = -1, nrs = -1, nrb = -1, nrg = -1;
  double ic1 = -1, ic2 = -1, ic3 = -1;
  GivenValue l, w;
  int off = 0;
  ASSERT_EQ(ParseAttributeTemplate(&part, kMosfetTemplate, "L=1U W=10U",
                                   {&m, &l, &w, &ad, &as, &pd, &ps, &nrd, &nrs, &nrb, &nrg, &off, &ic1, &ic2, &ic3}),
            status::kOk);
  EXPECT_DOUBLE_EQ(l.value, 1e-6);
  EXPECT_EQ(l.given, 1);
  EXPECT_DOUBLE_EQ(w.value, 10e-6);
  EXPECT_EQ(w.given, 1);
  EXPECT_EQ(m, -1);
  EXPECT_EQ(ad, -1);
  EXPECT_EQ(off, 0);
  EXPECT_EQ(ic1, -1);

  // The outputs are not reset between the calls. One IC= with three numbers fills the last three
  // pointers in order.
  ASSERT_EQ(ParseAttributeTemplate(&part, kMosfetTemplate, "IC=1,2,3 M=2",
                                   {&m, &l, &w, &ad, &as, &pd, &ps, &nrd, &nrs, &nrb, &nrg, &off, &ic1, &ic2, &ic3}),
            status::kOk);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(ic1, 1);
  EXPECT_EQ(ic2, 2);
  EXPECT_EQ(ic3, 3);
}

TEST_F(AttributeTemplateTest, ExtraWordsWarnAndEmptyTextTouchesNothing) {
  double area = -1;
  int off = 0;
  double initial = -1;
  EXPECT_EQ(ParseAttributeTemplate(&part, kJunctionTemplate, "OFF BOGUS", {&area, &off, &initial}), status::kOk);
  EXPECT_EQ(off, 1);
  EXPECT_EQ(FirstMessageLine(), "Extra text 'BOGUS' found.");
  // The call above set off to 1, so it is cleared to show that empty text leaves it at 0.
  off = 0;
  EXPECT_EQ(ParseAttributeTemplate(&part, kJunctionTemplate, "", {&area, &off, &initial}), status::kOk);
  EXPECT_EQ(area, -1);
  EXPECT_EQ(off, 0);
}

TEST_F(AttributeTemplateTest, Errors) {
  double area = 0, initial = 0, second = 0;
  int off = 0;
  EXPECT_EQ(ParseAttributeTemplate(&part, kThreeTerminalTemplate, "IC 0.6", {&area, &off, &initial, &second}),
            status::kAlreadyReported);
  EXPECT_EQ(FirstMessageLine(), "Expecting '=' but found '0.6'.");
}

}  // namespace
