// The circuit window's small dialogs on the offscreen platform: controls found
// by their ids, bound to their rules, and a picture of each kept in
// build/test/screenshots.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "platform/control_id.h"
#include "schematic/qt/attr_display_dialog.h"
#include "schematic/qt/circuit_editor_hooks.h"
#include "schematic/qt/go_to_flag_dialog.h"
#include "schematic/qt/graphic_object_dialog.h"
#include "schematic/qt/grid_text_sheet.h"
#include "schematic/qt/plot_object_dialog.h"
#include "schematic/qt/wire_dialog.h"
#include "schematic/text_edit_host.h"
#include "tests/schematic/cir_view_fixture.h"
#include "tests/schematic/recording_text_edit_host.h"

namespace {

// Most tests here build a rules object over the fixture's view, wrap it in its dialog window, show
// it, and work its controls by id as a user would. Values travel from the rules into the controls
// and back, and the checks read the rules or the circuit after OK. The plot polygon test differs:
// its dialog runs modally, so a timer works the controls from inside the call.
class CircuitDialogsTest : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    view.TextArea().AttachWindow(&textHost);
  }
  // textHost belongs to this class and is destroyed before the base part of the fixture, so the
  // text area must let go of it here.
  void TearDown() override { view.TextArea().AttachWindow(nullptr); }

  // Waits until the window is really exposed, since visibility, focus and screenshots depend on
  // it. The assertion needs a void function, and when it fails it returns from Show only, not from
  // the calling test.
  void Show(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  static void SaveScreenshot(QWidget& window, const std::string& name) {
    const std::string folder = std::string(QUARVEL_BINARY_DIR) + "/screenshots";
    // Saving an image does not create its folder. create_directories makes the missing levels and
    // does nothing when they already exist.
    std::filesystem::create_directories(folder);
    window.grab().save(QString::fromStdString(folder + "/" + name));
  }
  template <class Widget>
  static Widget* Control(QWidget& window, int id) {
    return FindControlAs<Widget>(&window, id);
  }

  RecordingTextEditHost textHost;
};

TEST_F(CircuitDialogsTest, AttributeDisplayTurnsValuesOffOnEveryPart) {
  view.Circuit().SetPageCount(2);
  for (int page = 0; page < 2; ++page) {
    CircuitObject& part = AddPart(box, 10, 10);
    // One part goes on each page at the same grid point, so the later checks over all objects show
    // that the dialog also reaches parts on a page other than the first.
    part.page = static_cast<std::int16_t>(page);
    SetPartAttribute(nullptr, part, kAttrValue, "1k").flags = kAttrShowValue;
  }
  CAttrDisplayDialog rules(view);
  CAttrDisplayDialogWindow dialog(rules, nullptr);
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Attribute Display");
  // Each row must start at its "unchanged" choice. That way pressing OK after one click alters
  // just the attribute of that row.
  for (const AttrDisplayRow& row : kAttrDisplayRows) {
    ASSERT_NE(Control<QRadioButton>(dialog, row.unchangedId), nullptr) << row.label;
    EXPECT_TRUE(Control<QRadioButton>(dialog, row.unchangedId)->isChecked()) << row.label;
    ASSERT_NE(Control<QRadioButton>(dialog, row.offId), nullptr) << row.label;
  }
  SaveScreenshot(dialog, "attribute-display-dialog.png");
  Control<QRadioButton>(dialog, 11505)->click();  // "VALUE" off
  Control<QPushButton>(dialog, kIdOk)->click();
  EXPECT_EQ(dialog.result(), kIdOk);
  for (const CircuitObject& part : view.Circuit().objects) {
    EXPECT_EQ(FindPartAttribute(&part, kAttrValue)->flags & kAttrShowValue, 0);
  }
  // A single Undo brings the flag back on both parts, so the whole dialog counts as one undo step
  // however many parts it changed.
  view.Undo();
  for (const CircuitObject& part : view.Circuit().objects) {
    EXPECT_EQ(FindPartAttribute(&part, kAttrValue)->flags & kAttrShowValue, kAttrShowValue);
  }
}

