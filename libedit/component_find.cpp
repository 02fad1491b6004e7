/*
 * Searches the loaded component libraries for parts that match a text and writes the hits to a
 * file. FindComponents trims the text, gets the strings to test from Fields and tries them in turn
 * with Matches until one fits. The results point into the entries of ComponentFiles, so they are
 * usable only while those entries stay in place. WriteFindFile reads name and memo again through
 * these pointers and does not use the finished line.
 */
#include "libedit/component_find.h"

#include <cstdio>

#include "circuit/component_file.h"
#include "circuit/device_kind.h"
#include "circuit/shape.h"
#include "core/status_codes.h"
#include "core/stdio_file.h"
#include "core/text_search.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  // A text of blanks alone becomes an empty view; without this test substr would get npos as its
  // start and throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string_view ShapeText(const ComponentEntry& entry) {
  return entry.shape == AutoMacroShape ? kAutoMacroShapeName : entry.shapeName.View();
}

std::string_view DefinitionText(const ComponentEntry& entry) {
  const DeviceKind* kind = FindDeviceKind(entry.kind);
  return kind == nullptr || kind->name == nullptr ? std::string_view() : std::string_view(kind->name);
}

// The fields one setting tests, in order; empty ones are skipped.
std::vector<std::string_view> Fields(const ComponentEntry& entry, int field) {
  switch (field) {
    case find_component::kShape: return {ShapeText(entry)};
    case find_component::kDefinition: return {DefinitionText(entry)};
    case find_component::kMemo: return {entry.memo.View()};
    case find_component::kAll: return {entry.name.View(), ShapeText(entry), DefinitionText(entry), entry.memo.View()};
    default: return {entry.name.View()};
  }
}

bool Matches(std::string_view text, std::string_view field, bool beginningOfLine) {
  // The two calls take their arguments in opposite order, and MatchPattern reports a match as 0.
  return beginningOfLine ? MatchPattern(text, field) == 0 : FindTextNoCase(field, text).has_value();
}

}  // namespace

FindComponentSettings& ComponentFindSettings() {
  static FindComponentSettings settings;
  return settings;
}

std::string& LastComponentSearch() {
  static std::string text;
  return text;
}

std::vector<FoundComponent> FindComponents(std::string_view text, const FindComponentSettings& settings) {
  text = Trimmed(text);
  std::vector<FoundComponent> found;
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      if (entry.name.View().empty() || entry.kind == kShortKind) continue;
      for (std::string_view field : Fields(entry, settings.field)) {
        // Empty fields are passed over only while there is a text to find; with an empty text they
        // still reach Matches.
        if (field.empty() && !text.empty()) continue;
        if (!Matches(text, field, settings.beginningOfLine)) continue;
        std::string line(entry.name.View());
        if (!entry.memo.View().empty()) line += "\t[" + std::string(entry.memo.View()) + "]";
        found.push_back({std::move(line), &entry});
        // One fitting field is enough: with kAll, a part that matches in both name and memo is
        // listed once.
        break;
      }
    }
  }
  return found;
}

int WriteFindFile(const std::vector<FoundComponent>& found, const std::string& path) {
  FilePtr file = OpenBinaryWrite(path);
  if (!file) return ErrnoToMessageCode();
  for (const FoundComponent& item : found) {
    std::string line = std::string(item.entry->name.View()) + " " + std::string(item.entry->memo.View()) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size()) return status::kWriteFailed;
  }
  // release() gives up ownership so that the file is not closed twice. The result of fclose counts
  // because buffered bytes may fail to reach the disk only at this point.
  return std::fclose(file.release()) == 0 ? status::kOk : status::kWriteFailed;
}
