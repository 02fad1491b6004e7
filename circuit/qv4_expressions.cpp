/*
 * Rewrites old expression texts in place through small character-level edits. ConvertQv4CurveText
 * chains the edits a curve row needs when it is read, and ConvertQv4NodeExpression tries two node
 * forms on a copy without blanks, first the sum of node numbers and then the decibel form, writing
 * back to the text when one fits.
 */
#include "circuit/qv4_expressions.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/char_classes.h"
#include "core/text_compare.h"
#include "expr/name_lookups.h"

namespace {

bool IsIdentifierCharacter(char c) { return HasCharClass(c, CC_IDENT); }

bool OpensAfterBlanks(const std::string& text, std::size_t position) {
  const std::size_t next = text.find_first_not_of(' ', position);
  return next != std::string::npos && text[next] == '(';
}

bool IsNodeSum(std::string_view text) {
  // Expects blanks to be gone already; a single other character, such as the point in "1.5", rules
  // the text out.
  if (text.empty() || !HasCharClass(text.front(), CC_DIGIT)) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return HasCharClass(c, CC_DIGIT) || c == '+' || c == '-'; });
}

// The old curve expressions are cut at parentheses only: "(" and ")" are
// tokens of their own, every run between them is one token, so that a node
// difference such as 1-2 stays one token.
std::vector<std::string> SplitAtParentheses(std::string_view text) {
  std::vector<std::string> tokens;
  std::string run;
  for (char c : text) {
    if (c != '(' && c != ')') {
      run += c;
      continue;
    }
    if (!run.empty()) tokens.push_back(std::move(run));
    run.clear();
    tokens.emplace_back(1, c);
  }
  if (!run.empty()) tokens.push_back(std::move(run));
  return tokens;
}

bool IsDecibelOfNodes(const std::vector<std::string>& tokens) {
  return tokens.size() == 4 && SameTextNoCase(tokens[0], "db") && tokens[1] == "(" && tokens[3] == ")" &&
         tokens[2] != "(";
}

}  // namespace

bool CaretToDoubleStar(std::string& text) {
  bool changed = false;
  // Starting at 1 spares a leading "^", and going on at position + 2 steps over the two stars just
  // written. "a^b^c" becomes "a**b**c".
  for (std::size_t position = text.find('^', 1); position != std::string::npos;
       position = text.find('^', position + 2)) {
    text.replace(position, 1, "**");
    changed = true;
  }
  return changed;
}

bool InsertDelInExpression(std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != 'D' && text[i] != 'd') continue;
    // Keeps a name that merely ends in "d", as in "Ad(x)", from being changed.
    if (i > 0 && IsIdentifierCharacter(text[i - 1])) continue;
    if (!OpensAfterBlanks(text, i + 1)) continue;
    text.insert(i + 1, "el");
    // Together with the loop's own step this lands behind "Del", so nested calls are found too:
    // "D(D(x))" becomes "Del(Del(x))".
    i += 2;
  }
  return !text.empty() && IsIdentifierCharacter(text.back());
}

void SplitVoltageTerms(std::string& text, char separator) {
  const std::string term = std::string(")") + separator + "v(";
  // The inserted term contains the separator itself, so the search must go on behind the whole
  // term or it would never end.
  for (std::size_t position = text.find(separator); position != std::string::npos;
       position = text.find(separator, position + term.size())) {
    text.replace(position, 1, term);
  }
}

void ConvertQv4CurveText(std::string& text, bool expression) {
  std::replace(text.begin(), text.end(), '@', ' ');
  if (expression) CaretToDoubleStar(text);
  InsertDelInExpression(text);
}

bool ConvertQv4NodeExpression(std::string& text) {
  std::string packed = text;
  packed.erase(std::remove(packed.begin(), packed.end(), ' '), packed.end());
  if (IsNodeSum(packed) && !FindPredefinedName(packed, false)) {
    // For "1+2-3" the text goes from "v(1+2-3)" to "v(1)+v(2-3)" and then to "v(1)+v(2)-v(3)".
    text = "v(" + packed + ")";
    SplitVoltageTerms(text, '+');
    SplitVoltageTerms(text, '-');
    return true;
  }
  const std::vector<std::string> tokens = SplitAtParentheses(packed);
  // Leaves the text with its blanks, since so far just the packed copy was changed.
  if (!IsDecibelOfNodes(tokens)) return false;
  std::string nodes = tokens[2];
  std::replace(nodes.begin(), nodes.end(), '-', ',');
  // The function name keeps its case: "DB(1-2)" becomes "DB(v(1,2))".
  text = tokens[0] + "(v(" + nodes + "))";
  return true;
}
