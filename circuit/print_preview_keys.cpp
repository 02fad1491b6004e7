/*
 * Turns a preview's on flag and four area numbers into one comma-separated key value and back, and
 * maps kinds 0 to 2 to letters and back. The writer's field order, the flag and then area[0] to
 * area[3], is the order the parser takes them in, so both must change together.
 */
#include "circuit/print_preview_keys.h"

#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/key_values.h"
#include "core/section_file.h"
#include "core/text_search.h"
#include "core/text_to_number.h"

namespace {

constexpr char kLetters[] = {'T', 'A', 'D'};

}  // namespace

char AnalysisLetter(int kind) { return kind >= 0 && kind < 3 ? kLetters[kind] : '?'; }

void WritePrintPreviewKey(SectionFile& stream, std::int32_t on, const std::array<double, 4>& area, int kind) {
  if (on == 0 && area[0] == 0 && area[1] == 0 && area[2] == 0 && area[3] == 0) return;
  const std::string key = kind < 0 ? std::string("PrintPreview") : FormatText("%c.PrintPreview", AnalysisLetter(kind));
  stream.WriteKeyText(key, FormatText("%s,%.16g,%.16g,%.16g,%.16g", OnOffName(on != 0), area[0], area[1], area[2], area[3]));
}

void ParsePrintPreviewValue(std::string_view value, std::int32_t& on, std::array<double, 4>& area) {
  on = ParseOn(NextCommaField(value));
  for (double& x : area) x = TextToDouble(NextCommaField(value));
}

int AnalysisKindOfKey(std::string_view key, std::string_view rest) {
  // The length test runs first and keeps key[0] and key[1] in range: "t.PrintPreview" has 14
  // characters, 12 + 2, and gives 0.
  if (key.size() != rest.size() + 2 || key[1] != '.' || !EqualsNoCase(key.substr(2), rest)) return -1;
  for (int kind = 0; kind < 3; ++kind) {
    if (ToUpperChar(key[0]) == kLetters[kind]) return kind;
  }
  return -1;
}
