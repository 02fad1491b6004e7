#pragma once
// What the Go to X and Go to Y sheets do with their value: Left or Right
// moves that cursor of the selected curve to the next place after its point,
// round its run, where the curve's X (Y) reaches the value, so that pressing
// again steps on to the following place. A digital curve's Y takes one state
// character ("0RF1XZ?", either case). The typed texts are remembered for the
// next sheet while the program runs. Go To Branch takes the cursor's own X
// to another run (the run page's choice).

#include <string>

#include "plots/plot_cursors.h"

enum GoToCommand : int {
  kGoToX = 17182,
  kGoToY = 17183,
  kGoToBranch = 17194,
};

enum class GoToResult {
  kMoved,
  kEmpty,         // nothing typed: nothing happens
  kNotReached,    // the run never reaches the value: a beep
  kIllegalState,  // a digital Y that is no state character
};

// The texts last typed in Go to X and Go to Y.
std::string& RememberedGoToText(int command);

// The value a digital curve's Y text stands for: the state's index with the
// strength bit set; false for a text that is not one state character.
bool DigitalGoToValue(const std::string& text, double& value);

// Moves the cursor to the next place the run reaches the value of the text
// (Go To Branch: the cursor's X); run -1 is the cursor's own run.
GoToResult GoToValue(PlotCursors& cursors, int command, const std::string& text, int cursor, int run = -1);
