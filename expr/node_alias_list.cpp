#include "expr/node_alias_list.h"

#include <algorithm>

#include "core/status_codes.h"

int NodeAliasList::AddScopeMapping(std::int32_t from, std::int32_t to) {
  if (from == 0) pairs_.emplace_back(to, 0);
  else pairs_.emplace_back(from, to);
  return status::kOk;
}

int NodeAliasList::FindSource(std::int32_t node) const {
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    if (pairs_[i].first == node) return static_cast<int>(i);
  }
  return -1;
}

std::int32_t NodeAliasList::ChainEnd(std::int32_t source, std::int32_t target) const {
  std::vector<std::int32_t> seen{source};
  for (;;) {
    const int next = FindSource(target);
    if (next < 0) return target;
    const std::int32_t following = pairs_[static_cast<std::size_t>(next)].second;
    if (following == target) return target;
    seen.push_back(target);
    if (std::find(seen.begin(), seen.end(), following) != seen.end()) {
      // The nodes of a cycle are one node: all of them take the smallest.
      return *std::min_element(seen.begin(), seen.end());
    }
    target = following;
  }
}

void NodeAliasList::ApplyScopeMappings(std::span<std::int32_t> digitalNodes) {
  for (auto& pair : pairs_) pair.second = ChainEnd(pair.first, pair.second);
  for (std::int32_t& node : digitalNodes) {
    const int pair = FindSource(node);
    if (pair >= 0) node = pairs_[static_cast<std::size_t>(pair)].second;
  }
}
