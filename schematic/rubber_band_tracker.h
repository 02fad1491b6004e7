#pragma once
// The one rubber-band tracker of the program: every drag that shows an outline
// before it changes anything (a wire, a graphic object, a box, a resize
// handle, an AutoMacro box or pin, a splitter bar) keeps its anchor and moving
// corner here, applies its constraints, has the outline drawn and erased in
// XOR by its owner, and at the end writes the rectangle back or has the new
// wire or graphic object made.

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "circuit/object_kinds.h"
#include "core/font_record.h"
#include "core/rect.h"
#include "shell/document_view.h"

class CircuitDocument;
class CircuitObject;
class TrackerOwner;

// Operations (request bits 0x7000F0).
inline constexpr int kTrackStart = 0x10;
inline constexpr int kTrackMove = 0x20;
inline constexpr int kTrackEnd = 0x30;
inline constexpr int kTrackSwitchCorner = 0x40;
inline constexpr int kTrackDraw = 0x50;
inline constexpr int kTrackApply = 0x60;
inline constexpr int kTrackSetPane = 0x70;
inline constexpr int kTrackSetSubKind = 0x80;
inline constexpr int kTrackSetValue = 0x90;
inline constexpr int kTrackGetValue = 0xA0;
inline constexpr int kTrackSetOwner = 0xB0;
inline constexpr int kTrackSetFont = 0xC0;
inline constexpr int kTrackSetPicture = 0xD0;
inline constexpr int kTrackContinuePolygon = 0xE0;
inline constexpr int kTrackSetPart = 0xF0;
inline constexpr int kTrackSetPin = 0x100000;
inline constexpr int kTrackPolygonDone = 0x200000;
inline constexpr int kTrackSetGroup = 0x400000;
inline constexpr int kTrackOperationMask = 0x7000F0;

// Shapes (request bits 0x0F).
inline constexpr int kTrackHorizontalBand = 1;
inline constexpr int kTrackVerticalBand = 2;
inline constexpr int kTrackBothBands = 3;
inline constexpr int kTrackBox = 4;
inline constexpr int kTrackOrthogonalWire = 5;
inline constexpr int kTrackStraightWire = 6;
inline constexpr int kTrackGraphic = 7;
inline constexpr int kTrackAutoMacro = 8;

// Edge bits (request bits 0x1F00) are the resize-handle edge codes; this one
// alone moves a single value.
inline constexpr int kTrackSingleValue = 0x1000;

// Option bits of the start request, and the constrained move.
inline constexpr int kTrackEditInPlace = 0x2000;
inline constexpr int kTrackClientPixels = 0x4000;
inline constexpr int kTrackNormalize = 0x8000;
inline constexpr int kTrackConstrained = 0x40000;
inline constexpr int kTrackDegenerate = 0x80000;

// Start requests of the mouse handlers.
inline constexpr int kTrackOrthogonalWireStart = 0x80515;
inline constexpr int kTrackStraightWireStart = 0x80516;
inline constexpr int kTrackSplitterStart = 0x6510;
inline constexpr int kTrackPictureStart = 0x88007;

struct RubberBandTracker {
  int anchorX = 0;
  int anchorY = 0;
  int currentX = 0;
  int currentY = 0;
  bool visible = false;
  int cornerOrder = -1;  // -1 undecided, 1 horizontal first, 0 vertical first
  // The corner order of the outline on the screen, which its erasing keeps.
  int drawnCornerOrder = -1;
  bool outlineOnScreen = false;
  int shape = 0;
  int edges = 0;
  int flags = 0;
  std::array<int, 2> groupValue{};
  Rect* target = nullptr;
  int pane = 0;
  int subKind = 0;
  int value = 0;
  TrackerOwner* owner = nullptr;
  FontSpec font;
  bool extendPoly = false;
  std::string pictureFile;
  CircuitObject* part = nullptr;
  int pinIndex = 0;
  bool pinMode = false;
  // The target of an AutoMacro box drag: the part's box in page coordinates.
  Rect partBox;

  bool XMoves() const;
  bool YMoves() const;
};

// What the tracker asks of the view that owns the drag. Circuit views and
// plot views implement it; tests record it.
class TrackerOwner {
 public:
  virtual ~TrackerOwner() = default;
  virtual bool HasWindow() const = 0;
  // A circuit window: grid coordinates, pane mapping and the hover timer.
  virtual bool IsCircuitWindow() const = 0;
  virtual void FinishInPlaceEdit() {}
  virtual void StartHoverTimer() {}
  virtual void StopHoverTimer() {}
  virtual void CaptureMouse() {}
  virtual void ReleaseMouse() {}
  // Draws the tracker's outline once in the XOR drawing mode.
  virtual void DrawTrackerOutline(const RubberBandTracker& tracker) = 0;
  // Scrolls the pane when the grid point nears its edge.
  virtual void AutoScrollToGridPoint(Point /*grid*/, int /*pane*/, int /*filter*/) {}
  virtual int AddGraphicObject(int /*objectKind*/, int /*styleWord*/, const Rect& /*rect*/,
                               std::array<int, 2> /*value*/) {
    return 0;
  }
  // Makes the wires of an ended wire drag.
  virtual void AddTrackedWires(const RubberBandTracker& /*tracker*/) {}
  virtual void UpdatePageExtent(int /*pane*/) {}
  // A handle drag starts: the undo step "Resize Object", and the rectangle's
  // object repainted so that only the outline shows it.
  virtual void PrepareResizeObject(Rect& /*rect*/) {}
  // Plot views with a current plot group give the group value to store.
  virtual std::optional<std::array<int, 2>> GroupValue(int /*parameter*/) const { return std::nullopt; }
};

using TrackerArgument = std::variant<std::monostate, int, Point, Point*, Rect*, TrackerOwner*, FontSpec,
                                     std::string, CircuitObject*>;

// The single entry of the tracker, by the request's operation bits; the
// argument is what the operation takes. Unless an operation answers
// otherwise the result is 1.
int TrackRubberBand(RubberBandTracker& tracker, const TrackerArgument& argument, int request);
// The record of the program's one drag.
RubberBandTracker& ProgramRubberBand();

// The corner points of the outline of shapes 4 (a closed box), 5 (one L) and
// 6 (a line), in the tracker's coordinates.
std::vector<Point> TrackerOutlinePath(const RubberBandTracker& tracker);

struct WireSegment {
  Point from;
  Point to;
};
// The wires an ended wire drag makes: one straight wire, or the two legs of
// an L in its corner order. With snapping both ends go to the nearest part or
// wire point within one grid step; when they then coincide the end keeps its
// unsnapped value.
std::vector<WireSegment> TrackedWireSegments(const RubberBandTracker& tracker, const CircuitDocument& circuit,
                                             bool snapEnds);

// Starts a handle drag of the rectangle when the point hits one of its
// handles (grid units, tolerance 0, in circuit windows; client pixels,
// tolerance 3, elsewhere); the owner records its undo step and repaints the
// rectangle left out before. Returns whether a handle was hit.
bool BeginResizeObject(RubberBandTracker& tracker, TrackerOwner& owner, Point point, Rect& rect, int pane);
// Starts the drag of a part's AutoMacro box by a handle code, or of one pin
// (handleOrPin 0x10000000 plus the pin index).
inline constexpr int kTrackPinBit = 0x10000000;
void StartPartTracking(RubberBandTracker& tracker, TrackerOwner& owner, CircuitObject& part, int pane,
                       int handleOrPin);
