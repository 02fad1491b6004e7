// The Window Properties sheet of circuit and text windows on the offscreen
// platform: the rows of each window, Apply then Cancel, the remembered row,
// colour-only rows, and the window's own tool-bar page.

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/control_id.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/text_window.h"
#include "schematic/qt/window_properties.h"
#include "shell/file_types.h"
#include "shell/limits_window_closer.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/window_tool_bar.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// Each test starts with one circuit window over rc_lowpass.cir; a test that needs a text window
// opens it itself.
class WindowPropertiesTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    RegisterCircuitWindows();
    RegisterTextWindows();
    Start();
    circuit = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("rc_lowpass.cir")));
    // A failed open and a window of another type both give null here. A fatal failure in SetUp
    // makes GoogleTest skip the test body, so the tests use circuit without checking it.
    ASSERT_NE(circuit, nullptr);
  }
  static std::vector<std::string> Rows(CWindowPropSheet& sheet) {
    std::vector<std::string> rows;
    for (int i = 0; i < sheet.ColorPage().List().count(); ++i) rows.push_back(sheet.ColorPage().List().item(i)->text().toStdString());
    return rows;
  }
  static std::vector<std::string> Tabs(CWindowPropSheet& sheet) {
    std::vector<std::string> tabs;
    for (const SheetPage* page : sheet.Rules().Pages())
      tabs.push_back(dynamic_cast<const CPropertyPage2*>(page)->Caption().toStdString());
    return tabs;
  }
  static void Press(QWidget& sheet, int id) { qobject_cast<QAbstractButton*>(FindControl(&sheet, id))->click(); }
  // The result is the index that SelectRow takes. A name that is not in the list gives the number
  // of rows, one past the last, which is no valid row.
  int RowOf(CWindowPropSheet& sheet, const char* name) {
    const auto rows = Rows(sheet);
    return static_cast<int>(std::find(rows.begin(), rows.end(), name) - rows.begin());
  }
  CircuitWindowView* circuit = nullptr;
};

}  // namespace

TEST_F(WindowPropertiesTest, ACircuitWindowListsItsRowsAndPages) {
  CWindowPropSheet sheet(*circuit, circuit->Frame(), &Frame());
  sheet.show();
  const std::vector<std::string> expected = {
      "Text Area",   "Text Area Comment", "Text Area Background", "Window Background", "Default Grid Text",
      "Default Graphical Object", "Title Block", "Component", "Default Attribute Text", "Wire", "Digital Path",
      "Select", "Block Select", "Select Box", "Node Number", "Node Voltage", "Current", "Power/Condition",
      "Pin Connection", "Digital 0", "Digital R", "Digital F", "Digital 1", "Digital X", "Digital Z"};
  EXPECT_EQ(Rows(sheet), expected);
  EXPECT_EQ(Tabs(sheet), (std::vector<std::string>{"Color/Font", "Title Block", "Tool Bar"}));
  EXPECT_EQ(sheet.windowTitle().toStdString(), "Properties");
}

TEST_F(WindowPropertiesTest, ATextWindowHasThreeRowsAndNoTitleBlock) {
  int error = 0;
  auto* text = dynamic_cast<TextWindowView*>(OpenTextFile(Example("rc_step.ckt"), 0, error));
  ASSERT_NE(text, nullptr);
  CWindowPropSheet sheet(*text, text->Frame(), &Frame());
  sheet.show();
  EXPECT_EQ(Rows(sheet), (std::vector<std::string>{"Text", "Text Comment", "Text Background"}));
  EXPECT_EQ(Tabs(sheet), (std::vector<std::string>{"Color/Font", "Tool Bar"}));
  // The text font lists fixed-pitch faces only.
  sheet.ColorPage().SelectRow(0);
  auto* face = FindControlAs<QComboBox>(&sheet, CFontPage::kFaceId);
  // findText returns -1 when nothing matches, so these two lines ask for a face that is listed and
  // one that is not.
  EXPECT_GE(face->findText("Liberation Mono"), 0);
  EXPECT_LT(face->findText("Liberation Sans", Qt::MatchExactly), 0);
  // A new background, taken by OK.
  sheet.ColorPage().SelectRow(2);
  // Row 2 is Text Background. The cell number is itself the stored colour: clicking cell 11 must
  // leave 11 in textBackground after OK.
  sheet.ColorPage().Grid().Cell(11)->click();
  sheet.accept();
  EXPECT_EQ(text->textBackground, 11);
  EXPECT_TRUE(text->Document()->IsModified());
}

