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

// The slot number of a key made of the prefix and a number; 0 for another key.
int KeySlot(std::string_view key, std::string_view prefix) {
  if (prefix.empty() || key.size() <= prefix.size() || !EqualsNoCase(key.substr(0, prefix.size()), prefix)) return 0;
  const int slot = TextToInt(key.substr(prefix.size()));
  return slot >= 1 && slot <= RecentList::kMaxSize ? slot : 0;
}

}  // namespace

RecentList::RecentList(int size, std::string_view namePrefix, std::string_view typePrefix)
    : size_(std::clamp(size, 0, kMaxSize)), prefix_(namePrefix), typePrefix_(typePrefix) {}

const std::string& RecentList::Name(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < names_.size() ? names_[static_cast<std::size_t>(i)] : kNoName;
}

char RecentList::Type(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < types_.size() ? types_[static_cast<std::size_t>(i)] : '\0';
}

void RecentList::Resize(std::size_t n) {
  names_.resize(n);
  types_.resize(n);
}

void RecentList::Add(std::string_view name, char type) {
  if (size_ == 0 || name.empty()) return;
  auto same = std::find_if(names_.begin(), names_.end(), [&](const std::string& n) { return EqualsNoCase(n, name); });
  if (same != names_.end()) {
    types_.erase(types_.begin() + (same - names_.begin()));
    names_.erase(same);
  }
  names_.insert(names_.begin(), std::string(name));
  types_.insert(types_.begin(), type);
  if (static_cast<int>(names_.size()) > size_) Resize(static_cast<std::size_t>(size_));
}

void RecentList::Clear() {
  names_.clear();
  names_.shrink_to_fit();
  types_.clear();
  types_.shrink_to_fit();
  size_ = 0;
}

void RecentList::SetSize(int n) {
  if (n <= 0) return;
  size_ = std::min(n, kMaxSize);
  if (static_cast<int>(names_.size()) > size_) Resize(static_cast<std::size_t>(size_));
}

int RecentList::Serialize(SectionFile& file) {
  if (file.IsWriting()) {
    file.WriteKeyInt("Max", size_);
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_[i].empty()) continue;
      const int slot = static_cast<int>(i + 1);
      file.WriteKeyText(FormatText("%s%d", prefix_, slot), names_[i]);
      if (!typePrefix_.empty() && types_[i] != '\0')
        file.WriteKeyText(FormatText("%s%d", typePrefix_, slot), std::string(1, types_[i]));
    }
    return file.Error();
  }
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    if (EqualsNoCase(key, "Max")) {
      SetSize(TextToInt(value));
      continue;
    }
    const int nameSlot = KeySlot(key, prefix_);
    const int typeSlot = nameSlot != 0 ? 0 : KeySlot(key, typePrefix_);
    const int slot = nameSlot != 0 ? nameSlot : typeSlot;
    if (slot == 0) continue;
    if (slot > size_) size_ = slot;
    if (names_.size() < static_cast<std::size_t>(slot)) Resize(static_cast<std::size_t>(slot));
    const auto index = static_cast<std::size_t>(slot - 1);
    if (nameSlot != 0) names_[index] = value;
    else types_[index] = value.empty() ? '\0' : value[0];
  }
  return file.Error();
}
