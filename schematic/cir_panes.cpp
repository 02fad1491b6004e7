// The panes of the circuit view: geometry, conversion between pixels and grid
// units, layout of the child windows, scrolling, centring and the splitters.

#include <algorithm>
#include <cmath>

#include "schematic/cir_draw.h"
#include "shell/draw_context.h"

namespace {

constexpr int kLineStep = 48;     // logical units of a line scroll
constexpr int kScrollMargin = 1600;

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

PaneGeometry CCirDraw::Geometry() const {
  PaneGeometry g;
  if (host_) {
    g.clientWidth = host_->ClientWidth();
    g.clientHeight = host_->ClientHeight();
    g.barWidth = host_->ScrollBarWidth();
    g.iconic = host_->IsIconic();
  }
  g.verticalSplit = Panes().splitterX;
  g.horizontalSplit = Panes().splitterY;
  return g;
}

Rect CCirDraw::GetPaneRect(int pane) const { return host_ ? PaneRect(Geometry(), pane) : Rect{}; }

int CCirDraw::PaneFromPoint(Point client) const {
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (RectContains(GetPaneRect(pane), client.x, client.y)) return pane;
  }
  return -1;
}

// A stored pane that is not visible is replaced by the lowest visible one, or by -1 when there is
// none. The stored value is not corrected here; code that changes the layout assigns the result
// back to view_.activePane.
int CCirDraw::GetActivePane() const {
  if (IsPaneVisible(view_.activePane)) return view_.activePane;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (IsPaneVisible(pane)) return pane;
  }
  return -1;
}

// An unusable pane number or page index falls back to page 0. PanePage indexes the pages with this
// result, so the circuit must hold at least one page.
int CCirDraw::GetPanePage(int pane) const {
  if (pane < 0 || pane >= kPaneCount) return 0;
  const int page = view_.paneCurrentPage[static_cast<std::size_t>(pane)];
  return page >= 0 && page < static_cast<int>(circuit_.pages.size()) ? page : 0;
}

SchematicPage& CCirDraw::PanePage(int pane) { return circuit_.pages[static_cast<std::size_t>(GetPanePage(pane))]; }

const SchematicPage& CCirDraw::PanePage(int pane) const {
  return circuit_.pages[static_cast<std::size_t>(GetPanePage(pane))];
}

// The scale is in logical units per pixel, so a larger value shows a smaller picture: at 2.0, 100
// pixels span 200 units.
double CCirDraw::GetPaneScale(int pane) const {
  if (pane < 0 || pane >= kPaneCount) return 1.0;
  return UsableZoom(PaneView(pane).zoom[static_cast<std::size_t>(pane)]);
}

// A damaged file's origin is read within the scroll range.
Point CCirDraw::PaneOrigin(int pane) const {
  if (pane < 0 || pane >= kPaneCount) return {};
  const PageView& page = PaneView(pane);
  const Point limit = ScrollLimit(pane);
  return {Clamp(page.scrollX[static_cast<std::size_t>(pane)], 0, limit.x),
          Clamp(page.scrollY[static_cast<std::size_t>(pane)], 0, limit.y)};
}

// The pixel counts from the pane's own corner, so a window point must pass through ToPaneClient
// first. The result is the nearest grid point, not the one to the upper left.
Point CCirDraw::ClientToGrid(Point pixel, int pane) const {
  const double zoom = GetPaneScale(pane);
  const Point origin = PaneOrigin(pane);
  return {static_cast<int>(std::lround((pixel.x * zoom + origin.x) / kLogicalPerGrid)),
          static_cast<int>(std::lround((pixel.y * zoom + origin.y) / kLogicalPerGrid))};
}

Point CCirDraw::ClientToLogical(Point pixel, int pane) const {
  const double zoom = GetPaneScale(pane);
  const Point origin = PaneOrigin(pane);
  return {static_cast<int>(origin.x + zoom * pixel.x), static_cast<int>(origin.y + zoom * pixel.y)};
}

