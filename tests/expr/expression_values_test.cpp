// Expressions outside a run: text in, value or exact message out.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "expression_fakes.h"

namespace {

// Also serves as the imaginary part expected of LN(-1) and, divided, for the angles of ATAN2(1,1)
// and ACOSH(0.5).
constexpr double kPi = 3.141592653589793;

// The imaginary part is compared in every row, so a 0 there also says that the result must be
// real.
struct ValueCase {
  const char* text;
  double re;
  double im;
};

TEST(ExpressionValues, AcceptanceTable) {
  // 2**3**2 is (2**3)**2 = 64, so powers group from the left, and -2**2 is -(2**2) = -4, so the
  // power binds tighter than the sign. -7 DIV 2 is cut toward zero to -3, where a floor would give
  // -4. TABLE(5,0,0,10,100) interpolates between (0,0) and (10,100) to 50, while an x outside the
  // points takes the nearest end value. LIMIT gets its larger bound first here and still clamps.
  // EXP holds its argument between -350 and 350, so EXP(1000) is a finite value and no error.
  const ValueCase cases[] = {
      {"2**3**2", 64, 0},
      {"-2**2", -4, 0},
      {"2**-1", 0.5, 0},
      {"NOT NOT 1", 1, 0},
      {"{1+2}*3", 9, 0},
      {"-7 DIV 2", -3, 0},
      {"7 DIV 2", 3, 0},
      {"(-8)**3", -512, 0},
      {"(-8)**(1/3)", 0, 0},
      {"LOG(-1)", -50, 0},
      {"LN(-1)", 0, kPi},
      {"TABLE(5,0,0,10,100)", 50, 0},
      {"TABLE(-1,0,0,10,100)", 0, 0},
      {"TABLE(20,0,0,10,100)", 100, 0},
      {"TABLE(7,0,3)", 3, 0},
      {"FACT(171)", 7.257415615307994e306, 0},
      {"FACT(-1)", 0, 0},
      {"SERIES(I,1,100,I)", 5050, 0},
      {"IF(0,1,2)", 2, 0},
      {"IF(J,1,2)", 2, 0},
      {"1.5K+10MEG", 10001500, 0},
      {"2^3", 8, 0},
      {"1<2", 1, 0},
      {"2<>2", 0, 0},
      {"5 AND 0", 0, 0},
      {"5 OR 0", 1, 0},
      {"1 XOR 1", 0, 0},
      {"6 & 3", 2, 0},
      {"6 | 3", 7, 0},
      {"~0", -1, 0},
      {"MIN(3,4)+MAX(3,4)", 7, 0},
      {"LIMIT(5,10,0)", 5, 0},
      {"LIMIT(-5,10,0)", 0, 0},
      {"LIMIT(50,10,0)", 10, 0},
      {"ABS(-3)+SGN(-2)", 2, 0},
      {"DB(10)", 20, 0},
      {"SQRT(16)", 4, 0},
      {"PWR(-2,2)", 4, 0},
      {"PWRS(-2,2)", -4, 0},
      {"PI", kPi, 0},
      {"E", std::exp(1.0), 0},
      {"J*J", -1, 0},
      {"RE(3+4*J)+IM(3+4*J)", 7, 0},
      {"MAG(3+4*J)", 5, 0},
      {"TRUE+FALSE", 1, 0},
      {"ATAN2(1,1)", kPi / 4, 0},
      {"EXP(1000)", std::exp(350.0), 0},
      {"EXP(-1000)", std::exp(-350.0), 0},
      {"COT(0)", 1e50, 0},
      {"CSC(0)", 1e50, 0},
      {"COTH(0)", 0, 0},
      {"J0(0)+J1(0)", 1, 0},
      {"JN(2,1)", jn(2, 1.0), 0},
      {"YN(2,1)", yn(2, 1.0), 0},
      {"  +5", 5, 0},
      {"2*(-3)", -6, 0},
  };
  for (const ValueCase& c : cases) {
    const Evaluated r = EvaluateText(c.text);
    // A failed ASSERT leaves the test at once and the later rows are not tried, while a failed
    // EXPECT lets the loop go on.
    ASSERT_EQ(r.status, 0) << c.text << ": " << r.message;
    // The real part may be off by 4 units in the last place, a bound that scales from EXP(-1000),
    // about 1e-152, to FACT(171), about 7e306. Such a bound leaves next to no room around an
    // expected 0, so the imaginary part gets an absolute one.
    EXPECT_DOUBLE_EQ(r.value.re, c.re) << c.text;
    EXPECT_NEAR(r.value.im, c.im, 1e-15) << c.text;
  }
}

// Numbers as users write them: the scale suffixes (M milli, MEG mega, a unit
// after the scale), exponents, and a scale after an exponent.
TEST(ExpressionValues, NumberForms) {
  // The longer scale has to win: 1MEG would be 1e-3 if M were taken first. 3MIL is 3e-3, as M is
  // the scale and IL is skipped like a unit. A scale multiplies the exponent already given, so
  // 1E3K is 1000 * 1000 = 1e6.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1M", 1e-3},     {"1MEG", 1e6},      {"1meg", 1e6},       {"3MIL", 3e-3},     {"1F", 1e-15},
      {"1P", 1e-12},    {"1N", 1e-9},       {"1U", 1e-6},        {"1K", 1e3},        {"1G", 1e9},
      {"1T", 1e12},     {"4.7UF", 4.7e-6},  {"2.5MEGOHM", 2.5e6}, {"5NS", 5e-9},      {"1.5E-3", 1.5e-3},
      {"1E+2", 100},    {".5", 0.5},        {"5.", 5},           {"1E3K", 1e6},      {"1e2meg", 1e8},
      {"100MEG/1MEG", 100},
  };
  for (const auto& c : cases) {
    const Evaluated r = EvaluateText(c.text);
    ASSERT_EQ(r.status, 0) << c.text << ": " << r.message;
    EXPECT_DOUBLE_EQ(r.value.re, c.value) << c.text;
  }
}

