/*
 * Fills the shared print-all record with a circuit's document and callbacks, and empties it again.
 */
#include "schematic/print_all_pages.h"

#include "plots/print_all.h"
#include "schematic/cir_draw.h"
#include "shell/print_geometry.h"

void LendPagesToPrintAll(CCirDraw& view, const std::string& fileName) {
  PrintAllCircuit& circuit = AnalysedCircuitPrint();
  circuit.document = &view.Circuit();
  circuit.fileName = fileName;
  // Both callbacks hold the view by reference, so the record must be reset before the view is
  // destroyed.
  circuit.paintPage = [&view](DrawContext& dc, const Rect& target, int page, bool border) {
    PaintBackground(dc, target, view.Circuit().appearance.windowBackground, border);
    view.PaintPageInRect(dc, target, page);
  };
  circuit.markChanged = [&view] { view.MarkChanged(); };
}

void TakeBackPrintAllPages() { AnalysedCircuitPrint() = PrintAllCircuit(); }