// The result is relative to the pane's corner; add the pane's left and top to get a window point,
// as ComputeCenteredOrigin does.
Point CCirDraw::GridToClient(Point grid, int pane) const {
  const double zoom = GetPaneScale(pane);
  const Point origin = PaneOrigin(pane);
  return {static_cast<int>((grid.x * kLogicalPerGrid - origin.x) / zoom),
          static_cast<int>((grid.y * kLogicalPerGrid - origin.y) / zoom)};
}

Point CCirDraw::ToPaneClient(Point client, int pane) const {
  const Rect rect = GetPaneRect(pane);
  return {client.x - rect.left, client.y - rect.top};
}

Point CCirDraw::GetPastePoint() const {
  const PageView& page = PaneView(GetActivePane());
  return {std::max(page.caretX, 1), std::max(page.caretY, 1)};
}

// The caret is one per PageView, whereas zoom and scroll position are kept there for each pane.
// Values below 1 are raised to 1.
void CCirDraw::SetPastePointFromClient(Point client, int pane) {
  const Point grid = ClientToGrid(ToPaneClient(client, pane), pane);
  PageView& page = PaneView(pane);
  page.caretX = std::max(grid.x, 1);
  page.caretY = std::max(grid.y, 1);
}

// Hidden panes are placed too, with shown false, so that their bars go away. Scroll ranges are not
// set here; the callers in this file update them afterwards.
void CCirDraw::LayoutPanes(bool redraw) {
  if (!host_) return;
  const PaneGeometry g = Geometry();
  for (int pane = 0; pane < kPaneCount; ++pane) {
    const PanePlacement placed = PlacePane(g, pane, Panes().tabSize[static_cast<std::size_t>(pane)]);
    TabBar(pane).SetSize(placed.tabBar.right - placed.tabBar.left, placed.tabBar.bottom - placed.tabBar.top);
    host_->PlaceTabBar(pane, placed.tabBar, placed.shown && placed.tabShown);
    host_->PlaceScrollBar(pane, kPaneHorizontalBar, placed.horizontalBar, placed.shown);
    host_->PlaceScrollBar(pane, kPaneVerticalBar, placed.verticalBar, placed.shown);
  }
  const int text = TextPaneNumber();
  const bool textShown = TextPaneShown() && IsPaneVisible(text);
  host_->PlaceTextArea(textShown ? GetPaneRect(text) : Rect{}, textShown);
  if (redraw) host_->InvalidateAll(true);
}

// Naming the pane that already shows the text hides it; naming another moves it there. With the
// text in pane 2, a call for 2 stores 2 with kTextPaneHidden set, and a call for 0 stores 0.
void CCirDraw::SetTextPane(int pane, bool redraw) {
  if (!IsPaneVisible(pane)) pane = GetActivePane();
  if (pane < 0) return;
  const int former = TextPaneShown() ? TextPaneNumber() : -1;
  int& quad = Panes().textQuad;
  quad = pane == former ? (pane | kTextPaneHidden) : pane;
  if (TextPaneShown() && !IsPaneVisible(TextPaneNumber())) quad = GetActivePane();
  LayoutPanes(false);
  // The former text pane shows the drawing again, and its bars were skipped while the text held
  // them, so they are set anew.
  if (former >= 0) UpdatePaneScrollBars(former);
  UpdatePaneScrollBars(pane);
  if (redraw && host_) {
    InvalidatePane(pane, true);
    host_->InvalidateTabBar(pane);
  }
  if (TextPaneShown() && host_) host_->FocusTextArea();
}

// The vertical splitter goes to twice the client width, beyond the right edge, so only the
// horizontal one divides the window. A height of 600 with fraction 0.5 puts that one at 300.
void CCirDraw::SplitPanes(double fraction) {
  if (!host_) return;
  Panes().splitterX = 2 * host_->ClientWidth();
  Panes().splitterY = static_cast<int>(host_->ClientHeight() * fraction);
  Panes().textQuad = 2;
  LayoutPanes(true);
  UpdateAllScrollBars();
  view_.activePane = GetActivePane();
  FollowActivePage();
}

