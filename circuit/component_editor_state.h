#pragma once
// What the rest of the program must know of the component editor: whether it
// is open (circuit windows do not paint meanwhile, since the entries their
// parts point at may be freed or moved), and a count raised by every change
// to the libraries, so that menus and palettes built from them see a change
// that neither the file time nor the entry count shows.

#include <cstdint>

bool IsComponentEditorOpen();
void SetComponentEditorOpen(bool open);

uint64_t ComponentLibraryGeneration();
void NoteComponentLibraryChange();
