#pragma once
// The properties dialog of a circuit's graphic objects without its window:
// the template and caption by the object's kind, which controls show, the
// fields (line ends, rounded corners, fixed, width, line and fill patterns,
// colours, the font of measure and tag texts, a polygon's vertices) and OK,
// which builds the new style word, notes whether anything changed and makes
// the choices the defaults of the kind. A change is one undo step "Change Object".

#include <cstdint>
#include <string>

#include "core/font_record.h"
#include "schematic/polygon_vertex_rows.h"

class CCirDraw;
class CircuitObject;

class CGraphicObjectDialog {
 public:
  static constexpr int kFillColourId = 19865;
  static constexpr int kColourId = 19800;
  static constexpr int kWidthId = 18811;
  static constexpr int kLinePatternId = 18810;
  static constexpr int kFillPatternId = 18809;
  static constexpr int kLineEndsId = 18812;
  static constexpr int kRoundedId = 18804;
  static constexpr int kFixedId = 111;
  static constexpr int kFontId = 18022;
  static constexpr int kMaxWidth = 10;

  CGraphicObjectDialog(CCirDraw& view, CircuitObject& object);

  // 0 for a kind that has no dialog here.
  int TemplateId() const;
  std::string Caption() const;
  bool ShowsFill() const;
  bool ShowsLinePattern() const;
  bool ShowsLineEnds() const;
  bool ShowsFixed() const;
  bool ShowsRounded() const;
  bool ShowsFont() const;
  // Polygons show the vertex rows. A circuit's polygon keeps no vertices, so
  // its rows start (and stay) empty.
  bool ShowsVertexRows() const;

  int lineEnds = 0;
  bool rounded = false;
  bool fixed = false;
  int width = 1;
  int linePattern = 0;
  int colour = 0;
  int fillColour = 74;
  int fillPattern = 10;
  FontSpec font;
  PolygonVertexRows vertexRows;
  // The font button: a changed font marks the dialog changed.
  void SetFont(const FontSpec& chosen);

  // The new style word and the change flag; the kind's defaults take the
  // choices. 1.
  int OnOK();
  int OnCancel() { return 2; }
  bool Changed() const { return changed_; }
  std::uint16_t StyleWord() const { return styleWord_; }

 private:
  std::uint16_t Kind() const;

  CircuitObject& object_;
  std::uint16_t styleWord_;
  bool changed_ = false;
};

class CPictureDlg;

class GraphicObjectDialogRunner {
 public:
  virtual ~GraphicObjectDialogRunner() = default;
  virtual int Run(CGraphicObjectDialog& dialog) = 0;
  // The picture dialog; without a window it is cancelled.
  virtual int RunPicture(CPictureDlg& /*dialog*/) { return 2; }
};

// The dialog of the object (the picture dialog for pictures); on OK with a change the object takes the style
// (one undo step "Change Object"): 1, else 0.
int EditGraphicObject(CCirDraw& view, CircuitObject& object, GraphicObjectDialogRunner& runner);