void CCirDraw::SetVerticalSplit(int x) {
  Panes().splitterX = ClampSplit(x, host_ ? host_->ClientWidth() : 0, host_ ? host_->ScrollBarWidth() : 0);
}

void CCirDraw::SetHorizontalSplit(int y) {
  Panes().splitterY = ClampSplit(y, host_ ? host_->ClientHeight() : 0, host_ ? host_->ScrollBarWidth() : 0);
}

// This is the greatest origin, in logical units. The extent is clamped to 0 through 32000 grid
// units before the multiplication, which bounds the product; an empty extent leaves just the
// margin of 1600.
Point CCirDraw::ScrollLimit(int pane) const {
  const Rect& extent = PanePage(pane).contentsBounds;
  constexpr int kLargest = 32000;
  return {Clamp(extent.right, 0, kLargest) * kLogicalPerGrid + kScrollMargin,
          Clamp(extent.bottom, 0, kLargest) * kLogicalPerGrid + kScrollMargin};
}

void CCirDraw::UpdateAllScrollBars() {
  for (int pane = 0; pane < kPaneCount; ++pane) UpdatePaneScrollBars(pane);
}

// The text pane's bars belong to the text area.
void CCirDraw::UpdatePaneScrollBars(int pane) {
  if (!host_ || IsTextPane(pane) || !IsPaneVisible(pane)) return;
  const Rect rect = GetPaneRect(pane);
  const Point limit = ScrollLimit(pane);
  const Point origin = PaneOrigin(pane);
  host_->SetScrollBar(pane, kPaneHorizontalBar, limit.x, rect.right - rect.left, origin.x);
  host_->SetScrollBar(pane, kPaneVerticalBar, limit.y, rect.bottom - rect.top, origin.y);
}

// A negative coordinate leaves that axis as it was. Values above the limit are stored unchanged
// and clamped when PaneOrigin reads them. The drawing is not repainted here; that is up to the
// caller.
void CCirDraw::SetPaneScrollPos(int pane, int x, int y) {
  if (pane < 0 || pane >= kPaneCount) return;
  PageView& page = PaneView(pane);
  const auto index = static_cast<std::size_t>(pane);
  if (x >= 0) page.scrollX[index] = x;
  if (y >= 0) page.scrollY[index] = y;
  UpdatePaneScrollBars(pane);
}

// Returns true when the origin changed, with dx and dy as the pixel shift, negative when scrolling
// right or down. Both can be 0 on a true result if the move is smaller than a pixel.
bool CCirDraw::ScrollPaneTo(int x, int y, int pane, int& dx, int& dy) {
  dx = dy = 0;
  if (pane < 0 || pane >= kPaneCount) return false;
  // Pending paint is finished at the old origin first; otherwise ScrollRect would shift areas not
  // yet drawn.
  if (host_) host_->UpdateNow();
  const Point limit = ScrollLimit(pane);
  x = Clamp(x, 0, limit.x);
  y = Clamp(y, 0, limit.y);
  const Point before = PaneOrigin(pane);
  if (x == before.x && y == before.y) return false;
  const double zoom = GetPaneScale(pane);
  // Both origins are truncated to pixels before subtracting, so the errors of small steps do not
  // add up. At zoom 3, origins 0, 100, 200 and 300 give offsets 0, -33, -66 and -100, so the
  // shifts are -33, -33 and -34.
  const Point deviceBefore = {static_cast<int>(-before.x / zoom), static_cast<int>(-before.y / zoom)};
  SetPaneScrollPos(pane, x, y);
  const Point deviceAfter = {static_cast<int>(-x / zoom), static_cast<int>(-y / zoom)};
  dx = deviceAfter.x - deviceBefore.x;
  dy = deviceAfter.y - deviceBefore.y;
  if (host_) {
    // The marker holds only during the shift and the repaint after it, so the second UpdateNow
    // must stay before the reset.
    paneBeingScrolled = pane;
    host_->ScrollRect(GetPaneRect(pane), dx, dy);
    host_->UpdateNow();
    paneBeingScrolled = -1;
  }
  return true;
}

