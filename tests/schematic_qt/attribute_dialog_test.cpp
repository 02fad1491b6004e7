// The attribute dialog's window on the offscreen platform: controls found by
// their ids, edits that commit on leaving the field, OK and the arrows.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "netlist/model_statement.h"
#include <QRadioButton>
#include "platform/control_id.h"
#include <QStatusBar>
#include "shell/preference_values.h"
#include "schematic/cir_draw.h"
#include "schematic/qt/attribute_dialog.h"
#include "tests/circuit/temp_folder.h"
#include "tests/schematic/attribute_dialog_fixture.h"

namespace {

// Holds one dialog window at a time on top of the base fixture. A test adds its parts first, then
// calls Show, and only then looks up controls, since Control and SaveScreenshot read window_,
// which is null until then.
class AttributeDialogWindowTest : public AttributeDialogTest {
 protected:
  // The dialog shown (not run modally), as the user sees it.
  CAttributeDialog& Show(CircuitObject& part) {
    // A second Show in the same test replaces the window: the new dialog is built first, then the
    // old one is destroyed. Control pointers taken from the earlier window must not be used after
    // that.
    window_ = std::make_unique<CAttributeDialog>(view, part, 2, false);
    window_->show();
    window_->activateWindow();
    // The edits under test commit when a field loses the keyboard focus, and Qt gives a widget the
    // focus only in an active window, so the tests must not go on before activation.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return *window_;
  }
  template <class Widget>
  Widget* Control(int id) {
    return FindControlAs<Widget>(window_.get(), id);
  }
  QStringList ListTexts() {
    QStringList texts;
    // Reads the rows as the widget shows them, not the part's own attributes. That lets a test
    // tell an edit still pending in the dialog from one already written to the part.
    auto* list = Control<QListWidget>(attribute_control::kAttributeList);
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  void SaveScreenshot(const std::string& name) {
    const std::string folder = std::string(QUARVEL_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    window_->grab().save(QString::fromStdString(folder + "/" + name));
  }

  // Owned here, in the derived fixture, so the window is destroyed before anything the base
  // fixture holds.
  std::unique_ptr<CAttributeDialog> window_;
};

TEST_F(AttributeDialogWindowTest, ListsThePartAndCommitsOnLeavingAField) {
  CircuitObject& r1 = Add(2, "Resistor", 100, 50, {{"PART", "R1"}, {"VALUE", "2k"}});
  Add(2, "Resistor", 104, 50, {{"PART", "R2"}, {"VALUE", "1k"}});
  CAttributeDialog& dialog = Show(r1);
  EXPECT_EQ(dialog.windowTitle(), "Resistor");
  EXPECT_EQ(ListTexts(), (QStringList{"PART=R1", "VALUE=2k"}));
  auto* value = Control<QComboBox>(attribute_control::kValue);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentText(), "2k");
  // Two resistors with the different values 2k and 1k give two entries.
  EXPECT_EQ(value->count(), 2) << "the values of the circuit's resistors";
  EXPECT_TRUE(Control<QLineEdit>(attribute_control::kName)->isReadOnly());
  SaveScreenshot("attribute-dialog.png");

  value->lineEdit()->setFocus();
  // With the old text selected, typing replaces it; otherwise the keys would be inserted next to
  // "2k" and the row would not read VALUE=4k7.
  value->lineEdit()->selectAll();
  QTest::keyClicks(value->lineEdit(), "4k7");
  // Moving the focus to another control is what commits the typed value to the dialog's list. The
  // part itself still reads 2k until OK is clicked.
  Control<QCheckBox>(attribute_control::kCurrents)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(ListTexts(), (QStringList{"PART=R1", "VALUE=4k7"}));
  EXPECT_EQ(GetPartAttribute(&r1, kAttrValue), "2k") << "the part waits for OK";
  Control<QPushButton>(kIdOk)->click();
  EXPECT_EQ(GetPartAttribute(&r1, kAttrValue), "4k7");
  EXPECT_EQ(dialog.result(), kIdOk);
}

TEST_F(AttributeDialogWindowTest, ArrowsWalkAndSourceFieldsShowForSources) {
  // One VALUE string feeds several controls: "DC 5" fills field 3036 with 5, and "SIN" is chosen
  // in box 3038, whose first parameter is then labelled VO.
  CircuitObject& v1 = Add(30, "VSpice", 10, 10, {{"PART", "V1"}, {"VALUE", "DC 5 SIN 0 1 1K"}});
  Add(2, "Resistor", 20, 10, {{"PART", "R1"}, {"VALUE", "1k"}});
  CAttributeDialog& dialog = Show(v1);
  ASSERT_TRUE(Control<QLineEdit>(3036)->isVisible());
  EXPECT_EQ(Control<QLineEdit>(3036)->text(), "5");
  EXPECT_EQ(Control<QComboBox>(3038)->currentText(), "SIN");
  EXPECT_EQ(FindControlAs<QLabel>(&dialog, 3041)->text(), "VO");
  EXPECT_FALSE(Control<QLineEdit>(3054)->isVisible()) << "SIN has six parameters";
  SaveScreenshot("attribute-dialog-source.png");
  // This arrow goes from V1 to R1 in the same window, so the source fields must be hidden again
  // and the list refilled.
  Control<QPushButton>(3029)->click();
  QApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle(), "Resistor");
  EXPECT_FALSE(Control<QLineEdit>(3036)->isVisible());
  EXPECT_EQ(ListTexts(), (QStringList{"PART=R1", "VALUE=1k"}));
}

TEST_F(AttributeDialogWindowTest, TheModelGridShowsAndRefusesValues) {
  view.area = StringTextArea(".MODEL DX D (IS=1F)\n.MODEL TL TRN (ZO=50 TD=1N)\n");
  for (int line = 0; line < 2; ++line)
    ASSERT_EQ(ParseModelStatement(circuit, view.area.Line(line), 1,
                                  ModelStatementSource{model_source::kCircuitText, nullptr, line, "divider.cir"}),
              0);
  CircuitObject& d1 = Add(5, "Diode", 0, 0, {{"PART", "D1"}, {"MODEL", "DX"}});
  CircuitObject& t1 = Add(15, "Tline", 8, 0, {{"PART", "T1"}, {"MODEL", "TL"}}, 4);
  Show(d1);
  // Label 1000 + n belongs to edit field 2000 + n, so the row is found by its label text: if label
  // 1004 read "IS", the field would be 2004. If no label matches, the loop stops at 30 and the
  // assertion below ends the test.
  int edit = 0;
  while (edit < 30 && Control<QLabel>(1000 + edit)->text() != "IS") ++edit;
  ASSERT_LT(edit, 30);
  auto* is = Control<QLineEdit>(2000 + edit);
  EXPECT_EQ(is->text(), "1F");
  EXPECT_TRUE(is->isEnabled());
  // Two models were parsed, but the list for the diode holds only DX; the TRN model TL is not
  // offered.
  EXPECT_EQ(Control<QListWidget>(attribute_control::kModelList)->count(), 1);
  EXPECT_EQ(Control<QListWidget>(attribute_control::kModelList)->currentRow(), 0) << "DX is the part's model";
  SaveScreenshot("attribute-dialog-model.png");
  is->setFocus();
  is->selectAll();
  QTest::keyClicks(is, "abc");
  // Leaving the field triggers the check of "abc". The refusal gives exactly one message and puts
  // 1F back.
  Control<QLineEdit>(2000 + edit + 1)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(is->text(), "1F") << "the stored value shows again";

  // This destroys the diode's dialog, so the pointer to its IS field is dead from here on.
  Show(t1);
  EXPECT_TRUE(Control<QRadioButton>(3011)->isChecked());
  EXPECT_TRUE(Control<QLineEdit>(2000)->isEnabled());
  for (int id = 2004; id <= 2008; ++id) EXPECT_FALSE(Control<QLineEdit>(id)->isEnabled()) << id;
  // The two radio buttons choose between two groups of fields. TL is given by ZO and TD, so 3011
  // starts checked with field 2000 open and 2004 to 2008 locked; 3012 turns that round.
  Control<QRadioButton>(3012)->click();
  EXPECT_FALSE(Control<QLineEdit>(2000)->isEnabled());
  EXPECT_TRUE(Control<QLineEdit>(2004)->isEnabled());
}

// A battery has no lower area: its dialog is as high as the attribute part
// needs, also after an arrow went to a resistor, whose grid made it higher.
TEST_F(AttributeDialogWindowTest, APartWithoutALowerAreaGetsACompactDialog) {
  CircuitObject& v1 = Add(1, "Battery", 0, 0, {{"PART", "V1"}, {"VALUE", "3"}});
  Add(2, "Resistor", 8, 0, {{"PART", "R1"}, {"VALUE", "1k"}, {"MODEL", ""}});
  CAttributeDialog& dialog = Show(v1);
  QApplication::processEvents();
  const int compact = dialog.height();
  EXPECT_EQ(compact, dialog.sizeHint().height()) << "no room is kept for hidden panes";
  Control<QPushButton>(3029)->click();
  QApplication::processEvents();
  ASSERT_EQ(dialog.windowTitle(), "Resistor");
  EXPECT_GT(dialog.height(), compact) << "the model grid takes room";
  // From the last of the two parts the same arrow wraps round to the battery.
  Control<QPushButton>(3029)->click();
  QApplication::processEvents();
  ASSERT_EQ(dialog.windowTitle(), "Battery");
  EXPECT_EQ(dialog.height(), compact) << "no source line is left from the resistor";
}

// "Help Bar" switches the help bar for this dialog and every later one;
// "Browse..." is offered for a FILE attribute only.
TEST_F(AttributeDialogWindowTest, TheHelpBarSwitchAndBrowse) {
  // Set before the dialog is built, so the bar starts visible whatever an earlier test left. The
  // two clicks below bring the setting back to 1.
  Prefs().attributeStatusBar = 1;
  CircuitObject& x1 = Add(22, "Macro", 0, 0, {{"PART", "X1"}, {"FILE", ""}});
  CAttributeDialog& dialog = Show(x1);
  auto* bar = dialog.findChild<QStatusBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  const int height = dialog.height();
  Control<QPushButton>(3056)->click();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(Prefs().attributeStatusBar, 0);
  EXPECT_LT(dialog.height(), height) << "the dialog shrinks by the bar";
  Control<QPushButton>(3056)->click();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(Prefs().attributeStatusBar, 1);
  dialog.Controller().SelectAttribute(0);
  // The test drives the controller directly, so the widgets are brought up to date by hand before
  // the button's state is read.
  dialog.Refresh();
  EXPECT_FALSE(Control<QPushButton>(3059)->isEnabled()) << "PART";
  const QStringList rows = ListTexts();
  // An empty attribute is listed as its name and a bare equals sign, hence the search for "FILE=".
  dialog.Controller().SelectAttribute(static_cast<int>(rows.indexOf("FILE=")));
  dialog.Refresh();
  EXPECT_TRUE(Control<QPushButton>(3059)->isEnabled());
  // Hands the path straight to the controller, so no file chooser opens in the test.
  dialog.Controller().TakeBrowsedFile("/lib/amp.mac");
  EXPECT_TRUE(ListTexts().contains("FILE=/lib/amp.mac"));
}

// A circuit view that records undo steps as a framed one does.
class FramedCirDraw : public CCirDraw {
 public:
  bool FrameExists() const override { return true; }
  using CCirDraw::SaveToFile;
};

// Resistors on a framed circuit view and the dialog run modally on one of
// them, a script working on it while it is open.
class AttributeDialogUndo : public ::testing::Test {
 protected:
  CircuitObject& Resistor(std::string_view name, std::string_view value) {
    // Spaces the parts 4 apart by the number already there: 0, 4, 8 and so on.
    const int x = 4 * view.Circuit().objects.Count();
    return parts.Add(view.Circuit(), parts.Component(2, "Resistor"), x, 0, {{"PART", name}, {"VALUE", value}});
  }
  int Run(CircuitObject& part, std::function<void(CAttributeDialog&, AttributeDialogController&)> script) {
    // RunAttributeDialog does not return until the dialog closes, so the script is queued first
    // and runs inside the dialog's own event loop, once CurrentDialog is set. Each script has to
    // end by closing the dialog, or the run never returns.
    QTimer::singleShot(0, [script] {
      auto* dialog = dynamic_cast<CAttributeDialog*>(CurrentDialog);
      ASSERT_NE(dialog, nullptr);
      script(*dialog, dialog->Controller());
    });
    return RunAttributeDialog(view, part, 2, false, nullptr);
  }
  std::vector<std::string> Values() {
    // Copies the texts in circuit order, so the result stays valid after Cancel has put other part
    // objects in place.
    std::vector<std::string> values;
    for (const CircuitObject& part : view.Circuit().objects) values.emplace_back(GetPartAttribute(&part, kAttrValue));
    return values;
  }

