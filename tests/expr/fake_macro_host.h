/*
 * Plays both roles a macro expansion needs: one object is the DefineCircuit that defines are
 * resolved against and the MacroHost that documents, nodes and statements go through. The define,
 * scope and alias tables are the ones of the program, while the rest answers from containers the
 * test fills or is merely recorded. A test adds documents by path, builds a part, hands its
 * Object() to the expansion and then reads the tables and the recorded calls.
 */
#pragma once
// A circuit for the macro tests: parts are named slots, macro documents are
// fakes keyed by path, and every host call is recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/message_reporter.h"
#include "core/message_sinks.h"
#include "expr/define_circuit.h"
#include "expr/define_table.h"
#include "expr/macro_instance.h"
#include "expr/node_alias_list.h"
#include "expr/scope_table.h"

class FakeMacroDocument : public MacroDocument {
 public:
  std::vector<MacroTextLine> lines;
  std::string textArea;
  int nodeCount = 0;

  std::vector<MacroTextLine> TextLines() const override { return lines; }
  std::string TextArea() const override { return textArea; }
  int NodeCount() const override { return nodeCount; }
};

struct FakeMacroPart {
  std::string name;
  std::string fileText;
  int level = 1;
  std::vector<std::string> pinNames;
  std::vector<std::int32_t> pinNodes;
  std::vector<bool> digitalPins;
  std::map<std::string, std::string> params;  // Param:<name> attributes
  // The pointer is this struct under another type, so the part must stay alive and in place while
  // the host uses it.
  const CircuitObject* Object() const { return reinterpret_cast<const CircuitObject*>(this); }
};

class FakeMacroHost : public DefineCircuit, public MacroHost {
 public:
  FakeMacroHost() {
    table.Init(this);
    scopes.Init(this);
    // Comes last because the scope is given the define table, which is bound to this circuit by
    // then.
    scopes.InitTopLevelScope(true, "/work/TOP.CIR", "/work/TOP.CIR", this, &table);
  }

  // DefineCircuit
  const CDraw* View() const override { return reinterpret_cast<const CDraw*>(this); }
  DefineTable* Defines() override { return &table; }
  bool NetlistExportMode() const override { return exportMode; }
  std::optional<DefineScope> Scope(int level) const override { return scopes.AsDefineScope(level); }
  std::optional<std::string> PartAttribute(const CircuitObject* part, int kind) const override {
    // Two kinds are known, 4 for the file text and 1 for the part name. Any other kind counts as
    // absent.
    if (kind == 4) return Part(part).fileText;
    if (kind == 1) return Part(part).name;
    return std::nullopt;
  }
  int PartLevel(const CircuitObject* part) const override { return Part(part).level; }

  // MacroHost
  DefineCircuit& Circuit() override { return *this; }
  ScopeTable& Scopes() override { return scopes; }
  NodeAliasList& Aliases() override { return aliases; }
  std::string PartName(const CircuitObject* part) const override { return Part(part).name; }
  std::vector<std::string> PinNames(const CircuitObject* part) const override { return Part(part).pinNames; }
  std::vector<std::int32_t> PinNodes(const CircuitObject* part) const override { return Part(part).pinNodes; }
  bool PinIsDigital(const CircuitObject* part, int pin) const override {
    const FakeMacroPart& p = Part(part);
    // The list may be shorter than the pins, and a pin past its end is not digital, so tests
    // without digital pins leave it empty. The size has to be tested first to keep the index in
    // range.
    return static_cast<std::size_t>(pin) < p.digitalPins.size() && p.digitalPins[static_cast<std::size_t>(pin)];
  }
  std::optional<std::string> ParamAttribute(const CircuitObject* part, std::string_view name) const override {
    const auto found = Part(part).params.find(std::string(name));
    if (found == Part(part).params.end()) return std::nullopt;
    return found->second;
  }
  bool HasParamAttributes(const CircuitObject* part) const override { return !Part(part).params.empty(); }
  int OpenMacroDocument(std::string_view path, const MacroDocument*& document) override {
    opened.emplace_back(path);
    const auto found = documents.find(std::string(path));
    // An unknown path gives 16002 and leaves document as it was. Otherwise the pointer goes to the
    // map's own element, which stays put when further documents are added.
    if (found == documents.end()) return 16002;
    document = &found->second;
    return 0;
  }
  std::vector<std::string> ScopeTextLines(int level) const override {
    const auto found = circuitLines.find(level);
    if (found == circuitLines.end()) return {};
    return std::vector<std::string>(found->second.begin(), found->second.end());
  }
  std::optional<std::string> FindMacroInLibraries(std::string_view name) override {
    // The search is recorded and always comes up empty, so it never rescues a macro that has no
    // document.
    librarySearches.emplace_back(name);
    return std::nullopt;
  }
  int CopyMacroParts(const MacroDocument&, int level) override {
    copiedLevels.push_back(level);
    return 0;
  }
  const void* AddTextLine(const ScopeTextLine& line, int level) override {
    // The caller gets the address of the stored line. A deque keeps its elements in place on
    // push_back, where a vector could move them and leave the earlier addresses dangling.
    circuitLines[level].push_back(line.text);
    return &circuitLines[level].back();
  }
  int ReadDefinesFromFile(std::string_view line, int) override {
    includes.emplace_back(line);
    return 0;
  }
  int ReadFuncStatement(std::string_view line, int, const void*, int) override {
    funcs.emplace_back(line);
    return 0;
  }
  int ReadModelStatement(std::string_view line, int, std::string_view) override {
    models.emplace_back(line);
    return 0;
  }
  void SetLoadOperatingPoint() override { loadOperatingPoint = true; }
  void AddHiddenAttribute(const CircuitObject*, std::string_view name, std::string_view value) override {
    hiddenAttributes[std::string(name)] = std::string(value);
  }
  // Counts up before returning, so the first fresh node is 101, clear of the small numbers the
  // tests give to pins.
  std::int32_t NewNodeNumber() override { return ++nodeCounter; }
  void ApplyNodeMap(int level, const MacroDocument&, const std::vector<std::int32_t>& map) override {
    nodeMaps[level] = map;
  }

  // The value text of the define named at the level; empty when none.
  std::string DefineValue(const std::string& name, int level) {
    DefineEntry* entry = table.Find(name, level);
    // A missing entry and an entry without a value give the same marker text, so a comparison
    // fails readably instead of following a null pointer.
    return entry != nullptr && entry->value ? *entry->value : std::string("<none>");
  }

  DefineTable table;
  ScopeTable scopes;
  NodeAliasList aliases;
  std::map<std::string, FakeMacroDocument> documents;  // by resolved path
  std::map<int, std::deque<std::string>> circuitLines;  // stable addresses
  std::vector<std::string> opened, librarySearches, includes, funcs, models;
  std::vector<int> copiedLevels;
  std::map<std::string, std::string> hiddenAttributes;
  std::map<int, std::vector<std::int32_t>> nodeMaps;
  std::int32_t nodeCounter = 100;
  bool exportMode = false;
  bool loadOperatingPoint = false;

 private:
  // Undoes the cast made in FakeMacroPart::Object() and is valid only for pointers that came from
  // there.
  static const FakeMacroPart& Part(const CircuitObject* part) { return *reinterpret_cast<const FakeMacroPart*>(part); }
};
