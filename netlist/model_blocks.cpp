#include "netlist/model_blocks.h"

#include <algorithm>
#include <map>
#include <vector>

#include "netlist/model.h"

namespace {

std::map<const Model*, std::vector<double>>& Blocks() {
  static std::map<const Model*, std::vector<double>> blocks;
  return blocks;
}

}  // namespace

double* ModelBlock(const Model& model, int slotCount) {
  auto [entry, added] = Blocks().try_emplace(&model);
  std::vector<double>& block = entry->second;
  if (added) {
    block.assign(std::max(model.working.size(), static_cast<std::size_t>(slotCount)), 0.0);
    for (std::size_t i = 0; i < model.working.size(); ++i) block[i] = model.working[i].number;
  }
  return block.data();
}

void ClearModelBlocks() { Blocks().clear(); }