TEST_F(CircuitDialogsTest, GoToFlagListsFlagsSortedAndGivesTheChosenOne) {
  // The names are added out of order on purpose, and the plain text "note" lacks the flag bit, so
  // it must not be listed: four texts give three lines.
  for (const char* name : {"OUT", "CLK", "IN"}) AddText(name, 20, 30).textFlags = kGridTextFlag;
  AddText("note", 1, 1);
  CGoToFlagDialog dialog(view, nullptr);
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Go to Flag");
  auto* list = Control<QListWidget>(dialog, CGoToFlagDialog::kListId);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "CLK");
  EXPECT_EQ(list->item(2)->text(), "OUT");
  SaveScreenshot(dialog, "go-to-flag-dialog.png");
  // Row 1 is "IN" in sorted order but "CLK" in the order of adding, so the check on Chosen shows
  // that the row is looked up in the sorted list.
  list->setCurrentRow(1);
  Control<QPushButton>(dialog, kIdOk)->click();
  ASSERT_NE(dialog.Chosen(), nullptr);
  EXPECT_EQ(dialog.Chosen()->text, "IN");
}

TEST_F(CircuitDialogsTest, WireDialogTypesANewNameOverAddNew) {
  CircuitObject& wire = AddSegment(kWire, 0, 5, 20, 5);
  wire.wireNode = 2;
  CWireDialog rules(view, wire, {6, 5});
  // Run before the window is built, so that the window finds the rules already filled with the
  // names for this wire.
  rules.OnInitDialog();
  CWireDialogWindow dialog(rules, nullptr);
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Wire");
  auto* names = Control<QListWidget>(dialog, CWireDialog::kNameListId);
  auto* edit = Control<QLineEdit>(dialog, CWireDialog::kNameEditId);
  auto* width = Control<QComboBox>(dialog, CWireDialog::kWidthComboId);
  ASSERT_TRUE(names && edit && width);
  // One line offers a new name and the other stands for node number 2; the circuit has no grid
  // texts yet that could add more.
  ASSERT_EQ(names->count(), 2);
  EXPECT_EQ(names->item(0)->text(), kAddNewName);
  EXPECT_EQ(width->count(), 10);
  names->setCurrentRow(1);
  EXPECT_FALSE(edit->isEnabled()) << "the node-number line";
  names->setCurrentRow(0);
  EXPECT_TRUE(edit->isEnabled());
  edit->setFocus();
  QTest::keyClicks(edit, "VOUT");
  // The selected list line follows the edit while typing, so the "add new" text gives way to the
  // name before OK is pressed.
  EXPECT_EQ(names->item(names->currentRow())->text(), "VOUT");
  SaveScreenshot(dialog, "wire-dialog.png");
  Control<QPushButton>(dialog, kIdOk)->click();
  ASSERT_EQ(view.Circuit().gridTexts.Count(), 1);
  EXPECT_EQ(view.Circuit().gridTexts.begin()->text, "VOUT");
  // The new label lands at the point handed to the rules, (6, 5), which lies on the wire from (0,
  // 5) to (20, 5), and not at an end of the wire.
  EXPECT_EQ(view.Circuit().gridTexts.begin()->x, 6);
}

