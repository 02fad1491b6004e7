#pragma once
// The operations that the shape editor calls on shape libraries and on the
// edited object list: its file list, the save question, the in-use marks, hit
// testing and selection.

#include <string_view>

#include "circuit/shape_editor_file.h"
#include "circuit/shape_object.h"

constexpr int kCommandOpenShapeFile = 12119;

// The edited shape and its object list, owned by the shape editor.
struct ShapeEditSession {
  ShapeObjectList objects;
  bool changed = false;
  bool pending = false;  // the objects are not yet packed into the shape
  Shape* shape = nullptr;
};
extern ShapeEditSession ShapeEditState;

// Lists "Standard.shp" of the program folder (opened) when no shape library
// is listed, then keeps every library's path as its saved path.
void ShapeEditorLoadFiles();
// Lists the library and makes it ShapeEditorFileIndex: for the Open command a
// newly listed file is read (when that fails the list and the index are left
// as they were); any other command lists the path as a new file, or when it
// is listed already the first "shape<n>.shp" of the program folder that is
// neither listed nor on the disk. Returns the index, -1 for none.
int AddShapeFileToEditor(std::string_view path, int command);
// Asks whether the changes of library n are saved: 0 to stay in the editor,
// 1 to go on. Yes writes the library; no reads it again from its saved path
// (keeping the edited shape by name); a library without path or saved path
// is dropped from the list (unless it is the last one).
int SaveShapeFileChanges(int n, bool closing);
// Marks the shapes of library n that a component uses or that a shape of the
// library embeds; the others show as not used.
void MarkShapesInUse(int n);

// The resize handle of the rectangle under the point (0 none); the window
// layer installs its test, the headless default finds none.
using ResizeHandleHitTest = int (*)(const ShapeRect& rect, ShapePoint point, int tolerance, int mask);
void SetResizeHandleHitTest(ResizeHandleHitTest test);

constexpr int kArcStartHandle = 0x10000;
constexpr int kArcEndHandle = 0x20000;

// The topmost object of the list under the point (searched from the end) and
// in handle the resize-handle or arc-point code of a selected one, else 0.
ShapeObject* HitTestShapeObjects(ShapeObjectList& list, ShapePoint point, int& handle);
// Selects (or with toggle flips) every object whose hit rectangle meets the
// rectangle, which becomes their union inflated by 2 (right and bottom by 3).
int SelectShapeObjectsInRect(ShapeObjectList& list, ShapeRect& rect, bool toggle);
// Mode 0 unselects the selected objects; another mode gives the bits of mode
// to every object that has none of them. Returns how many changed.
int CountSelectedShapeObjects(ShapeObjectList& list, uint16_t mode);
