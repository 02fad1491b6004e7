#pragma once
// PaneContext: what one paint of a circuit pane (or of a printed or copied
// page) works with: the pane and page, the scroll origin and zoom, the lists
// to walk, the rectangle to repaint and, while the paint runs, the visible and
// clip rectangles in logical units and the colours of the paint. Apply sets
// and removes the mapping of logical units (eight per grid unit) onto pixels.

#include "circuit/circuit_object.h"
#include "circuit/grid_text.h"
#include "core/linked_list.h"
#include "core/rect.h"
#include "shell/paint_pass.h"

class CCirDraw;
class DrawContext;


// Selection filter of a paint.
enum SelectionFilter : int {
  kFilterOff = 0,
  kFilterSelected = 1,
  kFilterUnselected = 2,
};

// Flags of PaneContext::Apply and SetClip.
inline constexpr int kApplyClip = 2;
inline constexpr int kApplyMapping = 4;
inline constexpr int kApplyBefore = kApplyClip | kApplyMapping;
inline constexpr int kApplyAfter = kApplyClip | 8;

class PaneContext {
 public:
  // A record for painting the pane on the context; without a window only the
  // context, view and pane are set (zoom 0 paints as 1.0).
  void Init(DrawContext& context, CCirDraw& view, int pane);
  // With kApplyMapping sets the clip (with kApplyClip) and the mapping, else
  // removes them. True when the output is pane-relative (screen, picture).
  bool Apply(int flags);
  // With kApplyMapping clips to the pane (screen) or the printable page; true
  // when the clip has no height (the caller skips drawing).
  bool SetClip(int flags);
  // The clip rectangle of the whole pane, in logical units.
  void ComputeVisibleRect();
  // The visible and clip rectangles of the paint rectangle (pane-relative).
  void SetVisibleFromPaint();
  // Whether a logical rectangle meets the clip rectangle (touching counts).
  bool IntersectsClip(const Rect& rect) const;
  bool ClipContains(int x, int y) const;
  // The slot a colour paints with: the monochrome override when active
  // (never for "no colour").
  int Ink(int slot) const { return monochromeSlot >= 0 && slot != kNoColour ? monochromeSlot : slot; }

  int scrollX = 0;
  int scrollY = 0;
  Rect paneRect;
  double zoom = 0.0;
  Rect paintRect;
  int pageCount = 0;
  int page = 0;
  int pane = 0;
  int deviceKind = 0;
  DrawContext* context = nullptr;
  const LinkedList<CircuitObject>* objects = nullptr;
  const LinkedList<GridText>* gridTexts = nullptr;
  bool fixedExtents = false;
  int fixedWindowExtent = 0;
  int fixedViewportExtent = 0;
  CCirDraw* view = nullptr;
  bool showPageOutlines = false;
  bool showTitleBlock = false;

  // Paint-wide values, set by the paint.
  Rect visible;
  Rect clip;
  bool paneRelative = false;
  int monochromeSlot = -1;  // the slot every colour becomes, -1 none
  int selectionSlot = 9;
  int backgroundSlot = 15;
  int pass = kPassNormal;

 private:
  bool mapped_ = false;
};