// Finds the origin that brings the grid point to the middle of the pane, or of the largest
// suitable strip beside a dialog that would cover it. Only the lower bound 0 is applied; the
// callers clamp to ScrollLimit.
Point CCirDraw::ComputeCenteredOrigin(Point grid, int pane) const {
  const Rect rect = GetPaneRect(pane);
  const double zoom = GetPaneScale(pane);
  // The band is in window coordinates, so rect.left turns its middle into a pane offset. A point
  // at 1000 logical units in a pane 400 pixels wide at zoom 2 needs origin 1000 - 2 * 200 = 600.
  auto centred = [&](const Rect& band) {
    return Point{std::max(0, static_cast<int>(grid.x * kLogicalPerGrid - zoom * ((band.left + band.right) / 2 - rect.left))),
                 std::max(0, static_cast<int>(grid.y * kLogicalPerGrid - zoom * ((band.top + band.bottom) / 2 - rect.top)))};
  };
  const Point plain = centred(rect);
  const Rect dialog = host_ ? host_->DialogRect() : Rect{};
  if (IsEmptyRect(dialog)) return plain;
  // Where the point would show; beside the dialog when the dialog covers it.
  const Point shown = {rect.left + static_cast<int>((grid.x * kLogicalPerGrid - plain.x) / zoom),
                       rect.top + static_cast<int>((grid.y * kLogicalPerGrid - plain.y) / zoom)};
  if (!RectContains(dialog, shown.x, shown.y)) return plain;
  const Rect bands[] = {{rect.left, rect.top, dialog.left, rect.bottom},
                        {dialog.right, rect.top, rect.right, rect.bottom},
                        {rect.left, rect.top, rect.right, dialog.top},
                        {rect.left, dialog.bottom, rect.right, rect.bottom}};
  const Rect* best = nullptr;
  int bestArea = 0;
  for (const Rect& band : bands) {
    if (IsEmptyRect(band)) continue;
    const int area = (band.right - band.left) * (band.bottom - band.top);
    const int cx = static_cast<int>(grid.x * kLogicalPerGrid - zoom * ((band.left + band.right) / 2 - rect.left));
    const int cy = static_cast<int>(grid.y * kLogicalPerGrid - zoom * ((band.top + band.bottom) / 2 - rect.top));
    // Unlike in centred, cx and cy are not raised to 0: a negative one means no valid origin
    // brings the point to this strip's middle, so the strip is passed over. Of equal areas the
    // first wins.
    if (cx < 0 || cy < 0 || area <= bestArea) continue;
    best = &band;
    bestArea = area;
  }
  return best ? centred(*best) : plain;
}

// When ScrollPaneTo moved the picture it has already updated the screen, so the whole pane is
// invalidated only if nothing moved or the caller asks for it.
void CCirDraw::CenterPaneOn(Point grid, int pane, bool invalidate) {
  const Point origin = ComputeCenteredOrigin(grid, pane);
  int dx = 0, dy = 0;
  const bool moved = ScrollPaneTo(origin.x, origin.y, pane, dx, dy);
  if (!moved || invalidate) InvalidatePane(pane, true);
}

// Sets the origin without shifting pixels and redraws the whole pane. Zoom needs this, since
// pixels drawn at the old scale cannot be reused.
void CCirDraw::CenterPaneOnQuietly(Point grid, int pane) {
  const Point origin = ComputeCenteredOrigin(grid, pane);
  const Point limit = ScrollLimit(pane);
  SetPaneScrollPos(pane, Clamp(origin.x, 0, limit.x), Clamp(origin.y, 0, limit.y));
  InvalidatePane(pane, true);
}

void CCirDraw::CenterPanesShowingPage(int page, Point grid) {
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (IsPaneVisible(pane) && !IsTextPane(pane) && GetPanePage(pane) == page) CenterPaneOn(grid, pane, false);
  }
}