// Every circular and hyperbolic function and its inverse, the logarithms,
// the exponential and the root, by name, at a complex point inside every
// principal domain, against std::complex.
TEST(ExpressionValues, ComplexFunctionsByName) {
  using C = std::complex<double>;
  // The modulus is 0.5 and 1/z is 1.2-1.6j. Neither point lies on the real or imaginary axis,
  // where the branch cuts of the inverse functions run, so the sign of a zero cannot change a
  // result.
  const C z(0.3, 0.4);
  const struct {
    const char* name;
    C value;
  } cases[] = {
      {"SIN", std::sin(z)},           {"COS", std::cos(z)},          {"TAN", std::tan(z)},
      {"COT", 1.0 / std::tan(z)},     {"SEC", 1.0 / std::cos(z)},    {"CSC", 1.0 / std::sin(z)},
      {"ASIN", std::asin(z)},         {"ACOS", std::acos(z)},        {"ATN", std::atan(z)},
      {"ARCTAN", std::atan(z)},       {"ATAN", std::atan(z)},        {"ACOT", std::atan(1.0 / z)},
      {"ASEC", std::acos(1.0 / z)},   {"ACSC", std::asin(1.0 / z)},  {"SINH", std::sinh(z)},
      {"COSH", std::cosh(z)},         {"TANH", std::tanh(z)},        {"COTH", 1.0 / std::tanh(z)},
      {"SECH", 1.0 / std::cosh(z)},   {"CSCH", 1.0 / std::sinh(z)},  {"ASINH", std::asinh(z)},
      {"ACOSH", std::acosh(z)},       {"ATANH", std::atanh(z)},      {"ACOTH", std::atanh(1.0 / z)},
      {"ASECH", std::acosh(1.0 / z)}, {"ACSCH", std::asinh(1.0 / z)}, {"LN", std::log(z)},
      {"EXP", std::exp(z)},           {"SQRT", std::sqrt(z)},        {"LOG", std::log10(z)},
      {"LOG10", std::log10(z)},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(c.name) + "(0.3+0.4*J)";
    const Evaluated r = EvaluateText(text);
    ASSERT_EQ(r.status, 0) << text << ": " << r.message;
    EXPECT_NEAR(r.value.re, c.value.real(), 1e-12) << text;
    EXPECT_NEAR(r.value.im, c.value.imag(), 1e-12) << text;
  }
}

