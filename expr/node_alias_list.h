#pragma once
// The node alias list of a circuit: (from, to) node-number pairs collected
// while macro pins are connected (pins tied together or to the macro's
// ground) and applied to the digital node table when the digital nodes are
// built.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class NodeAliasList {
 public:
  // Adds the pair; one with from 0 is stored as (to, 0), ground being the
  // node that stays. Always 0: memory failures are not simulated.
  int AddScopeMapping(std::int32_t from, std::int32_t to);
  void ClearScopeMappings() { pairs_.clear(); }

  // Resolves every pair's target through the chain of pairs to its end (a->b,
  // b->c, c->d make a->d; the nodes of a cycle all become its smallest),
  // then replaces each node of the table that is a pair's source by the
  // pair's target.
  void ApplyScopeMappings(std::span<std::int32_t> digitalNodes);

  const std::vector<std::pair<std::int32_t, std::int32_t>>& Pairs() const { return pairs_; }

 private:
  // The source's first pair, -1 when no pair has it.
  int FindSource(std::int32_t node) const;
  // The node the chain from source -> target ends at.
  std::int32_t ChainEnd(std::int32_t source, std::int32_t target) const;

  std::vector<std::pair<std::int32_t, std::int32_t>> pairs_;
};
