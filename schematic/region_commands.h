#pragma once
// The region commands of a circuit window: Step copies the boxed region
// several times side by side, Mirror adds a mirrored copy beside it, Rotate
// turns the selection a quarter turn about the box centre, Flip X and Flip Y
// mirror it in place, and the wire-cutting Clear removes what lies in the box
// and keeps the pieces of cut wires outside it.

#include "core/rect.h"
#include "schematic/region_copy_dialog_rules.h"
#include "shell/circuit_redraw.h"
#include "shell/document_view.h"

class CCirDraw;

inline constexpr int kCmdClearCutWires = 17215;
inline constexpr int kCmdMakeMacro = 17224;

// The message of a copy that would leave the drawing.
inline constexpr int kCoordinatesOutOfRange = 13570;
// The most objects one Step may add.
inline constexpr long long kMaxStepObjects = 1000000;
// The redraw word after a region command.
inline constexpr int kRedrawRegionCommand = kRedrawNormaliseWires | kRedrawDynamicDc | kRedrawLayout | kRedrawAll;

// Step, Mirror, Rotate, Flip and Make Macro are enabled: the text area does
// not have the keyboard, no analysis runs, no mouse drag is half done (its
// records may lie outside the drawing until the button is released), a box
// is set and something is selected.
bool OnUpdateRegionCommand(const CCirDraw& view);
// Clear cut wires needs no box: the other four conditions.
bool OnUpdateClearCutWires(const CCirDraw& view);

// Copies every marked object of the active page (and its marked grid texts
// when the settings copy texts), moved so that the box's top-left lands on
// the target, or mirrored about target + the box's right or bottom edge.
// Returns 0, or 15055 after a copy out of range was reported.
int CopyMarkedObjects(CCirDraw& view, Point target, const RegionCopySettings& settings, const Rect& box,
                      bool mirror);

// The commands with their dialogs; 0 when they ran or did nothing, else the
// status of the failure, already reported, with the document as before.
int OnStepBox(CCirDraw& view, RegionDialogRunner& dialog);
int OnMirror(CCirDraw& view, RegionDialogRunner& dialog);
// Step and Mirror after the dialog's OK. A Step whose copies would pass the
// coordinate limit or add more than kMaxStepObjects objects is refused before
// anything is copied.
int StepRegion(CCirDraw& view, const RegionCopySettings& settings);
int MirrorRegion(CCirDraw& view, const RegionCopySettings& settings);
void OnRotate(CCirDraw& view);
// command: kCmdFlipX or kCmdFlipY.
void OnFlip(CCirDraw& view, int command);
// Clear cut wires (undo step "Clear").
void ClearCutWires(CCirDraw& view);
