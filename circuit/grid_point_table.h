#pragma once
// GridPointTable: every occupied grid point of a circuit during one numbering,
// with how many wire ends and pins lie on it, its point index (1, 2, 3 ... page
// by page, row by row, x ascending) and the node id the numbering gives it.
//
// Points are kept in an ordered map, so negative and large coordinates cost
// nothing. Node ids are labels shared by groups of points; relabelling a group
// merges it into another (the smaller group moves), so joining stays near
// linear in the number of points.

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

class CircuitDocument;

struct GridPointKey {
  std::int32_t page;
  std::int32_t y;
  std::int32_t x;
  auto operator<=>(const GridPointKey&) const = default;
};

class GridPointTable {
 public:
  // Enters both ends of every wire and every pin of every part of scope 1.
  void Build(const CircuitDocument& circuit);

  // Point index 1..Count() of an occupied point; 0 when the point is empty.
  int IndexOf(int page, std::int32_t x, std::int32_t y) const;
  int Count() const { return static_cast<int>(cells_.size()); }
  // How many ends and pins lie on the point of index i.
  int EndCount(int index) const { return cells_[static_cast<std::size_t>(index - 1)].count; }
  const GridPointKey& KeyOf(int index) const { return cells_[static_cast<std::size_t>(index - 1)].key; }

  // The node id of a point index; -1 for none (and for index 0).
  std::int32_t Id(int index) const;
  // The id of a point; -1 when the point is empty or has no id.
  std::int32_t PointNodeChecked(int page, std::int32_t x, std::int32_t y) const;
  // Gives a point without id the id (joining the group of that id).
  void SetId(int index, std::int32_t id);
  // Every point carrying id from carries id to afterwards.
  void Relabel(std::int32_t from, std::int32_t to);

 private:
  struct Cell {
    GridPointKey key;
    int count = 0;
  };
  struct Group {
    std::int32_t id;
    std::vector<int> points;
  };

  std::map<GridPointKey, int> indexOf_;
  std::vector<Cell> cells_;
  std::vector<int> groupOf_;  // per point index - 1; -1 none
  std::vector<Group> groups_;
  std::unordered_map<std::int32_t, int> groupById_;
};

// Joins the two points as numbering does: both without id get a new temporary
// id (counter decreased); one without id takes the other's; otherwise the first
// id's points are relabelled to the second's, ground (0) always winning.
void JoinPoints(GridPointTable& table, std::int32_t& counter, int indexA, int indexB);
