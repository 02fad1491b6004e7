// Animate's settings dialog: the wait it shows and takes, and the delay in
// seconds kept in milliseconds, a delay out of range refused.

#include "plots/qt/animate_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "platform/control_id.h"
#include "plots/animate_settings.h"

namespace {

TEST(AnimateDialogTest, WaitForDelayTakesTheDelayInSeconds) {
  AnimateDialog dialog(0, 250);
  dialog.show();
  auto* delay = FindControlAs<QLineEdit>(&dialog, AnimateDialog::kDelayId);
  auto* timed = FindControlAs<QRadioButton>(&dialog, AnimateDialog::kWaitForDelayId);
  ASSERT_NE(delay, nullptr);
  ASSERT_NE(timed, nullptr);
  EXPECT_TRUE(FindControlAs<QRadioButton>(&dialog, AnimateDialog::kNoWaitId)->isChecked());
  EXPECT_EQ(delay->text(), "0.25");
  EXPECT_FALSE(delay->isEnabled());
  timed->click();
  EXPECT_TRUE(delay->isEnabled());
  EXPECT_EQ(timed->text(), "Wait for Delay");

  // A delay that is no number, or longer than an hour, keeps the dialog open.
  for (const char* refused : {"4000", "-1", "soon"}) {
    delay->setText(refused);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << refused;
  }
  delay->setText("0.5");
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kIdOk);
  EXPECT_EQ(dialog.Mode(), 2);
  EXPECT_EQ(dialog.Delay(), 500);
}

TEST(AnimateSettingsTest, DelaysAreKeptInWholeMilliseconds) {
  const struct {
    double seconds;
    bool taken;
    int milliseconds;
  } cases[] = {{0.5, true, 500}, {0.29, true, 290}, {0, true, 0}, {3600, true, 3600000}, {3600.5, false, 0}, {-0.1, false, 0}};
  for (const auto& c : cases) {
    int milliseconds = 0;
    EXPECT_EQ(AnimateDelayMilliseconds(c.seconds, milliseconds), c.taken) << c.seconds;
    EXPECT_EQ(milliseconds, c.milliseconds) << c.seconds;
  }
  EXPECT_EQ(AnimateDelayText(500), "0.5");
}

}  // namespace
