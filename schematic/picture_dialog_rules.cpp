/*
 * Copies a picture object's file name and style into dialog fields, and writes them back on OK.
 * The object stays unchanged until OnOK; EditPictureObject then redraws the view and marks the
 * circuit changed.
 */
#include "schematic/picture_dialog_rules.h"

#include <algorithm>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/part_attributes.h"
#include "schematic/cir_draw.h"
#include "schematic/graphic_object_dialog_rules.h"
#include "schematic/part_picture.h"
#include "shell/circuit_redraw.h"

CPictureDlg::CPictureDlg(const CircuitDocument& circuit, CircuitObject& object)
    : file(GetPartAttribute(&object, kAttrFile)),
      width(std::clamp<int>(object.style.weight, 1, CGraphicObjectDialog::kMaxWidth)),
      colour(object.style.colour),
      fillColour(object.style.fillColour),
      circuit_(circuit),
      object_(object) {}

int CPictureDlg::OnOK() {
  // Must come before the loading, which takes the name from the object's attribute and not from
  // this field.
  SetPartAttribute(&circuit_, object_, kAttrFile, file.substr(0, kFileLimit - 1));
  // With an empty name the object is left without a holder, so the old bitmap goes.
  object_.picture.reset();
  if (!file.empty()) LoadPartPicture(object_);
  object_.style.weight = static_cast<std::uint8_t>(std::clamp(width, 1, CGraphicObjectDialog::kMaxWidth));
  object_.style.colour = static_cast<std::uint8_t>(colour);
  object_.style.fillColour = static_cast<std::uint8_t>(fillColour);
  return 1;
}

int EditPictureObject(CCirDraw& view, CircuitObject& picture, GraphicObjectDialogRunner& runner) {
  CPictureDlg dialog(view.Circuit(), picture);
  // A result other than 1 neither redraws nor marks a change.
  if (runner.RunPicture(dialog) != 1) return 0;
  view.Redraw(kRedrawAll);
  view.MarkChanged();
  return 1;
}
