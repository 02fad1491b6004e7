// Printing the 3D window and the performance window to PDF, read back with
// poppler's tools: the page holds the plot's title as text, and rendered it
// shows the 3D surface's red-to-blue patches and the performance plot on the
// window's own graph background with its curve's colour.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "platform/dialog_base.h"
#include "platform/qt_slot_pens.h"
#include "plots/performance_look.h"
#include "plots/qt/performance_window.h"
#include "plots/qt/plot3d_window.h"
#include "plots/qt/plot_child_windows.h"
#include "shell/color_table.h"
#include "shell/command_ids.h"
#include "shell/file_types.h"
#include "tests/platform/poppler.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

constexpr int kTransient = 17600;
constexpr int kRun = 16067;

class PlotWindowPrintTest : public AnalysisEntryFixture {
 protected:
  // The example (a copy in the test's folder, edited by the function) in
  // analysis after its transient run.
  void OpenAndRun(const std::string& example, const std::function<void(std::string&)>& edit = {}) {
    std::string text = TempFolder::Read(Example(example));
    if (edit) edit(text);
    folder.Write(example, text);
    ASSERT_NE(CreateDocument(kFileTypeCircuit, folder.Path(example)), nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(Commands().Dispatch(kTransient));
    ASSERT_TRUE(Commands().Dispatch(kRun));
    QApplication::processEvents();
  }
  // Print on the active window, its dialog answered with OK: the PDF beside
  // the circuit, rendered at 120 dots per inch.
  QImage Print(const std::string& example) {
    app->PrintServices().printDialog = [](QPrinter&, int) { return true; };
    EXPECT_TRUE(Commands().Dispatch(cmd::kPrint));
    pdf = folder.Path(example.substr(0, example.size() - 4) + ".pdf");
    EXPECT_TRUE(std::filesystem::exists(pdf)) << pdf;
    const std::string png = folder.Path("page");
    CommandOutput("pdftoppm -r 120 -png -singlefile '" + pdf + "' '" + png + "' 2>/dev/null");
    const QImage page(QString::fromStdString(png + ".png"));
    // Kept for anyone to look at.
    const std::string kept = std::string(QUARVEL_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(kept);
    page.save(QString::fromStdString(kept + "/print-" + example.substr(0, example.size() - 4) + ".png"));
    return page;
  }
  // Pixels within a few steps of a colour.
  static int PixelsNear(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        count += std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                         std::abs(qBlue(p) - qBlue(colour)) <= 12 ? 1 : 0;
      }
    return count;
  }
  // The height in points of the first word of the page that starts so, from
  // pdftotext's boxes; 0 when there is none.
  double WordHeight(const std::string& word) const {
    const std::string boxes = CommandOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    const std::size_t at = boxes.find("\">" + word);
    if (at == std::string::npos) return 0;
    const std::size_t start = boxes.rfind("<word", at);
    const auto number = [&](const char* key) {
      const std::size_t k = boxes.find(key, start);
      return k == std::string::npos || k > at ? 0.0 : std::stod(boxes.substr(k + std::string(key).size()));
    };
    return number("yMax=\"") - number("yMin=\"");
  }
  static QRgb SlotColour(int slot) { return ToQColor(ColorTable::Slot(slot).rgb).rgb(); }

  std::string pdf;
};

TEST_F(PlotWindowPrintTest, The3dWindowPrintsItsTitleAndItsColouredSurface) {
  OpenAndRun("rc_stepped_3d.cir");
  QTimer accept;
  accept.setInterval(5);
  QObject::connect(&accept, &QTimer::timeout, [&accept] {
    if (auto* sheet = dynamic_cast<CDialog2*>(CurrentDialog)) {
      accept.stop();
      sheet->accept();
    }
  });
  accept.start();
  Commands().Dispatch(cmd::kAdd3D);
  QApplication::processEvents();
  ASSERT_EQ(Plot3dWindows(0).size(), 1u);
  const QImage page = Print("rc_stepped_3d.cir");
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(PdfPageCount(pdf), 1);
  EXPECT_NE(PdfText(pdf).find("V(2) vs T vs R1"), std::string::npos) << PdfText(pdf);
  // The window's font grows with the sheet: the title as readable as on the
  // screen, not a few screen pixels at the printer's resolution.
  EXPECT_GT(WordHeight("V(2)"), 5.0);
  int red = 0, blue = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QRgb p = page.pixel(x, y);
      red += qRed(p) > 240 && qBlue(p) < 15 ? 1 : 0;
      blue += qBlue(p) > 240 && qRed(p) < 15 ? 1 : 0;
    }
  EXPECT_GE(red, 100) << "the surface's high end";
  EXPECT_GE(blue, 100) << "its low end";
  EXPECT_TRUE(dialog.Messages().empty());
}

// The window's own graph background and its first curve's colour reach the
// sheet; the title line is text of the page, in a font grown with the sheet.
TEST_F(PlotWindowPrintTest, ThePerformanceWindowPrintsItsPlotInItsOwnLook) {
  constexpr int kCyan = 14;
  OpenAndRun("rc_monte_carlo.cir", [](std::string& text) {
    const std::string runs = "Number of Runs=100";
    text.replace(text.find(runs), runs.size(), "Number of Runs=20");
  });
  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstPerformanceWindow));
  ASSERT_EQ(OpenPerformanceWindows().size(), 1u);
  PerformanceWindow& window = *OpenPerformanceWindows()[0];
  window.View().settings.graphBackground = kCyan;
  ApplyPerformanceLook(window.View().settings, window.Display());
  const QImage page = Print("rc_monte_carlo.cir");
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(PdfPageCount(pdf), 1);
  const std::string title = window.View().PlotTitleText();
  ASSERT_FALSE(title.empty());
  const std::string firstWord = title.substr(0, title.find(' '));
  EXPECT_NE(PdfText(pdf).find(firstWord), std::string::npos) << PdfText(pdf);
  EXPECT_GT(WordHeight(firstWord), 5.0);
  EXPECT_GT(PixelsNear(page, SlotColour(kCyan)), page.width() * page.height() / 4) << "the graph background";
  EXPECT_GE(PixelsNear(page, SlotColour(window.View().plots.at(0).record.lineColour)), 20) << "the curve";
  EXPECT_TRUE(dialog.Messages().empty());
}

}  // namespace
