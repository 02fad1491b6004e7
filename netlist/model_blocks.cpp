/*
 * Builds a model's array of doubles on first request and keeps it in a map by the model's address.
 * Making a block can also make the block of its AKO base, through the same function. The numbers
 * are copied once, so a later change to the working values is not seen until ClearModelBlocks has
 * run.
 */
#include "netlist/model_blocks.h"

#include <algorithm>
#include <map>
#include <vector>

#include "circuit/model_type.h"
#include "devices/relative_local_base.h"
#include "netlist/model.h"
#include "netlist/model_circuit.h"
#include "netlist/netlist_build.h"
#include "netlist/spice_circuit.h"

namespace {

std::map<const Model*, std::vector<double>>& Blocks() {
  static std::map<const Model*, std::vector<double>> blocks;
  return blocks;
}

bool StatementGives(const ModelCircuit& circuit, int statement, int index) {
  if (statement < 0 || statement >= static_cast<int>(circuit.modelStatements.size())) return false;
  const std::vector<std::uint8_t>& given = circuit.modelStatements[static_cast<std::size_t>(statement)].givenFlags;
  return index >= 0 && index < static_cast<int>(given.size()) && given[static_cast<std::size_t>(index)] != 0;
}

// Records the base of a model whose statement gives T_REL_LOCAL and derives
// from a statement that gives T_ABS. Only the direct base counts. The base's
// block is made as a device of that model would make it.
void NoteRelativeLocalBase(const Model& model, const double* block, int slotCount) {
  const ModelCircuit* circuit = NetlistBuild().circuit;
  const int firstKey = ModelTypeRow(model.modelType).firstTempKey;
  if (!circuit || firstKey == 0 || !StatementGives(*circuit, model.statement, firstKey + 3)) return;
  const ModelStatement& statement = circuit->modelStatements[static_cast<std::size_t>(model.statement)];
  const Model* base = statement.akoModel;
  if (!base) return;
  // A type with firstTempKey 0 gives 1 here, which the next line turns away.
  const int baseAbsolute = ModelTypeRow(base->modelType).firstTempKey + 1;
  if (baseAbsolute == 1 || !StatementGives(*circuit, statement.akoStatement, baseAbsolute)) return;
  SetRelativeLocalBase(block, ModelBlock(*base, slotCount), baseAbsolute);
}

}  // namespace

double* ModelBlock(const Model& model, int slotCount) {
  // A map keeps references valid when the nested call for the base inserts another entry, so block
  // stays good throughout.
  auto [entry, added] = Blocks().try_emplace(&model);
  std::vector<double>& block = entry->second;
  if (added) {
    // Slots past the working values start at 0; later calls do not resize the block, whatever
    // slotCount they pass.
    block.assign(std::max(model.working.size(), static_cast<std::size_t>(slotCount)), 0.0);
    for (std::size_t i = 0; i < model.working.size(); ++i) block[i] = model.working[i].number;
    NoteRelativeLocalBase(model, block.data(), slotCount);
  }
  return block.data();
}

void ClearModelBlocks() {
  Blocks().clear();
  ClearRelativeLocalBases();
}
