#pragma once
// The Parts List export: the components of a library file, or of one group
// and its subgroups, as a delimited text file, one row per component (name
// and, when chosen, shape, definition, cost, power and memo).

#include <string>
#include <string_view>

struct ComponentFile;
struct ComponentGroup;

namespace parts_list {
// The radio buttons of the dialog, whose ids name the choices.
inline constexpr int kTab = 1153, kSemicolon = 1154, kComma = 1155, kBlank = 1156;
inline constexpr int kDoubleQuote = 1167, kApostrophe = 1168, kNoDelimiter = 1169;
inline constexpr int kAllParts = 1170, kSelectedGroup = 1173;
}  // namespace parts_list

struct PartsListSettings {
  int separator = parts_list::kBlank;
  int delimiter = parts_list::kDoubleQuote;
  int range = parts_list::kAllParts;
  bool shape = false;
  bool definition = false;
  bool cost = false;
  bool power = false;
  bool memo = false;
};

// The choices of the last export, kept while the program runs.
PartsListSettings& PartsListChoices();

class PartsListWriter {
 public:
  explicit PartsListWriter(const PartsListSettings& settings);
  // The whole file, or with a group that group and, depth first, its
  // subgroups, each after a heading of its path.
  std::string Text(const ComponentFile& file, const ComponentGroup* group) const;
  // Writes the text; 0, or the code of the failure (reported).
  int Write(const ComponentFile& file, const ComponentGroup* group, const std::string& path) const;

 private:
  // A text field: enclosed in the delimiter, and also without one when it
  // holds the separator, a delimiter, a double quote or a line break, the
  // enclosing character doubled inside.
  std::string Field(std::string_view text) const;
  std::string Header() const;
  std::string Row(const struct ComponentEntry& entry) const;
  void Group(const ComponentFile& file, const ComponentGroup& group, std::string& text) const;

  PartsListSettings settings_;
  char separator_;
  char delimiter_;  // 0 none
};
