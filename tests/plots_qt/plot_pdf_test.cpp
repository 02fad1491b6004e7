// The RC step's plot printed through the program's print job into a PDF
// file, read back with poppler's tools: the tick labels and the title are
// text of the page, and the curve's blue (slot 12) passes within 2 pixels of
// V(OUT) = 1 - exp(-1) at 1 ms.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>

#include "../analysis/deck_view_fixture.h"
#include "plots/plot_display.h"
#include "plots/plot_print.h"
#include "platform/qt_print_services.h"
#include "shell/color_table.h"
#include "shell/print_geometry.h"
#include "shell/print_job.h"
#include "shell/recording_draw_context.h"
#include "shell/shell_flags.h"
#include "tests/platform/poppler.h"

namespace {

class NullSurface : public PlotSurface {
 public:
  Rect Area() const override { return {0, 0, 640, 480}; }
  void Draw(const std::function<void(DrawContext&)>& draw) override { draw(dc); }
  RecordingDrawContext dc{kDrawScreen, false, FixedWidthMeasurer(8, {14, 11, 3, 0, 8})};
};

class PlotPdfTest : public DeckViewFixture {
 protected:
  PlotPdfTest() : previous_(SetPrintServices(&services)) {
    services.provider = PrinterProvider::kPdfOnly;
    CreateProgramPalette();
    ColorTable::Init();
    view.display = &display;
    view.circuitName = "deck.cir";
  }
  ~PlotPdfTest() override {
    SetPrintServices(previous_);
    BatchMode = 0;
  }
  QtPrintServices services;
  NullSurface surface;
  PlotDisplay display{surface};

 private:
  PrintServices* previous_;
};

bool BlueNear(const QImage& image, int x, int y) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (image.valid(x + dx, y + dy) && (image.pixel(x + dx, y + dy) & 0xffffff) == 0x0000ff) return true;
  return false;
}

TEST_F(PlotPdfTest, ThePrintedRcStepShowsItsLabelsTitleAndCurve) {
  ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
  analysis().kinds[0].curveRows[0].lineColour = DefaultCurveColors[0];  // a first row's blue
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  // A batch run prints the plot alone on the sheet, to a PDF beside the
  // document.
  BatchMode = 1;
  ASSERT_EQ(PrintAnalysisPlot(view, display, "Transient Analysis", {}, 480), 1) << MessageText();
  const std::string pdf = folder.Path() + "/deck.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));

  const std::string text = PdfText(pdf);
  for (const char* label : {"0.25", "0.5", "1.25", "deck.cir"}) EXPECT_NE(text.find(label), std::string::npos) << label;
  // Every X tick label, the left end's "0m" as well.
  for (const char* label : {" 0m ", "0.6m", "1.2m", "1.8m", "2.4m", " 3m"})
    EXPECT_NE(text.find(label), std::string::npos) << label;

  // The page at the printer's 300 dots per inch; the drawing starts at the
  // printable area's corner.
  const PageGeometry page = MeasuringPrinter().device->Geometry();
  ASSERT_EQ(page.dpiX, 300);
  const std::string png = folder.Path() + "/page";
  CommandOutput("pdftoppm -r 300 -png -singlefile '" + pdf + "' '" + png + "' 2>/dev/null");
  const QImage image(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(image.isNull());
  const PageSize offset = GetPrintableOffsets(page);
  const GroupLayout& g = display.Layout().groups.at(0);
  const int x = MapAxisValue(g.mapping[kAxisX], 1e-3) + offset.width;
  const int y = MapAxisValue(g.mapping[kAxisY], 1 - std::exp(-1.0)) + offset.height;
  EXPECT_TRUE(BlueNear(image, x, y)) << x << "," << y;
  EXPECT_FALSE(BlueNear(image, x, y + 60)) << "the curve, not a blue patch";
}

}  // namespace
