/*
 * Supplies the help texts for the performance functions and for up to two of their level
 * arguments. One constant table, indexed by function number, serves both lookups, which check
 * their arguments before they index it. The texts are only marked for translation here, so the
 * lookups return the source text, and a caller that wants it translated has to look it up in the
 * same "Quarvel" context.
 */
#include "plots/performance_prompts.h"

#include <array>

#include "core/window_text.h"
#include "expr/performance_functions.h"

namespace {

// The texts of one function. The pointers refer to string literals, so they stay valid for the
// whole run and are not to be freed.
struct Prompts {
  const char* function;
  // The low and high level, or a single level followed by null. An empty initializer leaves both
  // null, for functions that take no level. N has no text here, although many descriptions mention
  // it.
  std::array<const char*, 2> fields;
};

// The position of an entry is its function number, so a new function has to be inserted at its own
// number. The array size rejects too many entries at compile time, but too few would compile and
// leave null texts at the end. Literals split over two lines join into one source text.
constexpr std::array<Prompts, kPerformanceFunctionCount> kPrompts = {{
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the change in the X expression when the Y expression passes from Low to High."),
     {QT_TRANSLATE_NOOP("Quarvel", "The low Y value for measuring rise time."),
      QT_TRANSLATE_NOOP("Quarvel", "The high Y value for measuring rise time.")}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the change in the X expression when the Y expression passes from High to Low."),
     {QT_TRANSLATE_NOOP("Quarvel", "The low Y value for measuring fall time."),
      QT_TRANSLATE_NOOP("Quarvel", "The high Y value for measuring fall time.")}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the N'th local maximum of the X expression."), {}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the N'th local maximum of the Y expression."), {}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the N'th local minimum of the X expression."), {}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the N'th local minimum of the Y expression."), {}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the N'th local peak to valley change of the Y expression."), {}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the N'th period of the Y expression. Period is the X difference of "
                                  "successive points passing through the Y average value."),
     {}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the N'th frequency of the Y expression. Frequency is the inverse of the X "
                                  "difference of successive points passing through the Y average."),
     {}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the N'th X difference of successive points passing through the specified Y "
                                  "Level."),
     {QT_TRANSLATE_NOOP("Quarvel", "The Y value at which the width will be measured."), nullptr}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the largest value of the X expression on the current branch."), {}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the largest value of the Y expression on the current branch."), {}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the smallest value of the X expression on the current branch."), {}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the smallest value of the Y expression on the current branch."), {}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the X value at the N'th instance where the Y expression equals the "
                                  "specified Y Level."),
     {QT_TRANSLATE_NOOP("Quarvel", "The Y value at which the X level will be measured."), nullptr}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the Y value at the N'th instance where the X expression equals the "
                                  "specified X Level."),
     {QT_TRANSLATE_NOOP("Quarvel", "The X value at which the Y level will be measured."), nullptr}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the X difference at the N'th instance of the expression Y range."),
     {QT_TRANSLATE_NOOP("Quarvel", "The low Y value at which the X delta will be measured."),
      QT_TRANSLATE_NOOP("Quarvel", "The high Y value at which the X delta will be measured.")}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the Y difference at the N'th instance of the expression X range."),
     {QT_TRANSLATE_NOOP("Quarvel", "The low X value at which the Y delta will be measured."),
      QT_TRANSLATE_NOOP("Quarvel", "The high X value at which the Y delta will be measured.")}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the X min to max range within the N'th instance of the specified Y range."),
     {QT_TRANSLATE_NOOP("Quarvel", "The low Y value at which the X range will be measured."),
      QT_TRANSLATE_NOOP("Quarvel", "The high Y value at which the X range will be measured.")}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the Y min to max range within the N'th instance of the specified X range."),
     {QT_TRANSLATE_NOOP("Quarvel", "The low X value at which the Y range will be measured."),
      QT_TRANSLATE_NOOP("Quarvel", "The high X value at which the Y range will be measured.")}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the slope (delta Y / delta X) at the N'th instance of the specified X "
                                  "value."),
     {QT_TRANSLATE_NOOP("Quarvel", "The X value at which the slope will be measured."), nullptr}},
    {QT_TRANSLATE_NOOP("Quarvel", "Finds the phase margin of expression. DB(expr) and PH(expr) must be plotted or "
                                  "printed."),
     {}},
}};

}  // namespace

const char* PerformanceFunctionPrompt(int function) {
  // An unknown number gives an empty string and not null, so the result can be shown as it is.
  if (function < 0 || function >= kPerformanceFunctionCount) return "";
  return kPrompts[static_cast<std::size_t>(function)].function;
}

// Fields count from 1, while the array counts from 0. Function 0 with field 2 gives the high Y
// value text for rise time; function 9, the width, has a text for field 1 and null for field 2.
const char* PerformanceArgumentPrompt(int function, int field) {
  // Null covers both a number out of range and a function without that field, so callers have to
  // test for it before using the text.
  if (function < 0 || function >= kPerformanceFunctionCount || field < 1 || field > 2) return nullptr;
  return kPrompts[static_cast<std::size_t>(function)].fields[static_cast<std::size_t>(field - 1)];
}
