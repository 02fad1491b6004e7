#include "core/recent_list.h"

#include <algorithm>
#include <cstdlib>

#include "core/format_text.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_to_number.h"

namespace {

const std::string kNoName;

}  // namespace

RecentList::RecentList(int size, std::string_view namePrefix)
    : size_(std::clamp(size, 0, kMaxSize)), prefix_(namePrefix) {}

const std::string& RecentList::Name(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < names_.size() ? names_[static_cast<std::size_t>(i)] : kNoName;
}

void RecentList::Add(std::string_view name) {
  if (size_ == 0 || name.empty()) return;
  auto same = std::find_if(names_.begin(), names_.end(), [&](const std::string& n) { return EqualsNoCase(n, name); });
  if (same != names_.end()) names_.erase(same);
  names_.insert(names_.begin(), std::string(name));
  if (static_cast<int>(names_.size()) > size_) names_.resize(static_cast<std::size_t>(size_));
}

void RecentList::Clear() {
  names_.clear();
  names_.shrink_to_fit();
  size_ = 0;
}

void RecentList::SetSize(int n) {
  if (n <= 0) return;
  size_ = std::min(n, kMaxSize);
  if (static_cast<int>(names_.size()) > size_) names_.resize(static_cast<std::size_t>(size_));
}

int RecentList::Serialize(SectionFile& file) {
  if (file.IsWriting()) {
    file.WriteKeyInt("Max", size_);
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (!names_[i].empty()) file.WriteKeyText(FormatText("%s%d", prefix_, static_cast<int>(i + 1)), names_[i]);
    return file.Error();
  }
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    if (EqualsNoCase(key, "Max")) {
      SetSize(TextToInt(value));
      continue;
    }
    if (key.size() <= prefix_.size() || !EqualsNoCase(std::string_view(key).substr(0, prefix_.size()), prefix_)) continue;
    const int slot = TextToInt(std::string_view(key).substr(prefix_.size()));
    if (slot < 1 || slot > kMaxSize) continue;
    if (slot > size_) size_ = slot;
    if (names_.size() < static_cast<std::size_t>(slot)) names_.resize(static_cast<std::size_t>(slot));
    names_[static_cast<std::size_t>(slot - 1)] = value;
  }
  return file.Error();
}
