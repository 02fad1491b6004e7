#pragma once
// The optimizer's parameter text: an optional "*" (the parameter is off), an
// optional method word (DEC or OCT logarithmic, LIN linear), then "PARAM"
// and a symbol, or a model type word, a model name and "(parameter)", or a
// part name with an optional "(parameter)" (VALUE without one). Blanks
// separate the words; parentheses are words of their own.

#include <string>
#include <string_view>
#include <vector>

#include "circuit/analysis_state.h"

// The words of the text (without the leading "*").
std::vector<std::string> OptimizerParameterWords(std::string_view text);

// The words joined again: single blanks, none around the parentheses.
std::string JoinOptimizerParameterWords(const std::vector<std::string>& words);

// The text as a step slot: flags (on 0x10 unless "*", the method and the
// type bit), the name ("type model" for a model) and the parameter.
StepSlot ParseOptimizerParameter(std::string_view text);

// The text of a slot as the parameter dialog writes it back: "*" when off,
// "DEC " when logarithmic, then "type model(param)", "part(param)" ("part"
// alone for VALUE) or "PARAM symbol".
std::string FormatOptimizerParameter(const StepSlot& slot);
