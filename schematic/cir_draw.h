#pragma once
// CCirDraw: the view of a circuit window. It owns the circuit document, the
// text area beside the drawing and the state of the view: which page each of
// the four panes shows, the text pane, the display switches, the component
// ghost and the cross-hair, the paint lists and the record of a drag. It
// paints through PaneContext on any DrawContext, so it works without a window
// (previews, printing, tests). Window services go through CirViewHost, the
// dialogs of other parts of the program through CirEditorHooks.
//
// The mouse and key handlers take the key-state flags and client points of
// the window's messages.

#include <array>
#include <string>

#include "circuit/circuit_document.h"
#include "schematic/cct_draw.h"
#include "schematic/cir_editor_hooks.h"
#include "schematic/cir_view_host.h"

class DrawContext;
class PaneContext;

// Key-state flags of mouse messages.
enum MouseFlag : int {
  kMouseLeft = 0x01,
  kMouseRight = 0x02,
  kMouseShift = 0x04,
  kMouseControl = 0x08,
  kMouseMiddle = 0x10,
};

// Bits of the display flags (View menu).
enum DisplayFlag : int {
  kShowNodeNumbers = 1,
  kShowNodeValues = 2,
  kShowPinConnections = 4,
  kShowGridText = 16,
  kShowAttributeText = 32,
  kShowCrossHair = 512,
  kShowGrid = 1024,
};

// The text pane's bit for a hidden text area.
inline constexpr int kTextPaneHidden = 0x1000;

// Logical units per grid unit.
inline constexpr int kLogicalPerGrid = 8;

// The outline shown in Component mode under the mouse: grid point and pane,
// pane -1 when not shown.
struct ComponentGhost {
  int x = 0;
  int y = 0;
  int pane = -1;
};

// The full-window cross-hair that follows the grid: where it is drawn and how
// often its drawing is suspended.
struct CrossHairState {
  int suspended = 0;
  bool blocked = false;  // until the next paint (resizing, dialogs opening)
  bool shown = false;
  int pane = -1;
  Point client;  // the crossing, in client pixels
  Point grid;
};

class CCirDraw : public CCTDraw {
 public:
  CCirDraw();
  ~CCirDraw() override;

  CircuitDocument& Circuit() { return circuit_; }
  const CircuitDocument& Circuit() const { return circuit_; }

  // The window: attached when it is made, null when it goes. Without one the
  // view paints only on contexts it is handed.
  void AttachHost(CirViewHost* host) { host_ = host; }
  CirViewHost* Host() const { return host_; }
  bool HasWindow() const { return host_ != nullptr; }
  // Null restores the stand-ins, which accept every new part and open nothing.
  void SetEditorHooks(CirEditorHooks* hooks) { hooks_ = hooks ? hooks : &standInHooks_; }
  CirEditorHooks& Hooks() const { return *hooks_; }
  void SetValuePainter(ValuePainter* painter) { valuePainter_ = painter; }
  ValuePainter* GetValuePainter() const { return valuePainter_; }

  // Mouse and keys (the window's messages). Flags are MouseFlag bits.
  void OnLButtonDown(int flags, Point client);
  void OnLButtonUp(int flags, Point client);
  void OnLButtonDblClk(int flags, Point client);
  void OnMouseMove(int flags, Point client);
  void OnRButtonDown(int flags, Point client);
  void OnRButtonUp(int flags, Point client);
  void OnRButtonDblClk(int flags, Point client);
  void OnKeyDown(int key, int flags);
  void OnKeyUp(int key, int flags);
  void OnTimer(int id);
  void OnCaptureLost();

  // The view state.
  int textPane = 1 | kTextPaneHidden;
  int displayFlags = kShowGridText | kShowAttributeText;
  int paneBeingScrolled = -1;
  int menuPane = 0;
  ComponentGhost ghost;
  CrossHairState crossHair;
  // The part made by a click in Component mode until the button is released.
  CircuitObject* componentBeingPlaced = nullptr;
  double printScale = 1.0;
  int printPagesAcross = 0;
  int printPagesDown = 0;
  bool extentsChanged = false;
  bool resultsShown = false;
  bool showCurrents = false;
  bool showPowers = false;
  bool showConditions = false;
  bool changedInDynamicDc = false;
  bool dynamicDcDone = false;
  bool rerunDynamicDc = false;
  bool movingText = false;
  bool attributeTextOnly = false;
  int valueLabelHit = 0;
  int nodeLabelHit = 0;
  // The last client size, to repaint the former scroll-bar corners.
  int lastClientWidth = 0;
  int lastClientHeight = 0;

 protected:
  int SaveToFile(const std::string& path) override;
  // Without a window there is no one to ask for a name.
  bool QuerySaveAsPath(std::string& /*path*/) override { return false; }

 private:
  CircuitDocument circuit_;
  CirViewHost* host_ = nullptr;
  RecordingCirEditorHooks standInHooks_;
  CirEditorHooks* hooks_ = &standInHooks_;
  ValuePainter* valuePainter_ = nullptr;
};
