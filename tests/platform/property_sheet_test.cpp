/*
 * Runs property sheets and wizards with pages that each edit one integer, and checks when those
 * integers change. The fixture owns a sheet with three pages, template ids 3400 to 3402, and the
 * values 1, 2 and 3. A test queues its clicks and edits, then enters the modal loop; every
 * activation is logged by template id, so the order of visits can be compared afterwards.
 */
#include "platform/property_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "platform/control_id.h"
#include "platform/status_bar.h"
#include "shell/command_strings.h"

namespace {

// A page that edits one live value in edit 16067: OK and Apply write the
// edit into the value, Cancel puts the value it found back.
class ValuePage : public CPropertyPage2 {
 public:
  ValuePage(int templateId, int& live, std::vector<int>& activations)
      : CPropertyPage2(templateId, QString::number(templateId)), live_(live), activations_(activations) {
    auto* layout = new QVBoxLayout(this);
    edit_ = WithControlId(new QLineEdit, 16067);
    layout->addWidget(edit_);
  }
  // Fills the edit and reports the change through SetModified, which the Apply test relies on to
  // see its button become enabled.
  void Type(int value) {
    edit_->setText(QString::number(value));
    SetModified(true);
  }
  // The value is written before the page refuses, so a refusal stops the sheet from closing but
  // does not undo this page's own edit.
  void OnOK() override {
    live_ = edit_->text().toInt();
    if (refuseClosing) owner->keepOpen = true;
  }
  void OnCancel() override { live_ = snapshot_; }
  void OnSetActive() override { activations_.push_back(templateId); }
  QLineEdit* Edit() const { return edit_; }
  bool refuseClosing = false;

 protected:
  void OnInitDialog() override {
    CPropertyPage2::OnInitDialog();
    // Taken when the page is initialised and not renewed by Apply, so Cancel goes back to the
    // value from before any Apply: 1, applied as 10, becomes 1 again.
    snapshot_ = live_;
    edit_->setText(QString::number(live_));
  }

 private:
  int& live_;
  int snapshot_ = 0;
  std::vector<int>& activations_;
  QLineEdit* edit_;
};

class SheetTest : public testing::Test {
 protected:
  SheetTest() {
    for (int i = 0; i < 3; ++i) {
      pages.push_back(std::make_unique<ValuePage>(3400 + i, live[i], activations));
      sheet.AddPage(*pages.back());
    }
  }
  void Click(int id) { FindControlAs<QPushButton>(&sheet, id)->click(); }
  int RunWith(std::function<void()> inside) {
    // Has to be queued before DoModal, which does not return until the lambda has closed the
    // sheet.
    QTimer::singleShot(0, inside);
    return sheet.DoModal();
  }

