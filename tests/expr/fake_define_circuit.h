/*
 * Answers the questions DefineCircuit asks from plain public containers that a test fills
 * beforehand, and keeps tolerance lines, library loads and jump targets in lists the test reads
 * afterwards. The fixture installs the fake as the active circuit and a capturing dialog as the
 * message sink for the length of one test, so code that reaches either through global state ends
 * up here. Teardown resets both globals before the members they point to are destroyed.
 */
#pragma once
// A circuit for the define tests: a scope table, run overrides and the jump
// targets asked for, with a capturing message dialog.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/error_location.h"
#include "core/message_reporter.h"
#include "core/message_sinks.h"
#include "core/text_edits.h"
#include "expr/define_circuit.h"
#include "expr/define_names.h"
#include "expr/define_table.h"

class FakeDefineCircuit : public DefineCircuit {
 public:
  DefineTable table;
  std::map<int, DefineScope> scopes;
  std::set<std::pair<int, std::string>> instanceAttributes;
  std::map<std::string, std::string> overrides;  // declared name -> value text
  // Keyed by level, a colon and the name, so R at level 2 is stored as 2:R.
  std::map<std::string, double> savedValues;
  std::vector<std::string> toleranceLines;
  std::vector<const void*> jumpTargets;
  std::vector<std::pair<int, const void*>> fileJumpTargets;
  std::vector<int> librariesLoaded;
  std::map<std::pair<const CircuitObject*, int>, std::string> attributes;
  std::map<const CircuitObject*, int> partLevels;
  bool exportMode = false;
  bool refreshing = false;
  bool running = false;

  // The address serves only as an identity. No CDraw stands behind it, so it may be compared but
  // not dereferenced.
  const CDraw* View() const override { return reinterpret_cast<const CDraw*>(this); }
  DefineTable* Defines() override { return &table; }
  bool NetlistExportMode() const override { return exportMode; }
  std::optional<DefineScope> Scope(int level) const override {
    const auto scope = scopes.find(level);
    if (scope == scopes.end()) return std::nullopt;
    return scope->second;
  }
  std::string DocumentTitle() const override { return "AMP.CIR"; }
  bool InstanceHasAttribute(int level, std::string_view name) const override {
    return instanceAttributes.count({level, std::string(name)}) != 0;
  }
  std::optional<std::string> PartAttribute(const CircuitObject* part, int kind) const override {
    const auto found = attributes.find({part, kind});
    if (found == attributes.end()) return std::nullopt;
    return found->second;
  }
  int PartLevel(const CircuitObject* part) const override {
    const auto found = partLevels.find(part);
    // A part that the test has not listed counts as level 1.
    return found == partLevels.end() ? 1 : found->second;
  }
  int EnsureScopeLibrariesLoaded(int level) override {
    librariesLoaded.push_back(level);
    return 0;
  }
  // Only the declared name decides. The first name and the level are ignored, so one entry in
  // overrides applies at every level.
  std::optional<std::string> RunOverride(std::string_view, std::string_view declaredName,
                                         int) const override {
    const auto found = overrides.find(std::string(declaredName));
    if (found == overrides.end()) return std::nullopt;
    return found->second;
  }
  bool RefreshingDefinitions() const override { return refreshing; }
  bool RunInProgress() const override { return running; }
  std::optional<double> SavedRunValue(int level, std::string_view name) const override {
    const auto found = savedValues.find(std::to_string(level) + ":" + std::string(name));
    if (found == savedValues.end()) return std::nullopt;
    return found->second;
  }
  // Records the line and leaves the entry untouched, so a define keeps its plain value here.
  int ApplyTolerance(DefineEntry&, std::string_view line) override {
    toleranceLines.emplace_back(line);
    return 0;
  }
  void SetErrorJumpTarget(const void* source) override { jumpTargets.push_back(source); }
  void SetErrorJumpTargetInFile(int level, const void* source) override {
    fileJumpTargets.emplace_back(level, source);
  }
};

class DefineTest : public testing::Test {
 protected:
  void SetUp() override {
    circuit.table.Init(&circuit);
    previousActive_ = SetActiveDefineCircuit(&circuit);
    SetMessageDialog(&dialog);
    ClearErrorLocation();
  }
  void TearDown() override {
    SetActiveDefineCircuit(previousActive_);
    SetMessageDialog(nullptr);
    ClearErrorLocation();
  }

  // The code and text of the only message reported.
  void ExpectOneMessage(int code, std::string_view text, const std::string& name) {
    // An ASSERT in a helper leaves only the helper, not the test. That is enough to keep Last()
    // from being asked when nothing was reported.
    ASSERT_EQ(dialog.Messages().size(), 1u) << name;
    EXPECT_EQ(dialog.Last().code, code) << name;
    EXPECT_EQ(dialog.Last().workText, text) << name;
  }

  FakeDefineCircuit circuit;
  CapturingMessageDialog dialog;

 private:
  DefineCircuit* previousActive_ = nullptr;
};
