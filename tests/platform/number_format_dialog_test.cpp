/*
 * Checks the number format dialog through its sample label, which has to follow the spec as
 * controls change, and then the small helpers that fill and read combo and list boxes. Controls
 * are found by numeric id, and modal runs are driven by a queued lambda.
 */
#include "platform/number_format_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "platform/combo_functions.h"
#include "platform/control_id.h"

namespace {

QString Sample(const QWidget& dialog) { return FindControlAs<QLabel>(&dialog, 1217)->text(); }

TEST(NumberFormatDialog, TheSampleFollowsTheSpec) {
  struct Case {
    const char* spec;
    const char* sample;
    int checked;
  };
  // The digit counts decimals for "2" and "2E" but significant digits for "4G": 1.235 has four
  // digits, three of them after the point.
  for (const Case& c : {Case{"2", "123.46K", 5802}, Case{"2E", "1.23E+005", 5801}, Case{"4G", "1.235E+005", 5803}}) {
    NumberFormat format;
    format.Set(c.spec);
    NumberFormatDialog dialog(nullptr, format);
    EXPECT_EQ(Sample(dialog).toStdString(), c.sample) << c.spec;
    EXPECT_TRUE(FindControlAs<QRadioButton>(&dialog, c.checked)->isChecked()) << c.spec;
  }
}

TEST(NumberFormatDialog, EditsTheSpecAndSaysWhetherItChanged) {
  NumberFormat format;
  format.Set("2");
  NumberFormatDialog dialog(nullptr, format);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Format"));
  EXPECT_EQ(FindControlAs<QRadioButton>(&dialog, 5801)->text(), QStringLiteral("Scientific"));
  QTimer::singleShot(0, [&] {
    FindControlAs<QRadioButton>(&dialog, 5801)->click();
    EXPECT_EQ(Sample(dialog), "1.23E+005");
    // Setting the spin box must update the edit as well as the sample, which then shows five
    // decimals.
    FindControlAs<QSpinBox>(&dialog, 5805)->setValue(5);
    EXPECT_EQ(FindControlAs<QLineEdit>(&dialog, 5804)->text(), "5");
    EXPECT_EQ(Sample(dialog), "1.23456E+005");
    FindControlAs<QPushButton>(&dialog, 1)->click();
  });
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_TRUE(dialog.SpecChanged());
  // The dialog works on the caller's format object, so the result is read from there after OK.
  EXPECT_EQ(format.SpecText(), "5E");

  // Opened on the "5E" just stored and closed with OK untouched, so pressing OK alone does not
  // count as a change.
  NumberFormatDialog same(nullptr, format);
  QTimer::singleShot(0, [&] { FindControlAs<QPushButton>(&same, 1)->click(); });
  same.DoModal();
  EXPECT_FALSE(same.SpecChanged());
}

TEST(ComboFunctions, NumbersSlopesAndItemData) {
  QComboBox combo;
  // Fills in 1 to 4 and selects 3, so the number n sits at index n - 1.
  ComboAddNumbers(combo, 4, 3);
  EXPECT_EQ(combo.itemText(3), "4");
  EXPECT_EQ(ComboGetNumber(combo), 3);
  ComboSelectNumber(combo, 9);
  EXPECT_EQ(ComboGetNumber(combo), 1) << "a missing entry selects the first";
  // Unlike the missing 9, -1 is not replaced by the first entry but read back as -1.
  ComboSelectNumber(combo, -1);
  EXPECT_EQ(ComboGetNumber(combo), -1);

  QComboBox slopes;
  FillSlopeCombo(slopes);
  ASSERT_EQ(slopes.count(), 3);
  EXPECT_EQ(slopes.itemText(0), "Normal");
  EXPECT_EQ(slopes.itemText(1), "dB/Octave");
  EXPECT_EQ(slopes.itemText(2), "dB/Decade");

  QComboBox data;
  EXPECT_EQ(ComboGetSelData(data), -1);
  EXPECT_EQ(ComboAddItem(data, "C1", 70), 0);
  EXPECT_EQ(ComboAddItem(data, "C2", 71), 1);
  data.setCurrentIndex(1);
  EXPECT_EQ(ComboGetSelData(data), 71);
  QListWidget list;
  EXPECT_EQ(ListAddItem(list, "Page 1", 5), 0);
  // Adding an item to a QListWidget does not make it current, so there is no selected data until a
  // row is set.
  EXPECT_EQ(ListGetSelData(list), -1);
  list.setCurrentRow(0);
  EXPECT_EQ(ListGetSelData(list), 5);
}

}  // namespace
