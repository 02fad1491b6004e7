#pragma once
// The title block of a circuit's printed pages: its five lines with the "$"
// macros expanded for a page and sheet, their width, and the copy its
// property page keeps to restore on Cancel.

#include <array>
#include <string>
#include <string_view>

#include "circuit/circuit_document.h"
#include "core/text_metrics.h"

// Where a title block is printed.
struct TitlePlace {
  std::string_view fileName;  // the circuit's file
  std::string_view pageName;  // the schematic page's name
  int page = 1;
  int pageCount = 1;
  int sheet = 1;
  int sheetCount = 1;
};

// The field (0-4) with "$pagename", then "$page", "$maxpage" and the global
// macros, then "$sheet" and "$maxsheet" ("n\a" in both when the block has one
// title for all sheets).
std::string ExpandTitleLine(const TitleBlock& block, int field, const TitlePlace& place);

struct TitleLines {
  std::array<std::string, 5> lines;  // expanded, without trailing blanks
  int width = 0;                     // the widest line, lines 2-5 at half their width
};
TitleLines FormatLines(const TitleBlock& block, const TextMeasurer& measurer, const TitlePlace& place);

// What the title block page edits: OK writes its controls into the block;
// Cancel gives the block its five texts and one-title flag back.
class TitleBlockEdit {
 public:
  explicit TitleBlockEdit(TitleBlock& block) : block_(block), copy_(block) {}
  const TitleBlock& Block() const { return block_; }
  void Ok(const TitleBlock& controls) { block_ = controls; }
  void Cancel();

 private:
  TitleBlock& block_;
  TitleBlock copy_;
};
