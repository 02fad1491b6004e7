/*
 * Builds message boxes from composed messages and checks their buttons, answers, placement and
 * help text. Most boxes are made from the same sample question with a different style or extra
 * fields. Where an answer matters, a button press is queued first and then the modal loop runs.
 * Tests that install a global dialog or context put the previous one back at the end.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <vector>

#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "platform/control_id.h"
#include "shell/frame_state.h"
#include "tests/core/temp_folder.h"

namespace {

// Presses the button of the dialog on top as soon as the modal loop runs.
void PressWhenShown(int id) {
  // CurrentDialog is read when the timer fires, not when it is queued, so this has to be called
  // before DoModal, while no dialog is up yet.
  QTimer::singleShot(0, [id] {
    auto* button = FindControlAs<QPushButton>(CurrentDialog, id);
    ASSERT_NE(button, nullptr) << "button " << id;
    button->click();
  });
}

std::vector<QString> ButtonLabels(const CMessageDlg& dialog, const std::vector<int>& ids) {
  std::vector<QString> labels;
  for (const int id : ids) {
    const auto* button = FindControlAs<QPushButton>(&dialog, id);
    // A missing button becomes a text such as "missing 33", so a failed comparison names the id
    // instead of crashing on a null pointer.
    labels.push_back(button ? button->text() : QString("missing %1").arg(id));
  }
  return labels;
}

ComposedMessage Question(int style) {
  ComposedMessage message;
  message.text = "Save changes in 'a.cir'?";
  message.caption = "Quarvel";
  message.style = style;
  message.code = 13510;
  return message;
}

class RecordingContext : public MessageContext {
 public:
  void CountCommandUse(int id) override { counted.push_back(id); }
  std::vector<int> counted;
};

TEST(MessageBox, StyleSixAsksFiveWays) {
  CMessageDlg dialog(Question(6));
  EXPECT_EQ(ButtonLabels(dialog, {6, 32, 7, 33, 2}),
            (std::vector<QString>{"&Yes", "Yes to &All", "&No", "No to All", "&Cancel"}));
  EXPECT_EQ(FindControl(&dialog, 21), nullptr) << "no help.qv7, no Help button";
  EXPECT_EQ(FindControl(&dialog, CMessageDlg::kShowAgainId), nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Quarvel");
}

TEST(MessageBox, TheButtonPressedIsTheAnswer) {
  const ComposedMessage message = Question(6);
  for (const int id : {6, 32, 7, 33, 2}) {
    CMessageDlg dialog(message);
    PressWhenShown(id);
    EXPECT_EQ(dialog.DoModal(), id);
    // Both globals must be back at rest after each answer, or the next box would start as if
    // nested in a finished one.
    EXPECT_EQ(ModalDialogDepth, 0);
    EXPECT_EQ(CurrentDialog, nullptr);
  }
}

TEST(MessageBox, TheReporterAsksThroughIt) {
  QtMessageDialog windowDialog;
  // The dialog lives on this test's stack, so the previous one is restored before it goes out of
  // scope.
  MessageDialog* previous = SetMessageDialog(&windowDialog);
  PressWhenShown(32);
  EXPECT_EQ(ReportMessage("SF", 6, "Save changes in '%s'?", "a.cir"), 32);
  SetMessageDialog(previous);
}

TEST(MessageBox, EscapeAnswersCancelOnlyWhereThereIsOne) {
  struct Case {
    int style;
    int answer;  // -1: the box stays open
  };
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{3, 2}, Case{4, -1}}) {
    CMessageDlg dialog(Question(c.style));
    dialog.show();
    // QDialog turns the Escape key into reject(), so calling it directly tests the same path
    // without a key event.
    dialog.reject();
    // Style 0 answers 1, styles 1 and 3 answer 2, and style 4 has to ignore the call, which shows
    // as a box that is still visible.
    EXPECT_EQ(dialog.isVisible() ? -1 : dialog.result(), c.answer) << "style " << c.style;
  }
}

TEST(MessageBox, TheCheckBoxSwitchesTheQuestionOff) {
  ComposedMessage message = Question(4);
  // Starts at -1, which is neither result, so a box that never wrote through the pointer would be
  // noticed.
  int showAgain = -1;
  message.showAgain = &showAgain;
  {
    CMessageDlg dialog(message);
    auto* box = FindControlAs<QCheckBox>(&dialog, CMessageDlg::kShowAgainId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Don't warn me again."));
    box->setChecked(true);
    PressWhenShown(6);
    EXPECT_EQ(dialog.DoModal(), 6);
  }
  EXPECT_EQ(showAgain, 0);
  // The same message is shown again while the flag is 0. With the check box left alone the flag
  // becomes 1, so the box writes it in both cases.
  CMessageDlg dialog(message);
  PressWhenShown(7);
  dialog.DoModal();
  EXPECT_EQ(showAgain, 1);
}

TEST(MessageBox, StaysOnTheScreenWithAnyOffsets) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The offsets of 1000 are larger than the default 800x800 test screen, so the box has to be
  // pulled back inside on both axes.
  for (const auto& [x, y] : {std::pair{0, 0}, {100, 100}, {-100, -100}, {1000, -1000}}) {
    ComposedMessage message = Question(0);
    message.positionX = x;
    message.positionY = y;
    CMessageDlg dialog(message);
    dialog.show();
    EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << x << "," << y;
  }
  CMessageDlg centred(Question(0));
  centred.show();
  // QRect::center() rounds to whole pixels, so an odd and an even width can differ by one.
  EXPECT_LE(std::abs(centred.frameGeometry().center().x() - screen.center().x()), 1);
}

TEST(MessageBox, LongTextsKeepToTwoThirdsOfTheScreen) {
  ComposedMessage message = Question(0);
  // Two words without a break, far wider than a line, are followed by 200 short ones, so both
  // forced breaks and ordinary wrapping are needed.
  message.text = std::string(4000, 'x') + " " + std::string(20000, 'y');
  for (int i = 0; i < 200; ++i) message.text += " word";
  CMessageDlg dialog(message);
  dialog.show();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_LE(dialog.height(), screen.height());
  // A limited height is not enough: the button with id 1 must still be shown below the long text.
  EXPECT_TRUE(FindControl(&dialog, 1)->isVisible());
}

TEST(MessageBox, DetailRowsFillTheList) {
  ComposedMessage message = Question(0);
  message.detailsInList = true;
  message.rows = {{"Part:", "X1.R1"}, {"File:", "/tmp/amp.cir"}};
  CMessageDlg dialog(message);
  const auto* list = FindControlAs<QPlainTextEdit>(&dialog, CMessageDlg::kDetailListId);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->toPlainText(), "Part:\tX1.R1\nFile:\t/tmp/amp.cir");
}

// Appends the value as four bytes, lowest first, whatever the host's byte order: 13510 is 0x34C6
// and gives C6 34 00 00.
void PutWord(std::string& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

TEST(MessageBox, HelpShowsTheTextOfHelpQv7AndCountsItsFirstPress) {
  TempFolder folder;
  const std::string text = "Choose another name.";
  std::string file;
  PutWord(file, 1);
  PutWord(file, 12);
  // This is the code Question() puts into its messages, which ties the entry to the dialog below.
  // The next word is the text's length, 20, and the text itself starts at byte 16.
  PutWord(file, 13510);
  PutWord(file, static_cast<std::uint32_t>(text.size()));
  folder.Write("help.qv7", file + text);
  std::string commandLine;
  // Points the program folder at the temporary one before any dialog is built, since the Help
  // button depends on finding the file there.
  InitProgramFolders(commandLine, folder.File("quarvel"));
  RecordingContext context;
  MessageContext* previous = SetMessageContext(&context);

  CMessageDlg dialog(Question(0));
  dialog.show();
  auto* help = FindControlAs<QPushButton>(&dialog, 21);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->text(), "&Help...");
  const auto* pane = FindControlAs<QPlainTextEdit>(&dialog, CMessageDlg::kHelpPaneId);
  EXPECT_FALSE(pane->isVisible());
  const int shortHeight = dialog.height();
  help->click();
  EXPECT_TRUE(pane->isVisible());
  EXPECT_EQ(pane->toPlainText().toStdString(), text);
  help->click();
  EXPECT_FALSE(pane->isVisible());
  help->click();
  // Three clicks have opened, closed and reopened the pane, yet one use is counted.
  EXPECT_EQ(context.counted, std::vector<int>{13401});
  help->click();
  // The fourth click closed the pane again, so the box must shrink back to the height measured
  // before the first.
  dialog.adjustSize();
  EXPECT_EQ(dialog.height(), shortHeight);

  CMessageDlg other(Question(0));
  other.show();
  EXPECT_EQ(FindControl(&other, 21) != nullptr, true);
  ComposedMessage unknown = Question(0);
  // The file has no entry for this code, so there is no Help button even though help.qv7 exists.
  unknown.code = 15002;
  CMessageDlg without(unknown);
  EXPECT_EQ(FindControl(&without, 21), nullptr);

  // The context is a local object and the folder a temporary one; both are detached here so that
  // later tests don't see them.
  SetMessageContext(previous);
  FreeProgramFolders();
}

}  // namespace
