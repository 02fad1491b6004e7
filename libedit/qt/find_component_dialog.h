#pragma once
// Find Component (17308): searches the libraries for parts by name, shape,
// definition or memo, lists them, and gives back the one the user picks.

#include <QWidget>

struct ComponentEntry;

// With place, the chosen part becomes the part to place and a circuit window
// that is active goes into Component mode, and the typed text is kept for the
// next search of the main window. Null text: the last search's text.
ComponentEntry* RunFindComponentDialog(QWidget* parent, bool place, const char* text);
