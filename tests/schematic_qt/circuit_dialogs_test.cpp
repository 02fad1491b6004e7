// The circuit window's small dialogs on the offscreen platform: controls found
// by their ids, bound to their rules, and a picture of each kept in
// build/test/screenshots.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "platform/control_id.h"
#include "schematic/qt/attr_display_dialog.h"
#include "schematic/qt/go_to_flag_dialog.h"
#include "schematic/text_edit_host.h"
#include "tests/schematic/cir_view_fixture.h"

namespace {

class CircuitDialogsTest : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    view.TextArea().AttachWindow(&textHost);
  }
  void TearDown() override { view.TextArea().AttachWindow(nullptr); }

  void Show(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  static void SaveScreenshot(QWidget& window, const std::string& name) {
    const std::string folder = std::string(QUARVEL_BINARY_DIR) + "/screenshots";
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
    part.page = static_cast<std::int16_t>(page);
    SetPartAttribute(nullptr, part, kAttrValue, "1k").flags = kAttrShowValue;
  }
  CAttrDisplayDialog rules(view);
  CAttrDisplayDialogWindow dialog(rules, nullptr);
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Выводить атрибуты");
  for (const AttrDisplayRow& row : kAttrDisplayRows) {
    ASSERT_NE(Control<QRadioButton>(dialog, row.unchangedId), nullptr) << row.label;
    EXPECT_TRUE(Control<QRadioButton>(dialog, row.unchangedId)->isChecked()) << row.label;
    ASSERT_NE(Control<QRadioButton>(dialog, row.offId), nullptr) << row.label;
  }
  SaveScreenshot(dialog, "attribute-display-dialog.png");
  Control<QRadioButton>(dialog, 11505)->click();  // "Значение" off
  Control<QPushButton>(dialog, kIdOk)->click();
  EXPECT_EQ(dialog.result(), kIdOk);
  for (const CircuitObject& part : view.Circuit().objects) {
    EXPECT_EQ(FindPartAttribute(&part, kAttrValue)->flags & kAttrShowValue, 0);
  }
  view.Undo();
  for (const CircuitObject& part : view.Circuit().objects) {
    EXPECT_EQ(FindPartAttribute(&part, kAttrValue)->flags & kAttrShowValue, kAttrShowValue);
  }
}

TEST_F(CircuitDialogsTest, GoToFlagListsFlagsSortedAndGivesTheChosenOne) {
  for (const char* name : {"OUT", "CLK", "IN"}) AddText(name, 20, 30).textFlags = kGridTextFlag;
  AddText("note", 1, 1);
  CGoToFlagDialog dialog(view, nullptr);
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Выбор флага");
  auto* list = Control<QListWidget>(dialog, CGoToFlagDialog::kListId);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "CLK");
  EXPECT_EQ(list->item(2)->text(), "OUT");
  SaveScreenshot(dialog, "go-to-flag-dialog.png");
  list->setCurrentRow(1);
  Control<QPushButton>(dialog, kIdOk)->click();
  ASSERT_NE(dialog.Chosen(), nullptr);
  EXPECT_EQ(dialog.Chosen()->text, "IN");
}

}  // namespace