void CCirDraw::InvalidatePane(int pane, bool erase) {
  if (host_ && IsPaneVisible(pane)) host_->Invalidate(GetPaneRect(pane), erase);
}

namespace {

// The new position of a scroll code; the current one for other codes.
int ScrolledPosition(int code, int current, int page, int position) {
  // The result may lie outside the scroll range; ScrollPaneTo clamps it.
  switch (code) {
    case kBarLineUp: return current - kLineStep;
    case kBarLineDown: return current + kLineStep;
    case kBarPageUp: return current - page;
    case kBarPageDown: return current + page;
    case kBarThumbPosition:
    case kBarThumbTrack: return position;
    default: return current;
  }
}

}  // namespace

void CCirDraw::OnHScroll(int pane, int code, int position) {
  if (pane < 0 || pane >= kPaneCount) return;
  Hooks().FinishInPlaceEdit();
  if (IsTextPane(pane)) return;
  const Rect rect = GetPaneRect(pane);
  const Point origin = PaneOrigin(pane);
  int dx = 0, dy = 0;
  ScrollPaneTo(ScrolledPosition(code, origin.x, rect.right - rect.left, position), origin.y, pane, dx, dy);
}

void CCirDraw::OnVScroll(int pane, int code, int position) {
  if (pane < 0 || pane >= kPaneCount) return;
  Hooks().FinishInPlaceEdit();
  if (IsTextPane(pane)) {
    TextArea().OnVScroll(code, position);
    return;
  }
  const Rect rect = GetPaneRect(pane);
  const Point origin = PaneOrigin(pane);
  int dx = 0, dy = 0;
  ScrollPaneTo(origin.x, ScrolledPosition(code, origin.y, rect.bottom - rect.top, position), pane, dx, dy);
}

// Scrolling acts on the pane under the pointer, but with Control held Zoom works on the active
// pane. Only the sign of delta counts: 120 and 240 both make one line step.
bool CCirDraw::OnMouseWheel(int delta, int flags, Point client) {
  const int pane = PaneFromPoint(client);
  if (pane < 0) return false;
  if ((flags & kMouseControl) != 0) {
    Zoom(delta >= 0 ? kCmdZoomOut : kCmdZoomIn);
  } else {
    OnVScroll(pane, delta > 0 ? kBarLineUp : kBarLineDown, 0);
  }
  return true;
}

// The ends of the range, 0.25 and 8.0, are exact in binary, so they can be compared directly. Any
// command other than kCmdZoomIn is judged as zooming out.
bool CCirDraw::CanZoom(int command) const {
  const double zoom = GetActivePaneScale();
  return command == kCmdZoomIn ? zoom != 0.25 : zoom != 8.0;
}

void CCirDraw::Zoom(int command) {
  Hooks().FinishInPlaceEdit();
  if (host_ && host_->TextAreaHasFocus()) {
    CCTDraw::Zoom(command);
    return;
  }
  const int pane = GetActivePane();
  if (pane < 0 && host_) return;
  const int used = pane < 0 ? 3 : pane;
  for (CircuitObject& object : circuit_.objects) object.textLayoutPending = 1;
  PageView& page = PaneView(used);
  const auto index = static_cast<std::size_t>(used);
  const double old = page.zoom[index];
  const double zoom = SteppedZoom(old, command == kCmdZoomIn);
  if (zoom == old) return;
  const Rect rect = GetPaneRect(used);
  const Rect& extent = PanePage(used).contentsBounds;
  // The visible corners must be read while the old zoom is still stored, because ClientToGrid
  // takes it from there. The centring further down needs the new one.
  const Point topLeft = ClientToGrid({0, 0}, used);
  const Point bottomRight = ClientToGrid({rect.right - rect.left, rect.bottom - rect.top}, used);
  // The middle of the visible contents stays centred. Corners beyond the extent are pulled back to
  // it: a view from grid 0 to 100 over contents ending at 40 keeps 20, not 50.
  const Point keep = {std::max(0, (std::min(topLeft.x, extent.right) + std::min(bottomRight.x, extent.right)) / 2),
                      std::max(0, (std::min(topLeft.y, extent.bottom) + std::min(bottomRight.y, extent.bottom)) / 2)};
  page.zoom[index] = zoom;
  CenterPaneOnQuietly(keep, used);
  MarkChanged();
  Panes().scale = zoom;
}

