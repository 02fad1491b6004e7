#pragma once
// The `.define` texts of a design: U, the ideal low-pass prototype LP, the
// transformed response (HP, BP, BR or AP) and one text per stage with its
// factor and its poles and zeros. Every number is written in Format Poly.

#include <initializer_list>
#include <string>
#include <string_view>

#include "filter/filter_design.h"

namespace filter {

// The pattern with each "%s" replaced by the next value in Format Poly and
// each "%d" by the next value as an integer.
std::string PolyLine(const FilterDesign& design, std::string_view pattern, std::initializer_list<double> values);

// The description of the design's type.
std::string DescriptionText(int type);
// ".define U (S/(2*PI*<f>))\r\n".
std::string UDefinitionText(const FilterDesign& design, double frequency);
// The header of the transformed text of the type ("" for Low-Pass).
std::string_view TransformedHeader(int type);

// One factor of the low-pass prototype text (every type but Delay writes it).
void AppendPrototypeFactor(FilterDesign& design, int s);
// The closing line of the prototype text: the first-order factor of an odd
// order, else `evenEnd`.
void ClosePrototypeText(FilterDesign& design, int n, std::string_view evenEnd);

// The stage texts: the factor line after "F" and its pole and zero lines.
// `xPrime` is the gain still to be realised when the stage is written.
void AppendLowPassStageText(FilterDesign& design, int s, double xPrime);
void AppendLowPassFirstOrderText(FilterDesign& design, int m);

struct HighPassStage {
  int s = 0;
  double g = 1;          // the stage's own gain factor (zeros)
  double xPrime = 1;
  bool last = false;     // the last second-order stage
  bool firstOrderFollows = false;
};
void AppendHighPassStageText(FilterDesign& design, const HighPassStage& stage);
void AppendHighPassFirstOrderText(FilterDesign& design, int m);

struct BandStage {
  int j = 0;
  double g = 1;        // what the stage circuit realises
  double xPrime = 1;
  bool last = false;
  bool singleOdd = false;  // the single stage of an odd order
  bool correction = false; // the last line carries x'
  bool hasZeros = false;
};
void AppendBandPassStageText(FilterDesign& design, const BandStage& stage);
void AppendNotchStageText(FilterDesign& design, const BandStage& stage);

struct AllPassStage {
  int s = 0;
  double w0 = 0, q = 1;
  bool last = false;
};
void AppendDelayStageText(FilterDesign& design, const AllPassStage& stage);

}  // namespace filter