// Errors of the library functions at run time carry the function, its
// argument and the kind of error.
TEST(ExpressionErrors, LibraryErrorsNameTheirArguments) {
  // These are errors, unlike the bounded EXP(1000): sinh and cosh leave the double range near 710,
  // so 800 overflows. The operator in 10**400 is reported under the name pow.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"SINH(800)", "Floating point 'sinh(800) Overflow range error'."},
      {"COSH(-800)", "Floating point 'cosh(-800) Overflow range error'."},
      {"Y0(0)", "Floating point 'y0(0) Argument singularity'."},
      {"Y1(-1)", "Floating point 'y1(-1) Domain error'."},
      {"10**400", "Floating point 'pow(10,400) Overflow range error'."},
  };
  for (const auto& c : cases) {
    const Evaluated r = EvaluateText(c.text);
    EXPECT_EQ(r.status, 15060) << c.text;
    EXPECT_EQ(r.message, c.message) << c.text;
    // A failed evaluation still yields a value, 1.0, which is also an ordinary result. Only the
    // status tells the two apart.
    EXPECT_EQ(r.value.re, 1.0) << c.text;
  }
}

// 171! is about 1.24e309, past the largest double of about 1.8e308. Both texts must therefore give
// the same number, 170!, and are compared exactly.
TEST(ExpressionValues, FactorialSaturatesAt170) {
  const Evaluated a = EvaluateText("FACT(171)");
  const Evaluated b = EvaluateText("FACT(170)");
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.value.re, b.value.re);
}

TEST(ExpressionValues, ComplexAgainstReference) {
  // 2 lies on the branch cut of the arcsine, where the imaginary part could take either sign. The
  // expected pi/2 + j*ln(2+sqrt(3)) fixes it as positive.
  const Evaluated asin2 = EvaluateText("ASIN(2)");
  ASSERT_EQ(asin2.status, 0);
  EXPECT_NEAR(asin2.value.re, 1.5707963267948966, 1e-15);
  EXPECT_NEAR(asin2.value.im, 1.3169578969248166, 1e-15);
  // Below 1 the result is purely imaginary: cosh(j*pi/3) = cos(pi/3) = 0.5.
  const Evaluated acosh = EvaluateText("ACOSH(0.5)");
  ASSERT_EQ(acosh.status, 0);
  EXPECT_NEAR(acosh.value.re, 0, 1e-15);
  EXPECT_NEAR(acosh.value.im, kPi / 3, 1e-15);
}

struct ErrorCase {
  // Labels the row in a failure, since the text itself may be empty or blank.
  const char* name;
  const char* text;
  const char* message;
};

