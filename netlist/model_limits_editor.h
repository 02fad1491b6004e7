#pragma once
// What the limits editor dialog does with the limits, without the dialog: it
// keeps a copy of every type's limits for Cancel, stores the texts typed into
// a row's minimum and maximum, reloads the shipped limits for Default and
// writes the user's file for OK.

#include <string>
#include <string_view>

#include "netlist/model_limits.h"

class ModelLimitsEditor {
 public:
  // Copies every analog type's limits.
  ModelLimitsEditor();

  // A typed limit: empty or "none" (any case) for no limit, else the number.
  // Any other text is refused (false) and the limit stays.
  bool SetLimitText(int modelType, int paramIndex, bool maximum, std::string_view text);
  // The text a row shows: "None" or the formatted limit.
  std::string LimitText(int modelType, int paramIndex, bool maximum) const;
  // Every limit none, then "default.san".
  void Default();
  // Writes "user.san"; 0 or the file's error.
  int Ok();
  // Every type's limits as they were when the editor was made.
  void Cancel();

 private:
  ModelLimitTables saved_;
};
