#pragma once
// The digital path window without its widgets: the circuit prepared for it
// (the simulator's tables stay built while it is open), the paths traced by
// the parts the user picked, the list's lines, the marks of the selected
// path, and its printout. While one exists the circuit cannot be edited and
// the program-wide open flag is set.

#include <functional>
#include <memory>
#include <vector>

#include "schematic/digital_path_print.h"
#include "schematic/digital_paths.h"
#include "shell/document_circuit.h"

class CCirDraw;
class CircuitObject;

class DigitalPathView {
 public:
  // Prepares the view's circuit: null when the preparation failed (it
  // reported the failure), or while a window is open already. Both parts
  // null: every path; the from part alone: its paths to every end; both:
  // the paths from one to the other.
  static std::unique_ptr<DigitalPathView> Open(CCirDraw& view, const CircuitObject* from, const CircuitObject* to);
  ~DigitalPathView();
  DigitalPathView(const DigitalPathView&) = delete;
  DigitalPathView& operator=(const DigitalPathView&) = delete;

  // Traces by the parts given (polling stop) and lists the paths. 0, 15056
  // when stopped (what was traced is listed) or 15002 past the entry limit
  // (nothing listed for every path, the paths so far otherwise).
  int Trace(const TextMeasurer& measurer, const PathListLayout& layout, std::function<bool()> stop = {});
  // Lists the traced paths anew (the list's width changed).
  void List(const TextMeasurer& measurer, const PathListLayout& layout);
  const std::vector<PathListLine>& Lines() const { return lines_; }
  const DigitalPathList& Paths() const { return paths_; }
  // Deselects everything, marks the path of the line (none for the header)
  // and redraws the circuit.
  void SelectLine(int line);
  int PrintList(const PathListPrint& print) const;
  CCirDraw& View() { return view_; }

 private:
  DigitalPathView(CCirDraw& view, const CircuitObject* from, const CircuitObject* to);

  CCirDraw& view_;
  DocumentCircuit circuit_;
  const CircuitObject* from_;
  const CircuitObject* to_;
  DigitalPathList paths_;
  std::vector<PathListLine> lines_;
  bool traced_ = false;  // false: a part that is no gate, nothing listed
};