TEST(ExpressionErrors, AcceptanceTable) {
  // The messages differ in what they quote: an unknown name comes with the whole text in upper
  // case, a nested Series with the inner call alone, a wrong parameter count with just the
  // function. 1E300 is refused although a double could hold it, so the limit on constants is
  // tighter than the type's.
  const ErrorCase cases[] = {
      {"empty", "", "Missing expression in ''."},
      {"blank", "   ", "Missing expression in ''."},
      {"two points", "1.2.3", "Illegal constant '1.2.3' in '1.2.3'."},
      {"exponent 400", "1E400", "Illegal constant '1E400' in '1E400'."},
      {"exponent -400", "1E-400", "Illegal constant '1E-400' in '1E-400'."},
      {"exponent 300", "1E300", "Illegal constant '1E300' in '1E300'."},
      {"two operands", "5 6", "Operator expected '5 6'."},
      {"dangling operator", "5+", "Operand expected in '5+'."},
      {"missing close", "(5", "Missing ').' in '(5'."},
      {"extra close", "5)", "Found unexpected ')' in '5)'."},
      {"unknown name", "FOO", "Unknown identifier 'FOO' in 'FOO'."},
      {"lower-case unknown", "foo+1", "Unknown identifier 'FOO' in 'FOO+1'."},
      {"function without (", "SIN+1", "Expecting '(' to follow 'SIN' in 'SIN+1'."},
      {"too few", "ATAN2(1)", "Not enough parameters found in function 'ATAN2'."},
      {"too many", "SIN(1,2)", "Too many parameters found in function 'SIN'."},
      {"table even", "TABLE(1,0,0,1)", "Table is missing last Yn parameter."},
      {"series index", "SERIES(PI,1,2,3)", "Illegal index variable 'PI' in Series 'SERIES(PI,1,2,3)'."},
      {"nested series", "SERIES(N,1,10,SERIES(M,1,2,M))", "Can't nest Series 'SERIES(M,1,2,M)'."},
      {"time outside run", "T+1", "Can't use expression 'T' in 'T+1'."},
      {"top-level comma", "1,2", "Operator expected '1,2'."},
      {"fold 1/0", "1/0", "Floating point 'division by zero'."},
      {"fold sqrt(0-1)", "SQRT(0-1)", "Floating point 'invalid operation'."},
      {"mix", "1+'1", "Can't Mix '5 State' 'Analog' ."},
      {"run-time sqrt(-1) is not folded", "SQRT(-1)+1/0", "Floating point 'division by zero'."},
  };
  // The rows are compiled and not evaluated, so 1/0 and SQRT(0-1) fail while constants are folded.
  // SQRT(-1)+1/0 must report the division: had SQRT(-1) been folded first, the invalid operation
  // would be named instead.
  for (const ErrorCase& c : cases) {
    CompiledExpression expression;
    const CompileOutcome r = CompileText(c.text, expression, 8, 0x840);
    EXPECT_EQ(r.status, 15060) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
  }
}

TEST(ExpressionErrors, PositionOfTheError) {
  CompiledExpression expression;
  EXPECT_EQ(CompileText("1+FOO*2", expression).status, 15060);
  // The position is state left by the last compile, so no other compile may come in between.
  // Counting from 0, FOO takes places 2 to 4, which makes 5 the place after it.
  EXPECT_EQ(CompileErrorPosition(), 5);  // just after the unknown word
}

TEST(ExpressionErrors, RunTimeErrors) {
  const Evaluated mod = EvaluateText("7 MOD 0");
  EXPECT_EQ(mod.status, 15060);
  EXPECT_EQ(mod.message, "Floating point 'invalid operation'.");
  EXPECT_EQ(mod.value.re, 1.0);
  // 2 to the power 5000 is far beyond the double range, which ends just below 2 to the power 1024.
  // The message names pow, not the PWRS of the text.
  const Evaluated pow = EvaluateText("PWRS(2,5000)");
  EXPECT_EQ(pow.status, 15060);
  EXPECT_EQ(pow.message, "Floating point 'pow(2,5000) Overflow range error'.");
  EXPECT_EQ(pow.value.re, 1.0);
}

TEST(ExpressionErrors, CaseWithoutDefaultIsAnError) {
  CompiledExpression expression;
  const CompileOutcome r = CompileText("CASE(TRN_LH, DELAY(1,2,3))", expression, 7, 0x80);
  EXPECT_EQ(r.status, 15060);
  EXPECT_EQ(r.message, "Not enough parameters found in function 'CASE'.");
}

TEST(ExpressionCompiler, NestingLimit) {
  // nested(2) gives ((1)). The limit lies between 148 and 149 pairs.
  auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
  CompiledExpression expression;
  EXPECT_EQ(CompileText(nested(148), expression).status, 0);
  const CompileOutcome deep = CompileText(nested(149), expression);
  EXPECT_EQ(deep.status, 15060);
  EXPECT_EQ(deep.message, "Nesting to deep.");
}

