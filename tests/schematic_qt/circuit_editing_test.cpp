// The circuit window's daily editing with its real dialogs on the offscreen
// platform: texts and Flags placed through their sheets, the selection that
// every click elsewhere and Esc clear, and Info mode, which only shows.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "platform/control_id.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/grid_text_sheet.h"
#include "schematic/schematic_find.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

constexpr int kModeText = 17563;
constexpr int kModeFlag = 17576;
constexpr int kModeInfo = 17578;
constexpr int kGoToFlag = 17317;
constexpr int kPaste = 57637;
constexpr int kValueBoxId = 3003;

// Answers the next modal dialog once it shows: the check runs on it, then
// OK (or Cancel) closes it whatever the check found, so a test never hangs.
void AnswerDialog(std::function<void(QDialog&)> check, int button = kIdOk) {
  QTimer::singleShot(0, [check = std::move(check), button] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no modal dialog";
      return;
    }
    check(*dialog);
    if (auto* close = FindControlAs<QPushButton>(dialog, button)) {
      close->click();
    } else {
      dialog->reject();
    }
  });
}

// The text sheet: its caption and number of pages, and the text typed in.
void AnswerTextSheet(const QString& caption, int pages, const QString& text) {
  AnswerDialog([=](QDialog& sheet) {
    EXPECT_EQ(sheet.windowTitle(), caption);
    auto* tabs = sheet.findChild<QTabBar*>();
    EXPECT_EQ(tabs != nullptr ? tabs->count() : 0, pages);
    if (auto* edit = FindControlAs<QPlainTextEdit>(&sheet, CTextPage::kEditId)) edit->setPlainText(text);
  });
}

class CircuitEditingTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Start();
  }
  // The example low-pass filter without its node name.
  void OpenLowPass() {
    std::ifstream source(Example("rc_lowpass.cir"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    const std::string named = "[Grid Text]\nText=OUT\nGrid=28,8\n\n";
    ASSERT_NE(text.find(named), std::string::npos);
    text.erase(text.find(named), named.size());
    const std::string path = folder.Path("lowpass.cir");
    std::ofstream(path, std::ios::binary) << text;
    view = dynamic_cast<CircuitWindowView*>(OpenFileOfType(path, kFileTypeCircuit));
    ASSERT_NE(view, nullptr);
    widget = view->ViewWidget();
    QApplication::processEvents();
  }
  QPoint At(int gx, int gy) const {
    const int pane = view->GetActivePane();
    const Rect rect = view->GetPaneRect(pane);
    const Point p = view->GridToClient({gx, gy}, pane);
    return {p.x + rect.left, p.y + rect.top};
  }
  void Click(QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }
  CircuitObject* Part(std::string_view name) {
    for (CircuitObject& object : view->Circuit().objects) {
      if (object.IsPart() && GetPartAttribute(&object, kAttrPart) == name) return &object;
    }
    return nullptr;
  }
  // Every attribute of the part as kind=value.
  static std::string Attributes(const CircuitObject& part) {
    std::string all;
    for (const Attribute& attribute : part.attributes) {
      all += std::to_string(attribute.kind) + "=" + std::string(attribute.value.View()) + ";";
    }
    return all;
  }
  // The window as painted now.
  QImage Painted() { return widget->BackBuffer().copy(); }
  // The client point in the middle of a part's attribute text as last painted.
  QPoint AttributeAt(CircuitObject& part, AttributeKindId kind) {
    widget->BackBuffer();
    Attribute* attribute = FindPartAttribute(&part, kind);
    if (attribute == nullptr) return {};
    const int pane = view->GetActivePane();
    const Rect rect = view->GetPaneRect(pane);
    const Point origin = view->GridToClient({0, 0}, pane);
    const Rect& text = attribute->textRect;
    return {rect.left + origin.x + (text.left + text.right) / 2, rect.top + origin.y + (text.top + text.bottom) / 2};
  }

  CircuitWindowView* view = nullptr;
  CircuitViewWidget* widget = nullptr;
};

// A click in Text mode opens the sheet of a new text; its OK places the typed
// name where the click was, selected, as one undo step, and the name joins
// the node it touches.
TEST_F(CircuitEditingTest, TextModePlacesTheTypedNodeNameAsOneUndoStep) {
  OpenLowPass();
  view->SetMode(kModeText);
  AnswerTextSheet("Grid Text", 5, "IN");
  Click(At(12, 8));
  ASSERT_EQ(view->Circuit().gridTexts.Count(), 1);
  const GridText& text = *view->Circuit().gridTexts.Head();
  EXPECT_EQ(text.text, "IN");
  EXPECT_FALSE(text.IsFlag());
  EXPECT_EQ(text.x, 12);
  EXPECT_EQ(text.y, 8);
  EXPECT_TRUE(text.Selected());
  CircuitObject* r1 = Part("R1");
  ASSERT_NE(r1, nullptr);
  ASSERT_FALSE(r1->nodes.empty());
  EXPECT_EQ(text.node, r1->nodes[0]) << "the name is the node of R1's first pin";
  EXPECT_EQ(view->UndoMenuText(), "&Undo Add Text\tCtrl+Z");
  view->ApplyUndo(1);
  EXPECT_EQ(view->Circuit().gridTexts.Count(), 0) << "one Undo takes the text away";
}

// A cancelled sheet places nothing and records nothing.
TEST_F(CircuitEditingTest, ACancelledTextSheetPlacesNothing) {
  OpenLowPass();
  view->SetMode(kModeText);
  const std::string undoBefore = view->UndoMenuText();
  AnswerDialog([](QDialog& sheet) {
    if (auto* edit = FindControlAs<QPlainTextEdit>(&sheet, CTextPage::kEditId)) edit->setPlainText("IN");
  }, kIdCancel);
  Click(At(40, 30));
  EXPECT_EQ(view->Circuit().gridTexts.Count(), 0);
  EXPECT_EQ(view->UndoMenuText(), undoBefore);
}

// Flag mode opens the "Flag" sheet (no stepping page) and plants a Flag,
// which Go to Flag then offers.
TEST_F(CircuitEditingTest, FlagModePlantsAFlagThatGoToFlagOffers) {
  OpenLowPass();
  EXPECT_FALSE(Commands().IsEnabled(kGoToFlag)) << "no flag yet";
  view->SetMode(kModeFlag);
  AnswerTextSheet("Flag", 4, "INPUT");
  Click(At(40, 30));
  ASSERT_EQ(view->Circuit().gridTexts.Count(), 1);
  const GridText& flag = *view->Circuit().gridTexts.Head();
  EXPECT_TRUE(flag.IsFlag());
  EXPECT_EQ(flag.text, "INPUT");
  EXPECT_EQ(flag.x, 40);
  EXPECT_EQ(view->UndoMenuText(), "&Undo Add Text\tCtrl+Z");
  EXPECT_TRUE(Commands().IsEnabled(kGoToFlag));
}

// An attribute text selected on its own stays painted selected until a click
// on empty space, and again until Esc; then the window is as it was.
TEST_F(CircuitEditingTest, AClickElsewhereOrEscDeselectsAnAttributeText) {
  OpenLowPass();
  view->SetMode(kModeSelect);
  CircuitObject* r1 = Part("R1");
  ASSERT_NE(r1, nullptr);
  const QImage unselected = Painted();
  const QPoint value = AttributeAt(*r1, kAttrValue);
  for (const bool byEsc : {false, true}) {
    SCOPED_TRACE(byEsc ? "Esc" : "click on empty space");
    Click(value);
    ASSERT_TRUE(view->AttributeTextSelected());
    EXPECT_NE(Painted(), unselected) << "the selected value is painted so";
    if (byEsc) {
      QTest::keyClick(widget, Qt::Key_Escape);
    } else {
      Click(At(60, 40));
    }
    EXPECT_FALSE(view->AttributeTextSelected());
    EXPECT_TRUE(Painted() == unselected) << "nothing stays painted as selected";
  }
}

// A Find that finds nothing leaves nothing painted as selected, whatever the
// find before it had selected.
TEST_F(CircuitEditingTest, AFindMissRepaintsWithoutTheOldSelection) {
  OpenLowPass();
  const QImage unselected = Painted();
  ASSERT_TRUE(FindNextInSchematic(*view, "R1", kFindPartNames, true, true, true));
  EXPECT_NE(Painted(), unselected);
  EXPECT_FALSE(FindNextInSchematic(*view, "NOTHERE", kFindPartNames, true, true, true));
  EXPECT_TRUE(Painted() == unselected) << "R1 is painted as it was before the find";
}

// SPICE text copied in another program pastes as one text per statement,
// each on lines of its own: the continued statement does not cover the one
// above it.
TEST_F(CircuitEditingTest, PastedStatementsStandOnLinesOfTheirOwn) {
  OpenLowPass();
  QApplication::clipboard()->setText("AAA\nBBB\n+CCC\n");
  view->SetMode(kModeSelect);
  ASSERT_TRUE(Commands().Dispatch(kPaste));
  ASSERT_EQ(view->Circuit().gridTexts.Count(), 2);
  std::vector<Rect> rects;
  for (GridText& text : view->Circuit().gridTexts) {
    text.style.state = 0;  // the text's own rectangle, without the selection's margin
    rects.push_back(view->GetGridTextRect(text));
  }
  EXPECT_EQ(view->Circuit().gridTexts.Head()->text, "AAA");
  // The lines stand the font's point size apart, while the measured rectangle
  // also holds the installed face's line gap: that much they may share.
  const int lineHeight = std::abs(rects[0].bottom - rects[0].top);
  EXPECT_LE(std::max(rects[0].top, rects[0].bottom), std::min(rects[1].top, rects[1].bottom) + lineHeight / 8)
      << "AAA ends above BBB";
}

// An Info-mode click only shows: a part with a model shows the model, one
// without shows its attribute dialog, and neither leaves an undo step or a
// modified circuit behind, whether the dialog ends with OK or Cancel. What
// the user does change in that dialog is kept as one undo step.
TEST_F(CircuitEditingTest, InfoModeOnlyShows) {
  OpenLowPass();
  view->TextArea().SetText("* models\r\n.MODEL CFILM CAP(C=1)\r\n");
  SetPartAttribute(&view->Circuit(), *Part("C1"), kAttrModel, "CFILM");
  const std::string undoBefore = view->UndoMenuText();
  view->SetMode(kModeInfo);
  const struct {
    const char* part;
    int button;  // how the attribute dialog closes; 0: no dialog opens
  } looks[] = {{"R1", kIdOk}, {"R1", kIdCancel}, {"V1", kIdOk}, {"C1", 0}};  // C1 last: its model opens the text pane
  for (const auto& look : looks) {
    SCOPED_TRACE(std::string(look.part) + " " + std::to_string(look.button));
    view->Circuit().modified = false;
    view->SetModified(false);
    const std::string before = Attributes(*Part(look.part));
    bool opened = false;
    if (look.button != 0) AnswerDialog([&opened](QDialog&) { opened = true; }, look.button);
    Click(At(Part(look.part)->x1 + 1, Part(look.part)->y1));
    EXPECT_EQ(opened, look.button != 0);
    EXPECT_EQ(Attributes(*Part(look.part)), before);
    EXPECT_EQ(view->UndoMenuText(), undoBefore);
    EXPECT_FALSE(view->Circuit().modified);
    EXPECT_FALSE(view->IsModified());
  }
}

TEST_F(CircuitEditingTest, AChangeMadeInTheDialogInfoModeShowsIsKept) {
  OpenLowPass();
  view->SetMode(kModeInfo);
  AnswerDialog([](QDialog& dialog) {
    auto* value = FindControlAs<QComboBox>(&dialog, kValueBoxId);
    if (value == nullptr || value->lineEdit() == nullptr) return;
    EXPECT_EQ(value->currentText(), "1k") << "the value is the attribute shown first";
    value->lineEdit()->selectAll();
    QTest::keyClicks(value->lineEdit(), "2k");
  });
  Click(At(Part("R1")->x1 + 1, Part("R1")->y1));
  EXPECT_EQ(GetPartAttribute(Part("R1"), kAttrValue), "2k");
  EXPECT_EQ(view->UndoMenuText(), "&Undo Attribute Change\tCtrl+Z");
  EXPECT_TRUE(view->IsModified());
}

}  // namespace
