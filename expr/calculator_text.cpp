/*
 * Turns an expression text into the text of its value or derivative. CalculateText picks a define
 * table, expands the names with it and hands the expanded text to DifferentiateText or to
 * EvaluateExpressionText, which compiles, evaluates once and formats. The compile context comes
 * from the current run and digital data, so the outcome depends on what data exist at the time of
 * the call.
 */
#include "expr/calculator_text.h"

#include "core/format_number.h"
#include "core/message_text.h"
#include "core/number_format.h"
#include "core/status_codes.h"
#include "expr/calculator.h"
#include "expr/calculator_host.h"
#include "expr/compile_request.h"
#include "expr/define_table.h"
#include "expr/derivative.h"
#include "expr/digital_simulation.h"
#include "expr/digital_ticks.h"
#include "expr/expression_bits.h"
#include "expr/expression_circuit.h"
#include "expr/expression_evaluator.h"

namespace {

uint32_t CalculatorAnalysisMask() {
  const ExpressionRun& run = CurrentExpressionRun();
  if (!run.RunDataExist()) return analysis_bits::kOutsideRun;
  // One bit stands for each analysis kind: kind 0 gives 1, kind 2 gives 4.
  return 1u << run.AnalysisKind();
}

uint32_t CalculatorOptionWord() {
  return CurrentDigitalSimulation().DataExist() ? context_bits::kDigitalCapableText : context_bits::kAnalogText;
}

// The message text of a failure into `out`, unless it was reported already.
void WriteFailure(std::string& out, std::size_t outSize, int status) {
  out.clear();
  if (status == status::kAlreadyReported) return;
  GetMessageText(out, outSize, status);
}

std::string FormatValue(const CompiledExpression& compiled, const ComplexValue& value, const NumberFormat& format) {
  std::string text;
  if (compiled.flags & expr_flags::kDigital) {
    const DigitalSimulation& digital = CurrentDigitalSimulation();
    // A digital value travels as an integer in the real part; the imaginary part is not used.
    return digital.FormatDigitalValue(compiled, TruncateToInt32(value.re), digital.MaxBusIndexArgument(compiled));
  }
  FormatNumber(text, value.re, format.digits, format.style, kFormatSecondSuffixSet);
  if (value.im == 0.0) return text;
  std::string imaginary;
  FormatNumber(imaginary, value.im, format.digits, format.style, kFormatSecondSuffixSet);
  // A negative imaginary part brings its own sign, so only a positive one needs "+": 3 and -2 join
  // as 3-2*j, 3 and 2 as 3+2*j.
  if (value.im > 0) text += '+';
  return text + imaginary + "*j";
}

// The define table a calculation expands with, and what it must undo.
struct ExpansionSource {
  DefineTable* table = nullptr;
  int level = 1;
  bool refreshedView = false;
  DefineTable globalTable;
};

int ChooseExpansionSource(ExpansionSource& source) {
  CalculatorHost& host = CurrentCalculatorHost();
  DefineTable* current = host.CurrentCircuitDefines();
  // During an active analysis the table is used as it stands, because a refresh would change the
  // current circuit under the run.
  if (current != nullptr && (CurrentExpressionRun().AnalysisActive() || current->EntryCount() == 0)) {
    source.table = current;
    return status::kOk;
  }
  source.table = host.RefreshActiveViewDefines();
  if (source.table != nullptr) {
    source.refreshedView = true;
    return status::kOk;
  }
  source.globalTable.Init(nullptr);
  // The reader has already shown its message, so this status keeps the caller from showing a
  // second one.
  if (host.ReadGlobalIncludeFile(source.globalTable) != status::kOk) return status::kAlreadyReported;
  // From here the struct points into itself, so it must not be copied or moved while the table is
  // in use.
  source.table = &source.globalTable;
  source.level = 0;
  return status::kOk;
}

int DifferentiateText(std::string& out, std::size_t outSize, std::string_view text, std::string& variable,
                      std::size_t variableSize) {
  out.clear();
  const int status = DerivativeText(text, variable, out);
  // The cut follows the derivative because that may have filled the variable. A size counts a
  // terminator, so 100 leaves 99 characters; the test for 0 keeps the unsigned subtraction from
  // wrapping to a huge length.
  CutMessageText(variable, variableSize > 0 ? variableSize - 1 : 0);
  if (status != status::kOk) {
    WriteFailure(out, outSize, status);
    return status;
  }
  CutMessageText(out, outSize > 0 ? outSize - 1 : 0);
  return status::kOk;
}

}  // namespace

int EvaluateExpressionText(const void* owner, const NumberFormat& format, std::string& out, std::size_t outSize,
                           std::string_view text, bool showErrors) {
  std::string prepared(text);
  FoldExpressionSigns(prepared);
  CompiledExpression compiled;
  // Comes before anything that can fail, because the release at the end also runs after a failed
  // compile.
  InitCompiledExpression(compiled);
  CompileRequest request;
  CompileRequest::Init(request, prepared, &compiled, CalculatorAnalysisMask(), CalculatorOptionWord());
  request.owner = owner;
  // When errors are not shown, the compiler keeps its message for WriteFailure to place in the
  // output.
  request.keepMessage = !showErrors;
  int status = CompileExpression(request);
  if (status == status::kOk) {
    ComplexValue value;
    status = EvaluateExpression(compiled, &value);
    if (status == status::kOk) out = FormatValue(compiled, value, format);
  }
  if (status != status::kOk) WriteFailure(out, outSize, status);
  FreeCompiledExpression(compiled);
  return status;
}

int CalculateText(const void* owner, std::string& out, std::size_t outSize, std::string_view text, bool showErrors,
                  std::string* variable, std::size_t variableSize) {
  ExpansionSource source;
  if (int status = ChooseExpansionSource(source); status != status::kOk) return status;
  std::string expanded;
  int status = source.table->Expand(expanded, source.level, text, true);
  if (status == status::kOk) {
    // The number format is read from the program-wide calculator, so a caller must set it there
    // beforehand, as CalculatorSession::Calculate does.
    status = variable != nullptr ? DifferentiateText(out, outSize, expanded, *variable, variableSize)
                                 : EvaluateExpressionText(owner, TheCalculator().format, out, outSize, expanded,
                                                          showErrors);
  }
  // Runs after success and failure alike, but not before the evaluation is over, since it clears
  // the run arrays and the current circuit.
  if (source.refreshedView) CurrentCalculatorHost().ReleaseRefreshedView();
  return status;
}
