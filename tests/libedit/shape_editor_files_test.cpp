/*
 * Checks how the shape editor manages shapes and library files: opening, adding, renaming,
 * deleting, including, reverting, saving and closing. The tests work on the global list
 * ShapeFiles, with ShapeEditorFileIndex naming the file being edited, and on the editor's own list
 * of entries. Names, file paths and button answers are queued in the fixture before the command
 * that asks for them, and refusals are recognised by the message code or by the count of messages.
 * Drawn objects live in the editor until they are packed into the shape's data, so several tests
 * switch shapes, save or close before they look at that data.
 */
#include <gtest/gtest.h>

#include "analysis/analysis_kind.h"
#include "circuit/component_editing.h"
#include "shape_editor_fixture.h"
#include "tests/circuit/shape_test_support.h"

namespace {

using namespace shape_cmd;


TEST_F(ShapeEditorTest, OpensTheStandardFileOfTheProgramFolderAndGivesAnEmptyFileABlankShape) {
  OpenEditor();
  ASSERT_EQ(ShapeFiles.size(), 1u);
  EXPECT_EQ(ShapeFiles[0].path, ProgramFolderPath("Standard.shp"));
  ASSERT_NE(Editor().CurrentShape(), nullptr);
  EXPECT_EQ(Editor().CurrentShape(), &ShapeFiles[0].shapes.front());
  EXPECT_EQ(Editor().NameText(), "Resistor");
  EXPECT_EQ(Editor().Objects().size(), 3u);
  // The first record reaches from 0, 0 to 8, 0 in the file, and the shift of 32 makes it 32, 32 to
  // 40, 32.
  EXPECT_EQ(Editor().Objects().front().rect, (ShapeRect{32, 32, 40, 32}));  // editor units: +32
  // No component library is loaded: every shape lists as not used.
  EXPECT_EQ(ListTexts().front().find(" (not used)") != std::string::npos, true);

  messages.SetAnswer(kButtonNo);
  // The editor must be closed before the libraries are freed, because its current shape points
  // into ShapeFiles.
  ASSERT_TRUE(Editor().Close());
  FreeShapeLibraries();
  AddShapeFile(folder.Write("empty.shp"));
  // Makes the empty file, now the only one in the list, the one the editor opens.
  ShapeEditorFileIndex = 0;
  OpenEditor();
  ASSERT_NE(Editor().CurrentShape(), nullptr);
  EXPECT_EQ(Editor().NameText(), "Blank");
  // The blank shape is not on the disk, so the file counts as changed before the user has done
  // anything.
  EXPECT_TRUE(Editor().FileChanged());
}

TEST_F(ShapeEditorTest, RenamingTakesCaseVariantsOfItsOwnNameOnlyAndAppliesOnEnter) {
  OpenEditor();
  // The window's queue of names is still empty, which it answers as Cancel.
  Editor().OnCommand(kAdd);  // cancelled: nothing added
  window.names = {"AND", "AND2X"};
  Editor().OnCommand(kAdd);
  Editor().OnCommand(kAdd);
  ASSERT_EQ(Editor().NameText(), "AND2X");
  struct Case {
    const char* typed;
    const char* name;  // the current shape's name afterwards
    bool refused;
  };
  // The rows run in order on one shape, each starting from the name the row before left: AND2X,
  // and2x, and2x, AND2, AND2.
  const Case cases[] = {
      {"resistor", "AND2X", true},  // another shape's name in another case
      {"and2x", "and2x", false},    // its own name in another case
      {"", "and2x", false},         // empty puts the name back
      {"AND2", "AND2", false},      // "AND" exists: a prefix of the typed name is no obstacle
      {"AUTOMACRO", "AND2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::size_t before = messages.Messages().size();
    Editor().SetNameText(c.typed);
    // Typing alone changes nothing; the name command applies the text. After a refusal or an empty
    // text the box shows the current name again.
    Editor().OnCommand(kName);
    EXPECT_EQ(Editor().CurrentShape()->name.View(), c.name);
    EXPECT_EQ(Editor().NameText(), c.name);
    EXPECT_EQ(messages.Messages().size(), before + (c.refused ? 1 : 0));
    if (c.refused) {
      EXPECT_EQ(messages.Last().code, 13381);
    }
  }
  // After all the renames the list selection must still lead to the same shape.
  EXPECT_EQ(Editor().List()[static_cast<std::size_t>(Editor().ListSelection())].shape, Editor().CurrentShape());
}

TEST_F(ShapeEditorTest, AddingRefusesNamesInUseAndGivesAnEmptyNameNew) {
  OpenEditor();
  // A single add command uses up the first four answers: it asks again after each of the three
  // refusals and accepts the empty text as NEW. The last answer, a Cancel, would end the asking if
  // the empty text were refused too.
  window.names = {"Resistor", "Shape not Found", "AUTOMACRO", "", std::nullopt};
  Editor().OnCommand(kAdd);
  EXPECT_EQ(MessageCodes(), (std::vector<int>{13384, 13384, 13384}));
  EXPECT_EQ(Editor().NameText(), "NEW");
  // The list shows one entry per shape of the file, the new one included.
  EXPECT_EQ(ListTexts().size(), ShapeFiles[0].shapes.size());
  EXPECT_TRUE(Editor().Objects().empty());
  EXPECT_EQ(window.askedTemplates.front(), 17311);
}

TEST_F(ShapeEditorTest, DeletingAskShapesItsComponentsLoseAndTheNextEntryFollows) {
  OpenEditor();
  Shape* resistor = ShapeNamed("Resistor");
  ComponentFile& components = ComponentFiles[static_cast<std::size_t>(AddComponentFile(folder.Path("a.cmp")))];
  // The list owns the entry, and the entry is initialised before a shape is attached to it.
  ComponentEntry* entry = components.entries.PushBack(ComponentEntryList::AllocNode(kComponentEntryListId));
  InitComponentEntry(*entry);
  SetComponentShape(*entry, resistor);

  // Cancel keeps it.
  messages.SetAnswer(kButtonCancel);
  Editor().OnCommand(kDelete);
  EXPECT_EQ(ShapeNamed("Resistor"), resistor);
  EXPECT_EQ(messages.Last().code, 13383);
  messages.SetAnswer(kButtonOk);
  const int at = Editor().ListSelection();
  // The text is copied before the deletion, since the list changes with it and the index then
  // names another entry.
  const std::string following = Editor().List()[static_cast<std::size_t>(at + 1)].text;
  Editor().OnCommand(kDelete);
  EXPECT_EQ(ShapeNamed("Resistor"), nullptr);
  // The component entry stays but loses its shape, so it keeps no pointer to the deleted one.
  EXPECT_EQ(entry->shape, nullptr);
  EXPECT_EQ(Editor().List()[static_cast<std::size_t>(Editor().ListSelection())].text, following);

  // After the last entry goes, the file's first shape is current.
  Editor().SelectListEntry(static_cast<int>(Editor().List().size()) - 1);
  Editor().OnCommand(kDelete);
  EXPECT_EQ(Editor().CurrentShape(), &ShapeFiles[0].shapes.front());
}

TEST_F(ShapeEditorTest, AnIncludedShapeIsNotDeletedAndIsListedAsUsed) {
  OpenEditor();
  Shape* capacitor = ShapeNamed("Capacitor");
  window.names = {"Outer"};
  Editor().OnCommand(kAdd);
  // Sets what the window returns when the editor asks which shape to include.
  window.included = capacitor;
  Editor().OnCommand(kIncludedShape);
  Click({100, 100});
  ASSERT_EQ(Editor().Objects().size(), 1u);
  EXPECT_EQ(Last().kind, kShapeEmbedded);
  // Until Outer is packed, its reference to Capacitor exists only among the editor's open objects.
  Editor().SelectListEntry(Editor().List().empty() ? -1 : 0);  // packs Outer
  Editor().OpenShape(capacitor, 2);
  // The delete question would be answered with OK, so it is the inclusion that keeps the shape and
  // not a Cancel.
  messages.SetAnswer(kButtonOk);
  Editor().OnCommand(kDelete);
  EXPECT_EQ(messages.Last().code, 13385);
  EXPECT_EQ(ShapeNamed("Capacitor"), capacitor);
  EXPECT_TRUE(Editor().IsShapeIncluded(capacitor));
}

TEST_F(ShapeEditorTest, AShapeThatIncludesTheEditedShapeThroughAChainIsRefused) {
  OpenEditor();
  // B includes A; editing A, B may not be placed in it.
  window.names = {"A", "B"};
  Editor().OnCommand(kAdd);
  Shape* a = Editor().CurrentShape();
  Editor().OnCommand(kAdd);
  window.included = a;
  Editor().OnCommand(kIncludedShape);
  Click({80, 80});
  Shape* b = Editor().CurrentShape();
  Editor().OpenShape(a, 2);
  const std::size_t before = messages.Messages().size();
  // The included-shape tool is still active, so each click asks the window for a shape without a
  // new command. B is refused because it contains A, and A because it would contain itself; each
  // gives one message.
  for (Shape* candidate : {b, a}) {
    window.included = candidate;
    Click({120, 120});
  }
  EXPECT_TRUE(Editor().Objects().empty());
  EXPECT_EQ(messages.Messages().size(), before + 2);
}

TEST_F(ShapeEditorTest, RevertAfterAFileSwitchRestoresTheShapeAsItWasOpenedThen) {
  OpenEditor();
  Drag(kRectangleMode, {100, 100}, {140, 130});
  // The three objects of Resistor plus the new rectangle.
  ASSERT_EQ(Editor().Objects().size(), 4u);
  std::filesystem::copy_file(folder.Path("Standard.shp"), folder.Path("other.shp"));
  files.openPath = folder.Path("other.shp");
  messages.SetAnswer(kButtonYes);
  Editor().OnCommand(kOpenFile);
  ASSERT_EQ(ShapeFiles.size(), 2u);
  EXPECT_EQ(ShapeEditorFileIndex, 1);
  // Going back to the first file opens Resistor afresh with four objects, and this is the state
  // Revert must return to. The next drag makes five, and Revert gives four again, not the three on
  // the disk.
  Editor().SwitchFile(0);
  ASSERT_EQ(Editor().NameText(), "Resistor");
  ASSERT_EQ(Editor().Objects().size(), 4u);
  Drag(kRectangleMode, {60, 60}, {90, 90});
  EXPECT_TRUE(Editor().ShapeModified());
  Editor().OnCommand(kRevertShape);
  EXPECT_FALSE(Editor().ShapeModified());
  EXPECT_EQ(Editor().Objects().size(), 4u);
}

TEST_F(ShapeEditorTest, FileCommandsKeepTheListWhenTheyFailAndNeverDeleteAFile) {
  OpenEditor();
  // Remove File with one file does nothing.
  Editor().OnCommand(kRemoveFile);
  EXPECT_EQ(ShapeFiles.size(), 1u);
  // An unreadable file is reported; the list and the index stay.
  files.openPath = folder.Write("broken.shp", "not a shape library");
  // Only growth is checked, because the number of messages for an unreadable file does not matter
  // here.
  const std::size_t before = messages.Messages().size();
  Editor().OnCommand(kOpenFile);
  EXPECT_GT(messages.Messages().size(), before);
  EXPECT_EQ(ShapeFiles.size(), 1u);
  EXPECT_EQ(ShapeEditorFileIndex, 0);
  EXPECT_EQ(Editor().NameText(), "Resistor");
  // A second file, removed from the list, stays on the disk.
  std::filesystem::copy_file(folder.Path("Standard.shp"), folder.Path("second.shp"));
  files.openPath = folder.Path("second.shp");
  Editor().OnCommand(kOpenFile);
  ASSERT_EQ(ShapeFiles.size(), 2u);
  messages.SetAnswer(kButtonOk);
  // The file removed is the current one at index 1, so the index has to go back to 0 to stay
  // within the list.
  Editor().OnCommand(kRemoveFile);
  EXPECT_EQ(messages.Last().code, 13386);
  EXPECT_EQ(ShapeFiles.size(), 1u);
  EXPECT_EQ(ShapeEditorFileIndex, 0);
  EXPECT_TRUE(std::filesystem::exists(folder.Path("second.shp")));
}

TEST_F(ShapeEditorTest, NewFileUsesTheTypedNameInTheProgramFolderAndRefusesAFileOnDisk) {
  OpenEditor();
  window.names = {"sub/mine.txt"};
  Editor().OnCommand(kNewFile);
  ASSERT_EQ(ShapeFiles.size(), 2u);
  // The folder and the extension of the typed name are dropped: sub/mine.txt becomes mine.shp in
  // the program folder.
  EXPECT_EQ(ShapeFiles[1].path, ProgramFolderPath("mine.shp"));
  EXPECT_EQ(Editor().NameText(), "Blank");
  EXPECT_EQ(window.askedTemplates.back(), 17312);
  // Listed already: the first free numbered name.
  window.names = {"mine"};
  messages.SetAnswer(kButtonYes);
  Editor().OnCommand(kNewFile);
  EXPECT_EQ(ShapeFiles.back().path, ProgramFolderPath("shape1.shp"));
  // On the disk but not listed: refused.
  folder.Write("theirs.shp", "x");
  // From here on the local count hides the fixture's file dialogs of the same name.
  const std::size_t files = ShapeFiles.size();
  window.names = {"theirs"};
  Editor().OnCommand(kNewFile);
  EXPECT_EQ(ShapeFiles.size(), files);
  EXPECT_NE(messages.Last().text.find("Open File"), std::string::npos);
}

TEST_F(ShapeEditorTest, SaveFileAsStoresTheOpenShapeAndKeepsTheOldPathWhenWritingFails) {
  OpenEditor();
  Drag(kRectangleMode, {100, 100}, {140, 130});
  // The folders do not exist, so the write must fail. The entry then keeps its old path and the
  // edit still counts as unsaved.
  files.savePath = folder.Path("no/such/folder/copy.shp");
  Editor().OnCommand(kSaveFileAs);
  EXPECT_EQ(ShapeFiles[0].path, ProgramFolderPath("Standard.shp"));
  // Either flag will do, since the drawing may already have been stored in the file's shape when
  // the write failed.
  EXPECT_TRUE(Editor().FileChanged() || Editor().ShapeModified());
  files.savePath = folder.Path("copy.shp");
  Editor().OnCommand(kSaveFileAs);
  EXPECT_EQ(ShapeFiles[0].path, folder.Path("copy.shp"));
  EXPECT_FALSE(Editor().FileChanged());
  EXPECT_FALSE(Editor().ShapeModified());
  // Reading the copy into a separate ShapeFile checks what reached the disk and not what is in
  // memory.
  ShapeFile reread;
  ASSERT_EQ(ReadShapeFile(reread, folder.Path("copy.shp"), false), 0);
  int records = 0;
  ForEachPackedRecord(FindShapeInFile(reread, "Resistor")->data, [&](const PackedShapeRecord&) { ++records; });
  EXPECT_EQ(records, 4);
  // Nothing is asked at closing.
  const std::size_t before = messages.Messages().size();
  EXPECT_TRUE(Editor().Close());
  EXPECT_EQ(messages.Messages().size(), before);
}

TEST_F(ShapeEditorTest, NoAtTheCloseQuestionRereadsTheFileAndAStackingChangeAloneAsks) {
  OpenEditor();
  Drag(kRectangleMode, {100, 100}, {140, 130});
  // A point on the top edge of the new rectangle, so that the stacking command has one object to
  // move.
  Click({120, 100});
  Editor().OnCommand(kSendToBack);
  messages.SetAnswer(kButtonCancel);
  // Cancel leaves the editor open with all four objects, so nothing is lost by asking.
  EXPECT_FALSE(Editor().Close());
  EXPECT_EQ(messages.Last().code, 13382);
  EXPECT_TRUE(Editor().IsOpen());
  EXPECT_EQ(Editor().Objects().size(), 4u);
  messages.SetAnswer(kButtonNo);
  EXPECT_TRUE(Editor().Close());
  EXPECT_EQ(ShapeNamed("Resistor")->data.size(), ShapeNamed("Resistor")->data.size());
  int records = 0;
  ForEachPackedRecord(ShapeNamed("Resistor")->data, [&](const PackedShapeRecord&) { ++records; });
  // The rectangle is gone: the shape has the three records of the file again.
  EXPECT_EQ(records, 3);

  // A stacking change and nothing else still asks.
  OpenEditor();
  Editor().OnCommand(kSelectMode);
  // The middle of the first object, the line from 32, 32 to 40, 32. Select mode is set first
  // because the drawing tool outlives the closed editor.
  Click({36, 32});
  ASSERT_EQ(Selected(), 1);
  Editor().OnCommand(kBringToFront);
  messages.SetAnswer(kButtonYes);
  const std::size_t before = messages.Messages().size();
  EXPECT_TRUE(Editor().Close());
  // Only the order has changed, and that alone must raise exactly one question.
  EXPECT_EQ(messages.Messages().size(), before + 1);
}

TEST_F(ShapeEditorTest, TheEditorDoesNotOpenDuringAnAnalysis) {
  // CurrentAnalysisKind is global. The test ends with kNoAnalysis, so later tests can open the
  // editor.
  CurrentAnalysisKind = 0;
  EXPECT_FALSE(ShapeEditorMayOpen());
  CurrentAnalysisKind = kNoAnalysis;
  EXPECT_TRUE(ShapeEditorMayOpen());
}

}  // namespace
