/*
 * Keeps the growing list of face names behind the font indexes and maps the faces named in files
 * to installed ones. Adding a name first strips its foundry, then searches without regard to case,
 * so one face has one index.
 */
#include "core/face_names.h"

#include <vector>

#include "core/text_search.h"

namespace {

constexpr std::size_t kMaxFaceNames = 65536;

std::vector<std::string>& Table() {
  // Built at the first call, so the default face is at index 0 even when another static
  // initialiser asks for a name.
  static std::vector<std::string> table{std::string(kDefaultFaceName)};
  return table;
}

struct FaceEquivalent {
  std::string_view windowsFace;
  std::string_view installedFace;
};

// Faces the files name, and the metric-compatible or closest free face.
constexpr FaceEquivalent kFaceEquivalents[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Courier", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Serif", "DejaVu Serif"},
    {"Symbol", "DejaVu Sans"},
    {"System", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Verdana", "DejaVu Sans"},
};

}  // namespace

std::string_view FamilyWithoutFoundry(std::string_view name) {
  const std::size_t open = name.rfind(" [");
  // "Sans [abc]" gives "Sans". A name that is nothing but a bracket part stays whole, as cutting
  // it would leave no name.
  if (open == std::string_view::npos || open == 0 || !name.ends_with(']')) return name;
  return name.substr(0, open);
}

int FindOrAddFaceName(std::string_view name) {
  name = FamilyWithoutFoundry(name);
  std::vector<std::string>& table = Table();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (EqualsNoCase(table[i], name)) return static_cast<int>(i);
  // Index 65535 is the last that fits 16 bits. The test comes after the search, so names already
  // listed are still found in a full table.
  if (table.size() >= kMaxFaceNames) return 0;
  table.emplace_back(name);
  return static_cast<int>(table.size() - 1);
}

// The reference points into the vector, so it holds only until the next name is appended; copy the
// text to keep it longer.
const std::string& FaceName(int index) {
  const std::vector<std::string>& table = Table();
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return table.front();
  return table[static_cast<std::size_t>(index)];
}

int FaceNameCount() { return static_cast<int>(Table().size()); }

std::string_view InstalledFaceName(std::string_view name) {
  for (const FaceEquivalent& row : kFaceEquivalents)
    if (EqualsNoCase(row.windowsFace, name)) return row.installedFace;
  // This is a view of the caller's own text, so it lives no longer than that text does.
  return name;
}