  // The sheet goes after its pages, as a sheet's page members do.
  CPropertySheet2 sheet{"Properties", nullptr};
  // The pages hold references to live and activations. Members are destroyed in reverse order, so
  // these two must stay declared before pages.
  int live[3] = {1, 2, 3};
  std::vector<int> activations;
  std::vector<std::unique_ptr<ValuePage>> pages;
};

TEST_F(SheetTest, OkAppliesTheShownPagesOnly) {
  const int result = RunWith([&] {
    pages[0]->Type(10);
    sheet.SetActivePage(2);
    pages[2]->Type(30);
    Click(kIdOk);
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(live[0], 10);
  EXPECT_EQ(live[2], 30);
  // Jumping from page 0 to page 2 skips page 1, which therefore never gets its controls
  // initialised and must not be applied by OK.
  EXPECT_FALSE(pages[1]->created);
  EXPECT_EQ(activations, (std::vector<int>{3400, 3402}));
}

TEST_F(SheetTest, ReturnInAnEditPressesOk) {
  const int result = RunWith([&] {
    pages[0]->Type(10);
    pages[0]->Edit()->setFocus();
    // The key goes to the edit, not the button, so it has to travel on to the sheet's OK.
    QTest::keyClick(pages[0]->Edit(), Qt::Key_Return);
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(live[0], 10);
}

TEST_F(SheetTest, APageThatRefusesKeepsTheSheetOpen) {
  RunWith([&] {
    // Pages 1 and 2 are both visited, because OK passes over pages that were not shown. Page 1
    // then refuses ahead of page 2, whose 30 stays unwritten until the second OK.
    sheet.SetActivePage(1);
    sheet.SetActivePage(2);
    pages[1]->refuseClosing = true;
    pages[2]->Type(30);
    Click(kIdOk);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(live[2], 3) << "the pages after it are not applied";
    pages[1]->refuseClosing = false;
    Click(kIdOk);
  });
  EXPECT_EQ(live[2], 30);
}

TEST_F(SheetTest, ApplyThenCancelRestores) {
  const int result = RunWith([&] {
    EXPECT_FALSE(FindControl(&sheet, kApplyButtonId)->isEnabled());
    pages[0]->Type(10);
    EXPECT_TRUE(FindControl(&sheet, kApplyButtonId)->isEnabled());
    Click(kApplyButtonId);
    EXPECT_EQ(live[0], 10);
    // Applying clears the modified state, so the button is disabled again until the next edit.
    EXPECT_FALSE(FindControl(&sheet, kApplyButtonId)->isEnabled());
    Click(kIdCancel);
  });
  EXPECT_EQ(result, kIdCancel);
  EXPECT_EQ(live[0], 1);
}

TEST_F(SheetTest, TheNextSheetStartsAtTheRememberedPage) {
  // Shared by both sheets through a pointer: the first writes its active index here and the second
  // reads it when shown, so it must outlive both.
  int remembered = 0;
  CPropertySheet2 first("Properties", nullptr, nullptr, &remembered);
  int a = 0, b = 0;
  ValuePage pageA(3400, a, activations), pageB(3401, b, activations);
  first.AddPage(pageA);
  first.AddPage(pageB);
  first.show();
  first.SetActivePage(1);
  EXPECT_EQ(remembered, 1);
  CPropertySheet2 second("Properties", nullptr, nullptr, &remembered);
  ValuePage pageC(3400, a, activations), pageD(3401, b, activations);
  second.AddPage(pageC);
  second.AddPage(pageD);
  second.show();
  // The index is remembered, not the page: 1 selects pageD, a different object in the same place.
  EXPECT_EQ(second.ActivePage(), &pageD);
}

TEST_F(SheetTest, HelpOnAHostPageAsksTheInnerActivePage) {
  std::vector<int> topics;
  SetHelpViewer([&](int context) { topics.push_back(context); });
  int inner[2] = {0, 0};
  CPropertySheet2 hosted("", nullptr);
  ValuePage innerA(3500, inner[0], activations), innerB(3501, inner[1], activations);
  hosted.AddPage(innerA);
  hosted.AddPage(innerB);
  // The inner sheet becomes part of page 1, so Help on that page must report the inner page's 3501
  // and not the host's own 3401.
  hosted.EmbedInDialog(*pages[1]);
  RunWith([&] {
    Click(kIdHelp);
    sheet.SetActivePage(1);
    hosted.SetActivePage(1);
    Click(kIdHelp);
    Click(kIdCancel);
  });
  // The viewer captures the local topics by reference, so it is removed before that vector goes
  // away.
  SetHelpViewer(nullptr);
  EXPECT_EQ(topics, (std::vector<int>{3400, 3501}));
  EXPECT_TRUE(innerB.created);
}

TEST_F(SheetTest, AWizardGoesPageByPage) {
  // Set before the sheet is shown, so that it opens with Back, Next and Finish in place of OK.
  sheet.SetWizardMode();
  const int result = RunWith([&] {
    EXPECT_FALSE(FindControl(&sheet, kIdOk)->isVisible());
    EXPECT_FALSE(FindControl(&sheet, CPropertySheet2::kWizardBack)->isEnabled());
    EXPECT_FALSE(FindControl(&sheet, CPropertySheet2::kWizardFinish)->isVisible());
    Click(CPropertySheet2::kWizardNext);
    EXPECT_TRUE(FindControl(&sheet, CPropertySheet2::kWizardBack)->isEnabled());
    Click(CPropertySheet2::kWizardNext);
    // On the last page Next is hidden. Going Back and Next from here logs 3401 and 3402 a second
    // time.
    EXPECT_FALSE(FindControl(&sheet, CPropertySheet2::kWizardNext)->isVisible());
    Click(CPropertySheet2::kWizardBack);
    Click(CPropertySheet2::kWizardNext);
    pages[2]->Type(30);
    Click(CPropertySheet2::kWizardFinish);
  });
  EXPECT_EQ(result, CPropertySheet2::kWizardFinish);
  EXPECT_EQ(activations, (std::vector<int>{3400, 3401, 3402, 3401, 3402}));
  EXPECT_EQ(live[2], 30);
}

TEST_F(SheetTest, ThePromptBarDescribesTheControlUnderTheMouse) {
  CStatusBar2* bar = sheet.CreatePromptBar();
  RunWith([&] {
    QEvent enter(QEvent::Enter);
    // A hand-made Enter event stands in for the mouse, so the test does not depend on the
    // pointer's position.
    QApplication::sendEvent(pages[0]->Edit(), &enter);
    EXPECT_EQ(bar->Text().toStdString(), CommandPrompt(16067));
    QApplication::sendEvent(FindControl(&sheet, kIdCancel), &enter);
    // The Cancel button's prompt is looked up under 18002, not under its control id as the edit's
    // is.
    EXPECT_EQ(bar->Text().toStdString(), CommandPrompt(18002));
    QApplication::sendEvent(&sheet, &enter);
    Click(kIdCancel);
  });
}

// Long tabs widen the sheet until every one shows, but never past the screen.
TEST(SheetTabs, TheSheetWidensUntilEveryTabShowsWithinTheScreen) {
  // Four captions should fit on the screen and twelve should not. The two ASSERT lines check this
  // first, since font and screen decide it and the width checks would otherwise prove nothing.
  for (const int count : {4, 12}) {
    CPropertySheet2 sheet{"Tabs", nullptr};
    std::vector<std::unique_ptr<CPropertyPage2>> pages;
    for (int i = 0; i < count; ++i) {
      pages.push_back(std::make_unique<CPropertyPage2>(3500 + i, QString("A rather long caption %1").arg(i)));
      sheet.AddPage(*pages.back());
    }
    sheet.show();
    const int room = sheet.screen()->availableGeometry().width();
    const int tabs = sheet.findChild<QTabBar*>()->sizeHint().width();
    if (count == 4) {
      ASSERT_LT(tabs + 40, room);
      EXPECT_GE(sheet.width(), tabs) << count;
    } else {
      ASSERT_GT(tabs, room);
      EXPECT_LE(sheet.width(), room) << count;
    }
  }
}

}  // namespace
