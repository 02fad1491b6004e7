// The model characteristic plot from the attribute dialog on the offscreen
// platform: the graphs of the part's kind in 3021, 3022 opening the plot
// beside the dialog with the curve drawn, F9's limits dialog of the graph's
// analysis kind, and a part kind without graphs.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "analysis/analysis_view.h"
#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "platform/control_id.h"
#include "plots/qt/plot_widget.h"
#include "schematic/cir_attribute_host.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/attribute_dialog.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/model_plot_dialog.h"
#include "shell/file_types.h"
#include "tests/schematic_qt/dialog_script.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// Takes the model plot through its whole path: a circuit file with a diode and a resistor is
// opened in a circuit window, Show puts the attribute dialog on one of the parts, and the dialog's
// graph list and plot button lead to the plot. The diode test then follows one plot through
// drawing, a changed model parameter, the limits dialog and closing, so its steps build on each
// other. The resistor test covers a part that offers no graph.
constexpr const char* kCircuit = R"([Main]
FileType=CIR
Version=7.00

[Comp]
Name=Diode
Grid=20,4
Rot=1

[Attr]
ONV=7,0,PART,D1
Style=8192

[Attr]
ONV=7,14,MODEL,D1N4148
Style=8192

[Comp]
Name=Resistor
Grid=10,4

[Attr]
ONV=0,7,PART,R1
Style=8192

[Attr]
ONV=0,21,VALUE,1k
Style=8192
)";

class ModelPlotDialogTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // The engine, the device families and the analysis entry are in place before Start, and so
    // before the circuit is opened and a plot is calculated.
    InstallExpressionEngine();
    InstallDeviceFamilies();
    RegisterAnalysisEntry();
    Start();
    const std::string path = folder.Path("diode.cir");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before CreateDocument reads it.
    std::ofstream(path) << kCircuit;
    view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, path));
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
  }
  // Returns the circuit's own object, not a copy. An unknown name throws, which fails the test,
  // because a reference cannot stand for "not found".
  CircuitObject& Part(const std::string& name) {
    for (CircuitObject& object : view->Circuit().objects)
      if (object.IsPart() && GetPartAttribute(&object, kAttrPart) == name) return object;
    throw std::runtime_error(name);
  }
  // The dialog is shown without a modal loop, so Show returns while it is open. Host and window
  // are therefore members, which keeps both alive for the rest of the test.
  CAttributeDialog& Show(CircuitObject& part) {
    host = std::make_unique<CirAttributeHost>(*view);
    window = std::make_unique<CAttributeDialog>(*host, part, 2, false);
    window->show();
    QApplication::processEvents();
    return *window;
  }
  // Pixels of the plot that are neither the background nor black or grey.
  static int ColouredPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // saturation() runs from 0 to 255 and is 0 for black, white and grey, so only strong
        // colours pass 100. The comparison adds 1 or 0.
        n += c.saturation() > 100;
      }
    return n;
  }
  void SaveScreenshot(QWidget& widget, const std::string& name) {
    const std::string dir = std::string(QUARVEL_BINARY_DIR) + "/test/screenshots";
    std::filesystem::create_directories(dir);
    widget.grab().save(QString::fromStdString(dir + "/" + name));
  }

  CircuitWindowView* view = nullptr;
  // Declared before the window, so it is destroyed after the window that was built on it.
  std::unique_ptr<CirAttributeHost> host;
  std::unique_ptr<CAttributeDialog> window;
};

