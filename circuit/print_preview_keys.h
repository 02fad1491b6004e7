#pragma once
// The print-preview keys of pages and plot windows, and keys named after an
// analysis kind by its letter T, A or D ("T.PrintPreview", "A.Reduce_Save").

#include <array>
#include <cstdint>
#include <string_view>

class SectionFile;

// "%c.PrintPreview" for kind 0-2, "PrintPreview" for -1, with "On" or "Off" and
// the four numbers of the area; nothing when the preview is off and the area
// empty.
void WritePrintPreviewKey(SectionFile& stream, std::int32_t on, const std::array<double, 4>& area, int kind);
void ParsePrintPreviewValue(std::string_view value, std::int32_t& on, std::array<double, 4>& area);
// The kind of a key "<letter>.<rest>" (the rest compared case-blind), or -1.
int AnalysisKindOfKey(std::string_view key, std::string_view rest);
// 'T', 'A' or 'D'.
char AnalysisLetter(int kind);
