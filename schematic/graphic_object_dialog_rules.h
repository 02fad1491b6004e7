#pragma once
// The properties dialog of a circuit's graphic objects without its window:
// the template and caption by the object's kind, which controls show, the
// fields (line ends, rounded corners, fixed, width, line and fill patterns,
// colours, the font of measure and tag texts, a polygon's vertices) and OK,
// which builds the new style word, notes whether anything changed and makes
// the choices the defaults of the kind. A change is one undo step "Change Object".

#include <cstdint>
#include <string>

#include <optional>

#include "circuit/object_style.h"
#include "core/font_record.h"
#include "plots/plot_text_anchor.h"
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
  // The fields of any graphic object: its style word, style and the font of
  // its texts (measures and tags).
  CGraphicObjectDialog(std::uint16_t styleWord, const ObjectStyle& style, const FontSpec& font);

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
  // Objects on plots: the "Background" check box (drawn under the curves)
  // and, for the kinds not tied to curve data, the anchor buttons and the
  // curve list.
  bool ShowsBackground() const { return plotObject; }
  bool ShowsAnchor() const;
  // Set for an object on a plot, before the dialog runs.
  void SetPlotObject(bool drawnUnder, std::optional<TextAnchorChoice> anchor, const PlotObjectFrame* frame) {
    plotObject = true;
    background = wasBackground_ = drawnUnder;
    plotAnchor = std::move(anchor);
    anchorFrame = frame;
  }
  bool plotObject = false;
  bool background = false;
  std::optional<TextAnchorChoice> plotAnchor;
  const PlotObjectFrame* anchorFrame = nullptr;
  bool anchorChanged = false;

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

  std::uint16_t originalWord_;
  bool wasBackground_ = false;
  ObjectStyle was_;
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

// The dialog's choices written into an object's style word and style.
void ApplyGraphicObjectDialog(const CGraphicObjectDialog& dialog, std::uint16_t& styleWord, ObjectStyle& style);

// The dialog of the object (the picture dialog for pictures); on OK with a change the object takes the style
// (one undo step "Change Object"): 1, else 0.
int EditGraphicObject(CCirDraw& view, CircuitObject& object, GraphicObjectDialogRunner& runner);
