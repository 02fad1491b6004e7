/*
 * Overwrites an existing record field by field with the contents of another, leaving the two
 * without shared owned storage for the AutoMacro box. A field added to either record type has to
 * be added here as well, or copies silently keep the destination's old value.
 */
#include "schematic/object_copy.h"

#include <memory>

#include "circuit/circuit_object.h"
#include "circuit/grid_text.h"
#include "circuit/grid_text_ops.h"
#include "circuit/part_attributes.h"

void CopyCircuitObject(CircuitObject& destination, const CircuitObject& source) {
  destination.style = source.style;
  destination.kind = source.kind;
  destination.x1 = source.x1;
  destination.y1 = source.y1;
  destination.x2 = source.x2;
  destination.y2 = source.y2;
  destination.styleWord = source.styleWord;
  destination.showCurrent = source.showCurrent;
  destination.showPower = source.showPower;
  destination.showCondition = source.showCondition;
  destination.showPackagePins = source.showPackagePins;
  destination.showPinMarkers = source.showPinMarkers;
  destination.orientation = source.orientation;
  destination.wireNode = source.wireNode;
  // The destination drops whatever picture it had, since after the copy that picture would belong
  // to the old contents.
  destination.picture.reset();
  destination.page = source.page;
  destination.pinCount = source.pinCount;
  destination.nodes = source.nodes;
  destination.scope = source.scope;
  destination.textLayoutPending = source.textLayoutPending;
  destination.boundsPending = source.boundsPending;
  destination.bounds = source.bounds;
  // The box is held by a unique_ptr, so it is cloned; a source without one also clears the
  // destination's.
  destination.autoMacroPins =
      source.autoMacroPins ? std::make_unique<AutoMacroPins>(*source.autoMacroPins) : nullptr;
  destination.scopedName = source.scopedName;
  destination.builtKind = source.builtKind;
  destination.missingComponentName = source.missingComponentName;
  CopyPartAttributes(destination, source);
}

void CopyGridText(GridText& destination, const GridText& source) {
  destination.style = source.style;
  destination.page = source.page;
  destination.text = source.text;
  destination.sourcePath = source.sourcePath;
  destination.x = source.x;
  destination.y = source.y;
  destination.node = source.node;
  destination.font = source.font;
  destination.textFlags = source.textFlags;
  destination.scope = source.scope;
  // Runs last because the flag is worked out from the fields just copied, replacing the bit that
  // came with textFlags.
  UpdateGridTextNodeFlag(destination);
}
