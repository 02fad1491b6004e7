// The window pictures of the analysis, performance, Monte Carlo and 3D
// windows, offscreen: Save Picture writes .WMF and .EMF files whose records
// play back through our players with the window's ink (curves, the surface,
// texts) where the window shows it and the histogram's bars as its picture
// drawing shows them, libwmf's wmf2gd renders the .WMF with them too (kept
// as screenshots), the proposed name follows the window kind, and the
// clipboard commands put the bitmap and both metafiles on the clipboard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "core/little_endian.h"
#include "platform/dialog_base.h"
#include "platform/qt_draw_context.h"
#include "plots/histogram_painter.h"
#include "plots/qt/histogram_panel.h"
#include "plots/qt/histogram_window.h"
#include "plots/qt/performance_window.h"
#include "plots/qt/plot3d_window.h"
#include "plots/qt/plot_child_windows.h"
#include "plots/qt/plot_widget.h"
#include "schematic/emf_player.h"
#include "schematic/wmf_player.h"
#include "shell/command_ids.h"
#include "shell/placeable_metafile.h"
#include "shell/qt/framed_view.h"
#include "tests/core/temp_folder.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

constexpr int kTransient = 17600;
constexpr int kRun = 16067;

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    pclose(pipe);
  }
  return text;
}

// The ink of curves, bars, surfaces and texts: colours and near black, not
// the white or grey of backgrounds and grids.
bool Inked(QRgb p) {
  const int high = std::max({qRed(p), qGreen(p), qBlue(p)}), low = std::min({qRed(p), qGreen(p), qBlue(p)});
  return high - low >= 100 || high < 100;
}

// The share of the window's inked pixels that the picture shows in about
// the same colour at most a pixel away (scaled onto the picture's size).
double InkedShare(const QImage& window, const QImage& picture, int* count) {
  int inked = 0, found = 0;
  for (int y = 0; y < window.height(); ++y)
    for (int x = 0; x < window.width(); ++x) {
      const QRgb want = window.pixel(x, y);
      if (!Inked(want)) continue;
      ++inked;
      const int px = x * picture.width() / window.width(), py = y * picture.height() / window.height();
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          if (!picture.valid(px + dx, py + dy)) continue;
          const QRgb got = picture.pixel(px + dx, py + dy);
          near = std::abs(qRed(got) - qRed(want)) <= 48 && std::abs(qGreen(got) - qGreen(want)) <= 48 &&
                 std::abs(qBlue(got) - qBlue(want)) <= 48;
        }
      found += near ? 1 : 0;
    }
  *count = inked;
  return inked == 0 ? 0.0 : static_cast<double>(found) / inked;
}

