// Sections a circuit document keeps as they were read and writes back in
// place: the analysis state and the sections of later owners. A kept section
// owns the "Tools", "AObject", "WaveForm" and "Performance WaveForm" sections
// that follow it.

#include <string>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "core/text_edits.h"

namespace {

KeptSection ReadKeptSection(CircuitFileStream& stream) {
  KeptSection section;
  section.header = stream.PendingHeader();
  while (stream.NextKeyLine()) section.lines.push_back(stream.CurrentLine());
  return section;
}

std::string UpperName(std::string_view header) {
  if (header.size() >= 2 && header.front() == '[' && header.back() == ']') header = header.substr(1, header.size() - 2);
  return CopyUpperCase(header);
}

}  // namespace

int KeepSection(CircuitFileStream& stream) {
  CircuitDocument& document = *stream.document;
  KeptSection section = ReadKeptSection(stream);
  document.keptBlocks.emplace_back(UpperName(section.header), KeptBlock{});
  KeptBlock& block = document.keptBlocks.back().second;
  block.sections.push_back(std::move(section));
  stream.owner = &block;
  return stream.Error();
}

int KeepDependentSection(CircuitFileStream& stream) {
  if (!stream.owner) return KeepSection(stream);
  KeptBlock* owner = stream.owner;
  owner->sections.push_back(ReadKeptSection(stream));
  return stream.Error();
}

void WriteKeptBlock(CircuitFileStream& stream, const KeptBlock& block) {
  for (const KeptSection& section : block.sections) {
    std::string_view name = section.header;
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    stream.WriteSectionHeader(name);
    for (const std::string& line : section.lines) {
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos) {
        stream.WriteKeyText(line, "");
      } else {
        stream.WriteKeyText(std::string_view(line).substr(0, equals), std::string_view(line).substr(equals + 1));
      }
    }
  }
}
