/*
 * Stands in for the program's circuit windows so that filter generation can run without a screen
 * and be inspected afterwards. Make creates each document and the recorder owns it; the other
 * lists and the map hold plain pointers to it. Closing only notes the pointer, so a closed circuit
 * stays readable, and LastShown and Preview consult that note to pass over it. The calls list
 * keeps the order of the logged events.
 */
#pragma once
// The circuit windows of the filter generation kept in memory: documents
// made, closed and shown are recorded, texts are measured 8 pixels a
// character and 16 a line, the overwrite question answers as told, and a
// saved circuit is written to its file.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "circuit/grid_points.h"
#include "filter/filter_windows.h"

namespace filter {

class RecordingFilterWindows : public FilterWindows {
 public:
  CircuitDocument* ActiveCircuit() override { return active; }
  CircuitDocument* NewCircuit() override {
    calls.push_back("new");
    return Make();
  }
  int NewCircuitForFile(const std::string& path, CircuitDocument*& circuit) override {
    calls.push_back("new for " + path);
    // Cleared first, so that a refused overwrite leaves the caller with null. The result is 6 when
    // a circuit was made, otherwise the refusing answer.
    circuit = nullptr;
    if (std::find(existing.begin(), existing.end(), path) != existing.end()) {
      calls.push_back("asked 13655");
      if (overwriteAnswer != 6) return overwriteAnswer;
    }
    circuit = Make();
    // Only circuits made for a file get a path; those from NewCircuit are not found by
    // CircuitForPath.
    paths[circuit] = path;
    return 6;
  }
  CircuitDocument* CircuitForPath(const std::string& path) override {
    for (const auto& [circuit, p] : paths)
      if (p == path) return circuit;
    return nullptr;
  }
  void Close(CircuitDocument& circuit) override {
    calls.push_back("close");
    closed.push_back(&circuit);
  }
  int Save(CircuitDocument& circuit, const std::string& path) override {
    calls.push_back("save " + path);
    CircuitViewState view;
    return SaveCircuitFile(circuit, view, path);
  }
  void Show(CircuitDocument& circuit) override {
    calls.push_back("show");
    shown.push_back(&circuit);
  }
  int PageContentBottom(CircuitDocument& circuit) override {
    int bottom = 0;
    for (const CircuitObject& object : circuit.objects) {
      // y2 counts for wires only. An empty page gives 0.
      bottom = std::max({bottom, object.y1, object.IsWire() ? object.y2 : 0});
      for (const ShapePoint& p : GetObjectGridPoints(object)) bottom = std::max(bottom, p.y);
    }
    for (const GridText& text : circuit.gridTexts) bottom = std::max(bottom, text.y);
    return bottom;
  }
  TextExtent MeasureText(CircuitDocument&, const FontSpec&, std::string_view text) override {
    // "ab\ncde" has 2 lines and a widest line of 3, giving 24 by 32. A carriage return adds no
    // width, and an empty text still counts as one line.
    int lines = 1, width = 0, line = 0;
    for (const char c : text) {
      if (c == '\n') ++lines, line = 0;
      else if (c != '\r') width = std::max(width, ++line);
    }
    return {8 * width, 16 * lines};
  }
  void BeginWait() override { calls.push_back("wait"); }
  void EndWait() override { calls.push_back("end wait"); }
  CircuitDocument* Preview() override { return IsClosed(preview) ? nullptr : preview; }
  void KeepPreview(CircuitDocument* circuit) override { preview = circuit; }

  bool IsClosed(const CircuitDocument* circuit) const {
    return std::find(closed.begin(), closed.end(), circuit) != closed.end();
  }
  // The last circuit shown that is still open.
  CircuitDocument* LastShown() const {
    // Walks backwards, so closing the newest circuit brings back the one shown before it.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (!IsClosed(*it)) return *it;
    return nullptr;
  }

  // Held through unique_ptr so that addresses stay fixed while the vector grows; paths, closed and
  // shown rely on them.
  std::vector<std::unique_ptr<CircuitDocument>> documents;
  std::map<CircuitDocument*, std::string> paths;
  std::vector<CircuitDocument*> closed, shown;
  std::vector<std::string> calls;
  std::vector<std::string> existing;  // files that exist already
  CircuitDocument* active = nullptr;
  CircuitDocument* preview = nullptr;
  // Consulted only for a path listed in existing; a value other than 6 refuses the overwrite.
  int overwriteAnswer = 6;

 private:
  CircuitDocument* Make() {
    documents.push_back(std::make_unique<CircuitDocument>());
    return documents.back().get();
  }
};

}  // namespace filter
