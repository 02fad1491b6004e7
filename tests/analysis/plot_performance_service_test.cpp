// Performance functions in expressions measure the plotted curves of the
// analysis view: an RC step's rise time and level crossing, a curve that
// is not plotted, and the run the service is told to read.

#include "analysis/plot_performance_service.h"

#include <cmath>

#include "analysis/view_expression_run.h"
#include "deck_view_fixture.h"
#include "expr/expression_bits.h"
#include "expr/compile_request.h"
#include "expr/expression_evaluator.h"
#include "netlist/run_expression_circuit.h"

namespace {

class PlotPerformanceTest : public DeckViewFixture {
 protected:
  // The value of the text after the run, as the optimizer and the
  // performance plots read it.
  int Measure(const std::string& text, double& value) {
    ViewExpressionRunScope run(view, kTransientAnalysis);
    RunExpressionCircuitScope circuit(kTransientAnalysis);
    CompiledExpression compiled;
    CompileRequest request;
    CompileRequest::Init(request, text, &compiled, (1u << kTransientAnalysis) | analysis_bits::kPlotted | analysis_bits::kPerformance,
                         0x800);
    if (const int st = CompileExpression(request)) return st;
    ComplexValue result;
    const int st = EvaluateExpression(compiled, &result);
    value = result.re;
    return st;
  }
};

constexpr double kRc = 1e-3;

TEST_F(PlotPerformanceTest, FunctionsMeasureThePlottedCurveOfTheRun) {
  ASSERT_EQ(Run(kRcDeck), 0) << MessageText();
  double value = 0;
  // 10 % to 90 % of a first-order step: RC ln 9.
  ASSERT_EQ(Measure("Rise_Time(V(2),1,1,0.1,0.9)", value), 0);
  EXPECT_NEAR(value, kRc * std::log(9.0), 2e-5);
  ASSERT_EQ(Measure("X_Level(V(2),1,1,0.5)", value), 0);
  EXPECT_NEAR(value, kRc * std::log(2.0), 1e-5);
  ASSERT_EQ(Measure("High_Y(V(2),1)", value), 0);
  EXPECT_NEAR(value, 1 - std::exp(-3.0), 1e-3);
  // A condition no point meets gives no value.
  EXPECT_NE(Measure("High_Y(V(2),0)", value), 0);
  // Within an expression, as a criterion would be written.
  ASSERT_EQ(Measure("1000*X_Level(V(2),1,1,0.5)", value), 0);
  EXPECT_NEAR(value, std::log(2.0), 1e-2);
}

TEST_F(PlotPerformanceTest, ACurveThatIsNotPlottedIsNotFound) {
  ASSERT_EQ(Run(kRcDeck), 0) << MessageText();
  double value = 0;
  EXPECT_NE(Measure("Peak_Y(V(1),1,1)", value), 0);
  EXPECT_EQ(MessageText().substr(0, MessageText().find('\n')), "Can't find waveform 'V(1)' in 'PEAK_Y(V(1),1,1)'.");
  // An event the curve does not have gives no value.
  EXPECT_NE(Measure("X_Level(V(2),1,1,2)", value), 0);
}

TEST_F(PlotPerformanceTest, TheServiceReadsTheChosenRun) {
  ASSERT_EQ(Run(kRcDeck), 0) << MessageText();
  view.performance.branch = 5;  // a run the view does not have
  double value = 0;
  EXPECT_NE(Measure("High_Y(V(2),1)", value), 0);
  view.performance.branch = 0;
  ASSERT_EQ(Measure("High_Y(V(2),1)", value), 0);
  EXPECT_NEAR(value, 1 - std::exp(-3.0), 1e-3);
}

}  // namespace