TEST_F(WindowPropertiesTest, TheLimitsWindowClosesBeforeTheSheetOpens) {
  std::vector<std::string> calls;
  // Noting whether a modal widget is already up turns the order of the two events into text that
  // can be compared.
  SetAnalysisLimitsWindowCloser([&calls] {
    calls.push_back(QApplication::activeModalWidget() == nullptr ? "closed before the sheet" : "closed over a sheet");
  });
  QTimer closer;
  // RunWindowProperties holds the test until its sheet is closed, so this timer ticks in the
  // sheet's event loop and rejects it. A tick with no modal widget does nothing, and the next
  // comes 5 ms later.
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) QMetaObject::invokeMethod(modal, "reject");
  });
  closer.start(5);
  RunWindowProperties(*circuit);
  // The callback refers to the local calls, so it is removed before that vector goes out of scope.
  SetAnalysisLimitsWindowCloser(nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"closed before the sheet"});
}

TEST_F(WindowPropertiesTest, ApplyThenCancelLeavesTheWireColourAsItWas) {
  const int before = circuit->Circuit().appearance.wireFont.colour;
  CWindowPropSheet sheet(*circuit, circuit->Frame(), &Frame());
  sheet.show();
  sheet.ColorPage().SelectRow(RowOf(sheet, "Wire"));
  sheet.ColorPage().Grid().Cell(40)->click();
  EXPECT_TRUE(FindControl(&sheet, kApplyButtonId)->isEnabled());
  // Apply writes colour 40 to the circuit while the sheet stays open. Cancel then has to go back
  // to the colour from before the sheet, not to the applied one.
  Press(sheet, kApplyButtonId);
  EXPECT_EQ(circuit->Circuit().appearance.wireFont.colour, 40);
  sheet.reject();
  EXPECT_EQ(circuit->Circuit().appearance.wireFont.colour, before);
}

TEST_F(WindowPropertiesTest, ColourOnlyRowsDisableTheFontAndTheRowIsRemembered) {
  {
    CWindowPropSheet sheet(*circuit, circuit->Frame(), &Frame());
    sheet.show();
    sheet.ColorPage().SelectRow(RowOf(sheet, "Component"));
    EXPECT_FALSE(FindControl(&sheet, CFontPage::kFaceId)->isEnabled());
    sheet.ColorPage().SelectRow(RowOf(sheet, "Node Number"));
    EXPECT_TRUE(FindControl(&sheet, CFontPage::kFaceId)->isEnabled());
    sheet.accept();
  }
  // The first sheet is accepted and destroyed before this one is built, so the row has to be kept
  // outside the sheet object.
  CWindowPropSheet again(*circuit, circuit->Frame(), &Frame());
  again.show();
  EXPECT_EQ(again.ColorPage().SelectedRow(), RowOf(again, "Node Number"));
}

TEST_F(WindowPropertiesTest, TheToolBarPageRebuildsTheWindowsBarAtOnce) {
  CMDIFrame* frame = circuit->Frame();
  const std::vector<int> shownBefore = frame->ToolBar().ShownCommands();
  ASSERT_FALSE(shownBefore.empty());
  CWindowPropSheet sheet(*circuit, frame, &Frame());
  sheet.show();
  // Page 2 is Tool Bar in a circuit window, after Color/Font and Title Block. A text window has no
  // Title Block, so there it would be page 1.
  sheet.SetActivePage(2);
  Press(sheet, CButtonListPage::kAllOffId);
  FindControlAs<QRadioButton>(&sheet, CToolBarPage::kLeftId)->click();
  Press(sheet, kApplyButtonId);
  EXPECT_TRUE(frame->ToolBar().ShownCommands().empty());
  // Cancel after Apply has to undo both changes, the emptied command list and the move to the
  // left.
  sheet.reject();
  EXPECT_EQ(frame->ToolBar().ShownCommands(), shownBefore);
  EXPECT_TRUE(frame->ToolBar().IsTop());
}
