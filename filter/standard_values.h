#pragma once
// The standard values of one component kind (resistors, capacitors,
// inductors): read from a value file, and the member nearest to a computed
// value. A set that is exact passes every value unchanged.
//
// Value file: lines "Tolerance", "Digits", "Multipliers", "Add" and "Remove"
// (any case) open a section; every later line of a section is one value
// (the tolerance: its text). The set is every digit times every multiplier
// (in file order, those exactly equal to a removed value left out), then the
// added values.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace filter {

// What the file dialog is asked for: its title, the file it starts on, its
// folder and the string-table id of its filter.
struct ValueFileChoice {
  std::string title;
  std::string initialFile;
  std::string folder;
  int filterId = 0;
};
// Shows the dialog; the chosen path, or nothing when it was cancelled.
using ChooseValueFile = std::function<std::optional<std::string>(const ValueFileChoice&)>;

class StandardValueSet {
 public:
  StandardValueSet(std::string kindName, int filterId) : kindName_(std::move(kindName)), filterId_(filterId) {}

  // (Re)builds the values from the file; nothing when the set is exact, an
  // exact set when there is no file, no values or the file cannot be read
  // (15022 reported).
  void LoadValueFile();
  // The nearest standard value into `out`; 0, or 15055 after 13649 when it
  // is more than 10 % away (out still receives it).
  int NearestValue(double& out, double value) const;

  // The Exact check box changed: a set that is no longer exact rebuilds its
  // values from its file, or asks for one.
  void ExactChanged(bool exact, const ChooseValueFile& choose);
  // Asks for a value file; a chosen one makes the set rounding, and a set
  // left without a file becomes exact.
  void Browse(const ChooseValueFile& choose);

  int exact = 0;
  std::string path;
  std::string tolerance = "1%";

  const std::string& KindName() const { return kindName_; }
  int FilterId() const { return filterId_; }
  const std::vector<double>& Values() const { return values_; }

 private:
  std::string kindName_;
  int filterId_;
  std::vector<double> values_;
};

// "5", "5%", "0.1 %": a number with an optional percent sign.
bool IsToleranceText(const std::string& text);

}  // namespace filter
