/*
 * Walks the VALUE text once from left to right and stores what it finds through the pointers in
 * the caller's items. A word picks its item by keyword, other text goes to the item with the empty
 * keyword, and ScanValueToken and ParseValueOrExpression turn each number into a double. All
 * methods share the cursor pos_, and an Item call that leaves it in place ends the read. Slots
 * filled before an error keep their new values.
 */
#include "netlist/value_template.h"

#include <string>

#include "core/char_classes.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/text_compare.h"
#include "netlist/value_token.h"

namespace {

class TemplateReader {
 public:
  TemplateReader(const CircuitObject* part, std::vector<ValueTemplateItem> items, std::string_view text)
      : part_(part), items_(std::move(items)), text_(text) {}

  int Read() {
    while (SkipBlanks()) {
      const std::size_t start = pos_;
      if (const int s = Item()) return s;
      // Item succeeds without moving when nothing fits, so this test prevents an endless loop.
      // With a bare item and OFF, "2 OFF XYZ" stores 2, sets the flag and stops at XYZ; everything
      // from there on is reported as extra, even a later known keyword.
      if (pos_ == start) break;
    }
    if (SkipBlanks()) ReportMessage("NE", part_, kExtraTextWarning, text_.substr(pos_));
    return status::kOk;
  }

 private:
  bool SkipBlanks() {
    while (pos_ < text_.size() && HasCharClass(text_[pos_], CC_SPACE)) ++pos_;
    return pos_ < text_.size();
  }

  ValueTemplateItem* Find(std::string_view keyword) {
    for (ValueTemplateItem& item : items_)
      if (SameTextNoCase(item.keyword, keyword)) return &item;
    return nullptr;
  }

  int Value(double* slot) {
    SkipBlanks();
    std::string token;
    const std::size_t length = ScanValueToken(text_.substr(pos_), &token, true);
    if (token.empty()) {
      ReportMessage("NE", part_, kExpecting, "<value>");
      return status::kAlreadyReported;
    }
    pos_ += length;
    int error = 0;
    const double value = ParseValueOrExpression(token, error);
    if (error) {
      ReportMessage("NE", part_, error);
      return status::kAlreadyReported;
    }
    *slot = value;
    return status::kOk;
  }

  int KeywordValues(ValueTemplateItem& item) {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != '=') {
      ReportMessage("NE", part_, kExpectingButFound, "=", pos_ < text_.size() ? text_.substr(pos_) : "nothing");
      return status::kAlreadyReported;
    }
    ++pos_;
    // Fewer numbers than slots are accepted: "IC=0.6" leaves the second slot untouched. After a
    // comma a value is required, so "IC=0.6," fails.
    for (int i = 0; i < 3 && item.values[i]; ++i) {
      if (i > 0) {
        SkipBlanks();
        if (pos_ >= text_.size() || text_[pos_] != ',') break;
        ++pos_;
      }
      if (const int s = Value(item.values[i])) return s;
    }
    if (item.flag) *item.flag = 1;
    return status::kOk;
  }

  int Item() {
    const char c = text_[pos_];
    if (HasCharClass(c, CC_UPPER | CC_LOWER)) {
      std::size_t end = pos_;
      while (end < text_.size() && HasCharClass(text_[end], CC_IDENT)) ++end;
      ValueTemplateItem* item = Find(text_.substr(pos_, end - pos_));
      // A bare value cannot start with a letter, because the word is looked up as a keyword;
      // "{AREA}" does reach the bare item.
      if (!item || item->keyword.empty()) return status::kOk;  // left over
      pos_ = end;
      // An item without slots must have a flag, which is written unchecked.
      if (!item->values[0]) {
        *item->flag = 1;
        return status::kOk;
      }
      return KeywordValues(*item);
    }
    ValueTemplateItem* bare = Find("");
    // Only the first bare value is taken; in "2 3" the 3 is left as extra text.
    if (!bare || bareRead_) return status::kOk;
    bareRead_ = true;
    if (bare->flag) *bare->flag = 1;
    return Value(bare->values[0]);
  }

  const CircuitObject* part_;
  std::vector<ValueTemplateItem> items_;
  std::string_view text_;
  std::size_t pos_ = 0;
  bool bareRead_ = false;
};

}  // namespace

int ReadValueTemplate(const CircuitObject* part, std::vector<ValueTemplateItem> items, std::string_view text) {
  return TemplateReader(part, std::move(items), text).Read();
}
