/*
 * Indexes the points where wire ends and part pins lie and tracks which of them share a node id.
 * Build must run first, as it hands out the indexes the other methods take and drops all earlier
 * ids. A point refers to a group and the group holds the id, so Relabel can rename a whole node
 * with one write.
 */
#include "circuit/grid_point_table.h"

#include <utility>

#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/pin_geometry.h"

void GridPointTable::Build(const CircuitDocument& circuit) {
  std::map<GridPointKey, int> counts;
  for (const CircuitObject& object : circuit.objects) {
    if (object.scope != 1) continue;
    if (object.IsWire()) {
      ++counts[{object.page, object.y1, object.x1}];
      ++counts[{object.page, object.y2, object.x2}];
    } else if (object.IsPart() && object.component) {
      for (int pin = 0; pin < PinCount(*object.component); ++pin) {
        const ShapePoint point = GetPinPosition(&object, pin);
        ++counts[{object.page, point.y, point.x}];
      }
    }
  }
  cells_.clear();
  indexOf_.clear();
  for (const auto& [key, count] : counts) {
    cells_.push_back({key, count});
    // The size is read after the push, so the first key gets index 1 and 0 stays free to mean an
    // empty point.
    indexOf_.emplace(key, static_cast<int>(cells_.size()));
  }
  groupOf_.assign(cells_.size(), -1);
  groups_.clear();
  groupById_.clear();
}

int GridPointTable::IndexOf(int page, std::int32_t x, std::int32_t y) const {
  const auto found = indexOf_.find({page, y, x});
  return found == indexOf_.end() ? 0 : found->second;
}

std::int32_t GridPointTable::Id(int index) const {
  if (index <= 0) return -1;
  const int group = groupOf_[static_cast<std::size_t>(index - 1)];
  return group < 0 ? -1 : groups_[static_cast<std::size_t>(group)].id;
}

std::int32_t GridPointTable::PointNodeChecked(int page, std::int32_t x, std::int32_t y) const {
  return Id(IndexOf(page, x, y));
}

// The index must be 1 or more and the point without an id, because a point is not taken out of an
// earlier group's list here.
void GridPointTable::SetId(int index, std::int32_t id) {
  auto found = groupById_.find(id);
  if (found == groupById_.end()) {
    groups_.push_back({id, {}});
    found = groupById_.emplace(id, static_cast<int>(groups_.size() - 1)).first;
  }
  groupOf_[static_cast<std::size_t>(index - 1)] = found->second;
  groups_[static_cast<std::size_t>(found->second)].points.push_back(index);
}

void GridPointTable::Relabel(std::int32_t from, std::int32_t to) {
  if (from == to) return;
  const auto source = groupById_.find(from);
  if (source == groupById_.end()) return;
  const int sourceGroup = source->second;
  groupById_.erase(source);
  const auto target = groupById_.find(to);
  if (target == groupById_.end()) {
    groups_[static_cast<std::size_t>(sourceGroup)].id = to;
    groupById_.emplace(to, sourceGroup);
    return;
  }
  int big = target->second;
  int small = sourceGroup;
  // With 5 points under from and 2 under to, the 2 move and the group of 5 takes over the label.
  if (groups_[static_cast<std::size_t>(big)].points.size() < groups_[static_cast<std::size_t>(small)].points.size()) {
    std::swap(big, small);
    groups_[static_cast<std::size_t>(big)].id = to;
    target->second = big;
  }
  Group& into = groups_[static_cast<std::size_t>(big)];
  Group& from_group = groups_[static_cast<std::size_t>(small)];
  for (const int point : from_group.points) {
    groupOf_[static_cast<std::size_t>(point - 1)] = big;
    into.points.push_back(point);
  }
  // The emptied group keeps its slot, since groupOf_ and groupById_ hold positions in groups_.
  from_group.points.clear();
  from_group.points.shrink_to_fit();
}

void JoinPoints(GridPointTable& table, std::int32_t& counter, int indexA, int indexB) {
  std::int32_t idA = table.Id(indexA);
  std::int32_t idB = table.Id(indexB);
  if (idA == -1 && idB == -1) {
    // The counter must come in at -1 or lower: from 0 this would give -1, the mark for no id.
    --counter;
    table.SetId(indexA, counter);
    if (indexB != indexA) table.SetId(indexB, counter);
    return;
  }
  if (idA == -1) {
    table.SetId(indexA, idB);
    return;
  }
  if (idB == -1) {
    table.SetId(indexB, idA);
    return;
  }
  // Relabel keeps the second id, so ids 0 and -5 are swapped and the points of -5 become ground.
  if (idA == 0) std::swap(idA, idB);
  if (idA == idB && idA != 0) return;
  table.Relabel(idA, idB);
}
