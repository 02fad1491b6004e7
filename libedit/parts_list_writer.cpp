/*
 * Writes components as delimited text: a header, then one row for each entry, with the optional
 * columns chosen in the settings. Write opens the target and takes the whole text from Text, which
 * either walks a group and its subgroups or lists the entire file sorted by name. Every text value
 * passes through Field, which keeps separators and line breaks inside a value from splitting the
 * row.
 */
#include "libedit/parts_list_writer.h"

#include <algorithm>
#include <vector>

#include "circuit/component_file.h"
#include "circuit/device_kind.h"
#include "circuit/group_path.h"
#include "circuit/shape.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_stream.h"

using namespace parts_list;

namespace {

char SeparatorOf(int choice) {
  switch (choice) {
    case kTab: return '\t';
    case kSemicolon: return ';';
    case kComma: return ',';
    default: return ' ';
  }
}

// 0 means no delimiter; Field still encloses values that would be misread without one.
char DelimiterOf(int choice) {
  if (choice == kDoubleQuote) return '"';
  return choice == kApostrophe ? '\'' : 0;
}

std::string ShapeName(const ComponentEntry& entry) {
  // Tested by address before the shape's own name is used. Without a shape, the name stored in the
  // entry stands in.
  if (entry.shape == AutoMacroShape) return "AutoMacro";
  if (entry.shape != nullptr) return std::string(entry.shape->name.View());
  return std::string(entry.shapeName.View());
}

std::string KindName(const ComponentEntry& entry) {
  const DeviceKind* kind = FindDeviceKind(entry.kind);
  return kind != nullptr && kind->name != nullptr ? kind->name : "";
}

}  // namespace

PartsListSettings& PartsListChoices() {
  static PartsListSettings settings;
  return settings;
}

// Both characters are derived from the parameter, not from settings_, so the order of the members
// does not matter.
PartsListWriter::PartsListWriter(const PartsListSettings& settings)
    : settings_(settings), separator_(SeparatorOf(settings.separator)), delimiter_(DelimiterOf(settings.delimiter)) {}

// Doubles the enclosing character inside a value. With comma and no delimiter, R1 stays R1, while
// 5" disk, red becomes "5"" disk, red". With a delimiter chosen, every value is enclosed, even an
// empty one.
std::string PartsListWriter::Field(std::string_view text) const {
  std::string specials{separator_, '"', '\n', '\r'};
  if (delimiter_ != 0) specials += delimiter_;
  const bool special = text.find_first_of(specials) != std::string_view::npos;
  if (delimiter_ == 0 && !special) return std::string(text);
  const char enclosing = delimiter_ != 0 ? delimiter_ : '"';
  std::string field(1, enclosing);
  for (char c : text) {
    if (c == enclosing) field += c;
    field += c;
  }
  return field + enclosing;
}

std::string PartsListWriter::Header() const {
  std::string row = Field("Name");
  const struct {
    bool on;
    const char* name;
    bool delimited;
  } columns[] = {{settings_.shape, "Shape", true},
                 {settings_.definition, "Definition", true},
                 {settings_.cost, "Cost", false},
                 {settings_.power, "Power", false},
                 {settings_.memo, "Memo", true}};
  for (const auto& column : columns) {
    // The std::string conversion is needed: a char plus a plain C string would be pointer
    // arithmetic.
    if (column.on) row += separator_ + (column.delimited ? Field(column.name) : std::string(column.name));
  }
  return row + "\n";
}

// The columns must keep the order used in Header. Cost and power are numbers and go out without
// delimiters, like their headings.
std::string PartsListWriter::Row(const ComponentEntry& entry) const {
  std::string row = Field(entry.name.View());
  if (settings_.shape) row += separator_ + Field(ShapeName(entry));
  if (settings_.definition) row += separator_ + Field(KindName(entry));
  if (settings_.cost) row += separator_ + FormatText("%g", entry.cost);
  if (settings_.power) row += separator_ + FormatText("%g", entry.power);
  if (settings_.memo) row += separator_ + Field(entry.memo.View());
  return row + "\n";
}

// Appends the group's own entries, then each subgroup in turn. A group with an empty path gets no
// heading, and one without entries still gets its heading.
void PartsListWriter::Group(const ComponentFile& file, const ComponentGroup& group, std::string& text) const {
  std::string path;
  BuildGroupPath(group, path);
  if (!path.empty()) text += "\n" + Field(path) + "\n";
  for (const ComponentEntry& entry : file.entries) {
    if (entry.group == group.id) text += Row(entry);
  }
  for (const ComponentGroup& child : group.children) Group(file, child, text);
}

std::string PartsListWriter::Text(const ComponentFile& file, const ComponentGroup* group) const {
  std::string text = Header();
  if (group != nullptr) {
    Group(file, *group, text);
    return text;
  }
  // Pointers are sorted, so the file keeps its order; equal names stay in file order.
  std::vector<const ComponentEntry*> sorted;
  for (const ComponentEntry& entry : file.entries) sorted.push_back(&entry);
  std::stable_sort(sorted.begin(), sorted.end(), [](const ComponentEntry* a, const ComponentEntry* b) {
    return CompareNumberedNames(a->name.View(), b->name.View()) < 0;
  });
  for (const ComponentEntry* entry : sorted) text += Row(*entry);
  return text;
}

int PartsListWriter::Write(const ComponentFile& file, const ComponentGroup* group, const std::string& path) const {
  TextStream out;
  int code = out.OpenReplace(path);
  if (code == status::kOk) {
    out.WriteText(Text(file, group));
    // The result counts as written only once Close succeeds.
    code = out.Close();
  }
  if (code != status::kOk) {
    ReportMessage("EM", code, "File:", path);
    return status::kAlreadyReported;
  }
  return status::kOk;
}
