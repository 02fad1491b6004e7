/*
 * Writes a design's transfer functions as text, with PolyLine formatting the numbers. The Append
 * functions read coefficients from design.work and gains from design.gain, so both must be filled
 * first, and they add to the prototype, transformed and per-stage texts held in design.texts. The
 * prototype and transformed texts are products built up one line per stage: a line ending in "*"
 * expects another factor, so stages must be appended in order and the last one flagged, or
 * followed by its first-order factor.
 */
#include "filter/transfer_texts.h"

#include <cmath>

#include "filter/stage_table.h"

namespace filter {

namespace {

// Band stages multiply their zero² by this before use, which brings it to the scale of U, where
// the centre lies at 1; low-pass and high-pass stages use zero² without it.
constexpr double kFourPiSquared = 4.0 * 3.14159265358979323846 * 3.14159265358979323846;

constexpr std::string_view kTransformedNote = "The circuit above is designed to match this transfer response. \r\n";

struct TypeTexts {
  std::string_view header;
  std::string_view line;  // after the low-pass line of the description
};
// Indexed by design type, so the order of the rows must follow the type numbers. The low-pass row
// is empty because DescriptionText writes the LP line for every type.
constexpr TypeTexts kTypeTexts[kTypeCount] = {
    {"", ""},
    {".define HP \r\n", "HP = Ideal high-pass response transformed from the low pass response.  \r\n"},
    {".define BP \r\n", "BP = Ideal bandpass response transformed from the low pass response.  \r\n"},
    {".define BR\r\n", "BR = Ideal notch response transformed from the low pass response.  \r\n"},
    {".define AP \r\n", "AP = Ideal delay response transformed from the low pass response.  \r\n"},
};

// Both parts are negated here: re = 0.5 and im = 0.8 are written as -0.5 and -0.8.
void AppendPoleLines(FilterDesign& design, int s, double re, double im, std::string_view pattern, int times) {
  for (int i = 0; i < times; ++i) design.texts.stage[s] += PolyLine(design, pattern, {-re, -im});
}

// Takes the square of the zero, which must not be negative: 4 is written as -2.
void AppendZeroLine(FilterDesign& design, int s, double zero2) {
  design.texts.stage[s] += PolyLine(design, "Zeros = 0.0 , %sj\r\n", {-std::sqrt(zero2)});
}

// A band stage with zeros: the factor k·(U² + z)/(U² + a1·U + a0), the last
// one carrying the remaining gain when it corrects it.
void AppendBandZeroStage(FilterDesign& design, const BandStage& stage, double k, double z) {
  const FilterWorkArrays& w = design.work;
  const int j = stage.j;
  const double a1 = w.a1[j], a0 = w.a0[j];
  // The five values serve all three patterns; only the one with a fifth "%s" uses xPrime, since
  // PolyLine ignores values left over.
  design.texts.transformed += PolyLine(design,
                                       stage.last ? (stage.correction ? "(%s)*(U*U+%s)/(U*U+%s*U+%s)*(%s)\r\n"
                                                                      : "(%s)*(U*U+%s)/(U*U+%s*U+%s)\r\n")
                                                  : "(%s)*(U*U+%s)/(U*U+%s*U+%s)*\r\n",
                                       {k, z, a1, a0, stage.xPrime});
  design.texts.stage[j] += PolyLine(design, "%d = (%s)*(U*U+%s)/(U*U+%s*U+%s)\r\n", {double(j), k, z, a1, a0});
}

}  // namespace

// Not printf: only "%s" and "%d" are replaced, and any other "%" is copied as it is. Placeholders
// beyond the last value are written as 0, and "%d" drops the fraction.
std::string PolyLine(const FilterDesign& design, std::string_view pattern, std::initializer_list<double> values) {
  std::string out;
  auto next = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
      const double value = next != values.end() ? *next++ : 0.0;
      out += pattern[i + 1] == 's' ? FormatPolyNumber(design, value) : std::to_string(static_cast<int>(value));
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string DescriptionText(int type) {
  std::string text = "LP = Ideal low-pass response based upon choice of filter type and response. \r\n";
  if (type > kLowPass && type < kTypeCount) {
    text += kTypeTexts[type].line;
    text += kTransformedNote;
  }
  return text;
}

std::string UDefinitionText(const FilterDesign& design, double frequency) {
  return PolyLine(design, ".define U (S/(2*PI*%s))\r\n", {frequency});
}

std::string_view TransformedHeader(int type) { return type >= 0 && type < kTypeCount ? kTypeTexts[type].header : ""; }

// The numerator is scaled so that the factor equals the stage gain at U = 0. With g = 1, a0 = 2
// and zero² = 4 the constant is 0.5, and 0.5·4/2 = 1. Every line ends in "*", so
// ClosePrototypeText has to finish the product.
void AppendPrototypeFactor(FilterDesign& design, int s) {
  const FilterWorkArrays& w = design.work;
  const double g = design.gain[s];
  if (w.zero2[s] != 0)
    design.texts.prototype += PolyLine(design, "%s*(U*U+%s)/(U*U+%s*U+%s)*\r\n",
                                       {g * w.a0[s] / w.zero2[s], w.zero2[s], w.a1[s], w.a0[s]});
  else
    design.texts.prototype += PolyLine(design, "%s/(U*U+%s*U+%s)*\r\n", {g * w.a0[s], w.a1[s], w.a0[s]});
}

void ClosePrototypeText(FilterDesign& design, int n, std::string_view evenEnd) {
  if (n % 2 == 0) {
    design.texts.prototype += evenEnd;
    return;
  }
  // The real pole sits just after the n / 2 second-order stages: order 5 reads sigma[3]. Having p
  // above and below the line keeps this factor at 1 for U = 0.
  const double p = std::fabs(design.work.sigma[n / 2 + 1]);
  design.texts.prototype += PolyLine(design, "%s/(U+%s)\r\n", {p, p});
}

void AppendLowPassStageText(FilterDesign& design, int s, double xPrime) {
  const FilterWorkArrays& w = design.work;
  const double g = design.gain[s];
  std::string& text = design.texts.stage[s];
  // Assigned, not appended, so writing the stage again starts its text afresh; the first-order
  // functions append to whatever is there.
  text = "F";
  if (w.zero2[s] != 0)
    text += PolyLine(design, "%d = %s*(U*U+%s)/(U*U+%s*U+%s)\r\n",
                     {double(s), g * w.a0[s] / w.zero2[s] / xPrime, w.zero2[s], w.a1[s], w.a0[s]});
  else
    text += PolyLine(design, "%d = %s/(U*U+%s*U+%s)\r\n", {double(s), g * w.a0[s], w.a1[s], w.a0[s]});
  AppendPoleLines(design, s, w.sigma[s], w.omega[s], "Poles = %s, %sj\r\n", 2);
  if (w.zero2[s] != 0) AppendZeroLine(design, s, w.zero2[s]);
}

void AppendLowPassFirstOrderText(FilterDesign& design, int m) {
  const double p = std::fabs(design.work.sigma[m + 1]);
  design.texts.stage[m + 1] += PolyLine(design, "F%s=%s/(U+%s)\r\n", {double(m + 1), p, p});
  design.texts.stage[m + 1] += PolyLine(design, "Pole = %s,0j\r\n", {-p});
}

void AppendHighPassStageText(FilterDesign& design, const HighPassStage& stage) {
  const FilterWorkArrays& w = design.work;
  const int s = stage.s;
  // Replacing U by 1/U turns U² + a1·U + a0 into U² + (a1/a0)·U + 1/a0, up to a constant: 1 and 2
  // become 0.5 and 0.5. a0 must not be zero.
  const double a1 = w.a1[s] / w.a0[s], a0 = 1 / w.a0[s];
  std::string& transformed = design.texts.transformed;
  std::string& text = design.texts.stage[s];
  text = "F";
  if (w.zero2[s] != 0) {
    const double z = 1 / w.zero2[s];
    const std::initializer_list<double> values{stage.g, z, a1, a0, stage.xPrime};
    // The last second-order stage carries the correction x'. It still ends in "*" when a
    // first-order factor follows, which AppendHighPassFirstOrderText then supplies.
    if (!stage.last)
      transformed += PolyLine(design, "%s*(U*U+%s)/(U*U+%s*U+%s)*\r\n", values);
    else if (stage.firstOrderFollows)
      transformed += PolyLine(design, "%s*(U*U+%s)/(U*U+%s*U+%s)*(%s)*\r\n", values);
    else
      transformed += PolyLine(design, "%s*(U*U+%s)/(U*U+%s*U+%s)*(%s)\r\n", values);
    text += PolyLine(design,
                     stage.last && stage.firstOrderFollows ? "%d = %s*(U*U+%s)/(U*U+%s*U+%s) \r\n"
                                                           : "%d = %s*(U*U+%s)/(U*U+%s*U+%s)\r\n",
                     {double(s), stage.g, z, a1, a0});
  } else {
    // Without zeros the factor tends to its constant at high U, so the table's gain is used
    // directly instead of stage.g.
    const double g = design.gain[s];
    transformed += PolyLine(design,
                            stage.last && !stage.firstOrderFollows ? "%s*U*U/(U*U+%s*U+%s)\r\n"
                                                                   : "%s*U*U/(U*U+%s*U+%s)*\r\n",
                            {g, a1, a0});
    text += PolyLine(design, "%d = %s*U*U/(U*U+%s*U+%s)\r\n", {double(s), g, a1, a0});
  }
  // The poles come from the transformed a1 and a0 above, not from the untransformed coefficients
  // in work.
  const QuadraticRootPair poles = QuadraticRoots(1, a1, a0);
  AppendPoleLines(design, s, poles.re, poles.im, "Poles = %s, %sj\r\n", 2);
  if (w.zero2[s] != 0) AppendZeroLine(design, s, 1 / w.zero2[s]);
}

void AppendHighPassFirstOrderText(FilterDesign& design, int m) {
  const double sigma = design.work.sigma[m + 1];
  // The same 1/U step for a real pole: sigma = -0.5 gives p = 2. A zero sigma yields 0 instead of
  // a division by zero.
  const double p = sigma == 0 ? 0.0 : std::fabs(1 / sigma);
  design.texts.transformed += PolyLine(design, "U/(U+%s)\r\n", {p});
  design.texts.stage[m + 1] += PolyLine(design, "F%s=U/(U+%s)\r\n", {double(m + 1), p});
  design.texts.stage[m + 1] += PolyLine(design, "Pole = %s,0j\r\n", {-p});
}

void AppendBandPassStageText(FilterDesign& design, const BandStage& stage) {
  const FilterWorkArrays& w = design.work;
  const int j = stage.j;
  const double a1 = w.a1[j], a0 = w.a0[j];
  std::string& transformed = design.texts.transformed;
  std::string& text = design.texts.stage[j];
  text = "F";
  if (stage.hasZeros && !stage.singleOdd) {
    const double z = w.zero2[j] * kFourPiSquared;
    // Makes the magnitude at the centre, U = j, equal to g: there the numerator is |z - 1| and the
    // denominator √(a1² + (a0 - 1)²). With a1 = 0.6, a0 = 1.8, z = 3 and g = 1, k is 1/2. z must
    // differ from 1.
    AppendBandZeroStage(design, stage, std::sqrt(a1 * a1 + (a0 - 1) * (a0 - 1)) * stage.g / std::fabs(z - 1), z);
  } else {
    // The single stage of an odd order lands here even when the design has zeros, and its constant
    // comes ready from work.stageK.
    const double k = w.stageK[j];
    const std::initializer_list<double> values{k, a1, a0, stage.xPrime};
    transformed += PolyLine(design,
                            stage.last ? (stage.correction ? "(%s)*U/(U*U+%s*U+%s)*(%s)\r\n"
                                                           : "(%s)*U/(U*U+%s*U+%s)\r\n")
                                       : "(%s)*U/(U*U+%s*U+%s)*\r\n",
                            values);
    text += PolyLine(design, "%d = (%s)*U/(U*U+%s*U+%s)\r\n", {double(j), k, a1, a0});
  }
  const QuadraticRootPair poles = QuadraticRoots(1, a1, a0);
  AppendPoleLines(design, j, poles.re, poles.im, "Poles = %s, %sj \r\n", 1);
  // Same condition as the factor above, so a zero is listed only where the factor has one.
  if (stage.hasZeros && !stage.singleOdd) AppendZeroLine(design, j, w.zero2[j] * kFourPiSquared);
}

void AppendNotchStageText(FilterDesign& design, const BandStage& stage) {
  const FilterWorkArrays& w = design.work;
  const int j = stage.j;
  const double a1 = w.a1[j], a0 = w.a0[j];
  std::string& transformed = design.texts.transformed;
  std::string& text = design.texts.stage[j];
  text = "F";
  const bool zeros = stage.hasZeros && !stage.singleOdd;
  // Without zeros of its own the stage blocks the centre itself, so z = 1 serves both the factor
  // and the zero line at the end.
  const double z = zeros ? w.zero2[j] * kFourPiSquared : 1.0;
  if (zeros) {
    // Here k fixes the gain below the notch: k·z/a0 = g at U = 0. With a0 = 2, z = 4 and g = 1, k
    // is 0.5.
    AppendBandZeroStage(design, stage, a0 * stage.g / z, z);
  } else {
    // The stage's own factor is what its circuit realises above the notch
    // (the Gain entry for every topology but Sallen-Key, which sets its gain
    // by its Q), so that with the correction x' the product is the filter's.
    const double g = stage.g;
    // Both forms describe the same factor; the uncorrected one has g multiplied into U² and 1.
    if (stage.last && stage.correction)
      transformed += PolyLine(design, "(%s)*(U*U+1)/(U*U+%s*U+%s)*(%s)\r\n", {g, a1, a0, stage.xPrime});
    else
      transformed += PolyLine(design, stage.last ? "(%s*U*U+%s)/(U*U+%s*U+%s)\r\n" : "(%s*U*U+%s)/(U*U+%s*U+%s)*\r\n",
                              {g, g, a1, a0});
    text += PolyLine(design, "%d = (%s)*(U*U+1)/(U*U+%s*U+%s)\r\n", {double(j), g, a1, a0});
  }
  const QuadraticRootPair poles = QuadraticRoots(1, a1, a0);
  AppendPoleLines(design, j, poles.re, poles.im, "Poles = %s, %sj\r\n", 2);
  AppendZeroLine(design, j, z);
}

void AppendDelayStageText(FilterDesign& design, const AllPassStage& stage) {
  const FilterWorkArrays& w = design.work;
  const int s = stage.s;
  const double g = design.gain[s];
  design.texts.prototype += PolyLine(design, stage.last ? "(%s)/(U*U+%s*U+%s)\r\n" : "(%s)/(U*U+%s*U+%s)*\r\n",
                                     {g * w.a0[s], w.a1[s], w.a0[s]});
  // The transformed factor is written in S, not U, so the stage's own frequency enters: w0 = 1000
  // and q = 0.5 give b = 2000 and c = 1000000. q must not be zero.
  const double b = stage.w0 / stage.q, c = stage.w0 * stage.w0;
  // The numerator repeats the denominator with b negated, so the magnitude is g at every frequency
  // and only the phase changes.
  const std::initializer_list<double> values{g, -b, c, b, c};
  design.texts.transformed += PolyLine(
      design, stage.last ? "%s*(S*S+%s*S+%s)/(S*S+%s*S+%s)\r\n" : "%s*(S*S+%s*S+%s)/(S*S+%s*S+%s)*\r\n", values);
  std::string& text = design.texts.stage[s];
  text = "F" + PolyLine(design, "%d = %s*(S*S+%s*S+%s)/(S*S+%s*S+%s)\r\n", {double(s), g, -b, c, b, c});
  const QuadraticRootPair poles = QuadraticRoots(1, b, c);
  AppendPoleLines(design, s, poles.re, poles.im, "Poles = %s, %sj\r\n", 1);
}

}  // namespace filter
