/*
 * Refreshes library models in a text window and in a circuit window and compares the resulting
 * text. The fixture writes a small library to a temporary folder, points the library folder list
 * at it and replaces the dialog with a scripted runner that counts its calls. Message dialog,
 * folder paths and analysis kind are global, so they are put back after each test. Captured
 * messages are added to the output when a text comparison fails.
 */
#include "schematic/refresh_models_host.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_kind.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "circuit/object_style.h"
#include "schematic/cir_draw.h"
#include "schematic/text_edit_host.h"
#include "schematic/txt_draw.h"
#include "shell/preferences_file.h"
#include "tests/core/temp_folder.h"
#include "attribute_parts.h"
#include "tests/schematic/recording_text_edit_host.h"

namespace {

constexpr int kDiodeKind = 5;

// A library folder whose NOM.LIB lists one library with a diode model and a
// subcircuit; every message captured; the dialog's answer scripted.
class RefreshModelsHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous dialog is kept for TearDown; the global would otherwise still point at this
    // fixture's member after it is gone.
    previousDialog = SetMessageDialog(&messages);
    library = folder.Write("parts.lib", "* parts\n.MODEL DLIB D (IS=2N N=1.5)\n"
                                        ".SUBCKT AMP 1 2\nR1 1 2 1K\n.ENDS AMP\n");
    folder.Write("NOM.LIB", ".LIB \"parts.lib\"\n");
    SetFolderList(kLibraryFolders, folder.Path().string() + "/");
  }
  void TearDown() override {
    SetMessageDialog(previousDialog);
    ResetFolderPaths();
    CurrentAnalysisKind = kNoAnalysis;
  }

  // The runner captures the fixture and reads cancel when it is called, so a test can set cancel
  // right up to the refresh. In the tests below, false for update means Add and true means Update.
  RefreshModelsDialogRunner Answer(bool update) {
    return [this, update]() -> std::optional<RefreshChoices> {
      ++dialogs;
      if (cancel) return std::nullopt;
      return RefreshChoices{true, true, update};
    };
  }
  // The editor's text with its line breaks as "\n".
  static std::string TextOf(CCTDraw& view) {
    std::string text(view.TextArea().Text());
    std::erase(text, '\r');
    return text;
  }
  std::string Errors() const {
    std::string text;
    for (const auto& message : messages.Messages()) text += message.text + "\n";
    return text;
  }

  // Declared before the other members, so the preferences are reset before any of them is
  // constructed.
  struct PreferenceDefaults {
    PreferenceDefaults() { ResetPreferences(false); }
  } defaults;
  TempFolder folder;
  std::string library;
  CapturingMessageDialog messages;
  MessageDialog* previousDialog = nullptr;
  RecordingTextEditHost host;
  int dialogs = 0;
  bool cancel = false;
};

TEST_F(RefreshModelsHostTest, TextWindowCopiesLibraryModelsAndSubcircuitsBeforeEndAsOneUndoStep) {
  CTxtDraw view;
  // The host belongs to the fixture and so outlives the view, which is local to the test.
  view.TextArea().AttachWindow(&host);
  view.SetDocumentPath((folder.Path() / "deck.cir").string());
  // Each definition is used twice, the model once in lower case, yet must be copied once. The
  // copies go in ahead of .END, the model before the subcircuit.
  const std::string deck = "* deck\nV1 1 0 1\nD1 1 0 DLIB\nD2 1 0 dlib\nX1 1 0 AMP\nX2 1 0 AMP\n.END\n";
  view.TextArea().SetText(deck);
  RefreshTextWindowModels(view, Answer(false));
  EXPECT_EQ(TextOf(view),
            "* deck\nV1 1 0 1\nD1 1 0 DLIB\nD2 1 0 dlib\nX1 1 0 AMP\nX2 1 0 AMP\n"
            "*** From file " + library + "\n.MODEL DLIB D (IS=2N N=1.5)\n"
            "***  From file " + library + "\n.SUBCKT AMP 1 2\nR1 1 2 1K\n.ENDS AMP\n.END\n")
      << Errors();
  EXPECT_NE(view.UndoMenuText().find("Refresh Models"), std::string::npos) << view.UndoMenuText();
  ASSERT_TRUE(view.ApplyUndo(1));
  EXPECT_EQ(TextOf(view), deck) << "undo gives the text back byte for byte";

  // The deck has its own DLIB with IS=1N. Add leaves it alone, while Update puts the library's
  // line in the same place, between D1 and V1, with no "From file" heading.
  const std::string refreshed = "* deck\nD1 1 0 DLIB\n.MODEL DLIB D (IS=1N)\nV1 1 0 1\n.END\n";
  view.TextArea().SetText(refreshed);
  RefreshTextWindowModels(view, Answer(false));
  EXPECT_EQ(TextOf(view), refreshed) << "Add keeps a local model";
  RefreshTextWindowModels(view, Answer(true));
  EXPECT_EQ(TextOf(view), "* deck\nD1 1 0 DLIB\n.MODEL DLIB D (IS=2N N=1.5)\nV1 1 0 1\n.END\n")
      << "Update replaces it\n" << Errors();
}

TEST_F(RefreshModelsHostTest, CircuitWindowRefreshesItsTextAreaFromItsParts) {
  AttributeParts parts;
  CCirDraw view;
  view.TextArea().AttachWindow(&host);
  view.RestoreIdentity((folder.Path() / "drawn.cir").string(), false, false);
  const ComponentEntry& diode = parts.Component(kDiodeKind, "Diode");
  // The reference is read again after the second part is added and after the refresh, so the
  // circuit must keep its objects at fixed addresses.
  CircuitObject& d1 = parts.Add(view.Circuit(), diode, 10, 10, {{"PART", "D1"}, {"MODEL", "DLIB"}});
  parts.Add(view.Circuit(), diode, 20, 10, {{"PART", "D2"}, {"MODEL", "DLIB"}});
  d1.style.state |= kStateSelected;
  RefreshCircuitWindowModels(view, Answer(false));
  // Two diodes share the model, so one copy is expected; the text area was empty, so there is no
  // .END to go before.
  EXPECT_EQ(TextOf(view), "*** From file " + library + "\n.MODEL DLIB D (IS=2N N=1.5)\n")
      << Errors();
  EXPECT_EQ(d1.style.state & kStateSelected, 0) << "the selection is cleared";
  EXPECT_EQ(view.Circuit().objects.Count(), 2) << "the drawing is put back";
  ASSERT_TRUE(view.Undo());
  EXPECT_EQ(TextOf(view), "");
}

TEST_F(RefreshModelsHostTest, NothingDuringAnAnalysisAndNothingOnCancel) {
  CTxtDraw view;
  view.TextArea().AttachWindow(&host);
  view.SetDocumentPath((folder.Path() / "deck.cir").string());
  const std::string deck = "* deck\nD1 1 0 DLIB\nV1 1 0 1\n.END\n";
  view.TextArea().SetText(deck);
  cancel = true;
  RefreshTextWindowModels(view, Answer(true));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(TextOf(view), deck);
  EXPECT_EQ(view.CurrentUndoStep(), nullptr) << "Cancel saves no undo step";
  cancel = false;
  // Zero counts as an active analysis here; the idle value is kNoAnalysis, which TearDown
  // restores.
  CurrentAnalysisKind = 0;
  EXPECT_FALSE(RefreshModelsEnabled());
  RefreshTextWindowModels(view, Answer(true));
  // The count stays at the one from the cancelled refresh.
  EXPECT_EQ(dialogs, 1) << "no dialog while an analysis is active";
  EXPECT_EQ(TextOf(view), deck);
}

}  // namespace
