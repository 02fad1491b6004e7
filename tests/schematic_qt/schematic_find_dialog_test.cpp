// The schematic Find dialog on the offscreen platform: Find shows each match
// in turn while the dialog stays open, the recent search comes back with its
// category, and a picked candidate (or Left/Right on it) jumps to its part.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "platform/control_id.h"
#include "schematic/cir_draw.h"
#include "schematic/qt/schematic_find_dialog.h"
#include "shell/window_list.h"
#include "tests/circuit/fake_component.h"

namespace {

class SchematicFindDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowList::Get().Insert(&view);
    SchematicSearch() = SchematicSearchState{};
    for (const char* name : {"R1", "R2", "C1"}) {
      circuit_test::AddPart(view.Circuit(), circuit_test::Resistor(), 0, 0, name);
    }
  }
  void TearDown() override {
    WindowList::Get().Remove(&view);
    SchematicSearch() = SchematicSearchState{};
  }
  // Runs the dialog; the script works on it while it is open and closes it.
  void Run(std::function<void(CSchematicFindDialog&)> script) {
    QTimer::singleShot(0, [script] {
      auto* dialog = dynamic_cast<CSchematicFindDialog*>(CurrentDialog);
      ASSERT_NE(dialog, nullptr);
      script(*dialog);
      FindControlAs<QPushButton>(dialog, kFindCloseButton)->click();
    });
    CSchematicFindDialog dialog(view);
    dialog.DoModal();
  }
  std::string Selected() {
    for (const CircuitObject& part : view.Circuit().objects) {
      if (part.Selected()) return std::string(GetPartAttribute(&part, kAttrPart));
    }
    return {};
  }
  static void Search(CSchematicFindDialog& dialog, int category, const QString& text) {
    FindControlAs<QRadioButton>(&dialog, category)->click();
    FindControlAs<QComboBox>(&dialog, kFindSearchCombo)->setEditText(text);
  }

  CCirDraw view;
};

TEST_F(SchematicFindDialogTest, FindShowsEachMatchWhileTheDialogStaysOpen) {
  std::vector<std::string> found;
  Run([&](CSchematicFindDialog& dialog) {
    Search(dialog, kFindPartNames, "r");
    auto* find = FindControlAs<QPushButton>(&dialog, kFindButton);
    for (int i = 0; i < 3; ++i) {
      find->click();
      found.push_back(Selected());
    }
    EXPECT_TRUE(dialog.isVisible());
  });
  EXPECT_EQ(found, (std::vector<std::string>{"R1", "R2", "R1"}));
  EXPECT_EQ(SchematicSearch().recent.Name(0), "r");
  EXPECT_EQ(SchematicSearch().recent.Type(0), 'P');

  // Reopened, the recent search and its category are shown and the search
  // goes on from the last match.
  Run([&](CSchematicFindDialog& dialog) {
    EXPECT_TRUE(FindControlAs<QRadioButton>(&dialog, kFindPartNames)->isChecked());
    EXPECT_EQ(FindControlAs<QComboBox>(&dialog, kFindSearchCombo)->currentText(), "r");
    EXPECT_EQ(FindControlAs<QListWidget>(&dialog, kFindCandidateList)->count(), 3);
  });
  EXPECT_EQ(Selected(), "R2");
}

TEST_F(SchematicFindDialogTest, APickedCandidateJumpsToItsPart) {
  Run([&](CSchematicFindDialog& dialog) {
    FindControlAs<QRadioButton>(&dialog, kFindPartNames)->click();
    auto* list = FindControlAs<QListWidget>(&dialog, kFindCandidateList);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "C1");
    list->setCurrentRow(2);
    EXPECT_EQ(Selected(), "R2");
    EXPECT_EQ(FindControlAs<QComboBox>(&dialog, kFindSearchCombo)->currentText(), "R2");
    view.Circuit().objects.Head()->next->style.state = 0;
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(Selected(), "R2");
  });
}

}  // namespace
