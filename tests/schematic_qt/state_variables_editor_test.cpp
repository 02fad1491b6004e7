// The State Variables Editor (F12) on the offscreen platform: its rows for a
// circuit of three nodes and one inductor, the title after a run, the
// buttons a DC analysis greys, and .IC asking first.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "platform/control_id.h"
#include "plots/qt/state_variables_editor.h"
#include "schematic/qt/text_window.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

using Editor = CStateVariablesEditor;

// Nodes 1, 2 and 3 beside ground 0, and L1 as the one inductor, give the row counts the tests
// check. The deck holds both a .TRAN and a .DC statement, so the same text can enter either
// analysis.
constexpr char kDeck[] = "Three nodes\nV1 1 0 1\nR1 1 2 1k\nL1 2 3 1m\nR2 3 0 1k\n.TRAN 1u 10u\n.DC V1 0 1 1\n.END\n";

class StateVariablesEditorTest : public AnalysisEntryFixture {
 protected:
  // Gets from the deck to the editor the way a user does: open the text, start the analysis, press
  // F12 in the main window. Null means that a step on the way failed, so the tests assert the
  // result before they use it.
  Editor* Enter(int command) {
    folder.Write("deck.ckt", kDeck);
    int error = 0;
    if (OpenTextFile(folder.Path("deck.ckt"), text_open::kMaximized, error) == nullptr) return nullptr;
    if (!Commands().Dispatch(command) || CurrentAnalysisWindow() == nullptr) return nullptr;
    EXPECT_TRUE(Commands().IsEnabled(cmd::kStateVariables));
    QTest::keyClick(Frame().windowHandle(), Qt::Key_F12);
    QApplication::processEvents();
    return StateVariablesEditor();
  }
};

TEST_F(StateVariablesEditorTest, ThreeNodesAndAnInductorShowThreeRowsAndFollowTheRun) {
  Editor* editor = Enter(cmd::kTransient);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->windowTitle(), "State Variables Editor");
  EXPECT_TRUE(Commands().IsChecked(cmd::kStateVariables));
  for (int row = 0; row < 3; ++row) EXPECT_NE(FindControl(editor, Editor::kNodeValues + row), nullptr) << row;
  // A node row past the third has no control at all, while the second inductor row below exists
  // and is greyed.
  for (int row = 3; row < Editor::kRows; ++row) EXPECT_EQ(FindControl(editor, Editor::kNodeValues + row), nullptr) << row;
  EXPECT_FALSE(FindControl(editor, Editor::kScrollId)->isVisible());
  EXPECT_TRUE(FindControl(editor, Editor::kInductorValues)->isEnabled());
  EXPECT_FALSE(FindControl(editor, Editor::kInductorValues + 1)->isEnabled()) << "one inductor";
  EXPECT_EQ(editor->ItemText(Editor::kInductorNames), "L1");

  ASSERT_TRUE(Commands().Dispatch(cmd::kRun));
  QApplication::processEvents();
  EXPECT_TRUE(editor->ItemText(Editor::kTitleId).startsWith("Time =")) << editor->ItemText(Editor::kTitleId).toStdString();
  // Row 0 is node 1, which V1 holds at 1 V directly, so the figure does not depend on how far the
  // run has come.
  EXPECT_EQ(editor->ItemText(Editor::kNodeValues), "+1.00000e+00");

  // Typing 1k into a voltage stores 1000 and shows it in the listing form.
  auto* voltage = FindControlAs<QLineEdit>(editor, Editor::kNodeValues + 1);
  voltage->setText("1k");
  // Setting the text from code does not make Qt emit this signal, so the test emits it to have the
  // entry taken over.
  Q_EMIT voltage->editingFinished();
  EXPECT_EQ(voltage->text(), "+1.00000e+03");

  const std::size_t before = dialog.Messages().size();
  FindControlAs<QPushButton>(editor, Editor::kIcId)->click();
  ASSERT_EQ(dialog.Messages().size(), before + 1) << ".IC asks first";
  EXPECT_EQ(dialog.Messages().back().text.substr(0, 34), "This command translates the voltag");

  ASSERT_TRUE(Commands().Dispatch(cmd::kExitAnalysis));
  // Qt puts off a deleteLater until the event loop handles it; sending those events now lets the
  // null checks see the finished state.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CurrentAnalysisWindow(), nullptr);
  EXPECT_EQ(StateVariablesEditor(), nullptr) << "leaving analysis mode closes the editor";
}

TEST_F(StateVariablesEditorTest, DcGreysZeroReadWriteAndIc) {
  Editor* editor = Enter(cmd::kDc);
  ASSERT_NE(editor, nullptr);
  for (int id : {Editor::kZeroId, Editor::kReadId, Editor::kWriteId, Editor::kIcId})
    EXPECT_FALSE(FindControl(editor, id)->isEnabled()) << id;
  EXPECT_TRUE(FindControl(editor, Editor::kPrintId)->isEnabled());
  // In a DC analysis the voltages can be looked at but not typed over.
  EXPECT_TRUE(FindControlAs<QLineEdit>(editor, Editor::kNodeValues)->isReadOnly());
}

}  // namespace
