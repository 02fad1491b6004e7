#pragma once
// What a click on a text circuit's line probes in probe mode: the word under
// the caret and the part whose statement holds it.

#include <optional>
#include <string>

class CTxtEdit;

struct TextProbePick {
  // False when the click lands on a blank: handled, but nothing is probed.
  bool probe = false;
  std::string partName;
  std::string word;
  bool isPart = false;
};

// None when the click is not handled: the caret's line lies in a .SUBCKT
// block (its .SUBCKT and .ENDS lines included) or the caret beyond column
// 1047.
std::optional<TextProbePick> PickProbeWord(const CTxtEdit& edit);
