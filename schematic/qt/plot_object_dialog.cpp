/*
 * Runs the graphic-object dialog on a plot object and copies the choices back. They are written
 * only when the window ends with 1 and the dialog reports a change, and only then does Run return
 * true.
 */
#include "schematic/qt/plot_object_dialog.h"

#include "schematic/graphic_object_dialog_rules.h"
#include "schematic/qt/graphic_object_dialog.h"
#include "shell/qt/main_frame.h"

bool PlotObjectDialogRunner::Run(PlotObject& object, const PlotObjectFrame& frame, int curveUnderPoint) {
  CGraphicObjectDialog dialog(object.kindWord, object.style, object.font);
  dialog.SetPlotObject(object.First != 0, InitTextAnchor(frame, object, curveUnderPoint), &frame);
  // Template 0 means there is no dialog to show for this object.
  if (dialog.TemplateId() == 0) return false;
  if (object.Kind() == kObjectPoly) dialog.vertexRows = PolygonVertexRows(VertexRowsOf(object.vertices));
  GraphicObjectDialogWindowRunner window(MainFrame());
  if (window.Run(dialog) != 1 || !dialog.Changed()) return false;
  ApplyGraphicObjectDialog(dialog, object.kindWord, object.style);
  if (dialog.ShowsFont()) object.font = dialog.font;
  object.First = dialog.background ? 1 : 0;
  if (object.Kind() == kObjectPoly) object.vertices = PolyVerticesOf(dialog.vertexRows.Vertices());
  // An anchor the user left alone is not applied again.
  if (dialog.ShowsAnchor() && dialog.anchorChanged) ApplyTextAnchor(frame, *dialog.plotAnchor, object);
  return true;
}
