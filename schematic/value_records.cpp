#include "schematic/value_records.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/operating_point_tables.h"
#include "circuit/circuit_object.h"
#include "circuit/device_kind.h"
#include "core/format_number.h"

namespace {

// The current labels of a device kind, in the order its records come.
struct CurrentLabels {
  std::array<int, 5> kinds;
  std::array<std::string_view, 4> labels;
};
constexpr CurrentLabels kCurrentLabels[] = {
    {{device_kind::kNpn, device_kind::kPnp}, {" Ib=", " Ic=", " Ie="}},
    {{device_kind::kPmos, device_kind::kNmos, device_kind::kPjfet, device_kind::kNjfet, device_kind::kGaAsFet},
     {" Ig=", " Id=", " Is=", " Ib="}},
    {{device_kind::kTransformer}, {" Iin=", " Iout="}},
    {{device_kind::kTline}, {" Ia=", " Ib="}},
    {{device_kind::kNpn4, device_kind::kPnp4}, {" Is=", " Ib=", " Ic=", " Ie="}},
};
constexpr std::string_view kPlainCurrent = " I=";

std::string_view CurrentLabel(int kind, int index) {
  for (const CurrentLabels& row : kCurrentLabels) {
    for (const int listed : row.kinds) {
      if (listed != kind || listed == 0) continue;
      const auto at = static_cast<std::size_t>(index);
      return at < row.labels.size() && !row.labels[at].empty() ? row.labels[at] : kPlainCurrent;
    }
  }
  return kPlainCurrent;
}

std::string Number(double value, const NumberFormat& format) {
  std::string text;
  return FormatNumber(text, value, format.digits, format.style, 0);
}

}  // namespace

std::string ValueRecordHoverText(const std::vector<ValueRecord>& records, const CircuitObject& part,
                                 const NumberFormat& format) {
  const int kind = part.DeviceKindNumber();
  std::string text;
  int currents = 0;
  int stored = 0;
  for (const ValueRecord& record : records) {
    if (record.part != &part) continue;
    if ((record.flags & kValueStoredPower) != 0 && record.secondValue != 0) {
      const bool transformer = kind == device_kind::kTransformer;
      text += transformer ? (stored++ == 0 ? " PSin=" : " PSout=") : " PS=";
      text += Number(record.secondValue, format);
    }
    if ((record.flags & kValueGeneratedPower) != 0 && record.firstValue != 0) {
      text += " PG=" + Number(record.firstValue, format);
    }
    if ((record.flags & kValueDissipatedPower) != 0 && record.firstValue != 0) {
      text += " PD=" + Number(record.firstValue, format);
    }
    if ((record.flags & kValueCurrent) != 0) {
      text += std::string(CurrentLabel(kind, currents++)) + Number(std::fabs(record.firstValue), format);
    }
    if ((record.flags & kValueCondition) != 0 && !ConditionName(record.condition).empty()) {
      text += " " + std::string(ConditionName(record.condition));
    }
  }
  return text;
}
