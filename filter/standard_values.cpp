/*
 * Turns a value file into a list of permitted component values and rounds computed values to it.
 * ReadLists sorts the lines into sections, LoadValueFile expands them into values_, and
 * NearestValue searches that list. The public exact field steers all of it: at 1, loading does
 * nothing and rounding passes values through, and a load that yields no usable values falls back
 * to it.
 */
#include "filter/standard_values.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_stream.h"
#include "filter/filter_messages.h"

namespace filter {

namespace {

constexpr int kLineLength = 201;  // 200 characters and the end
constexpr int kNotSufficientlyClose = 13649;
constexpr int kToleranceNotANumber = 13663;

enum Section { kNone, kTolerance, kDigits, kMultipliers, kAdd, kRemove };
constexpr std::array<std::string_view, 5> kSectionNames = {"Tolerance", "Digits", "Multipliers", "Add", "Remove"};

// The index of a name plus one is its enumerator, so kSectionNames must keep the order of Section:
// "Digits" at index 1 gives kDigits, 2.
Section SectionOf(std::string_view line) {
  for (std::size_t i = 0; i < kSectionNames.size(); ++i)
    if (EqualsNoCase(line, kSectionNames[i])) return static_cast<Section>(i + 1);
  return kNone;
}

struct ValueLists {
  std::string tolerance = "1%";
  std::vector<double> digits, multipliers, additions, removals;
};

// Lines ahead of the first section name are dropped. A section may be opened twice and goes on
// filling the same list, while a later tolerance line replaces the earlier one.
int ReadLists(const std::string& path, ValueLists& lists) {
  TextStream file;
  if (const int st = file.OpenReadShared(path, 0, 0, TextStream::kToEndOfFile)) return st;
  Section section = kNone;
  std::string line;
  while (file.ReadLine(line, kLineLength) == status::kOk) {
    TrimWhiteSpace(line);
    if (line.empty()) continue;
    if (const Section opened = SectionOf(line); opened != kNone) {
      section = opened;
      continue;
    }
    switch (section) {
      case kTolerance: lists.tolerance = line; break;
      case kDigits: lists.digits.push_back(ParseValue(line)); break;
      case kMultipliers: lists.multipliers.push_back(ParseValue(line)); break;
      case kAdd: lists.additions.push_back(ParseValue(line)); break;
      case kRemove: lists.removals.push_back(ParseValue(line)); break;
      case kNone: break;
    }
  }
  file.Close();
  return 0;
}

bool Removed(const std::vector<double>& removals, double value) {
  for (const double r : removals)
    if (r == value) return true;
  return false;
}

}  // namespace

bool IsToleranceText(const std::string& text) {
  std::string number = text;
  TrimWhiteSpace(number);
  if (!number.empty() && number.back() == '%') number.pop_back();
  TrimWhiteSpace(number);
  if (number.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // strtod must have used up the whole text: "5%%" loses one sign and fails on the other, and
  // "inf" parses but is not finite.
  return end == number.c_str() + number.size() && std::isfinite(value);
}

void StandardValueSet::LoadValueFile() {
  if (exact == 1) return;
  if (path.empty()) {
    exact = 1;
    return;
  }
  ValueLists lists;
  if (ReadLists(path, lists) != status::kOk) {
    // Unrounded values would pass unnoticed: the set becomes exact.
    ReportMessage("E", status::kFileNotFound, path);
    exact = 1;
    return;
  }
  // Cleared only once the file has been read; after a failed read the old values stay, unused
  // because exact is 1.
  values_.clear();
  tolerance = lists.tolerance;
  if (!IsToleranceText(tolerance)) {
    ReportMessage("E", kToleranceNotANumber, tolerance, path);
    tolerance = "1%";
  }
  // Without this neutral multiplier the products below would be empty and the digits lost.
  if (lists.multipliers.empty()) lists.multipliers.push_back(1.0);
  for (const double digit : lists.digits)
    for (const double multiplier : lists.multipliers)
      if (!Removed(lists.removals, multiplier * digit)) values_.push_back(multiplier * digit);
  values_.insert(values_.end(), lists.additions.begin(), lists.additions.end());
  if (values_.empty()) exact = 1;
}

int StandardValueSet::NearestValue(double& out, double value) const {
  out = value;
  // Written as a negated comparison so that NaN is passed through along with zero and negative
  // values.
  if (exact == 1 || value >= 1e50 || !(value > 1e-50) || values_.empty()) return 0;
  double chosen = values_.front();
  // The strict comparison lets the earlier value win a tie: 11 between 10 and 12 gives 10 if 10 is
  // listed first.
  for (const double v : values_)
    if (std::fabs(v - value) < std::fabs(chosen - value)) chosen = v;
  out = chosen;
  // The limit is relative to the computed value: for 100, a nearest value of 111 is reported and
  // 109 is not.
  if (std::fabs(chosen - value) > 0.1 * value)
    return ReportFilterError(kNotSufficientlyClose, path, kindName_, value, chosen);
  return 0;
}

void StandardValueSet::ExactChanged(bool nowExact, const ChooseValueFile& choose) {
  exact = nowExact ? 1 : 0;
  if (exact) return;
  if (path.empty())
    Browse(choose);
  else
    LoadValueFile();
}

void StandardValueSet::Browse(const ChooseValueFile& choose) {
  const std::string& folders = GetFolderList(kLibraryFolders);
  const ValueFileChoice request{"Open " + kindName_, path, folders.substr(0, folders.find(';')), filterId_};
  if (const std::optional<std::string> chosen = choose(request)) {
    // Must come before the load, which returns at once while exact is 1.
    exact = 0;
    path = *chosen;
    LoadValueFile();
  }
  if (path.empty()) exact = 1;
}

}  // namespace filter
