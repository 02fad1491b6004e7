/*
 * Matches the words of an attribute text against a template and writes the numbers it finds
 * through the output pointers, which the caller lists in template order. Both strings are split by
 * the same tokenizer, the template is parsed into a tree of items, and the Matcher walks that tree
 * with one position in the text and one in the outputs. When a part of the template is skipped,
 * the output position has to move past its outputs, or later values would land in the wrong ones.
 * Errors are reported where they occur and passed up as status codes.
 */
#include "netlist/attribute_template.h"

#include <string>
#include <vector>

#include "circuit/circuit_object.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "expr/define_circuit.h"
#include "expr/define_table.h"

namespace {

bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }
bool IsSingleToken(char c) { return std::string_view(",=()[]<>").find(c) != std::string_view::npos; }

// A value as far as it goes: an optional sign, then up to a blank or a
// delimiter outside parentheses and braces.
std::size_t ValueLength(std::string_view text) {
  // Measures "-2k,5" as 3 characters and "{A + B}*2" as a whole, since blanks inside braces do not
  // end a value. A closing parenthesis without an opening one does end it. The result is at least
  // 1, so the tokenizer keeps advancing.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int depth = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '{') ++depth;
    if ((c == ')' || c == '}') && depth > 0) {
      --depth;
      continue;
    }
    if (depth == 0 && (c == ' ' || c == '\t' || c == ',' || c == '=' || c == ';' || c == ')' || c == ']' ||
                       c == '>')) {
      break;
    }
  }
  return i == 0 ? 1 : i;
}

// The tokens of a template or a text; ";" ends the text.
std::vector<std::string> TemplateTokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    if (c == ';') break;
    std::size_t length = 1;
    if (IsIdentifierStart(c)) {
      while (i + length < text.size() && IsIdentifierChar(text[i + length])) ++length;
    } else if (c == '%' && i + 1 < text.size()) {
      length = 2;
    } else if (!IsSingleToken(c)) {
      length = ValueLength(text.substr(i));
    }
    tokens.emplace_back(text.substr(i, length));
    i += length;
  }
  return tokens;
}

// One node of the parsed template: "%*" is kSkip, "%" with another character kValue, a word
// followed by "%d" kFlag, "[...]" kGroup and "<...>" kAnyOrder. Anything else is a kWord that the
// text has to repeat, apart from case.
struct Item {
  enum Kind { kWord, kValue, kFlag, kSkip, kGroup, kAnyOrder } kind = kWord;
  std::string text;  // the keyword or punctuation; the value letter for kValue
  std::vector<Item> children;
  int outputs = 0;  // outputs of the item and everything in it
};

