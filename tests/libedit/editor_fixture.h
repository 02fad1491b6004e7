#pragma once
// The component editor's tests: a copy of the program folder with the
// standard libraries loaded, captured messages, and a host with two circuits,
// a clipboard part and undo steps whose parts point at library entries.

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/shape_file.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "libedit/component_editor.h"
#include "libedit/component_tree.h"
#include "tests/circuit/fake_component.h"
#include "tests/circuit/program_folder_copy.h"
#include "tests/circuit/temp_folder.h"

// Records every message; answers with the queued answers first, then with a preset one.
class AnsweringDialog : public MessageDialog {
 public:
  int Run(const ComposedMessage& message) override {
    messages_.push_back(message);
    if (queued_.empty()) return answer_;
    int answer = queued_.front();
    queued_.pop_front();
    return answer;
  }
  void SetAnswer(int answer) { answer_ = answer; }
  void Queue(std::initializer_list<int> answers) { queued_.insert(queued_.end(), answers); }
  const std::vector<ComposedMessage>& Messages() const { return messages_; }
  const ComposedMessage& Last() const { return messages_.back(); }

 private:
  int answer_ = kButtonYes;
  std::deque<int> queued_;
  std::vector<ComposedMessage> messages_;
};

// The message's text with its detail rows ("File:" and the like).
inline std::string MessageAndRows(const ComposedMessage& message) {
  std::string text = message.text;
  for (const DetailRow& row : message.rows) text += "\n" + row.label + " " + row.value;
  return text;
}

class FakeEditorHost : public ComponentEditorHost {
 public:
  FakeEditorHost() {
    circuits.push_back(std::make_unique<CircuitDocument>());
    circuits.push_back(std::make_unique<CircuitDocument>());
  }
  void VisitCircuitParts(const PartVisitor& visit) override {
    for (auto& circuit : circuits) {
      for (CircuitObject& part : circuit->objects) visit(part);
    }
  }
  void VisitPlacedParts(const PartVisitor& visit) override {
    for (CircuitObject& part : clipboard) visit(part);
    VisitCircuitParts(visit);
    for (auto& step : undoSteps) {
      for (CircuitObject& part : *step) visit(part);
    }
  }
  bool DemoPlaying() const override { return demo; }
  void LibrariesClosed(bool changed) override {
    ++closings;
    closedChanged = changed;
  }
  void TreeChanged(bool) override { ++treeChanges; }
  // As the window does: the controls are read again at once.
  void ControlsChanged() override {
    if (editor != nullptr) editor->UpdateControls();
  }

  CircuitObject& Place(int circuit, const ComponentEntry& entry) {
    return circuit_test::AddPart(*circuits[static_cast<std::size_t>(circuit)], entry, 0, 0);
  }
  CircuitObject& Clip(const ComponentEntry& entry) {
    auto* part = clipboard.AddNew<CircuitObject>(0);
    part->component = &entry;
    return *part;
  }
  CircuitObject& InUndoStep(const ComponentEntry& entry) {
    undoSteps.push_back(std::make_unique<LinkedList<CircuitObject>>());
    auto* part = undoSteps.back()->AddNew<CircuitObject>(0);
    part->component = &entry;
    return *part;
  }

  std::vector<std::unique_ptr<CircuitDocument>> circuits;
  LinkedList<CircuitObject> clipboard;
  std::vector<std::unique_ptr<LinkedList<CircuitObject>>> undoSteps;
  ComponentEditor* editor = nullptr;
  bool demo = false;
  int closings = 0;
  bool closedChanged = false;
  int treeChanges = 0;
};

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyProgramFolder(QUARVEL_PROGRAM_DIR, Program());
    std::string commandLine;
    InitProgramFolders(commandLine, Program() + "/quarvel");
    InitBuiltinShape();
    InitNullComponent();
    FreeComponentFiles();
    FreeShapeLibraries();
    LoadShapeLibraries();
    LoadComponentLibraries();
    CurrentComponent = nullptr;
    FreeComponentTemplate();
    previousDialog_ = SetMessageDialog(&dialog);
  }
  void TearDown() override {
    Discard();
    SetMessageDialog(previousDialog_);
    CurrentComponent = nullptr;
    FreeComponentFiles();
    FreeShapeLibraries();
  }
  // Drops the editor object (after it was closed, or without closing).
  void Discard() {
    host.editor = nullptr;
    editor.reset();
  }
  std::string Program() const { return folder.Path("program"); }
  ComponentEditor& Open() {
    editor = std::make_unique<ComponentEditor>(host);
    host.editor = editor.get();
    editor->Open();
    return *editor;
  }
  // The first entry of that name; fails the test when there is none.
  ComponentEntry& Entry(std::string_view name) {
    ComponentEntry* entry = FindComponent(name, nullptr, false);
    EXPECT_NE(entry, nullptr) << name;
    return *entry;
  }
  int MessagesWith(int code) const {
    int n = 0;
    for (const ComposedMessage& message : dialog.Messages()) n += message.code == code ? 1 : 0;
    return n;
  }

  TempFolder folder;
  AnsweringDialog dialog;
  FakeEditorHost host;
  std::unique_ptr<ComponentEditor> editor;
  MessageDialog* previousDialog_ = nullptr;
};