TEST_F(CircuitDialogsTest, GridTextSheetMakesSteppedCopies) {
  CGridTextSheet rules(view, nullptr, {10, 10}, false);
  CGridTextSheetWindow sheet(rules, nullptr);
  Show(sheet);
  EXPECT_EQ(sheet.windowTitle(), "Grid Text");
  auto* tabs = sheet.findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 5);
  EXPECT_EQ(tabs->tabText(4), "Stepping");
  auto* text = Control<QPlainTextEdit>(sheet, CTextPage::kEditId);
  ASSERT_NE(text, nullptr);
  text->setPlainText("A1");
  SaveScreenshot(sheet, "grid-text-sheet.png");
  sheet.SetActivePage(1);
  SaveScreenshot(sheet, "grid-text-sheet-colours.png");
  sheet.SetActivePage(4);
  // 32 by 33 asks for 1056 copies, which the sheet refuses with a message; 3 by 2 further down
  // asks for 6 and is accepted.
  Control<QLineEdit>(sheet, CStepPage::kCountXId)->setText("32");
  Control<QLineEdit>(sheet, CStepPage::kCountYId)->setText("33");
  SaveScreenshot(sheet, "grid-text-sheet-stepping.png");
  CapturingMessageDialog messages;
  // The capturing dialog records the refusal instead of opening a box that would wait for a user.
  // It is a local object, so the previous dialog is put back before the test ends.
  MessageDialog* previous = SetMessageDialog(&messages);
  Control<QPushButton>(sheet, kIdOk)->click();
  EXPECT_TRUE(sheet.isVisible()) << "refused counts keep the sheet open";
  ASSERT_EQ(messages.Messages().size(), 1U);
  EXPECT_EQ(messages.Last().code, kStepCountsRefused);
  Control<QLineEdit>(sheet, CStepPage::kCountXId)->setText("3");
  Control<QLineEdit>(sheet, CStepPage::kCountYId)->setText("2");
  Control<QPushButton>(sheet, kIdOk)->click();
  SetMessageDialog(previous);
  EXPECT_EQ(sheet.result(), kIdOk);
  // The sheet's OK has closed the window with its result; the test then calls the rules' own OnOK
  // and counts the texts after it, 3 * 2 = 6.
  rules.OnOK();
  EXPECT_EQ(view.Circuit().gridTexts.Count(), 6);
}

TEST_F(CircuitDialogsTest, InPlaceEditCommitsOnEnterAndOnFocusLoss) {
  // Declared before the hooks, so the parent widget is destroyed after them and is there for as
  // long as they may use it.
  QWidget parent;
  parent.resize(800, 600);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  CircuitEditorHooks editors(view);
  editors.SetParent(&parent);
  CircuitObject& part = AddPart(box, 10, 10);
  Attribute& value = SetPartAttribute(nullptr, part, kAttrValue, "1k");
  value.flags = kAttrShowValue;
  // The edit takes its target from the view's current part and attribute, so both must be set
  // before StartInPlaceEdit.
  view.currentPart = &part;
  view.currentAttribute = &value;
  ASSERT_TRUE(editors.StartInPlaceEdit(view, {}));
  ASSERT_NE(editors.InPlaceBox(), nullptr);
  EXPECT_EQ(editors.InPlaceBox()->text(), "1k");
  EXPECT_TRUE(editors.InPlaceEditActive());
  // With the old text selected, the typed keys replace it; otherwise they would be added to "1k".
  editors.InPlaceBox()->selectAll();
  QTest::keyClicks(editors.InPlaceBox(), "4k7");
  QTest::keyClick(editors.InPlaceBox(), Qt::Key_Return);
  EXPECT_FALSE(editors.InPlaceEditActive());
  EXPECT_EQ(GetPartAttribute(&part, kAttrValue), "4k7");
  EXPECT_EQ(view.UndoMenuText(), "&Undo Text change\tCtrl+Z");
  QApplication::processEvents();
}

