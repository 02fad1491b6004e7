#pragma once
// What a circuit held before a filter was added to it, so that a failed
// generation can give it back as it was: its records, the texts of its grid
// texts (commenting-out changes them), its text area, part-name counters and
// modified mark. Records made since are told apart from the old ones.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "circuit/circuit_document.h"

namespace filter {

class CircuitRollback {
 public:
  explicit CircuitRollback(CircuitDocument& circuit);

  bool IsOld(const CircuitObject& object) const { return objects_.count(object.identity) != 0; }
  bool IsOld(const GridText& text) const { return textIds_.count(text.identity) != 0; }
  // Removes every record made since and puts the rest back.
  void Restore();

 private:
  CircuitDocument& circuit_;
  std::unordered_set<std::uint64_t> objects_;
  std::unordered_set<std::uint64_t> textIds_;
  std::vector<std::pair<GridText*, std::string>> texts_;
  std::string textArea_;
  std::array<std::int32_t, 27> counters_;
  bool modified_;
};

}  // namespace filter
