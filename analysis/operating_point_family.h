#pragma once
// One device family's table in the operating-point report: its title, its
// device list and the rows of quantities read from each device record.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/device_lists.h"

struct OperatingPointRow {
  std::string_view label;  // seven characters (the user sources' eight)
  std::function<double(const DeviceRecord&)> value;
};

struct OperatingPointFamily {
  OperatingPointFamily(std::string_view title, const DeviceList& list, bool semiconductor = false)
      : title(title), list(&list), semiconductor(semiconductor) {}
  std::string_view title;
  const DeviceList* list;
  bool semiconductor = false;  // a blank line before "Power Terms:"
  std::vector<OperatingPointRow> values, power, currents;
  std::function<int(const DeviceRecord&)> condition;  // empty: no condition rows
};

// A row whose value reads the family's own record type.
template <class Record, class Value>
OperatingPointRow RowOf(std::string_view label, Value value) {
  return {label, [value](const DeviceRecord& r) { return value(static_cast<const Record&>(r)); }};
}

template <class Record, class Condition>
std::function<int(const DeviceRecord&)> ConditionOf(Condition condition) {
  return [condition](const DeviceRecord& r) { return condition(static_cast<const Record&>(r)); };
}

// The solution entry of a node or branch row; 0 for ground and rows outside
// the solution.
double SolutionValue(int row);

// Every family of the report, in report order.
std::vector<OperatingPointFamily> OperatingPointFamilies();
