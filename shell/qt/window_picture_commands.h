#pragma once
// The picture commands of a drawing window: 17206 copies it to the
// clipboard as a bitmap, 17221 as a placeable metafile and 17223 as an
// enhanced metafile, each with a bitmap rendering beside it; 17222 saves it
// as a .WMF, .EMF or .BMP file chosen in the Save Picture dialog, whose
// proposed name is the title with the last kind saved. The window is drawn
// again after each.

#include <functional>
#include <string>
#include <string_view>

#include <QImage>

#include "shell/metafile_draw_context.h"

class CommandTable;
class QWidget;

struct WindowPictureSource {
  std::function<QWidget*()> widget;  // the view's widget: the dialog's parent
  std::function<QImage()> capture;  // the window's client area as a bitmap
  // The picture's bytes; empty for a window without a picture.
  std::function<std::string(MetafileFormat format, std::string_view description)> metafile;
  std::function<std::string()> title;  // the proposed file name's title
  std::function<void()> redraw = [] {};
};

void RegisterWindowPictureCommands(CommandTable& table, WindowPictureSource source);

