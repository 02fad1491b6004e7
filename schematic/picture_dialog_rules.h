#pragma once
// The picture dialog (template 18800) without its window: the picture file's
// name, the frame colour, the width and the fill colour of a picture object.
// OK stores them and loads the picture again.

#include <string>

class CCirDraw;
class CircuitDocument;
class CircuitObject;
class GraphicObjectDialogRunner;

class CPictureDlg {
 public:
  static constexpr int kTemplateId = 18800;
  static constexpr int kFileId = 10;
  static constexpr int kBrowseId = 18801;
  static constexpr int kWidthId = 18802;
  static constexpr int kColourId = 19800;
  static constexpr int kFillColourId = 19865;
  static constexpr std::size_t kFileLimit = 260;

  CPictureDlg(const CircuitDocument& circuit, CircuitObject& object);

  std::string file;
  int width = 1;
  int colour = 0;
  int fillColour = 74;

  // The object takes the fields (the name cut to 259 characters); 1.
  int OnOK();

 private:
  const CircuitDocument& circuit_;
  CircuitObject& object_;
};

// EditPictureObject: runs the dialog; after OK the view is redrawn and the
// circuit marked changed. 1 after OK, else 0.
int EditPictureObject(CCirDraw& view, CircuitObject& picture, GraphicObjectDialogRunner& runner);
