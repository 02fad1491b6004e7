/*
 * Opens the text entry dialog for a request, works its controls as a user would, and checks what
 * the request holds afterwards. TextEntryRequest carries data both ways: text, choice, options and
 * template id go in, and OK writes the results back, so the same request can be run again from
 * where it ended. RunRequest provides the runner, and Press clicks a button by its id. Whether a
 * second edit, a caption or a font button takes part depends on the template and the options.
 */
#include "platform/text_entry_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/control_id.h"
#include "shell/font_colour_choosers.h"

namespace {

// Runs the request through the installed runner while `inside` works the
// dialog on top.
int RunRequest(TextEntryRequest& request, std::function<void(QWidget&)> inside) {
  QtTextEntryRunner runner;
  SetTextEntryRunner(&runner);
  // Must be queued before Run, which blocks until the dialog closes; the timer then fires inside
  // the dialog's own event loop. The function has to close the dialog, or Run never returns.
  QTimer::singleShot(0, [inside] { inside(*CurrentDialog); });
  const int result = request.Run();
  // The runner is a local object, so the pointer to it is withdrawn before it goes out of scope.
  SetTextEntryRunner(nullptr);
  return result;
}

// The lookup is not checked, so the id must belong to a button of the dialog that is open.
void Press(QWidget& dialog, int id) { FindControlAs<QAbstractButton>(&dialog, id)->click(); }

// Return typed into the one-line edit is the OK button (the page tab's Rename
// asks for the new name this way).
TEST(TextEntryDialog, ReturnInTheEditTakesTheText) {
  TextEntryRequest request;
  request.text = "Page 2";
  request.maxLength = 129;
  const int result = RunRequest(request, [](QWidget& dialog) {
    auto* edit = FindControlAs<QLineEdit>(&dialog, CTextEntryDialog::kEditId);
    // Selecting everything makes the typed name replace "Page 2" instead of joining it.
    edit->selectAll();
    QTest::keyClicks(edit, "Filters");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(request.text, "Filters");
}

TEST(TextEntryDialog, PinFormsRoundTripTheirChoice) {
  struct Case {
    int templateId;
    char choice;
    int expectedRadio;  // checked when the dialog opens
  };
  // The meaning of a letter depends on the template: 'e' is button 5900 in 3112 but 5901 in 3114,
  // where 5900 is the path.
  for (const Case c : {Case{3109, 'd', 5901}, Case{3109, 'a', 5900}, Case{3111, 'o', 5901}, Case{3111, 'i', 5900},
                       Case{3112, 'e', 5900}, Case{3112, 'r', 5901}, Case{3114, 'e', 5901}, Case{3114, 'r', 5902}}) {
    TextEntryRequest request;
    request.templateId = c.templateId;
    request.choice = c.choice;
    const int result = RunRequest(request, [&](QWidget& dialog) {
      EXPECT_TRUE(FindControlAs<QRadioButton>(&dialog, c.expectedRadio)->isChecked()) << c.templateId << c.choice;
      // OK without touching anything, so the letter must survive the way into the buttons and
      // back.
      Press(dialog, kIdOk);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(request.choice, c.choice) << c.templateId;
    EXPECT_EQ(request.templateId, c.templateId);
  }
}

TEST(TextEntryDialog, ThePathTurnsANewPinIntoAPair) {
  TextEntryRequest request;
  request.templateId = 3114;
  request.choice = 'r';
  request.options = kEntrySecondEdit;
  RunRequest(request, [](QWidget& dialog) {
    EXPECT_FALSE(FindControl(&dialog, CTextEntryDialog::kSecondEditId)->isVisible());
    // Choosing the path turns the single form into the pair form while the dialog is open, so the
    // second edit and the label for the first appear at once.
    Press(dialog, 5900);
    EXPECT_TRUE(FindControl(&dialog, CTextEntryDialog::kSecondEditId)->isVisible());
    EXPECT_TRUE(FindControl(&dialog, CTextEntryDialog::kInputLabelId)->isVisible());
    FindControlAs<QLineEdit>(&dialog, CTextEntryDialog::kEditId)->setText("IN1");
    FindControlAs<QLineEdit>(&dialog, CTextEntryDialog::kSecondEditId)->setText("OUT1");
    Press(dialog, kIdOk);
  });
  // The template id is written back too, which is how the caller learns which form was closed.
  EXPECT_EQ(request.templateId, 3113);
  EXPECT_EQ(request.text, "IN1");
  EXPECT_EQ(request.secondText, "OUT1");
  EXPECT_EQ(request.choice, 'r') << "the pair form keeps the letter";

  // The request now holds 3113, so the dialog opens as a pair with the path already chosen. Button
  // 5901 takes it back to the single form, and this time the letter changes to 'e'.
  RunRequest(request, [](QWidget& dialog) {
    EXPECT_TRUE(FindControlAs<QRadioButton>(&dialog, 5900)->isChecked());
    Press(dialog, 5901);
    EXPECT_FALSE(FindControl(&dialog, CTextEntryDialog::kSecondEditId)->isVisible());
    Press(dialog, kIdOk);
  });
  EXPECT_EQ(request.templateId, 3114);
  EXPECT_EQ(request.choice, 'e');
}

TEST(TextEntryDialog, TheHiddenPinShowsItsNode) {
  TextEntryRequest request;
  request.templateId = 3109;
  request.options = kEntrySecondEdit;
  const int result = RunRequest(request, [](QWidget& dialog) {
    // The option only makes the node edit available; it stays out of sight until the hidden pin is
    // chosen.
    EXPECT_FALSE(FindControl(&dialog, CTextEntryDialog::kSecondEditId)->isVisible());
    Press(dialog, CTextEntryDialog::kHiddenId);
    EXPECT_TRUE(FindControl(&dialog, CTextEntryDialog::kNodeLabelId)->isVisible());
    FindControlAs<QLineEdit>(&dialog, CTextEntryDialog::kSecondEditId)->setText("VCC");
    // Delete closes the dialog with its own result and discards the node name just typed, so the
    // second run has to enter it again.
    Press(dialog, kEntryDeleted);
  });
  EXPECT_EQ(result, kEntryDeleted);
  EXPECT_EQ(request.secondText, "") << "Delete takes nothing";
  RunRequest(request, [](QWidget& dialog) {
    Press(dialog, CTextEntryDialog::kHiddenId);
    FindControlAs<QLineEdit>(&dialog, CTextEntryDialog::kSecondEditId)->setText("VCC");
    Press(dialog, kIdOk);
  });
  EXPECT_EQ(request.hidden, 1);
  EXPECT_EQ(request.secondText, "VCC");
}

TEST(TextEntryDialog, PlainTextsKeepTheirLimitsAndCanBeReadOnly) {
  TextEntryRequest request;
  request.templateId = 3100;
  request.text = "old";
  request.maxLength = 5;
  request.options = kEntryCaption;
  request.caption = "VALUE";
  RunRequest(request, [](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "VALUE");
    EXPECT_FALSE(FindControl(&dialog, CTextEntryDialog::kSecondEditId)->isVisible());
    // Nine characters against a maximum length of 5: the limit counts one place more than the text
    // may use, so four remain.
    FindControlAs<QPlainTextEdit>(&dialog, CTextEntryDialog::kEditId)->setPlainText("123456789");
    Press(dialog, kIdOk);
  });
  EXPECT_EQ(request.text, "1234") << "at most max length - 1 characters";

  request.options = kEntryReadOnly;
  RunRequest(request, [](QWidget& dialog) {
    EXPECT_EQ(dialog.focusWidget(), FindControl(&dialog, kIdOk));
    // A read-only edit still accepts a text set by the program, so this shows that OK itself
    // leaves the request's text alone.
    FindControlAs<QPlainTextEdit>(&dialog, CTextEntryDialog::kEditId)->setPlainText("changed");
    Press(dialog, kIdOk);
  });
  EXPECT_EQ(request.text, "1234");
  EXPECT_EQ(RunRequest(request, [](QWidget& dialog) { Press(dialog, kIdCancel); }), kIdCancel);
}

// The Font button of the text form (the shape editor's texts) opens the font
// chooser; the font chosen comes back with the text. Without a chooser the
// button is disabled.
TEST(TextEntryDialog, TheFontButtonHandsBackTheFontChosen) {
  TextEntryRequest request;
  request.templateId = 3105;
  request.options = kEntryFont;
  request.font.height = 10;
  RunRequest(request, [](QWidget& dialog) {
    // No chooser is installed yet, so the button has nothing to open.
    EXPECT_FALSE(FindControl(&dialog, CTextEntryDialog::kFontId)->isEnabled());
    Press(dialog, kIdCancel);
  });
  // Stands in for the font chooser: it changes the font in place and returns true for a choice
  // accepted.
  SetFontChooser([](FontSpec& font) {
    font.height = 24;
    return true;
  });
  const int result = RunRequest(request, [](QWidget& dialog) {
    auto* edit = FindControlAs<QPlainTextEdit>(&dialog, CTextEntryDialog::kEditId);
    // pixelSize() is -1 for a font set in points, so the size in use is then taken from
    // fontInfo().
    const int before = edit->font().pixelSize() > 0 ? edit->font().pixelSize() : edit->fontInfo().pixelSize();
    Press(dialog, CTextEntryDialog::kFontId);
    // The edit shows the chosen font at once, before OK is pressed.
    EXPECT_GT(edit->fontInfo().pixelSize(), before);
    edit->setPlainText("R1");
    Press(dialog, kIdOk);
  });
  // The chooser is shared by the process, so it is removed before the checks.
  SetFontChooser(nullptr);
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(request.text, "R1");
  EXPECT_EQ(request.font.height, 24);
}

}  // namespace
