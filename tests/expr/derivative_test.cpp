// Symbolic derivatives: the printed forms, and every rule against a central
// difference of the expression itself at random points.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "expr/derivative.h"
#include "expression_fakes.h"

namespace {

std::string Derivative(const char* text, std::string variable = "X") {
  std::string result;
  EXPECT_EQ(DerivativeText(text, variable, result), 0) << text;
  return result;
}

TEST(DerivativeText, PrintedForms) {
  const struct {
    const char* text;
    const char* derivative;
  } cases[] = {
      {"X*X", "X+X"},         {"X^3", "3*X^2"},        {"X**3", "3*X**2"},     {"SIN(2*X)", "COS(2*X)*2"},
      {"SIN(X)", "COS(X)"},   {"2*X", "2"},            {"X/X", "0"},           {"5", "0"},
      {"Y", "0"},             {"IF(X,X,0)", "X!=0"},   {"COS(X)", "-SIN(X)"},  {"X-Y*X", "1-Y"},
      {"Y-X", "-1"},          {"LN(X)", "1/X"},        {"EXP(2*X)", "EXP(2*X)*2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Derivative(c.text), c.derivative) << c.text;
}

TEST(DerivativeText, Failures) {
  EXPECT_EQ(Derivative("TABLE(X,0,0,1,1)"), "Can't find the derivative of TABLE.");
  EXPECT_EQ(Derivative("ATAN2(X,1)"), "Can't find the derivative of ATAN2.");
  EXPECT_EQ(Derivative("SERIES(N,1,2,N)"), "Can't find the derivative of SERIES.");
  EXPECT_EQ(Derivative("X*X", "5"), "'5' is not a valid differentition variable.");
  EXPECT_EQ(Derivative("5", ""), "Can't find a valid differentition variable.");
  std::string variable;
  std::string result;
  ASSERT_EQ(DerivativeText("Y*Y+X", variable, result), 0);
  EXPECT_EQ(variable, "Y");
  EXPECT_EQ(result, "Y+Y");
  variable = "X";
  EXPECT_EQ(DerivativeText("X+", variable, result), 15060);
  TakePendingText();
}

// An expression of X compiled once, evaluated at any X.
class FunctionOfX {
 public:
  explicit FunctionOfX(const std::string& text) {
    locals_.names = {"X"};
    locals_.masks = {0x800};
    locals_.values = {0.0};
    const CompileOutcome outcome = CompileText(text, expression_, 8, 0x800, &locals_);
    EXPECT_EQ(outcome.status, 0) << text << ": " << outcome.message;
  }
  double operator()(double x) {
    locals_.values[0] = x;
    ComplexValue v;
    EXPECT_EQ(EvaluateExpression(expression_, &v), 0);
    return v.re;
  }

 private:
  LocalSymbolTable locals_;
  CompiledExpression expression_;
};

TEST(DerivativeRules, AgreeWithCentralDifferences) {
  const struct {
    const char* text;
    double low, high;
  } cases[] = {
      {"X*X*X-2*X", -3, 3},     {"X^3", -2, 2},           {"X**X", 0.2, 3},        {"POW(X,2.5)", 0.1, 3},
      {"PWR(X,3)", 0.1, 3},     {"PWRS(X,3)", 0.1, 3},    {"2^X", -2, 2},           {"X/(1+X*X)", -3, 3},
      {"SIN(2*X)", -3, 3},      {"COS(X*X)", -2, 2},      {"TAN(X)", -1.2, 1.2},    {"COT(X)", 0.2, 3},
      {"SEC(X)", -1.2, 1.2},    {"CSC(X)", 0.2, 3},       {"ASIN(X)", -0.9, 0.9},   {"ACOS(X)", -0.9, 0.9},
      {"ATAN(X)", -3, 3},       {"ACOT(X)", 0.2, 3},      {"ASEC(X)", 1.2, 4},      {"ACSC(X)", 1.2, 4},
      {"SINH(X)", -2, 2},       {"COSH(X)", -2, 2},       {"TANH(X)", -2, 2},       {"COTH(X)", 0.3, 2},
      {"SECH(X)", -2, 2},       {"CSCH(X)", 0.3, 2},      {"ASINH(X)", -3, 3},      {"ACOSH(X)", 1.2, 4},
      {"ATANH(X)", -0.9, 0.9},  {"ACOTH(X)", 1.2, 4},     {"ASECH(X)", 0.1, 0.9},   {"ACSCH(X)", 0.2, 3},
      {"LN(X)", 0.1, 5},        {"LOG(X)", 0.1, 5},       {"EXP(X/2)", -3, 3},      {"ABS(X)", -3, 3},
      {"SQRT(X)", 0.1, 5},      {"-X*X", -2, 2},          {"MIN(X,2*X)", -2, 2},    {"MAX(X,2*X)", -2, 2},
      {"IF(X-1,X*X,3*X)", -2, 4}, {"LIMIT(X,0.5,-0.5)", -1, 1}, {"LIMIT(X*X,0,2)", -2, 2},
      {"X MOD 0.7+X", 0.05, 0.65}, {"(X>0)+X*(X<1)", -2, 3}, {"DB(X)", 0.1, 5},
      {"DB(-X)", 0.1, 5},       {"MAG(X)", -3, 3},        {"RE(X*X)+IM(X)", -2, 2}, {"SGN(X)+FACT(X)", 0.6, 1.4},
  };
  std::mt19937 random(20261218);
  for (const auto& c : cases) {
    std::string variable = "X";
    std::string printed;
    ASSERT_EQ(DerivativeText(c.text, variable, printed), 0) << c.text;
    FunctionOfX f(c.text);
    FunctionOfX derivative(printed);
    std::uniform_real_distribution<double> pick(c.low, c.high);
    for (int i = 0; i < 20; ++i) {
      const double x = pick(random);
      const double h = 1e-6;
      const double central = (f(x + h) - f(x - h)) / (2 * h);
      const double symbolic = derivative(x);
      if (std::fabs(central) > 1e6) continue;  // near a pole or a step
      EXPECT_NEAR(symbolic, central, 1e-6 * std::max(1.0, std::fabs(central)))
          << c.text << " -> " << printed << " at " << x;
    }
  }
}

}  // namespace
