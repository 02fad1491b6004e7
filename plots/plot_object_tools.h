#pragma once
// What the user does with a plot's graphic objects in Select mode: a click
// selects the object under the mouse (Shift: adds or removes it), a box
// selects what it touches, and the edit commands cut, copy, paste, delete
// and select them. Cut and Copy fill the program-wide clipboard of plot
// objects, which outlives the windows; every change is one undo step.

#include <functional>
#include <optional>
#include <vector>

#include "plots/plot_object_creation.h"
#include "plots/plot_object_painter.h"
#include "plots/plot_objects.h"
#include "plots/plot_tools.h"

// The clipboard of plot objects.
std::vector<PlotObject>& PlotObjectClipboard();

// How a box changes an object's selection: kBoxSelect selects what it
// touches, kBoxToggle turns it round; without kBoxToggle what it does not
// touch is deselected.
enum BoxSelectFlags : int { kBoxSelect = 0x02, kBoxToggle = 0x04 };
// True when a selection changed.
bool SelectPlotObjectsInRect(DrawContext& dc, const PlotObjectFrame& frame, std::vector<PlotObject>& objects,
                             const PlotObjectPaint& paint, const Rect& box, int flags);

// What the tools need of the view they act in.
struct PlotObjectHost {
  // Runs the function with a drawing context of the view (for measuring).
  std::function<void(const std::function<void(DrawContext&)>&)> measure;
  std::function<PlotObjectFrame()> frame;
  std::function<const PlotObjectPaint&()> paint;
  std::function<void()> repaint;
  std::function<PointReader()> reader;
  std::function<NewObjectSettings()> settings;
  // The curve under a device point; -1 none.
  std::function<int(Point)> groupAt;
};

// The "Analysis Text" sheet of a text on the plot, which a higher layer
// brings: it edits the object's text, font, colours and anchor; true on OK.
class PlotTextSheet {
 public:
  virtual ~PlotTextSheet() = default;
  virtual bool Run(PlotObject& text, const PlotObjectFrame& frame, int curveUnderPoint, bool isNew) = 0;
};

// Moves an object by (dx, dy) device pixels: its points are taken on the
// screen, moved and read back as data. An object other than a tag or a
// measure that lands over another curve (group >= 0) is attached to it; a
// tag moves its text, a measure its dimension line; a polygon's MIN and MAX
// coordinates stay.
void MovePlotObject(const PlotObjectFrame& frame, PlotObject& object, int dx, int dy, int group);

// The properties dialog of the other objects (style, colours, line ends and
// the font of measures and tags), which a higher layer brings; true when
// the object changed.
class PlotObjectDialog {
 public:
  virtual ~PlotObjectDialog() = default;
  virtual bool Run(PlotObject& object, const PlotObjectFrame& frame, int curveUnderPoint) = 0;
};

// Which coordinates of a shape's two device points a resize handle moves.
enum ResizeMoves : int { kMoveFirstX = 1, kMoveFirstY = 2, kMoveSecondX = 4, kMoveSecondY = 8 };
// The handle of a selected shape under a press: a line is taken by either
// end, a box-shaped object (ellipse, rectangle, diamond, arc, pie) by the
// eight handles of the rectangle its points span (corners and edge middles;
// an edge handle moves only the coordinate of its edge). 0: no handle there.
int ResizeHandleMoves(std::uint16_t kind, DrawPoint first, DrawPoint second, Point point);
// The two points once the moved coordinates have followed the mouse to point.
Rect ResizedPoints(DrawPoint first, DrawPoint second, int moves, Point point);

class PlotObjectTools : public PlotTools {
 public:
  PlotObjectTools(PlotObjects& objects, DocumentView& undo, PlotObjectHost host)
      : objects_(objects), undo_(undo), host_(std::move(host)) {}

  void SetTextSheet(PlotTextSheet* sheet) { textSheet_ = sheet; }
  void SetObjectDialog(PlotObjectDialog* dialog) { objectDialog_ = dialog; }

  // A press on an object selects it and drags the selection: on the release
  // every selected object moves by the drag (see MovePlotObject).
  bool SelectObjectsAt(int keyFlags, Point point) override;
  // A double click on an object opens its sheet (texts) or its properties
  // dialog; true when an object was there.
  bool EditObjectAt(Point point) override;
  // The drawing, measure and tag modes drag a new object out: its outline
  // follows the mouse until the release makes it (nothing for a click that
  // did not move).
  bool StartObject(int mode, int group, Point point) override;
  void TrackObject(Point point) override;
  void EndObject(Point point) override;
  // Polygon mode: each press adds a vertex (dragged until the release); the
  // polygon is closed by FinishObject.
  bool FinishObject() override;
  void AddBranchLabels(int group, std::span<const BranchLabel> labels, bool saveUndo) override;

  bool AnySelected() const;
  static bool ClipboardHolds() { return !PlotObjectClipboard().empty(); }
  void Cut();
  void Copy();
  void Paste();
  void Clear();
  void SelectAll();
  // Removes all objects of the view's analysis kind (and those of none).
  void RemoveAll();
  bool AnyOfKind() const;

 private:
  int Kind() const { return host_.paint().analysisKind; }
  bool Ours(const PlotObject& object) const { return object.analysis == Kind() + 1; }
  bool Deselect();
  void Changed();

  void DrawOutline();
  // Text mode: the sheet of a new text at the point; a text that is not
  // empty is added.
  void AddTextAtPoint(int curve, Point point);
  PlotTextSheet* textSheet_ = nullptr;
  PlotObjectDialog* objectDialog_ = nullptr;

  PlotObjects& objects_;
  DocumentView& undo_;
  PlotObjectHost host_;
  // The object being dragged out: its kind word, curve and corners.
  struct NewObjectDrag {
    std::uint16_t kindWord = 0;
    int curve = -1;
    Point anchor;
    Point current;
    bool outlineShown = false;
    int resized = -1;  // a shape dragged by its handle: anchor and second are its points
    Point second;
    int moves = 0;  // ResizeMoves
    // The outline's corners: the shape's points as the handle moves them, or
    // from the anchor to the mouse.
    Rect Corners() const;
  };
  std::optional<NewObjectDrag> drag_;
  // A press on a handle of a selected shape starts dragging it; true when
  // one was hit.
  bool StartResize(Point point);
  // The selection being moved: where the press was and the mouse is.
  struct MoveDrag {
    Point start;
    Point current;
    int group = -1;  // the curve under the mouse
    bool outlineShown = false;
  };
  std::optional<MoveDrag> move_;
  // The polygon being drawn heads the list.
  bool polygonPending_ = false;
  bool AddPolygonVertex(int group, Point point);
  void SetLastVertex(Point point);
  void DrawMoveOutline();
  void FinishMove();
};
