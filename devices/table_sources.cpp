/*
 * Loads piecewise linear controlled sources into the circuit equations. A DC load picks the table
 * segment for the present input, stamps its line as a gain and a constant term, and leaves
 * segment, input and slope in the record. The AC pass does not search the table: it takes the
 * slope left there, so a DC load has to come before it.
 */
#include "devices/table_sources.h"

#include <algorithm>
#include <cmath>

#include "core/status_codes.h"
#include "devices/ac_stamps.h"
#include "devices/controlled_output_check.h"
#include "devices/four_terminal_terms.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"
#include "engine/nonconvergence.h"

namespace {

constexpr int kTableCheck = 29;

void LoadTableSource(TableSourceRecord& s) {
  const double u = ControlInput(s);
  const int i = TableSegment(s, u);
  s.Segment = i;
  s.Input = u;
  const double slope = TableSlope(s, i);
  s.Slope = slope;
  // Points (1, 3) and (3, 7) with u = 2.5 give slope 2 and v = 6; the constant term is then 6 -
  // 2.5 * 2 = 1.
  const double v = slope * (u - s.Points[i - 1][0]) + s.Points[i - 1][1];
  StampOutputTerm(s, v - u * slope);
  if (CheckControlledOutput(s.Type, s.PreviousOutput, v)) RecordNonConvergence(&s, kTableCheck, v);
  StampControlledSource(SourceNodes(s), slope);
  if (Devices.TableSourceList.PowerRequest) AccountSourcePower(s, OutputCurrent(s, v));
}

}  // namespace

int TableSegment(const TableSourceRecord& s, double u) {
  // The search stays between the given points: the sentinels at both ends
  // repeat a point, and a segment ending on one would be flat instead of
  // continuing the end segment's slope outside the table.
  const int last = static_cast<int>(s.Points.size()) - 2;
  // Index 0 is a sentinel, so the first real segment ends at point 2. With a single given point,
  // last is 1 and the segment has no width.
  int i = std::min(2, last);
  while (u > s.Points[i][0] && i < last) ++i;
  return i;
}

double TableSlope(const TableSourceRecord& s, int i) {
  const double dx = s.Points[i][0] - s.Points[i - 1][0];
  // Two points at the same input would divide by zero; they count as flat.
  const double slope = dx == 0 ? 0 : (s.Points[i][1] - s.Points[i - 1][1]) / dx;
  // The floor keeps the sign: with GMIN at 1e-12, a slope of -1e-15 becomes -1e-12.
  return std::copysign(std::max(std::fabs(slope), Options.GMIN), slope);
}

int SetupTableSources() {
  for (const TableSourceRecord& s : Devices.TableSourceList.As<TableSourceRecord>())
    if (const int st = ReserveControlledSourceElements(SourceNodes(s))) return st;
  return status::kOk;
}

int LoadTableSources() {
  for (TableSourceRecord& s : Devices.TableSourceList.As<TableSourceRecord>()) LoadTableSource(s);
  return status::kOk;
}

void SaveTableSourceStates() {
  for (TableSourceRecord& s : Devices.TableSourceList.As<TableSourceRecord>()) {
    s.SavedSegment = s.Segment;
    s.SavedInput = s.Input;
  }
}

int LoadTableSourcesAc(int mode) {
  for (TableSourceRecord& s : Devices.TableSourceList.As<TableSourceRecord>()) {
    const int k = s.BranchRow;
    // This mode only stores a current in each record and stamps nothing.
    if (mode == kAcCurrents) {
      s.AcCurrent = ToComplexValue(AcControlledCurrent(s.Type, k, s.InputPlus, s.InputMinus, s.Slope));
      continue;
    }
    if (const int st = StampAcControlledSource(1, 1, s.Type, k, k + 1, s.InputPlus, s.InputMinus, s.OutputPlus,
                                               s.OutputMinus, s.Slope))
      return st;
  }
  return status::kOk;
}
