#pragma once
// The optimizer's settings of one analysis kind: up to four parameters with
// their limits and grid steps, up to four constraints, the criteria (each a
// performance expression to minimise, maximise or bring to a target) and the
// search method. The circuit file's "Optimize" sections hold them; a search
// keeps its last and best values in the criteria.

#include <array>
#include <string>
#include <vector>

inline constexpr int kOptimizerParameterCount = 4;
inline constexpr int kOptimizerConstraintCount = 4;
// The dialog shows four criterion rows; the list never holds fewer.
inline constexpr int kOptimizerMinCriteria = 4;

// Search methods (their dialog ids).
inline constexpr int kStandardPowell = 18937;
inline constexpr int kSteppingPowell = 18938;

// Criterion kinds.
inline constexpr int kCriterionMinimizes = 0;
inline constexpr int kCriterionMaximizes = 1;
inline constexpr int kCriterionEquates = 2;
inline constexpr int kCriterionNone = 3;

struct OptimizerCriterion {
  int kind = kCriterionNone;
  std::string functionText;  // the performance expression
  double bestValue = 0;      // at the best point so far
  double value = 0;          // of the last trial
  double error = 0;          // value - target
  double target = 0;         // the To value
  int enabled = 0;           // functionText is not empty
  std::string toText;
};

struct OptimizerSettings {
  // Per parameter: what it is (see the parameter text), its limits and its
  // grid step.
  std::array<std::string, kOptimizerParameterCount> findText;
  std::array<std::string, kOptimizerParameterCount> lowText;
  std::array<std::string, kOptimizerParameterCount> highText;
  std::array<std::string, kOptimizerParameterCount> stepText;
  // A trial is rejected when one of these evaluates to 0.
  std::array<std::string, kOptimizerConstraintCount> constraintText;
  std::vector<OptimizerCriterion> criteria = std::vector<OptimizerCriterion>(kOptimizerMinCriteria);
  int method = kStandardPowell;

  // Grows the list to hold the index (at least four criteria).
  void GrowCriteria(int index);
  // A copy of the criterion at the index inserted before it.
  void InsertCriterion(int index);
  // The rest move up; a None criterion keeps the list at four.
  void DeleteCriterion(int index);
};