QImage Shown(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

std::string Stem(const std::string& name) { return name.substr(0, name.rfind('.')); }

QImage Played(const std::string& bytes, bool placeable, const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QtDrawContext context(image);
  const Rect dest{0, 0, size.width(), size.height()};
  if (placeable) {
    Rect box;
    std::string records;
    EXPECT_TRUE(ReadPlaceableMetafile(bytes, box, records));
    EXPECT_TRUE(box.left == 0 && box.top == 0 && box.right == size.width() && box.bottom == size.height())
        << "the placeable box is the client rectangle";
    EXPECT_TRUE(PlayWindowsMetafile(context, records, box, dest));
  } else {
    Rect bounds;
    EXPECT_TRUE(ReadEnhancedMetafileHeader(bytes, bounds));
    EXPECT_EQ(bytes.substr(40, 4), " EMF");
    EXPECT_EQ(ReadLittle(bytes, 48, 4), bytes.size()) << "nBytes";
    EXPECT_TRUE(PlayEnhancedMetafile(context, bytes, dest));
  }
  return image;
}

class PlotWindowPicturesTest : public AnalysisEntryFixture {
 protected:
  // The RC example with 20 Monte Carlo runs, in analysis after its run.
  void RunMonteCarlo() {
    std::string text = TempFolder::Read(Example("rc_monte_carlo.cir"));
    const std::string runs = "Number of Runs=100";
    text.replace(text.find(runs), runs.size(), "Number of Runs=20");
    folder.Write("rc_mc.cir", text);
    ASSERT_NE(CreateDocument(kFileTypeCircuit, folder.Path("rc_mc.cir")), nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(Commands().Dispatch(kTransient));
    ASSERT_TRUE(Commands().Dispatch(kRun));
    QApplication::processEvents();
  }
  void SavePictures(FramedView& window, const std::string& name) {
    for (const char* extension : {".wmf", ".emf"}) SavePicture(window, folder.Path(name + extension));
  }
  // Save Picture of the window with the typed name under the "All" filter;
  // the name the dialog proposed.
  std::string SavePicture(FramedView& window, const std::string& path) {
    Frame().ActivateFrame(window.Frame());
    QApplication::processEvents();
    std::string proposed;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      poll.stop();
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      proposed = name->text().toStdString();
      dialog->selectNameFilter(dialog->nameFilters().last());
      name->setText(QString::fromStdString(path));
      static_cast<QDialog*>(dialog)->accept();
    });
    poll.start();
    EXPECT_TRUE(Commands().Dispatch(cmd::kCopyWindowToPictureFile));
    return proposed;
  }
  // The pictures of the histogram show its bars' grey sides about as much
  // as its picture drawing does (the picture lays the chart out for the
  // metafile's own text measures, so the bars do not sit pixel for pixel).
  void ExpectBarSides(const QImage& drawn, const std::string& name) {
    const auto sides = [](const QImage& image) {
      int count = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(192, 192, 192) ? 1 : 0;
      return count;
    };
    const int want = sides(drawn);
    ASSERT_GE(want, 1000);
    for (const bool placeable : {true, false}) {
      const std::string path = folder.Path(name + (placeable ? ".wmf" : ".emf"));
      const int got = sides(Played(TempFolder::Read(path), placeable, drawn.size()));
      EXPECT_NEAR(got, want, want / 5) << path;
    }
    const QImage rendered(QString::fromStdString(RenderedByWmf2gd(folder.Path(name + ".wmf"), drawn.size())));
    EXPECT_NEAR(sides(rendered), want, want / 5) << "wmf2gd";
  }
  // Both metafiles of the window play back, and wmf2gd renders the .WMF,
  // with the ink of the window as it shows (our players draw texts upright
  // and in the pen's colour, so some of the ink of texts is missed).
  void ExpectPictures(FramedView& window, const QImage& shown, const std::string& name) {
    SCOPED_TRACE(name);
    SavePictures(window, name);
    for (const bool placeable : {true, false}) {
      const std::string path = folder.Path(name + (placeable ? ".wmf" : ".emf"));
      const std::string bytes = TempFolder::Read(path);
      ASSERT_FALSE(bytes.empty()) << path;
      int inked = 0;
      const double share = InkedShare(shown, Played(bytes, placeable, shown.size()), &inked);
      EXPECT_GE(share, 0.85) << path;
      EXPECT_GE(inked, 40) << "the window shows ink";
    }
    const std::string png = RenderedByWmf2gd(folder.Path(name + ".wmf"), shown.size());
    int inked = 0;
    const double share = InkedShare(shown, QImage(QString::fromStdString(png)), &inked);
    EXPECT_GE(share, 0.6) << "wmf2gd";
  }
  // The .WMF rendered by libwmf at the window's size, kept as a screenshot.
  static std::string RenderedByWmf2gd(const std::string& wmf, const QSize& size) {
    EXPECT_FALSE(Output("command -v wmf2gd").empty()) << "libwmf-bin is installed by the test set-up";
    const std::string folder = std::string(QUARVEL_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    const std::string png = folder + "/" + std::filesystem::path(wmf).stem().string() + "-wmf2gd.png";
    std::filesystem::remove(png);
    Output("wmf2gd --maxwidth=" + std::to_string(size.width()) + " --maxheight=" + std::to_string(size.height()) +
           " --maxsize -o " + png + " " + wmf + " 2>&1");
    EXPECT_TRUE(std::filesystem::exists(png)) << png;
    return png;
  }
};

TEST_F(PlotWindowPicturesTest, AnalysisPerformanceAndMonteCarloWindowsSaveTheirPictures) {
  RunMonteCarlo();
  AnalysisPlotView* analysis = CurrentAnalysisWindow();
  ASSERT_NE(analysis, nullptr);
  analysis->Plot()->Repaint();
  ExpectPictures(*analysis, Shown(*analysis->Plot()), "analysis-window");
  // The analysis window proposes the circuit's name.
  EXPECT_EQ(Stem(SavePicture(*analysis, folder.Path("again.wmf"))), "rc_mc");

  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstPerformanceWindow));
  ASSERT_EQ(OpenPerformanceWindows().size(), 1u);
  PerformanceWindow& performance = *OpenPerformanceWindows()[0];
  performance.Plot()->Repaint();
  ExpectPictures(performance, Shown(*performance.Plot()), "performance-window");
  EXPECT_EQ(Stem(SavePicture(performance, folder.Path("again-performance.wmf"))), Stem(performance.Title()))
      << "the performance window proposes its own title";

  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstMonteCarloWindow));
  ASSERT_EQ(OpenHistogramWindows().size(), 1u);
  HistogramWindow& histogram = *OpenHistogramWindows()[0];
  // Its picture is the outlined chart, laid out for pictures.
  QImage chart(histogram.Panel()->Chart()->size(), QImage::Format_RGB32);
  {
    QtDrawContext context(chart);
    DrawHistogram(context, histogram.View(), {0, 0, chart.width(), chart.height()}, true);
  }
  SavePictures(histogram, "histogram-window");
  ExpectBarSides(chart, "histogram-window");

  // The clipboard: the bitmap of the window's size, then each metafile
  // with a bitmap beside it.
  Frame().ActivateFrame(analysis->Frame());
  QApplication::processEvents();
  ASSERT_TRUE(Commands().Dispatch(cmd::kCopyWindow));
  EXPECT_EQ(QApplication::clipboard()->image().size(), analysis->Plot()->size());
  ASSERT_TRUE(Commands().Dispatch(cmd::kCopyWmf));
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const std::string wmf = data->data("image/x-wmf").toStdString();
  ASSERT_GE(wmf.size(), kPlaceableHeaderSize);
  EXPECT_EQ(ReadLittle(wmf, 0, 4), kPlaceableMetafileKey);
  EXPECT_TRUE(data->hasImage());
  ASSERT_TRUE(Commands().Dispatch(cmd::kCopyEmf));
  data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data("image/x-emf").mid(40, 4).toStdString(), " EMF");
}

TEST_F(PlotWindowPicturesTest, TheThreeDWindowSavesItsSurface) {
  ASSERT_NE(CreateDocument(kFileTypeCircuit, Example("rc_stepped_3d.cir")), nullptr);
  QApplication::processEvents();
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  ASSERT_TRUE(Commands().Dispatch(kRun));
  QApplication::processEvents();
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&poll] {
    if (auto* sheet = dynamic_cast<CDialog2*>(CurrentDialog)) {
      poll.stop();
      sheet->accept();
    }
  });
  poll.start();
  Commands().Dispatch(cmd::kAdd3D);
  QApplication::processEvents();
  ASSERT_EQ(Plot3dWindows(0).size(), 1u);
  Plot3dWindow& window = *Plot3dWindows(0).front();
  window.Widget()->resize(600, 500);
  window.Widget()->Repaint();
  ExpectPictures(window, Shown(*window.Widget()), "plot3d-window");
}

}  // namespace
