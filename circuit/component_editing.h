#pragma once
// The operations that the component editor calls on library records: adding
// library files to the editor, the typed pins of LOGICEXP, PINDLY and
// CONSTRAINT entries, the pin dialog's record and the pin tests of the
// preview.

#include <string>
#include <string_view>

#include "circuit/component_file.h"
#include "circuit/shape_geometry.h"

class TextMeasurer;

constexpr int kCommandOpenComponentFile = 12340;

// Lists the library with the editor: for the Open command a newly listed file
// is read (null when that fails) and its root becomes the current group; any
// other command adds the first of "new.cmp", "new1.cmp", ... of the program
// folder that is neither listed nor on disk, with a group "New Group" that becomes the current group. The root's
// depth becomes 0 and its name the path. Returns the current group; null for
// an empty path.
ComponentGroup* AddComponentFileToEditor(std::string_view path, int command);

// LOGICEXP and PINDLY: Data1 and Data2 count the "i" and "o" pins;
// CONSTRAINT: Data1 = PinCnt, Data2 = 0.
void CountTypedPins(ComponentEntry& entry);
// LOGICEXP and PINDLY pins ordered by type, stably: inputs, then references,
// enables and outputs.
void ArrangeTypedPins(ComponentEntry& entry);
// The input and the output index of pin i: a PINDLY pairs each input with an output.
void PinGroupIndex(const ComponentEntry& entry, int i, int& inputIndex, int& outputIndex);

// What the pin dialog shows for pin i (-1 for a new pin).
struct PinEditInfo {
  std::string name;
  std::string secondName;
  char type = 'a';
  int dialogTemplate = 0;
  bool hidden = false;
};
void GetPinEditInfo(const ComponentEntry& entry, int i, PinEditInfo& info);

// The label rectangle of pin i in the preview: its bottom-left is the pin's
// grid position times 8 plus its label offset, its size that of the name.
ShapeRect PinLabelRect(const TextMeasurer& measurer, const ComponentEntry& entry, int i);
// The first pin within 4 pixels of the point on both axes (pins at 8 x their
// grid position); -1 when none.
int HitTestPin(const ComponentEntry& entry, ShapePoint point);
// The first pin whose label rectangle holds the point; -1 when none.
int HitTestPinLabel(const TextMeasurer& measurer, const ComponentEntry& entry, ShapePoint point);
