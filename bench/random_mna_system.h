#pragma once
// Random systems shaped like modified nodal analysis: conductances between
// random node pairs and to ground, voltage sources as +-1 branch pairs, random
// source values. Used by the matrix tests and the matrix benchmark.

#include <random>
#include <vector>

struct MnaStamp {
  int row;
  int col;
  double value;
};

struct RandomMnaSystem {
  int size = 0;                 // unknowns 1..size
  std::vector<MnaStamp> stamps; // may aim at row or column 0 (ground)
  std::vector<double> rhs;      // size + 1 entries, entry 0 unused

  // nodes: node unknowns; sources: voltage sources (each adds a branch
  // unknown); links: extra conductances per node.
  static RandomMnaSystem Make(int nodes, int sources, int links, unsigned seed) {
    RandomMnaSystem s;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> conductance(1e-4, 1e-1);
    // Most links stay among nearby node numbers, as in a drawn circuit; one in
    // ten goes anywhere.
    std::uniform_int_distribution<int> anyNode(0, nodes);
    std::uniform_int_distribution<int> nearby(-8, 8);
    std::uniform_int_distribution<int> tenth(0, 9);
    auto linkTarget = [&](int node) {
      if (tenth(random) == 0) return anyNode(random);
      const int target = node + nearby(random);
      return target < 0 || target > nodes ? 0 : target;
    };
    s.size = nodes + sources;
    s.rhs.assign(s.size + 1, 0.0);
    for (int node = 1; node <= nodes; ++node) {
      s.AddConductance(node, 0, 1e-6);
      for (int l = 0; l < links; ++l) s.AddConductance(node, linkTarget(node), conductance(random));
    }
    // Source k drives node k against ground or a node that drives no source,
    // so the sources never form a loop.
    std::uniform_int_distribution<int> freeNode(sources + 1, nodes);
    std::uniform_real_distribution<double> value(-5, 5);
    for (int k = 1; k <= sources; ++k) {
      const int branch = nodes + k;
      const int minus = (k % 2 == 0 && sources < nodes) ? freeNode(random) : 0;
      s.AddBranch(branch, k, minus);
      s.rhs[branch] = value(random);
    }
    std::uniform_real_distribution<double> current(-1e-3, 1e-3);
    for (int node = 1; node <= nodes; ++node) s.rhs[node] += current(random);
    return s;
  }

  void AddConductance(int a, int b, double g) {
    if (a == b) return;
    stamps.push_back({a, b, -g});
    stamps.push_back({b, a, -g});
    stamps.push_back({a, a, g});
    stamps.push_back({b, b, g});
  }

  void AddBranch(int branch, int plus, int minus) {
    stamps.push_back({branch, plus, 1});
    stamps.push_back({branch, minus, -1});
    stamps.push_back({plus, branch, 1});
    stamps.push_back({minus, branch, -1});
  }
};