// Recurses for each bracket with `at` shared, so the caller goes on behind the nested part. The
// top level passes an empty `close`; no token is empty, so it runs to the end.
std::vector<Item> ParseItems(const std::vector<std::string>& tokens, std::size_t& at, std::string_view close) {
  std::vector<Item> items;
  while (at < tokens.size() && tokens[at] != close) {
    const std::string& token = tokens[at++];
    Item item;
    if (token == "[" || token == "<") {
      item.kind = token == "[" ? Item::kGroup : Item::kAnyOrder;
      item.children = ParseItems(tokens, at, token == "[" ? "]" : ">");
      ++at;
      for (const Item& child : item.children) item.outputs += child.outputs;
    } else if (token == "%*") {
      item.kind = Item::kSkip;
    } else if (token.size() == 2 && token[0] == '%') {
      item.kind = Item::kValue;
      item.text = token.substr(1);
      item.outputs = 1;
    } else if (at < tokens.size() && tokens[at] == "%d" && IsIdentifierStart(token[0])) {
      item.kind = Item::kFlag;
      item.text = token;
      item.outputs = 1;
      ++at;
    } else {
      item.text = token;
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Both are negative, so a result of 0 or more is an error status to pass up at once.
enum Outcome : int { kConsumed = -1, kAbsent = -2 };

class Matcher {
 public:
  Matcher(const CircuitObject* part, std::string_view text, std::initializer_list<TemplateOutput> outputs)
      : part_(part), text_(TemplateTokens(text)), outputs_(outputs) {}

  // `inGroup`: a mismatch of the first item skips the group.
  int MatchSequence(const std::vector<Item>& items, bool inGroup) {
    bool consumed = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const int result = MatchItem(items[i], inGroup && i == 0);
      if (result >= 0) return result;
      // The first item decides about a group: [IC=%f] is skipped when the text has no IC here, but
      // once IC has matched, a missing "=" is an error.
      if (inGroup && i == 0 && result == kAbsent) return kAbsent;
      if (result == kConsumed) consumed = true;
    }
    return consumed ? kConsumed : kAbsent;
  }

  // The text words left over, joined; empty when none.
  std::string LeftOver() const {
    std::string rest;
    for (std::size_t i = at_; i < text_.size(); ++i) rest += (rest.empty() ? "" : " ") + text_[i];
    return rest;
  }

 private:
  const std::string& Current() const {
    static const std::string kNone;
    return at_ < text_.size() ? text_[at_] : kNone;
  }

  int Fail(int code, std::string_view a, std::string_view b = {}) {
    ReportMessage("NE", part_, code, a, b);
    return status::kAlreadyReported;
  }

  int MatchItem(const Item& item, bool first) {
    switch (item.kind) {
      case Item::kGroup: return MatchGroup(item);
      case Item::kAnyOrder: return MatchAnyOrder(item);
      case Item::kValue: return MatchValue();
      case Item::kSkip:
        if (at_ >= text_.size()) return kAbsent;
        ++at_;
        afterSeparator_ = false;
        return kConsumed;
      case Item::kFlag:
        if (!EqualsNoCase(Current(), item.text)) return first ? kAbsent : Fail(kExpectingButFound, item.text, Current());
        ++at_;
        Store(1);
        return kConsumed;
      case Item::kWord:
        if (!EqualsNoCase(Current(), item.text)) {
          if (first) return kAbsent;
          if (at_ >= text_.size()) return Fail(kExpecting, item.text);
          return Fail(kExpectingButFound, item.text, Current());
        }
        ++at_;
        // After "=" or "," a value may begin with a letter, such as the name of a define. Without
        // a separator such a word is left for the next template item.
        afterSeparator_ = item.text == "=" || item.text == ",";
        return kConsumed;
    }
    return kAbsent;
  }

  int MatchGroup(const Item& group) {
    const std::size_t outputStart = output_;
    const int result = MatchSequence(group.children, true);
    // With [AREA=%f] [IC=%f,%f] and the text IC=1,2 the first group is skipped and the output
    // position goes from 0 to 1, so 1 and 2 reach the second and third outputs.
    if (result == kAbsent) output_ = outputStart + static_cast<std::size_t>(group.outputs);
    return result;
  }

  // The groups in any order: after one consumed text, matching starts again
  // at the first group with the outputs of the region.
  int MatchAnyOrder(const Item& region) {
    const std::size_t outputStart = output_;
    bool consumed = false;
    // For <[L=%f] [W=%f]> and the text W=2 L=1, the first round skips L and stores 2 in the second
    // output, the next starts over and stores 1 in the first. Each round that goes on has consumed
    // text, so the loop ends. A group given twice overwrites its earlier values.
    for (;;) {
      output_ = outputStart;
      bool progress = false;
      for (const Item& child : region.children) {
        const int result = MatchItem(child, true);
        if (result >= 0) return result;
        if (result == kConsumed) {
          progress = true;
          break;
        }
      }
      if (!progress) break;
      consumed = true;
    }
    output_ = outputStart + static_cast<std::size_t>(region.outputs);
    return consumed ? kConsumed : kAbsent;
  }

  int MatchValue() {
    const std::string& token = Current();
    const bool absent = token.empty() || (!afterSeparator_ && IsIdentifierStart(token[0]));
    afterSeparator_ = false;
    if (absent) {
      // A missing value is no error: its output keeps what the caller put there and is stepped
      // over.
      ++output_;
      return kAbsent;
    }
    double value = 0;
    if (const int code = Evaluate(token, value)) return code;
    ++at_;
    Store(value);
    return kConsumed;
  }

  int Evaluate(const std::string& token, double& value) {
    std::string expanded = token;
    DefineCircuit* circuit = ActiveDefineCircuit();
    DefineTable* defines = circuit ? circuit->Defines() : nullptr;
    if (defines) {
      // Without a part the defines are looked up at level 1.
      const int level = part_ ? part_->scope : 1;
      if (defines->Expand(expanded, level, token, false) != status::kOk) return status::kAlreadyReported;
    }
    int error = 0;
    value = ParseValueOrExpression(expanded, error);
    if (error == 0) return status::kOk;
    ReportMessage("NE", part_, error);
    return status::kAlreadyReported;
  }

  void Store(double value) {
    // Values beyond the listed outputs are matched but dropped. An int output cuts off the
    // fraction (2.7 gives 2), and a GivenValue is also marked as given.
    if (output_ >= outputs_.size()) return;
    const TemplateOutput& output = outputs_.begin()[output_++];
    if (double* const* number = std::get_if<double*>(&output)) **number = value;
    if (int* const* integer = std::get_if<int*>(&output)) **integer = static_cast<int>(value);
    if (GivenValue* const* given = std::get_if<GivenValue*>(&output)) **given = {value, 1};
  }

  const CircuitObject* part_;
  std::vector<std::string> text_;
  std::size_t at_ = 0;
  // Refers to the caller's list without owning it, so a Matcher must not outlive the call that
  // passed the list.
  std::initializer_list<TemplateOutput> outputs_;
  std::size_t output_ = 0;
  bool afterSeparator_ = false;
};

}  // namespace

int ParseAttributeTemplate(const CircuitObject* part, std::string_view templateText, std::string_view text,
                           std::initializer_list<TemplateOutput> outputs) {
  const std::vector<std::string> templateTokens = TemplateTokens(templateText);
  std::size_t at = 0;
  const std::vector<Item> items = ParseItems(templateTokens, at, "");
  Matcher matcher(part, text, outputs);
  // An empty text leaves all outputs as they were, even when the template begins with a required
  // word.
  if (TemplateTokens(text).empty()) return status::kOk;
  const int result = matcher.MatchSequence(items, false);
  if (result >= 0) return result;
  const std::string rest = matcher.LeftOver();
  // Left-over words only cause a message; the values already stored stay and the call succeeds.
  if (!rest.empty()) ReportMessage("NE", part, kExtraTextWarning, rest);
  return status::kOk;
}
