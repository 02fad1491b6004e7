/*
 * Supplies the title of a printed text area, falling back from the file name to the window title,
 * and applies a chosen font to the view.
 */
#include "schematic/text_area_print.h"

#include "core/file_names.h"
#include "shell/font_colour_choosers.h"

std::string TextAreaPrintable::Title() const {
  return view_.fileName.empty() ? GetFileNameAndExt(view_.Title()) : view_.fileName;
}

bool TextAreaPrintable::EditFont() {
  FontSpec font = view_.textAreaFont;
  if (!ChooseFont(font)) return false;
  view_.ApplyWindowFont(font, true);
  return true;
}
