/*
 * Finds where one value ends without evaluating it. Scan steps over one element at a time and goes
 * on only while a sign or operator asks for another, or a function name stands before a "(". The
 * cursor at_ runs ahead over blanks, while tokenEnd remembers the end to return.
 */
#include "netlist/value_token.h"

#include <algorithm>

#include "core/char_classes.h"
#include "expr/name_lookups.h"

namespace {

constexpr std::size_t kRememberedWordLength = 99;

class ValueScanner {
 public:
  ValueScanner(std::string_view text, bool operatorsAllowed) : text_(text), operators_(operatorsAllowed) {}

  std::size_t Scan(std::size_t& tokenStart) {
    SkipBlanks();
    tokenStart = at_;
    std::size_t tokenEnd = at_;
    if (!operators_ && (Peek() == '+' || Peek() == '-')) ++at_;
    for (;;) {
      const std::size_t before = at_;
      bool wantsMore = false;
      const bool call = Element(wantsMore);
      // Recorded before the blanks are skipped, so "1k TC=1m" ends at 2 and not at the T.
      if (at_ > tokenStart) tokenEnd = at_;
      SkipBlanks();
      // In "1k*(2+V(1)) TC=1m" the "*" asks for the group, and the T after it is no operator, so
      // the token ends at 11.
      if (operators_ && at_ > tokenStart && HasCharClass(Peek(), CC_OPERATOR | CC_RELATION) && !AtEnd()) {
        ++at_;
        wantsMore = true;
      }
      SkipBlanks();
      // Blanks are already skipped here, so a function name may be separated from its "(".
      const bool goesOn = (wantsMore && at_ != before) || (call && Peek() == '(');
      if (!goesOn) break;
    }
    return tokenEnd;
  }

 private:
  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

  void SkipBlanks() {
    while (!AtEnd() && HasCharClass(text_[at_], CC_SPACE)) ++at_;
  }

  // One element; true when it is a word that a "(" may follow as a call.
  bool Element(bool& wantsMore) {
    const char c = Peek();
    if (c == '(' || c == '{') {
      Group(c, c == '(' ? ')' : '}');
      return false;
    }
    if (c == '+' || c == '-') {
      ++at_;
      wantsMore = true;
      return false;
    }
    const std::size_t numberStart = at_;
    while (!AtEnd() && HasCharClass(text_[at_], CC_DIGIT | CC_DOT)) ++at_;
    const bool isNumber = at_ > numberStart;
    // The exponent's sign is taken with the number; otherwise "1E-15" would break at the minus
    // when operators are not allowed.
    if (isNumber && (Peek() == 'E' || Peek() == 'e')) {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      while (!AtEnd() && HasCharClass(text_[at_], CC_DIGIT)) ++at_;
    }
    const std::size_t wordStart = at_;
    while (!AtEnd() && HasCharClass(text_[at_], CC_IDENT | CC_DOT)) ++at_;
    // The cursor passes the whole word, but only its first 99 characters are looked up.
    const std::string_view word = text_.substr(wordStart, std::min(at_ - wordStart, kRememberedWordLength));
    return !isNumber && !word.empty() && IsFunctionNameExact(word);
  }

  void Group(char open, char close) {
    int depth = 0;
    for (; !AtEnd(); ++at_) {
      if (text_[at_] == open) ++depth;
      // Only brackets of the opening kind count: "(2+V(1))" goes through depths 1, 2, 1, 0 and
      // stops after the last one.
      if (text_[at_] == close && --depth == 0) {
        ++at_;
        return;
      }
    }
  }

  std::string_view text_;
  bool operators_;
  std::size_t at_ = 0;
};

}  // namespace

std::size_t ScanValueToken(std::string_view text, std::string* token, bool operatorsAllowed) {
  std::size_t start = 0;
  const std::size_t end = ValueScanner(text, operatorsAllowed).Scan(start);
  // The token omits leading blanks but the returned length counts them: " 5" gives "5" and 2.
  if (token != nullptr) token->assign(text.substr(start, end - start));
  return end;
}
