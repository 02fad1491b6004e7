#pragma once
// The circuit window lends its pages to the print-all sheet while its
// analysis lasts: each page fitted into its place on the sheet, on the
// circuit's background, and the layout settings saved with the circuit.

#include <string>

class CCirDraw;

void LendPagesToPrintAll(CCirDraw& view, const std::string& fileName);
// The analysis ended: the sheet has no circuit pages.
void TakeBackPrintAllPages();
