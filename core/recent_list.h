#pragma once
// RecentList: a short list of recently used names, most recent first, kept in
// a keyed section of the preferences file: "Max" (the size), then one key per
// entry from 1, the name prefix followed by the entry number. A list made
// with a type prefix keeps one type letter beside each name, written after
// it under the type prefix and the same number.

#include <string>
#include <string_view>
#include <vector>

class SectionFile;

class RecentList {
 public:
  static constexpr int kMaxSize = 16;

  RecentList(int size, std::string_view namePrefix, std::string_view typePrefix = {});

  int Size() const { return size_; }
  // The name of slot i; empty for a slot without one.
  const std::string& Name(int i) const;
  // The type letter of slot i; 0 for none.
  char Type(int i) const;
  // Puts the name at the front: an equal name (compared case-blind) moves up;
  // when the list is full the last name drops out.
  void Add(std::string_view name, char type = 0);
  // Frees every name; the size becomes 0.
  void Clear();
  // Sizes above 16 are taken as 16; 0 or less changes nothing. Names beyond a
  // smaller size are dropped.
  void SetSize(int n);
  // Writes the section's keys, or reads them, by the stream's mode; returns
  // the stream's status. Empty slots are not written; a name key numbered
  // beyond the size grows the list to it (up to 16).
  int Serialize(SectionFile& file);

 private:
  int size_;
  void Resize(std::size_t n);

  std::string prefix_;
  std::string typePrefix_;
  std::vector<std::string> names_;
  std::vector<char> types_;
};
