// The circuit view's side of the object transfer, of new graphic objects,
// of the drag ghost and of scrolling while a drag leaves the pane.

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/linked_list.h"
#include "schematic/cir_draw.h"
#include "schematic/copy_objects.h"
#include "schematic/object_style_defaults.h"

namespace {

constexpr int kPictureSide = 20;
constexpr int kAllObjectsFilter = 3;

}  // namespace

// Gathers what the transfer needs from this view: its circuit, the page of the active pane, the
// clipboard lists, text measuring and picture loading. The :: is needed because inside the class
// the plain name finds this method and hides the free function.
int CCirDraw::CopyObjects(int dx, int dy, int turns, int flags, int mask) {
  TransferContext context;
  context.circuit = &circuit_;
  context.activePage = GetPanePage(GetActivePane());
  context.clipboard = ClipboardLists();
  context.measure = [this](const FontSpec& font, std::string_view text) { return MeasureAttributeText(font, text); };
  context.loadPicture = LoadPartPicture;
  return ::CopyObjects(context, dx, dy, turns, flags, mask);
}

int CCirDraw::AddGraphicObject(int objectKind, int styleWord, const Rect& rect) {
  const int kind = styleWord & kObjectKindMask;
  Rect points = rect;
  // A picture that was clicked, or dragged flat, gets a square of 20: (5, 5, 5, 5) becomes (5, 5,
  // 25, 25), and so does (5, 5, 40, 5).
  if (kind == kObjectPicture && (points.left == points.right || points.top == points.bottom)) {
    points.right = points.left + kPictureSide;
    points.bottom = points.top + kPictureSide;
  }
  const bool singlePoint = points.left == points.right && points.top == points.bottom;
  const bool flat = points.left == points.right || points.top == points.bottom;
  // A line may be level or upright and is refused only as a single point; other kinds need both
  // width and height. This comes before SaveUndo, so a refused object leaves no undo step.
  if (kind == kObjectLine ? singlePoint : flat) return 0;
  SaveUndo(std::string("Add ") + std::string(ObjectKindName(static_cast<std::uint16_t>(styleWord))));
  // The insert mode is switched for this one object and set back at once, so later additions are
  // not affected.
  SetListInsertMode(1);
  CircuitObject& object = *circuit_.NewCircuitObject();
  SetListInsertMode(0);
  object.kind = static_cast<std::int16_t>(objectKind);
  object.styleWord = ObjectKindFlags(static_cast<std::uint16_t>(styleWord));
  ApplyDefaultObjectStyle(*this, object);
  object.style.state = kStateSelected;
  object.page = static_cast<std::int16_t>(GetPanePage(GetActivePane()));
  object.x1 = points.left;
  object.y1 = points.top;
  object.x2 = points.right;
  object.y2 = points.bottom;
  if (kind == kObjectPicture) {
    Hooks().EditGraphicObject(*this, object);
    // The dialog works on an object already in the circuit. If it leaves no file name, the object
    // is taken out again and the circuit is not marked modified here.
    if (GetPartAttribute(&object, kAttrFile).empty()) {
      circuit_.objects.Remove(&object);
      return 1;
    }
  }
  circuit_.MarkModified();
  MarkChanged();
  return 1;
}

void CCirDraw::DrawDragGhost() {
  // Equal left and right mean that no cross hair is shown.
  const bool crossHairShown = crossHair.left != crossHair.right;
  paintPass = kPassGhost;
  Redraw(kRedrawSelectedOnly | kRedrawBothLayers | kRedrawPaint | (crossHairShown ? 0 : kRedrawKeepCrossHair));
  paintPass = kPassNormal;
}

void CCirDraw::AutoScrollPane(Point client, int pane, int filter) {
  if (pane < 0 || pane >= kPaneCount || IsTextPane(pane)) return;
  const Rect rect = GetPaneRect(pane);
  const bool inside = client.x > rect.left && client.x < rect.right - 1 && client.y > rect.top &&
                      client.y < rect.bottom - 1;
  if (inside) {
    // Resumed only if an earlier call suspended it. The flag keeps suspend and resume in pairs,
    // however many scroll steps lie between them.
    if (mouse.scrollSuspendedCrossHair) ResumeCrossHair();
    mouse.scrollSuspendedCrossHair = false;
    return;
  }
  paintPass = kPassNormal;
  if (!mouse.scrollSuspendedCrossHair) SuspendCrossHair(true);
  mouse.scrollSuspendedCrossHair = true;
  // The filter limits what the scroll steps below paint, and must be put back afterwards or later
  // drawing would stay limited.
  SetPaintFilter(filter);
  // The tests are independent, so a pointer beyond a corner scrolls both ways. With a right edge
  // of 200, x = 199 already scrolls.
  if (client.x <= rect.left) OnHScroll(pane, kBarLineUp, 0);
  if (client.y <= rect.top) OnVScroll(pane, kBarLineUp, 0);
  if (client.x >= rect.right - 1) OnHScroll(pane, kBarLineDown, 0);
  if (client.y >= rect.bottom - 1) OnVScroll(pane, kBarLineDown, 0);
  SetPaintFilter(kAllObjectsFilter);
}