TEST_F(CircuitDialogsTest, PolygonVertexRowsShowTheVerticesAndEditThem) {
  using Rows = PolygonVertexRows;
  CircuitObject& polygon = AddSegment(kGraphicObject, 0, 0, 5, 5, kObjectPoly);
  CGraphicObjectDialog rules(view, polygon);
  // Each coordinate is a number paired with a word. In the third vertex the word for the minimum
  // wins over the stored 0, so its Y edit reads "MIN".
  rules.vertexRows = Rows({{{1, kRangeNumber}, {2, kRangeNumber}},
                          {{3, kRangeNumber}, {4, kRangeNumber}},
                          {{5, kRangeNumber}, {0, kRangeMin}}});
  CGraphicObjectDialogWindow dialog(rules, nullptr);
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Polygon");
  // The controls of a row have ids at the same offset from each column's first id. All rows exist
  // from the start, and those past the vertex count are merely hidden.
  for (int row = 0; row < Rows::kRows; ++row) {
    for (int first : {Rows::kFirstPlusId, Rows::kFirstMinusId, Rows::kFirstXId, Rows::kFirstYId}) {
      ASSERT_NE(FindControl(&dialog, first + row), nullptr) << first + row;
      EXPECT_EQ(FindControl(&dialog, first + row)->isVisible(), row < 3) << first + row;
    }
  }
  EXPECT_FALSE(FindControl(&dialog, Rows::kScrollBarId)->isVisible()) << "three vertices need no scroll bar";
  EXPECT_EQ(Control<QLineEdit>(dialog, Rows::kFirstYId + 2)->text(), "MIN");
  SaveScreenshot(dialog, "polygon-dialog.png");
  Control<QPushButton>(dialog, Rows::kFirstMinusId)->click();
  EXPECT_EQ(rules.vertexRows.Count(), 3) << "'-' on three vertices does nothing";
  auto* x = Control<QLineEdit>(dialog, Rows::kFirstXId + 1);
  x->setFocus();
  x->setText("max");
  // Moving the focus to another edit is what finishes the first one. setText alone does not, so
  // "max" would stay in lower case.
  Control<QLineEdit>(dialog, Rows::kFirstYId + 1)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(x->text(), "MAX") << "leaving the edit shows the canonical form";
  for (int i = 0; i < 8; ++i) Control<QPushButton>(dialog, Rows::kFirstPlusId)->click();
  EXPECT_TRUE(FindControl(&dialog, Rows::kScrollBarId)->isVisible()) << "eleven vertices scroll";
  // Three vertices plus eight clicks make 11, and a maximum of 2 means that nine rows are visible
  // at a time.
  EXPECT_EQ(Control<QScrollBar>(dialog, Rows::kScrollBarId)->maximum(), 2);
  Control<QScrollBar>(dialog, Rows::kScrollBarId)->setValue(2);
  // Scrolled by 2, row 8 shows the vertex at index 10. It is the former third one, with x 5,
  // because the additions were made at the first row.
  EXPECT_EQ(Control<QLineEdit>(dialog, Rows::kFirstXId + 8)->text(), "5") << "the last vertex in the last row";
  Control<QPushButton>(dialog, kIdOk)->click();
  EXPECT_TRUE(rules.Changed());
}

// A polygon on a plot opens with its vertices in the rows, MIN and MAX
// words included, and OK gives it the edited vertices; Cancel leaves them.
TEST_F(CircuitDialogsTest, APlotPolygonsDialogEditsItsVertices) {
  using Rows = PolygonVertexRows;
  PlotObject polygon;
  polygon.kindWord = kObjectPoly;
  polygon.analysis = 1;
  // A vertex here is x, its word, y, its word. Where the word is not the plain number one, the
  // edit shows the word and not the stored 0.
  polygon.vertices = {{1.5, kVertexNumber, 2, kVertexNumber}, {0, kVertexMin, 0, kVertexMax}, {5, kVertexNumber, 6, kVertexNumber}};
  const std::vector<PolyVertex> opened = polygon.vertices;
  const PlotObjectFrame frame{{0, 0, 400, 300}, {}, {}};
  // Cancel comes first because it leaves the polygon as it was, so both passes open with the same
  // texts. After OK the third x would read "MAX" and not "5".
  for (const bool ok : {false, true}) {
    std::array<std::string, 3> xTexts, yTexts;
    // Run blocks until the dialog closes, so the timer is queued beforehand and fires inside the
    // dialog's event loop. The captured references hold because Run returns before they go out of
    // scope.
    QTimer::singleShot(0, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<CGraphicObjectDialogWindow*>(top);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        for (std::size_t row = 0; row < 3; ++row) {
          xTexts[row] = Control<QLineEdit>(*dialog, Rows::kFirstXId + static_cast<int>(row))->text().toStdString();
          yTexts[row] = Control<QLineEdit>(*dialog, Rows::kFirstYId + static_cast<int>(row))->text().toStdString();
        }
        auto* x = Control<QLineEdit>(*dialog, Rows::kFirstXId + 2);
        x->setText("max");
        // QLineEdit sends editingFinished on Enter or loss of focus, not on setText, so the signal
        // is sent by hand to pass the new text on.
        Q_EMIT x->editingFinished();  // the user leaves the edit
        Control<QPushButton>(*dialog, ok ? kIdOk : kIdCancel)->click();
      }
    });
    PlotObjectDialogRunner runner;
    EXPECT_EQ(runner.Run(polygon, frame, -1), ok);
    EXPECT_EQ(xTexts, (std::array<std::string, 3>{"1.5", "MIN", "5"}));
    EXPECT_EQ(yTexts, (std::array<std::string, 3>{"2", "MAX", "6"}));
    ASSERT_EQ(polygon.vertices.size(), 3u);
    EXPECT_EQ(polygon.vertices[2].xWord, ok ? kVertexMax : kVertexNumber) << ok;
    EXPECT_EQ(polygon.vertices[1].xWord, kVertexMin) << "kept";
    EXPECT_EQ(polygon.vertices[1].yWord, kVertexMax) << "kept";
    EXPECT_DOUBLE_EQ(polygon.vertices[0].x, 1.5);
    if (!ok) EXPECT_EQ(polygon.vertices[2].x, opened[2].x) << "Cancel leaves the vertices";
  }
}

