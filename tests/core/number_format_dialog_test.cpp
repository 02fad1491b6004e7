#include "core/number_format_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/number_format_control.h"

namespace {

// Dialog items as plain state; a spin shows its position in its buddy edit, as
// the platform's spin button does.
class FakeItems : public NumberFormatItems {
 public:
  void CheckRadioButton(int firstId, int lastId, int checkedId) override {
    for (int id = firstId; id <= lastId; ++id) checked[id] = id == checkedId;
  }
  bool IsButtonChecked(int id) const override {
    auto it = checked.find(id);
    return it != checked.end() && it->second;
  }
  void SetSpinBuddy(int spinId, int editId) override { buddy[spinId] = editId; }
  void SetSpinRange(int spinId, int low, int high) override { range[spinId] = {low, high}; }
  void SetSpinPosition(int spinId, int position) override { texts[buddy.at(spinId)] = std::to_string(position); }
  std::string ItemText(int id) const override {
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
  }
  void SetItemText(int id, std::string_view text) override { texts[id] = std::string(text); }

  void Click(int id) { CheckRadioButton(id - id % 10 + 1, id - id % 10 + 3, id); }

  std::map<int, bool> checked;
  std::map<int, int> buddy;
  std::map<int, std::pair<int, int>> range;
  std::map<int, std::string> texts;
};

TEST(CNumFormatCtrl, AttachShowsTheSpec) {
  struct Case { const char* spec; int checkedId; const char* digits; } cases[] = {
      {"5e", 5801, "5"}, {"4", 5802, "4"}, {"7G", 5803, "7"}, {"16E", 5801, "16"},
  };
  for (const Case& c : cases) {
    NumberFormat format;
    format.Set(c.spec);
    FakeItems items;
    CNumFormatCtrl control;
    control.Attach(items, format, 100);
    EXPECT_EQ(items.buddy[5905], 5904) << c.spec;
    EXPECT_EQ(items.range[5905], std::make_pair(0, 16)) << c.spec;
    for (int id = 5901; id <= 5903; ++id) EXPECT_EQ(items.IsButtonChecked(id), id == c.checkedId + 100) << c.spec;
    EXPECT_EQ(items.ItemText(5904), c.digits) << c.spec;
  }
}

TEST(CNumFormatCtrl, ApplyReadsTheControls) {
  NumberFormat format;
  FakeItems items;
  CNumFormatCtrl control;
  control.Attach(items, format, 0);
  EXPECT_EQ(control.Apply(), 0) << "nothing touched";
  items.Click(5801);
  items.SetItemText(5804, "6");
  EXPECT_EQ(control.Apply(), 1);
  EXPECT_EQ(format.SpecText(), "6E");
  items.Click(5803);
  EXPECT_EQ(control.Apply(), 1);
  EXPECT_EQ(format.SpecText(), "6G");
  EXPECT_EQ(format.style, 'G');
  items.Click(5802);
  items.SetItemText(5804, "2");
  EXPECT_EQ(control.Apply(), 1);
  EXPECT_EQ(format.SpecText(), "2");
}

TEST(CNumFormatCtrl, DigitsOutsideTheRangeAreWrittenBack) {
  struct Case { const char* typed; const char* shown; const char* spec; } cases[] = {
      {"40", "16", "16"}, {"-3", "0", "0"}, {"abc", "abc", "0"}, {" 5", " 5", "5"},
  };
  for (const Case& c : cases) {
    NumberFormat format;
    FakeItems items;
    CNumFormatCtrl control;
    control.Attach(items, format, 0);
    items.SetItemText(5804, c.typed);
    control.Apply();
    EXPECT_EQ(items.ItemText(5804), c.shown) << c.typed;
    EXPECT_EQ(format.SpecText(), c.spec) << c.typed;
  }
}

TEST(CNumFormatCtrl, Describe) {
  struct Case { const char* spec; const char* text; } cases[] = {
      {"5E", "5 Digit Scientific"}, {"4g", "4 Digit Default"}, {"3", "3 Digit Engineering"},
  };
  for (const Case& c : cases) {
    NumberFormat format;
    format.Set(c.spec);
    EXPECT_EQ(CNumFormatCtrl::Describe(format), c.text) << c.spec;
  }
}

TEST(CNumFormatDlg, SampleFollowsTheControls) {
  NumberFormat format;
  format.Set("2");
  FakeItems items;
  CNumFormatDlg dialog(format);
  dialog.OnInitDialog(items);
  EXPECT_EQ(items.ItemText(1217), "123.46K");
  items.Click(5801);
  dialog.OnSpecChange();
  EXPECT_EQ(items.ItemText(1217), "1.23E+005");
  items.Click(5803);
  items.SetItemText(5804, "4");
  dialog.OnSpecChange();
  EXPECT_EQ(items.ItemText(1217), "1.235E+005");
  EXPECT_EQ(format.SpecText(), "2") << "the format text changes only on OK";
}

TEST(CNumFormatDlg, OkAppliesAndRecordsTheChange) {
  NumberFormat format;
  FakeItems items;
  CNumFormatDlg dialog(format);
  dialog.OnInitDialog(items);
  items.SetItemText(5804, "5");
  items.Click(5801);
  EXPECT_EQ(dialog.OnOK(), CNumFormatDlg::kOkId);
  EXPECT_TRUE(dialog.SpecChanged());
  EXPECT_EQ(format.SpecText(), "5E");

  CNumFormatDlg again(format);
  again.OnInitDialog(items);
  EXPECT_EQ(again.OnOK(), 1);
  EXPECT_FALSE(again.SpecChanged());
}

}  // namespace
