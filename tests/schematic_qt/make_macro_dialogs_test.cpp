// The dialogs of Make Macro on the offscreen platform: the file dialog shows
// the proposed path as a .MAC file, Browse puts the Save As choice in the
// edit and OK takes the edit; the pin-name dialog offers the node's names
// and returns the chosen one.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "circuit/circuit_document.h"
#include "platform/control_id.h"
#include "schematic/qt/make_macro_dialogs.h"
#include "shell/file_document.h"
#include "tests/circuit/fake_component.h"

namespace {

template <class Dialog>
int RunScripted(Dialog& dialog, std::function<void(Dialog&)> script) {
  QTimer::singleShot(0, [&dialog, script] { script(dialog); });
  return dialog.DoModal();
}

TEST(MakeMacroDialogs, TheFileDialogProposesAMacFileAndBrowseChoosesAnother) {
  CMakeMacroDialog fields("/work/circuits/amp.cir");
  std::string offered;
  SetSaveAsDialog([&](int, std::string& path) {
    offered = path;
    path = "/work/macros/chosen.mac";
    return true;
  });
  MakeMacroFileDialog dialog(fields);
  const int result = RunScripted<MakeMacroFileDialog>(dialog, [](MakeMacroFileDialog& shown) {
    auto* edit = FindControlAs<QLineEdit>(&shown, kMacroPathEdit);
    EXPECT_EQ(edit->text(), "/work/circuits/amp.MAC");
    FindControlAs<QPushButton>(&shown, kMacroBrowseButton)->click();
    EXPECT_EQ(edit->text(), "/work/macros/chosen.mac");
    FindControlAs<QPushButton>(&shown, kIdOk)->click();
  });
  SetSaveAsDialog(nullptr);
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(offered, "/work/circuits/amp.MAC");
  EXPECT_EQ(fields.path, "/work/macros/chosen.mac");
}

TEST(MakeMacroDialogs, ThePinNameDialogReturnsTheChosenName) {
  CircuitDocument circuit;
  GridText& vin = circuit_test::AddText(circuit, "VIN", 0, 0);
  GridText& feed = circuit_test::AddText(circuit, "FEED", 0, 0);
  CPinNameDialog fields({&vin, &feed});
  QtMakeMacroHost host;
  QTimer::singleShot(0, [] {
    auto* list = FindControlAs<QListWidget>(CurrentDialog, kPinNameList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);
    list->setCurrentRow(1);
    FindControlAs<QPushButton>(CurrentDialog, kIdOk)->click();
  });
  EXPECT_EQ(host.RunPinNameDialog(fields), &feed);
}

}  // namespace
