#pragma once
// The one transfer of a circuit window's objects between its lists: the
// drawing, the dynamic DC snapshot, the internal clipboard and the current
// undo step. Copying, pasting, saving and restoring undo steps, duplicating,
// deleting, moving and turning the selection all go through CopyObjects,
// driven by flag bits that name the source, the destination and what to do.

#include <functional>

#include "circuit/part_attributes.h"
#include "core/linked_list.h"

class CircuitDocument;
class CircuitObject;
class GridText;

// What to take and what to do.
inline constexpr int kTransferAll = 0x01;          // every object, not only those matching the mask
inline constexpr int kTransferRemove = 0x02;       // remove from the source (a move; in place: delete)
inline constexpr int kTransferEmptyTarget = 0x04;  // empty the destination lists first
inline constexpr int kTransferKeepNames = 0x08;    // no new names for parts and grid texts
inline constexpr int kTransferAllPages = 0x80;
inline constexpr int kTransferDuplicate = 0x800;   // copy within the same lists
inline constexpr int kTransferKeepPage = 0x4000;
// Sources.
inline constexpr int kFromClipboard = 0x10;
inline constexpr int kFromDrawing = 0x20;
inline constexpr int kFromUndo = 0x40;
inline constexpr int kFromSnapshot = 0x20000;
// Destinations.
inline constexpr int kToClipboard = 0x100;
inline constexpr int kToDrawing = 0x200;
inline constexpr int kToUndo = 0x400;
inline constexpr int kToSnapshot = 0x10000;

// A pair of lists: circuit objects and grid texts.
struct TransferLists {
  LinkedList<CircuitObject>* objects = nullptr;
  LinkedList<GridText>* texts = nullptr;
};

struct TransferContext {
  // The window's circuit: its own lists are the drawing, its part-name
  // counters and grid texts decide new names.
  CircuitDocument* circuit = nullptr;
  TransferLists clipboard;
  TransferLists undo;
  TransferLists snapshot;
  // The page of the active pane.
  int activePage = 0;
  // Lays out a turned part's attribute texts; without one the layout is only
  // marked out of date.
  AttributeTextMeasure measure;
  // Loads a copied picture object's file again.
  std::function<void(CircuitObject&)> loadPicture;
};

// Moves every processed object by (dx, dy) grid units; turns (quarter steps
// of the orientation) apply to objects that stay in their own list. Returns
// the number of circuit objects plus grid texts processed.
int CopyObjects(TransferContext& context, int dx, int dy, int turns, int flags, int mask);

// Another part of the circuit has the part's PART name (case-blind).
bool IsPartNameTaken(const CircuitDocument& circuit, const CircuitObject& part);
