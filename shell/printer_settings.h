#pragma once
// The program-wide print settings kept in the preferences section "Printer":
// the default title block of new circuits, the page orientation and the page
// header and footer of printed text windows.

#include <string>

#include "circuit/circuit_document.h"

class SectionFile;

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

struct PrintSettings {
  TitleBlock titleBlock;
  int orientation = kLandscape;
  std::string header;
  std::string footer;
};

PrintSettings& PrinterSettings();

// "$name", "$user $company", empty, "$date", "Page $page of $maxpage"; one
// title, no border, not shown.
void SetTitleBlockDefaults(TitleBlock& block);
// Landscape, the header "$<$user\n$company" and the footer "$|Page $Page"
// (each '\' 'n' two characters), and the default title block.
void ResetPrintSettings();

int ServePrinterSection(SectionFile& file);
