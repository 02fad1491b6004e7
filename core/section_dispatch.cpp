// The section dispatcher of keyed files.

#include <climits>

#include "core/format_text.h"
#include "core/section_file.h"
#include "core/seconds_now.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "core/text_compare.h"

namespace {

constexpr double kProgressInterval = 2.0;  // seconds between progress texts

const SectionRow* FindSection(std::span<const SectionRow> table, std::string_view header) {
  if (!header.starts_with('[') || !header.ends_with(']')) return nullptr;
  const std::string_view name = header.substr(1, header.size() - 2);
  for (const SectionRow& row : table) {
    if (SameTextNoCase(row.name, name)) return &row;
  }
  return nullptr;
}

}  // namespace

int SectionFile::ProcessSections(std::span<const SectionRow> table) {
  return IsWriting() ? WriteSections(table) : ReadSections(table);
}

int SectionFile::WriteSections(std::span<const SectionRow> table) {
  for (const SectionRow& row : table) {
    WriteSectionHeader(row.name);
    SetPendingHeader(row.name);
    if (const int code = row.callback(*this)) return SetError(code);
  }
  return Error();
}

int SectionFile::ReadSections(std::span<const SectionRow> table) {
  if (PendingHeader().empty()) {
    std::string first;
    if (const int code = ReadContentLine(*this, first, INT_MAX)) return code;
    SetPendingHeader(first);
  }
  while (!PendingHeader().empty()) {
    ShowProgress();
    const SectionRow* row = FindSection(table, PendingHeader());
    if (!row) {
      SkipSection();
      continue;
    }
    const std::string header = PendingHeader();
    const std::int64_t start = Tell();
    if (const int code = row->callback(*this)) return code;
    // A callback that stopped before the next header, or read nothing and
    // left its own header pending, has its remaining lines skipped, so that
    // the following sections are still read.
    const bool readNothing = PendingHeader() == header && Tell() == start;
    if (readNothing || PendingHeader().empty()) SkipSection();
  }
  return Error();
}

void SectionFile::SkipSection() {
  while (NextKeyLine()) {
  }
}

void SectionFile::ShowProgress() {
  const double now = SecondsNow();
  if (now - ProgressTime() < kProgressInterval) return;
  SetProgressTime(now);
  const std::int64_t length = FileLength();
  const int percent = length > 0 ? static_cast<int>(Tell() * 100 / length) : 0;
  ShowStatusText(FormatText("Loading File %s percent %d%% done.", FileName().View(), percent));
  MarkProgressShown();
}
