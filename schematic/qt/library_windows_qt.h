#pragma once
// What the model-library code asks of the windows, answered by the window
// layer: the files the program writes (the sanity report, a converted
// library) open in text windows.

#include "netlist/library_windows.h"

class QtLibraryWindows : public LibraryWindows {
 public:
  void ShowTextFile(std::string_view path) override;
};

// Installs the window layer's answers.
void RegisterLibraryWindows();
