/*
 * Converts the optimizer's parameter text to words and back, and to and from a step slot. Both the
 * parser here and the code that applies results build on the same word splitting, so they agree on
 * what separates words. Parsing reads the words from left to right: method, then symbol, model or
 * part.
 */
#include "analysis/optimizer_parameter_text.h"

#include "core/text_edits.h"
#include "core/text_search.h"
#include "circuit/model_type.h"

namespace {

constexpr std::string_view kDefaultParameter = "VALUE";

// Returns the step flag of the method, or 0 for a word that is no method, in which case the parser
// leaves the word for the name.
int MethodOfWord(std::string_view word) {
  if (EqualsNoCase(word, "DEC") || EqualsNoCase(word, "OCT")) return kStepLog;
  if (EqualsNoCase(word, "LIN")) return kStepLinear;
  return 0;
}

bool IsParenthesis(std::string_view word) { return word == "(" || word == ")"; }

// The word after the "(" at `open`, when there is one.
std::string ParameterAt(const std::vector<std::string>& words, std::size_t open) {
  return open + 1 < words.size() && words[open] == "(" && !IsParenthesis(words[open + 1]) ? words[open + 1]
                                                                                          : std::string();
}

}  // namespace

std::vector<std::string> OptimizerParameterWords(std::string_view text) {
  // A "*" counts as the off mark at the very first position; after a blank it becomes part of a
  // word.
  if (text.starts_with('*')) text.remove_prefix(1);
  std::vector<std::string> words;
  std::string word;
  const auto finish = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    // A moved-from string has an unspecified content, so it is cleared before the next word is
    // collected.
    word.clear();
  };
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      finish();
    } else if (c == '(' || c == ')') {
      finish();
      words.emplace_back(1, c);
    } else {
      word += c;
    }
  }
  // The last word has no separator behind it and would be lost without this call.
  finish();
  return words;
}

std::string JoinOptimizerParameterWords(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The words NPN, QX, "(", BF, ")" become "NPN QX(BF)".
    const bool glued = i == 0 || IsParenthesis(words[i]) || words[i - 1] == "(";
    if (!glued) text += ' ';
    text += words[i];
  }
  return text;
}

StepSlot ParseOptimizerParameter(std::string_view text) {
  StepSlot slot;
  slot.flags = text.starts_with('*') ? 0 : kStepEnabled;
  const std::vector<std::string> words = OptimizerParameterWords(text);
  std::size_t at = 0;
  int method = at < words.size() ? MethodOfWord(words[at]) : 0;
  if (method) ++at;
  // Without a method word the slot is linear, which is why FormatOptimizerParameter need not write
  // LIN.
  slot.flags |= method ? method : kStepLinear;
  // Text without a name gives a slot with no type bit and an empty name.
  if (at >= words.size()) return slot;
  const std::string& first = words[at];
  if (EqualsNoCase(first, "PARAM")) {
    slot.flags |= kStepSymbolic;
    if (at + 1 < words.size()) slot.name = words[at + 1];
    return slot;
  }
  // A type word followed by a parenthesis or by nothing is read as a part name.
  const bool model = ModelTypeByName(CopyUpperCase(first)) >= 0 && at + 1 < words.size() && !IsParenthesis(words[at + 1]);
  if (model) {
    slot.flags |= kStepModel;
    slot.name = first + ' ' + words[at + 1];
    slot.param = ParameterAt(words, at + 2);
    return slot;
  }
  slot.flags |= kStepComponent;
  slot.name = first;
  slot.param = ParameterAt(words, at + 1);
  if (slot.param.empty()) slot.param = kDefaultParameter;
  return slot;
}

// The result is normalised: OCT comes back as DEC, since both share one flag, and "R1(value)"
// comes back as "R1". A slot with neither the model nor the component bit is written as a symbol.
std::string FormatOptimizerParameter(const StepSlot& slot) {
  std::string text = (slot.flags & kStepEnabled) ? "" : "*";
  if (slot.flags & kStepLog) text += "DEC ";
  if (slot.flags & kStepModel) return text + slot.name + '(' + slot.param + ')';
  if (slot.flags & kStepComponent)
    return text + slot.name + (EqualsNoCase(slot.param, kDefaultParameter) ? "" : '(' + slot.param + ')');
  return text + "PARAM " + slot.name;
}
