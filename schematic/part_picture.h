#pragma once
// The bitmap a .BMP picture object keeps loaded; pictures of other kinds are
// read from their file at every paint.

#include "circuit/circuit_object.h"
#include "shell/draw_context.h"

class LoadedBitmap final : public BitmapHolder {
 public:
  DrawImage image;
};

bool IsPictureObject(const CircuitObject& object);
// Makes the object's holder when it has none and empties it; a FILE attribute
// ending in ".BMP" (any case) is then loaded into it.
void LoadPartPicture(CircuitObject& picture);
// The loaded bitmap, or null when none is held.
const DrawImage* HeldBitmap(const CircuitObject& picture);
// The first selected picture object (in list order) with a file name.
const CircuitObject* FirstSelectedPicture(const LinkedList<CircuitObject>& objects);