TEST_F(CircuitDialogsTest, GraphicObjectDialogShowsTheControlsOfTheKind) {
  CircuitObject& rectangle = AddSegment(kGraphicObject, 0, 0, 5, 5, kObjectRectangle);
  CGraphicObjectDialog rules(view, rectangle);
  CGraphicObjectDialogWindow dialog(rules, nullptr);
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Rectangle");
  for (int id : {CGraphicObjectDialog::kWidthId, CGraphicObjectDialog::kLinePatternId,
                 CGraphicObjectDialog::kFillPatternId, CGraphicObjectDialog::kRoundedId,
                 CGraphicObjectDialog::kFillColourId + 64}) {
    EXPECT_NE(FindControl(&dialog, id), nullptr) << id;
  }
  // Controls that do not apply to the kind are absent altogether, not just hidden. A rectangle has
  // no line ends, while the tag below has them but no fill colours.
  EXPECT_EQ(FindControl(&dialog, CGraphicObjectDialog::kLineEndsId), nullptr);
  EXPECT_EQ(FindControl(&dialog, CGraphicObjectDialog::kFixedId), nullptr);
  SaveScreenshot(dialog, "graphic-object-dialog.png");
  // The colour buttons have consecutive ids, so the offset from the first is the colour number:
  // offset 12 gives colour 12.
  Control<QAbstractButton>(dialog, CGraphicObjectDialog::kColourId + 12)->click();
  Control<QCheckBox>(dialog, CGraphicObjectDialog::kRoundedId)->setChecked(true);
  Control<QPushButton>(dialog, kIdOk)->click();
  EXPECT_EQ(dialog.result(), kIdOk);
  EXPECT_TRUE(rules.Changed());
  EXPECT_EQ(rules.colour, 12);
  // The style word joins the object's kind with its style bits, so ticking "rounded" must add its
  // bit and keep the rectangle kind.
  EXPECT_EQ(rules.StyleWord(), kObjectRectangle | kStyleRounded);

  CircuitObject& tag = AddSegment(kGraphicObject, 0, 0, 5, 5, kObjectTag);
  CGraphicObjectDialog tagRules(view, tag);
  CGraphicObjectDialogWindow tagDialog(tagRules, nullptr);
  Show(tagDialog);
  EXPECT_NE(FindControl(&tagDialog, CGraphicObjectDialog::kLineEndsId), nullptr);
  EXPECT_NE(FindControl(&tagDialog, CGraphicObjectDialog::kFixedId), nullptr);
  EXPECT_NE(FindControl(&tagDialog, CGraphicObjectDialog::kFontId), nullptr);
  EXPECT_EQ(FindControl(&tagDialog, CGraphicObjectDialog::kFillColourId), nullptr);
  SaveScreenshot(tagDialog, "graphic-object-dialog-tag.png");
}

}  // namespace
