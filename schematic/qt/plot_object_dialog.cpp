#include "schematic/qt/plot_object_dialog.h"

#include "schematic/graphic_object_dialog_rules.h"
#include "schematic/qt/graphic_object_dialog.h"
#include "shell/qt/main_frame.h"

bool PlotObjectDialogRunner::Run(PlotObject& object) {
  CGraphicObjectDialog dialog(object.kindWord, object.style, object.font);
  if (dialog.TemplateId() == 0) return false;
  GraphicObjectDialogWindowRunner window(MainFrame());
  if (window.Run(dialog) != 1 || !dialog.Changed()) return false;
  ApplyGraphicObjectDialog(dialog, object.kindWord, object.style);
  if (dialog.ShowsFont()) object.font = dialog.font;
  return true;
}
