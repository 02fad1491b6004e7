#pragma once
// What the region commands share: the marked bit, the records a command
// added, the stale markers of a moved object and the wait cursor.

#include <cstdint>

#include "analysis/analysis_kind.h"
#include "circuit/object_style.h"
#include "core/analysis_kinds.h"
#include "core/rect.h"
#include "schematic/box_selection.h"

class CCirDraw;
class CircuitDocument;
class CircuitObject;
class GridText;

// An analysis runs: the schematic commands change nothing.
inline bool AnalysisActive() { return CurrentAnalysisKind != kNoAnalysis; }

inline bool IsMarked(const ObjectStyle& style) { return (style.state & kStateMarked) != 0; }

// The last object and grid text of the lists before a command adds copies.
struct AddedRecords {
  CircuitObject* lastObject = nullptr;
  GridText* lastText = nullptr;
};
AddedRecords RememberLastRecords(CircuitDocument& circuit);
// Marks every record after the remembered ones.
void MarkAddedRecords(CircuitDocument& circuit, const AddedRecords& before);
// Every record after the remembered ones: unmarked and selected.
void SelectAddedRecords(CircuitDocument& circuit, const AddedRecords& before);
// No record of the page stays marked once a command is done.
void ClearMarks(CircuitDocument& circuit, int page);

// Marks the objects and grid texts of the active page that the box holds.
void MarkRegion(CCirDraw& view, const Rect& box);

// Bounds and attribute label rectangles are computed again.
void MarkStale(CircuitObject& object);
// (x1, y1) and (x2, y2) change places.
void ExchangePoints(CircuitObject& object);

// The wait cursor while a command runs.
class RegionWaitCursor {
 public:
  explicit RegionWaitCursor(CCirDraw& view);
  ~RegionWaitCursor();
  RegionWaitCursor(const RegionWaitCursor&) = delete;
  RegionWaitCursor& operator=(const RegionWaitCursor&) = delete;

 private:
  CCirDraw& view_;
};
