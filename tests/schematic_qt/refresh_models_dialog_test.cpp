// The Refresh Models dialog on the offscreen platform: its defaults, its
// answers, the help bar's prompts, and command 12913 of both window kinds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QRadioButton>
#include <QTimer>

#include "analysis/analysis_kind.h"
#include "platform/control_id.h"
#include "platform/status_bar.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/refresh_models_dialog.h"
#include "schematic/qt/text_window.h"
#include "shell/preference_values.h"

namespace {

// Runs the modal Refresh Models dialog with a queued script and checks the choices it returns,
// then asks the command tables of a text and a circuit window whether the command is enabled. Two
// globals steer the results, the status bar preference and the current analysis kind, and the
// tests put both back after changing them.
constexpr int kRefreshModelsCommand = 12913;

// Runs the dialog; the script works on it while it is open.
std::optional<RefreshChoices> RunDialog(std::function<void(RefreshModelsDialog&)> script) {
  // Queued before the modal call, whose event loop then fires it. The script must accept or reject
  // the dialog, or the call below does not return.
  QTimer::singleShot(0, [script] {
    auto* dialog = dynamic_cast<RefreshModelsDialog*>(CurrentDialog);
    ASSERT_NE(dialog, nullptr);
    script(*dialog);
  });
  return RunRefreshModelsDialog(nullptr);
}

TEST(RefreshModelsDialogTest, OpensWithBothBoxesAndUpdateAndAnswersAsTicked) {
  Prefs().attributeStatusBar = 1;
  const auto defaults = RunDialog([](RefreshModelsDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Refresh Models"));
    EXPECT_TRUE(FindControlAs<QCheckBox>(&dialog, RefreshModelsDialog::kModels)->isChecked());
    EXPECT_TRUE(FindControlAs<QCheckBox>(&dialog, RefreshModelsDialog::kSubcircuits)->isChecked());
    EXPECT_TRUE(FindControlAs<QRadioButton>(&dialog, RefreshModelsDialog::kUpdate)->isChecked());
    EXPECT_EQ(FindControlAs<QRadioButton>(&dialog, RefreshModelsDialog::kUpdate)->text(), QStringLiteral("Update"));
    EXPECT_EQ(FindControlAs<QRadioButton>(&dialog, RefreshModelsDialog::kAdd)->text(), QStringLiteral("Add"));
    QWidget* add = FindControl(&dialog, RefreshModelsDialog::kAdd);
    // No real pointer moves on this platform, so the enter event is sent to the button directly to
    // bring up its prompt.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(add, &enter);
    auto* bar = dialog.findChild<CStatusBar2*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Text().toStdString(),
              "Adds missing but does not update existing model statements or subckts in the local circuit.");
    dialog.accept();
  });
  // Accepting gives a filled optional and rejecting an empty one, so this has to hold before the
  // choices are read.
  ASSERT_TRUE(defaults);
  EXPECT_TRUE(defaults->models && defaults->subcircuits && defaults->update);

  const auto chosen = RunDialog([](RefreshModelsDialog& dialog) {
    // Only this box and the radio button are changed; the models box keeps its default, which is
    // why models is still expected to be true.
    FindControlAs<QCheckBox>(&dialog, RefreshModelsDialog::kSubcircuits)->setChecked(false);
    FindControlAs<QRadioButton>(&dialog, RefreshModelsDialog::kAdd)->setChecked(true);
    dialog.accept();
  });
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(chosen->models);
  EXPECT_FALSE(chosen->subcircuits);
  EXPECT_FALSE(chosen->update);

  EXPECT_FALSE(RunDialog([](RefreshModelsDialog& dialog) { dialog.reject(); }));
  Prefs().attributeStatusBar = 0;
  RunDialog([](RefreshModelsDialog& dialog) {
    EXPECT_EQ(dialog.findChild<CStatusBar2*>(), nullptr) << "no help bar while the preference is off";
    dialog.reject();
  });
  // The preferences are shared by the whole program, so the help bar is switched on again for
  // whatever runs next.
  Prefs().attributeStatusBar = 1;
}

TEST(RefreshModelsDialogTest, BothWindowKindsOfferTheCommandOutsideAnAnalysis) {
  TextWindowView text;
  CircuitWindowView circuit;
  for (const CommandTable* table : {&text.ViewCommands(), &circuit.ViewCommands()}) {
    ASSERT_NE(table->Find(kRefreshModelsCommand), nullptr);
    EXPECT_TRUE(table->IsEnabled(kRefreshModelsCommand));
    // Kind 0 counts as an analysis and differs from kNoAnalysis, so the command has to go off. The
    // kind is put back inside the loop because the second table is also expected to start enabled.
    CurrentAnalysisKind = 0;
    EXPECT_FALSE(table->IsEnabled(kRefreshModelsCommand));
    CurrentAnalysisKind = kNoAnalysis;
  }
}

}  // namespace
