#pragma once
// What the expressions of a run read of a built device record: the
// expression class of the list that holds it, its current (a field of the
// record, the engine's capacitor current, a branch row of the solution or a
// resistor's voltage over its resistance), a capacitor's charge and an
// inductor's flux, the passive parts' values and the power figures.

#include <cstdint>
#include <string_view>

#include "expr/expression_circuit.h"

struct DeviceList;
struct DeviceRecord;

// Where a record keeps its current: the present transient or DC value, and
// the complex value of the last AC solution; null where it keeps none.
struct CurrentFields {
  RealValueRef real;
  const ComplexValue* ac = nullptr;
};

// The device list of the records of a device_bits class that a search for
// the part between two nodes walks; null for a class without one.
const DeviceList* SearchedDeviceList(uint32_t familyBit);

// How an expression reads a built device, by the list that holds it.
class DeviceQuantities {
 public:
  // Finds the list that holds the record; a part without a record, or a
  // record of a list that no expression names, has class 0 and no quantities.
  explicit DeviceQuantities(const DeviceRecord* record);
  DeviceQuantities(const DeviceRecord& record, const DeviceList& list);

  uint32_t FamilyBit() const;
  // `pins` is the pin letter of a transistor's pin current ("C", "D", ...)
  // or empty.
  DeviceQuantity Quantity(DeviceQuantityKind kind, std::string_view pins, bool ac) const;

 private:
  DeviceQuantity Current(std::string_view pins, bool ac) const;
  CurrentFields RecordCurrent(std::string_view pins) const;
  int CurrentRow() const;
  bool IsFourTerminalList() const;
  RealValueRef StateField(DeviceQuantityKind kind) const;
  const double* ValueField(DeviceQuantityKind kind) const;
  const double* PowerField(DeviceQuantityKind kind) const;

  const DeviceRecord* record_;
  const DeviceList* list_ = nullptr;
};
