#pragma once
// What the attribute dialog's controller needs of its window and of the
// circuit view it edits. The Qt dialog and the circuit view implement them;
// tests record.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rect.h"

class CircuitObject;
class GridText;
class CircuitTextArea;
class SpiceCircuit;

// Control ids of the attribute dialog that the controller names.
namespace attribute_control {
inline constexpr int kName = 3002;
inline constexpr int kValue = 3003;
inline constexpr int kShowName = 3004;
inline constexpr int kShowValue = 3005;
inline constexpr int kModelList = 3007;
inline constexpr int kAttributeList = 3008;
inline constexpr int kPinNames = 3009;
inline constexpr int kCurrents = 3023;
inline constexpr int kPowers = 3024;
inline constexpr int kConditions = 3025;
inline constexpr int kPinNumbers = 3057;
inline constexpr int kPinMarkers = 3058;
inline constexpr int kTextPane = 3039;
}  // namespace attribute_control

class AttributeDialogWindow {
 public:
  virtual ~AttributeDialogWindow() = default;
  // What the controller shows changed: the window reads every field again.
  virtual void Refresh() = 0;
  virtual void FocusControl(int controlId, bool selectAll) = 0;
  // The characteristic plot is drawn again.
  virtual void Replot() {}
  // The dialog's rectangle in the circuit view's client coordinates.
  virtual Rect ScreenRect() const = 0;
  // The list-select dialog of "Change": names all selected at the start;
  // false on Cancel, else `selected` holds the positions left selected.
  virtual bool SelectPartNames(const std::string& caption, const std::vector<std::string>& names,
                               std::vector<int>& selected) = 0;
};

// A subcircuit's definition as written and the file that holds it.
struct SubcircuitText {
  std::string text;
  std::string file;
};

// A .define statement of the circuit as written, the file it is in, and the
// text on a schematic page that holds it (null for a line of a file or of
// the text area).
struct DefineText {
  std::string text;
  std::string file;
  GridText* gridText = nullptr;
};

// A pane of the circuit window: its index, screen rectangle and zoom factor.
struct CircuitPaneView {
  int index = 0;
  Rect screen;
  double zoom = 1.0;
};

class AttributeDialogHost {
 public:
  virtual ~AttributeDialogHost() = default;
  virtual SpiceCircuit& Circuit() = 0;
  // The circuit's text area, where model statements and definitions go.
  virtual CircuitTextArea& TextArea() = 0;
  // The circuit window's title.
  virtual std::string Title() const = 0;
  virtual void UnselectObject(CircuitObject& part, int selectMode) = 0;
  virtual void SelectObject(CircuitObject& part) = 0;
  // Repaints the circuit view (redraw flags as the view defines them).
  virtual void Redraw(int flags) = 0;
  // Makes the page visible and gives the visible panes showing it (scroll
  // bars brought up to date).
  virtual std::vector<CircuitPaneView> PanesShowingPage(int page) = 0;
  virtual void SetPaneScrollPos(int pane, int x, int y) = 0;
  // The page of that name, added when the circuit has none, with its content
  // extent brought up to date; -1 when it cannot be made.
  virtual int SupplyPage(std::string_view /*name*/) { return -1; }
  // The circuit's definitions, models and libraries read again without a
  // run; 0 or the reported failure's status.
  virtual int RefreshDefinitions() { return 0; }
  // The definition of the subcircuit a subcircuit part names, from the
  // circuit's text, the file of its FILE attribute or the libraries, with the
  // file it is in; nothing when none is found.
  virtual std::optional<SubcircuitText> FindSubcircuit(CircuitObject& /*part*/) { return std::nullopt; }
  // The .define of that name (upper case) that the circuit's definitions
  // hold, at the circuit's level first, then the program's include file.
  virtual std::optional<DefineText> FindDefine(std::string_view /*name*/) { return std::nullopt; }
};