  FramedCirDraw view;
  AttributeParts parts;
};

// Arrow moves apply each part; Cancel at the end takes the whole step back.
TEST_F(AttributeDialogUndo, CancelRestoresEveryPartTheArrowsApplied) {
  CircuitObject& r1 = Resistor("R1", "1k");
  Resistor("R2", "2k");
  const int result = Run(r1, [](CAttributeDialog& dialog, AttributeDialogController& controller) {
    controller.EditValue("10k");
    controller.LeaveValue();
    ASSERT_TRUE(controller.Arrow(PartArrow::kNext));
    controller.EditValue("20k");
    controller.LeaveValue();
    // The second move wraps from R2 back to R1, which is why the next check reads 10k from the
    // current part.
    ASSERT_TRUE(controller.Arrow(PartArrow::kNext));
    EXPECT_EQ(GetPartAttribute(&controller.Part(), kAttrValue), "10k") << "R1 took its value";
    FindControlAs<QPushButton>(&dialog, kIdCancel)->click();
  });
  EXPECT_EQ(result, kIdCancel);
  // Read from the circuit again rather than through r1, since Cancel may have replaced the object
  // behind that reference.
  EXPECT_EQ(Values(), (std::vector<std::string>{"1k", "2k"}));
}

// Arrow moves and a Change for all resistors, then Cancel: the circuit saved
// afterwards is the file saved before, byte for byte.
TEST_F(AttributeDialogUndo, CancelAfterArrowsAndAChangeSavesTheFileAsItWas) {
  TempFolder folder;
  CircuitObject& r1 = Resistor("R1", "1k");
  Resistor("R2", "2k");
  Resistor("R3", "3k");
  ASSERT_EQ(view.SaveToFile(folder.Path("before.cir")), 0);
  std::vector<std::string> changed;
  const int result = Run(r1, [&](CAttributeDialog& dialog, AttributeDialogController& controller) {
    controller.EditValue("10k");
    controller.LeaveValue();
    ASSERT_TRUE(controller.Arrow(PartArrow::kNext));
    controller.EditValue("22k");
    controller.LeaveValue();
    // The list of part names (dialog 138) opens with every resistor chosen.
    QTimer::singleShot(0, [] { FindControlAs<QPushButton>(CurrentDialog, kIdOk)->click(); });
    // Opens a second modal dialog and waits for it, so the click on its OK had to be queued
    // beforehand. At that moment CurrentDialog is the list, not the attribute dialog. R1 had taken
    // 10k from the arrow and is overwritten with 22k too.
    controller.ChangeForAll();
    // Taken while the dialog is still open, because Cancel takes these values back.
    changed = Values();
    ASSERT_TRUE(controller.Arrow(PartArrow::kNext));
    FindControlAs<QPushButton>(&dialog, kIdCancel)->click();
  });
  EXPECT_EQ(result, kIdCancel);
  EXPECT_EQ(changed, (std::vector<std::string>{"22k", "22k", "22k"})) << "Change wrote into every resistor";
  ASSERT_EQ(view.SaveToFile(folder.Path("after.cir")), 0);
  // Comparing whole files also catches differences in part order or other attributes that a look
  // at the values would miss.
  EXPECT_EQ(ReadFileBytes(folder.Path("after.cir")), ReadFileBytes(folder.Path("before.cir")));
}

// Esc and OK while the value box has the keyboard: the box gives up the focus
// as the dialog closes, after the working copy went, and commits nothing.
TEST(AttributeDialogClosing, TheFocusedValueBoxCommitsNothingOnceTheDialogCloses) {
  // Each pass builds its own view and parts, so the OK pass does not start from what Cancel left
  // behind.
  for (const bool ok : {false, true}) {
    FramedCirDraw view;
    AttributeParts parts;
    const ComponentEntry& resistor = parts.Component(2, "Resistor");
    CircuitObject& r1 = parts.Add(view.Circuit(), resistor, 0, 0, {{"PART", "R1"}, {"VALUE", "1k"}});
    parts.Add(view.Circuit(), resistor, 4, 0, {{"PART", "R2"}, {"VALUE", "2k"}});
    QTimer::singleShot(0, [ok] {
      auto* dialog = dynamic_cast<CAttributeDialog*>(CurrentDialog);
      ASSERT_NE(dialog, nullptr);
      auto* value = FindControlAs<QComboBox>(dialog, attribute_control::kValue);
      value->lineEdit()->setFocus();
      value->lineEdit()->selectAll();
      QTest::keyClicks(value->lineEdit(), "2k");
      if (ok) {
        // Called directly, so the focus is still in the value box when the dialog closes. OK must
        // take the typed 2k even though the field was never left.
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
    EXPECT_EQ(RunAttributeDialog(view, r1, 2, false, nullptr), ok ? kIdOk : kIdCancel);
    // Cancel's undo step puts copies of the parts back.
    EXPECT_EQ(GetPartAttribute(&*view.Circuit().objects.begin(), kAttrValue), ok ? "2k" : "1k");
  }
}

}  // namespace
