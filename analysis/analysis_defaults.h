#pragma once
// The defaults a kind's analysis settings receive before the limits window
// opens or a run starts: empty limit texts, and for every used curve row an
// expression (the circuit's nodes in turn), X expression, number formats,
// AliasID and ranges.

#include <string>

#include "circuit/analysis_state.h"

// The name of a top-level node of the run's node table with that number and
// domain (0 analog, 1 digital), searched from the last record: with
// `alphabetic` the first name that does not begin with a digit; otherwise a
// name that begins with one, and only when the node has no other. Empty when
// none.
std::string FindTopLevelNodeName(int number, int domain, bool alphabetic);

// The nodes that default curves take in turn, per domain: first every node
// with a letter name in node-number order, then every node known only by its
// number. `step` 2 gives each node to two rows.
class DefaultCurveNodes {
 public:
  // The next name of the domain, or empty when the domain has no more.
  std::string Next(int domain, int step);

 private:
  struct Cursor {
    bool alphabetic = true;
    int counter = 0;
  };
  Cursor cursors_[2];
};

// keepLimits fills only AliasIDs and ranges; forceAutoRanges gives every used
// row "Auto" ranges. 1 when something changed (the caller marks the document
// modified and refreshes an open limits window), else 0.
int FillAnalysisDefaults(AnalysisState& state, int kind, bool keepLimits, bool forceAutoRanges);