TEST_F(ModelPlotDialogTest, PlotOpensBesideTheDialogWithTheDiodeCurve) {
  CAttributeDialog& dialog = Show(Part("D1"));
  auto* graphs = FindControlAs<QComboBox>(&dialog, 3021);
  ASSERT_NE(graphs, nullptr);
  EXPECT_TRUE(graphs->isEnabled());
  ASSERT_EQ(graphs->count(), 1);
  EXPECT_EQ(graphs->itemText(0), "If vs. Vf");
  auto* plotButton = FindControlAs<QPushButton>(&dialog, 3022);
  ASSERT_TRUE(plotButton->isEnabled());
  plotButton->click();
  QApplication::processEvents();
  CModelPlotDialog* plot = dialog.PlotDialog();
  ASSERT_NE(plot, nullptr);
  EXPECT_TRUE(plot->isVisible());
  EXPECT_EQ(plot->parentWidget(), &dialog);
  // The local dialog hides the fixture's member of the same name, which collects the messages;
  // hence this->dialog.
  ASSERT_GT(plot->Plot().View().plottedCount, 0) << (this->dialog.Messages().empty() ? "" : this->dialog.Messages()[0].text);
  EXPECT_NE(FindControl(plot, 789), nullptr) << "the hosted view";
  EXPECT_GT(ColouredPixels(plot->Widget().Buffer()), 50) << "the curve is drawn";
  SaveScreenshot(*plot, "model-plot-diode.png");
  plotButton->click();
  EXPECT_EQ(dialog.PlotDialog(), plot) << "an open plot stays as it is";

  // A model parameter edited in the grid plots again: ten times IS, ten
  // times the current at 0.4 V.
  const auto firstCurrent = [&] {
    // The view is fetched on each call, so the same lambda reads the current before and after the
    // new plot.
    AnalysisView& v = plot->Plot().View();
    return v.GetRunPointValue(v.plotGroups[0].Column[1], v.plotGroups[0], 0, 0);
  };
  const double before = firstCurrent();
  // A label and its edit share their offset: a label at 1004 would belong to the edit at 2004.
  // Reaching 30 means that no label reads "IS".
  int edit = 0;
  while (edit < 30 && FindControlAs<QLabel>(&dialog, 1000 + edit)->text() != "IS") ++edit;
  ASSERT_LT(edit, 30);
  auto* is = FindControlAs<QLineEdit>(&dialog, 2000 + edit);
  is->setFocus();
  // With the old text selected, the typed keys replace it instead of being added to it.
  is->selectAll();
  QTest::keyClicks(is, "27N");
  QTest::keyClick(is, Qt::Key_Down);  // commits the value
  QApplication::processEvents();
  // A diode's current is proportional to IS, so the ratio follows the parameter; 9.5 to 10.5
  // passes.
  EXPECT_NEAR(firstCurrent() / before, 10.0, 0.5) << dialog.Controller().Model().StatementText();

  // F9 opens the DC limits of the graph; Default writes its defaults again.
  const int acted = RunDialogScript<CModelLimitsDialog>(
      [&] { QTest::keyClick(&plot->Widget(), Qt::Key_F9); },
      {[&](CModelLimitsDialog& limits) {
        EXPECT_EQ(limits.TemplateId(), 3202);
        EXPECT_EQ(limits.windowTitle(), "DC Analysis Limits");
        auto* range = FindControlAs<QLineEdit>(&limits, 17131);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->text(), "2,.4,1.1");
        EXPECT_EQ(FindControl(&limits, 17134), nullptr);
        // setText changes only the edit. The click on 1071 carries the text into the plot's
        // document, where it is read back as I1Range.
        range->setText("1,.5,1.1");
        FindControlAs<QPushButton>(&limits, 1071)->click();
        EXPECT_EQ(plot->Plot().View().Document().LimitText(kDcAnalysis, "I1Range"), "1,.5,1.1");
        FindControlAs<QPushButton>(&limits, 1073)->click();
        EXPECT_EQ(range->text(), "2,.4,1.1");
        FindControlAs<QPushButton>(&limits, 8)->click();
      }});
  // One step ran, so F9 did open the limits dialog.
  EXPECT_EQ(acted, 1);
  plot->SaveSizeAndClose();
  // Closing leaves the plot's deletion to a posted event. Sending it here deletes the plot at
  // once, so the pointer must not be used below.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialog.PlotDialog(), nullptr);
}

TEST_F(ModelPlotDialogTest, AResistorHasNoGraphs) {
  CAttributeDialog& dialog = Show(Part("R1"));
  auto* graphs = FindControlAs<QComboBox>(&dialog, 3021);
  EXPECT_EQ(graphs->count(), 0);
  EXPECT_FALSE(graphs->isEnabled());
  // With an empty graph list the plot button is disabled too, so no plot can be asked for.
  EXPECT_FALSE(FindControl(&dialog, 3022)->isEnabled());
}

}  // namespace