TEST(ExpressionCompiler, ConstantsFold) {
  CompiledExpression expression;
  ASSERT_EQ(CompileText("1+2*3", expression).status, 0);
  // Folding leaves one token, which holds the result and the folded text with its grouping spelled
  // out: 1+2*3 becomes 7 with (1+(2*3)). The count is asserted because the next lines index the
  // first token.
  ASSERT_EQ(expression.TokenCount(), 1);
  EXPECT_EQ(expression.tokens[0].operand.constant, 7);
  EXPECT_EQ(expression.tokens[0].text, "(1+(2*3))");
  ASSERT_EQ(CompileText("SQRT(4)+1", expression).status, 0);
  EXPECT_EQ(expression.TokenCount(), 1);
  EXPECT_EQ(expression.tokens[0].text, "(SQRT(4)+1)");
}

TEST(ExpressionCompiler, LongTextCompilesAsAShortOne) {
  std::string text = "1";
  for (int i = 0; i < 60; ++i) text += "+1";
  const Evaluated r = EvaluateText(text);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.value.re, 61);
}

TEST(ExpressionCompiler, FoldExpressionSigns) {
  // A run of signs is reduced by counting its minuses: two in 1--2 give a plus, three in 1- - -2
  // give a minus, and blanks inside the run do not end it.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"  1--2 ", "1+2"}, {"1+-2", "1-2"}, {"1-+2", "1-2"}, {"1- - -2", "1-2"}, {"a  +  b", "A + B"}};
  for (const auto& c : cases) {
    // The signs are folded in place, so the row's text is copied first.
    std::string text = c.in;
    FoldExpressionSigns(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST(ExpressionEvaluator, StackOverflowIsAnError) {
  // The outer TABLE leaves about a thousand values on the stack while the
  // SERIES body pushes a thousand more: past the 1049 slots.
  std::string inner = "TABLE(0";
  for (int i = 0; i < 1000; ++i) inner += ",0";
  inner += ")";
  std::string text = "TABLE(0";
  // TABLE takes an x and then pairs, so its parameter count must be odd. The first 0 and 997 more
  // make 998, and the SERIES is the 999th. With the 1001 zeros of the inner TABLE that would be
  // 1999 values on the stack.
  for (int i = 0; i < 997; ++i) text += ",0";
  text += ",SERIES(I,1,1," + inner + "))";
  const Evaluated r = EvaluateText(text);
  EXPECT_EQ(r.status, 15060);
  EXPECT_EQ(r.message, "Formula too complex in '0'.");
  EXPECT_EQ(r.value.re, 1.0);
}

}  // namespace

namespace {

// A literal 1/0 fails in the compiler, but X is a symbol, so the division is left to the
// evaluator. There a zero divisor multiplies the numerator by 1e50 and the status stays 0: 5 gives
// 5e50, and 0 remains 0.
TEST(ExpressionEvaluator, DivisionByZeroAtRunTimeIsBounded) {
  LocalSymbolTable locals;
  // The three lists run in parallel, and index 0 in each describes X.
  locals.names = {"X"};
  locals.masks = {0x800};
  locals.values = {0.0};
  const struct {
    const char* text;
    double value;
  } cases[] = {{"5/X", 5e50}, {"-5/X", -5e50}, {"0/X", 0}, {"7 DIV X", 7e50}};
  for (const auto& c : cases) {
    CompiledExpression expression;
    ASSERT_EQ(CompileText(c.text, expression, 8, 0x800, &locals).status, 0) << c.text;
    ComplexValue v;
    EXPECT_EQ(EvaluateExpression(expression, &v), 0) << c.text;
    EXPECT_DOUBLE_EQ(v.re, c.value) << c.text;
  }
}

}  // namespace
