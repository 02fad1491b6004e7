// The circuit's print preview on the offscreen platform, with the PDF page
// standing in for a printer: the page with its sheets, and the scale field.

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "analysis/analysis_kind.h"
#include "platform/control_id.h"
#include "schematic/qt/circuit_preview_dialog.h"
#include "schematic/qt/circuit_window.h"
#include "shell/file_types.h"
#include "shell/print_all_preview.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

class CircuitPreviewTest : public MainWindowFixture {
 protected:
  // A failed cast leaves the view null, and the assertion then ends the set-up, so no test body
  // runs without an open circuit window.
  void SetUp() override {
    MainWindowFixture::SetUp();
    RegisterCircuitWindows();
    Start();
    view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("rc_lowpass.cir")));
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
  }
  // Setting the text from code emits no textEdited signal, and the tests expect an effect only
  // once a scale button is clicked.
  void Type(CCirPreviewDlg& preview, const QString& percent) {
    auto* edit = FindControlAs<QLineEdit>(&preview, CCirPreviewDlg::kPercentId);
    edit->setText(percent);
  }
  // A click on a radio button that is already checked still emits clicked, so choosing the same
  // one again has the dialog read the field anew.
  void Choose(CCirPreviewDlg& preview, int radio) {
    FindControlAs<QRadioButton>(&preview, radio)->click();
    QApplication::processEvents();
  }

  CircuitWindowView* view = nullptr;
};

TEST_F(CircuitPreviewTest, TheOwnScaleRefusesZeroAndSevenHundredPercentAndCancelRestoresIt) {
  // The scale is the reciprocal of the percentage, 100 / percent, so 1.0 is 100 %. It is set
  // before the dialog exists, as the value Cancel must bring back.
  view->Panes().printerScale = 1.0;
  CCirPreviewDlg preview(*view, nullptr);
  preview.show();
  QApplication::processEvents();
  for (const char* percent : {"0", "700"}) {
    // Counted afresh in each pass, so every refused percentage must raise exactly one message of
    // its own.
    const std::size_t before = dialog.Messages().size();
    Type(preview, percent);
    Choose(preview, CCirPreviewDlg::kOwnId);
    ASSERT_EQ(dialog.Messages().size(), before + 1) << percent;
    EXPECT_EQ(dialog.Last().code, 14091);
    EXPECT_EQ(view->Panes().printerScale, 1.0) << "the scale stays";
  }
  const std::size_t before = dialog.Messages().size();
  Type(preview, "700");
  Choose(preview, CCirPreviewDlg::kAutoId);
  EXPECT_EQ(dialog.Messages().size(), before) << "nothing is said under Auto";
  // 100 / 50 gives the 2.0 expected below, already in the view while the dialog is still open.
  Type(preview, "50");
  Choose(preview, CCirPreviewDlg::kOwnId);
  EXPECT_EQ(view->Panes().printerScale, 2.0);
  preview.reject();
  EXPECT_EQ(view->Panes().printerScale, 1.0) << "Cancel puts the scale back";
}

TEST_F(CircuitPreviewTest, ThePageAreaShowsTheCircuit) {
  CCirPreviewDlg preview(*view, nullptr);
  preview.show();
  QApplication::processEvents();
  const QImage& page = preview.PageImage();
  ASSERT_FALSE(page.isNull());
  int dark = 0;
  for (int y = 0; y < page.height(); ++y) {
    // A blank white page has grey 255 everywhere and would count no dark pixel.
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
  }
  EXPECT_GT(dark, 20) << "the wires and parts are drawn";
  page.save(QString::fromStdString(std::string(QUARVEL_BINARY_DIR) + "/screenshots/circuit-preview.png"));
  preview.reject();
}

// While an analysis is active the circuit's Print Preview shows the sheet on
// which all analysis windows print together.
TEST_F(CircuitPreviewTest, DuringAnAnalysisItShowsThePrintAllSheet) {
  int sheets = 0;
  // The callback holds a reference to the local counter, so it must be cleared before the test
  // returns.
  SetPrintAllPreview([&sheets] { ++sheets; });
  CurrentAnalysisKind = kTransientAnalysis;
  RunCircuitPreview(*view);  // the circuit's own preview would wait for its Close button
  // The analysis kind is global and goes back before the check, so later tests start with no
  // analysis active.
  CurrentAnalysisKind = kNoAnalysis;
  SetPrintAllPreview({});
  EXPECT_EQ(sheets, 1);
}

}  // namespace