namespace {

// The scroll each key command of the active pane makes: bar and code.
struct PaneScrollRow {
  int command;
  bool vertical;
  int code;
};
constexpr PaneScrollRow kPaneScrolls[] = {
    {kCmdLineLeft, false, kBarLineUp},  {kCmdLineRight, false, kBarLineDown}, {kCmdLineUp, true, kBarLineUp},
    {kCmdLineDown, true, kBarLineDown}, {kCmdPageUp, true, kBarPageUp},       {kCmdPageDown, true, kBarPageDown},
    {kCmdPageLeft, false, kBarPageUp},  {kCmdPageRight, false, kBarPageDown},
};

}  // namespace

// The layout commands work even while the text area has the focus; scrolling and tab changes are
// then left out.
void CCirDraw::OnPaneCommand(int command) {
  const bool textKeys = host_ && host_->TextAreaHasFocus();
  switch (command) {
    case kCmdDrawingOnly:
      // With both splitters at 0 the drawing is left in pane 3, which starts at the page's upper
      // left corner.
      Panes().splitterX = Panes().splitterY = 0;
      Panes().textQuad = 3 | kTextPaneHidden;
      SetPaneScrollPos(3, 0, 0);
      break;
    case kCmdSplitVertical:
      if (!host_) return;
      Panes().splitterX = host_->ClientWidth() / 2;
      Panes().splitterY = host_->ClientHeight();
      Panes().textQuad = 0;
      break;
    case kCmdSplitHorizontal: SplitPanes(0.5); return;
    case kCmdToggleTextArea:
      SetTextPane(TextPaneNumber(), true);
      view_.activePane = GetActivePane();
      FollowActivePage();
      return;
    default: break;
  }
  if (command == kCmdDrawingOnly || command == kCmdSplitVertical) {
    LayoutPanes(true);
    UpdateAllScrollBars();
    view_.activePane = GetActivePane();
    FollowActivePage();
    return;
  }
  if (textKeys) return;
  // Depends on the numeric order of the command identifiers: those below kCmdPageUp end an edit
  // here.
  if (command < kCmdPageUp) Hooks().FinishInPlaceEdit();
  const int active = GetActivePane();
  if (command == kCmdScrollHome || command == kCmdScrollEnd) {
    for (int pane = 0; pane < kPaneCount; ++pane) {
      if (!IsPaneVisible(pane) || IsTextPane(pane)) continue;
      int dx = 0, dy = 0;
      Rect grid;
      if (command == kCmdScrollHome) {
        ScrollPaneTo(0, 0, pane, dx, dy);
      } else if (GetObjectsBounds(grid, nullptr, 32, GetPanePage(pane))) {
        CenterPaneOn({grid.right, grid.bottom}, pane, false);
      }
    }
    return;
  }
  if (command == kCmdPreviousTab || command == kCmdNextTab) {
    // A drag keeps the page its records are on until the button is released.
    if (dragState != kDragIdle) return;
    // Tabs count one ahead of pages: with 3 pages the tabs run from 0 to 3, tab 3 shows page index
    // 2 and tab 0 passes -1. Past either end the command is ignored, without wrapping round.
    const int tab = GetPaneTab(active) + (command == kCmdNextTab ? 1 : -1);
    if (tab < 0 || tab > static_cast<int>(circuit_.pages.size())) return;
    ShowTabInPane(active, tab - 1);
    ScrollTabsToShow(tab);
    return;
  }
  for (const PaneScrollRow& row : kPaneScrolls) {
    if (row.command != command) continue;
    if (row.vertical) {
      OnVScroll(active, row.code, 0);
    } else {
      OnHScroll(active, row.code, 0);
    }
  }
}
