/*
 * Computes a circuit's DC transfer ratio, input impedance and output impedance from small
 * differences between quiet analyses. ComputeTransferFunction measures the circuit as it stands
 * and with the input raised, then ComputeOutputImpedance measures up to twice more with a voltage
 * source driving the output. Measure runs one analysis; the circuit calls back into TfRunHook and
 * ParseTfOutput, which are steered by member flags set beforehand and leave their findings in
 * other members. The nominal output must be measured first, because the test source is set to it.
 */
#include "analysis/transfer_function.h"

#include <algorithm>
#include <limits>

#include "analysis/analysis_command_line.h"
#include "analysis/analysis_kind.h"
#include "analysis/analysis_mode.h"
#include "core/format_text.h"
#include "core/message_text.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/grid_text.h"
#include "circuit/part_attributes.h"
#include "engine/behavioural_devices.h"
#include "engine/source_devices.h"
#include "expr/compile_request.h"
#include "expr/define_circuit.h"
#include "expr/define_names.h"
#include "expr/expression_evaluator.h"
#include "expr/statement_keyword.h"
#include "netlist/model.h"
#include "netlist/node_table.h"
#include "netlist/part_name_check.h"
#include "netlist/part_registration.h"
#include "netlist/run_expression_circuit.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr int kISpiceKind = 11;
constexpr int kPulseSourceKind = 13;
constexpr int kUserSourceKind = 16;
constexpr int kSineSourceKind = 17;
constexpr int kVSpiceKind = 30;
constexpr std::array kTfSourceKinds = {kISpiceKind,    kPulseSourceKind,      kUserSourceKind,      kSineSourceKind,
                                       kVSpiceKind,    kFunctionCurrentKind,  kFunctionVoltageKind};

constexpr uint32_t kEvaluateAtEndOptions = 247872;
constexpr std::size_t kFailureTextSize = 301;
constexpr std::size_t kRecentOutputCount = 10;
constexpr int kReopenDialog = 4;
// PlacedText must begin with these words: PlaceTransferFunctionText knows an earlier result by
// them and would otherwise add another text at each calculation.
constexpr std::string_view kPlacedTextStart = "Output Expression =";

// The stored pointer must point to a DeviceRecord, because the static cast does not check it. The
// dynamic cast then gives null for a record of another type or for none.
template <class Record>
Record* RecordOf(CircuitObject& part) {
  return dynamic_cast<Record*>(static_cast<DeviceRecord*>(part.deviceRecord));
}

// The value of a SPICE source that its operating point follows: the DC
// value, the present value of a PWL, the first waveform value of the other
// waveforms; none for an unknown waveform.
double* SpiceSourceValue(SpiceSourceRecord& source) {
  switch (source.WaveformKind) {
    case kWaveNone: return &source.DcValue;
    case kWavePwl: return &source.Value;
    case kWavePulse: case kWaveSin: case kWaveExp: case kWaveSffm: return &source.Parameters[0];
    default: return nullptr;
  }
}

// The working value of a waveform model that the source's operating point
// follows (the block of the run is made again from it before each run).
double* ModelWorkingValue(CircuitObject& part, int slot) {
  auto* model = static_cast<Model*>(part.modelRecord);
  if (!model || static_cast<std::size_t>(slot) >= model->working.size()) return nullptr;
  return &model->working[static_cast<std::size_t>(slot)].number;
}

}  // namespace

// The value raised for the part, null when the part's record has none.
double* TfRaisedValue(CircuitObject& part, bool& accepted) {
  // Set first, so that a return inside the switch counts as accepted even when the pointer is
  // null, as for a SPICE source with an unknown waveform. Leaving the switch by break ends in
  // false. Callers must test the pointer and the flag separately.
  accepted = true;
  switch (part.builtKind) {
    case kISpiceKind:
    case kVSpiceKind:
      if (auto* source = RecordOf<SpiceSourceRecord>(part)) return SpiceSourceValue(*source);
      break;
    case kUserSourceKind:
      if (auto* source = RecordOf<UserSourceRecord>(part)) return &source->Value;
      break;
    case kPulseSourceKind:
      if (RecordOf<PulseSourceRecord>(part)) return ModelWorkingValue(part, pulse_model::kVzero);
      break;
    case kSineSourceKind:
      if (RecordOf<SineSourceRecord>(part)) return ModelWorkingValue(part, sine_model::kDc);
      break;
    case kFunctionCurrentKind:
    case kFunctionVoltageKind:
      if (auto* source = RecordOf<FunctionSourceRecord>(part)) return &source->InputRaise;
      break;
    default:
      break;
  }
  accepted = false;
  return nullptr;
}

namespace {

// The node of a name of the top level; -1 when the netlist has none.
int TopLevelNode(std::string_view name) {
  if (name == "0") return 0;
  const int index = NameHash(ScopedName(name, 1));
  return index < 0 ? -1 : RunNodeTable().records[static_cast<std::size_t>(index)].number;
}

// The argument of an output "I(...)" or "V(...)" with nothing after it;
// empty when the text has another form.
std::string_view OutputArgument(std::string_view text, char function) {
  // The shortest accepted text has four characters, such as V(1). Refusing inner parentheses keeps
  // out sums: V(A)+V(B) has the right start and end, but its argument would be A)+V(B.
  if (text.size() < 4 || text[0] != function || text[1] != '(' || text.back() != ')') return {};
  const std::string_view argument = text.substr(2, text.size() - 3);
  if (argument.find_first_of("()") != std::string_view::npos) return {};
  return argument;
}

// Removes blanks inside the text too, so that "v(out, 0)" becomes "V(OUT,0)" and the parsing has
// one form to handle.
std::string Trimmed(std::string_view text) {
  std::string copy = CopyUpperCase(text);
  copy.erase(std::remove(copy.begin(), copy.end(), ' '), copy.end());
  return copy;
}

}  // namespace

bool IsTfSourceKind(int kind) { return std::find(kTfSourceKinds.begin(), kTfSourceKinds.end(), kind) != kTfSourceKinds.end(); }

bool IsTfCurrentSource(int kind) { return kind == kISpiceKind || kind == kFunctionCurrentKind; }

int PerturbTfSource(CircuitObject& part) {
  bool accepted = false;
  if (double* value = TfRaisedValue(part, accepted)) *value += kTfRaise;
  return accepted ? 1 : 0;
}

namespace {

constexpr int kGridPerTextLine = 2;  // a line of the default font, in grid units
constexpr int kPlacedTextMargin = 4;  // below the drawing's lowest point

// A new text goes below the drawing of its page, at the drawing's left: a
// text grows upward from its point, so that one at the page's top would lie
// above it.
void PlaceBelowDrawing(const CircuitDocument& document, GridText& placed) {
  int left = std::numeric_limits<int>::max();
  int bottom = 0;
  for (const CircuitObject& object : document.objects) {
    if (object.page != placed.page) continue;
    left = std::min({left, object.x1, object.x2});
    bottom = std::max({bottom, object.y1, object.y2});
  }
  // The new text is already in the document's list and must not count as part of the drawing it
  // goes below.
  for (const GridText& other : document.gridTexts)
    if (&other != &placed && other.page == placed.page) bottom = std::max(bottom, other.y);
  // There is one line more than there are line breaks. With the lowest point at 40 and five lines,
  // y becomes 40 + 4 + 2 * 5 = 54, which keeps the upward-growing text clear of the drawing.
  const int lines = 1 + static_cast<int>(std::count(placed.text.begin(), placed.text.end(), '\n'));
  placed.x = left == std::numeric_limits<int>::max() ? 0 : std::max(left, 0);
  placed.y = bottom + kPlacedTextMargin + kGridPerTextLine * lines;
}

}  // namespace

void PlaceTransferFunctionText(CircuitDocument& document, std::string_view text) {
  document.MarkModified();
  for (GridText& placed : document.gridTexts) {
    if (placed.page < 0 || placed.text.size() < kPlacedTextStart.size() ||
        !EqualsNoCase(std::string_view(placed.text).substr(0, kPlacedTextStart.size()), kPlacedTextStart))
      continue;
    placed.text = text;
    return;
  }
  GridText* placed = document.NewTextObject();
  placed->text = text;
  placed->style.state |= kStateSelected;
  PlaceBelowDrawing(document, *placed);
}

EvaluatedValue EvaluateAtEnd(std::string_view text) {
  EvaluatedValue result;
  std::string compileText(text);
  FoldExpressionSigns(compileText);
  const RunExpressionCircuitScope names(CurrentAnalysisKind);
  CompiledExpression expression;
  CompileRequest request;
  // The analysis kind selects one bit of the mask, so kind 3 gives 8. A negative kind is taken as
  // 0, because a shift by a negative count is undefined.
  CompileRequest::Init(request, compileText, &expression, 1u << std::max(CurrentAnalysisKind, 0),
                       kEvaluateAtEndOptions);
  result.status = CompileExpression(request);
  if (result.status) return result;
  ComplexValue value;
  result.status = EvaluateExpression(expression, &value);
  result.value = value.re;
  return result;
}

// Both callbacks capture this, so the object must stay at one address while it is registered; the
// deleted copy operations see to that. The test part gets its name once here and is used again by
// each build that adds the test source. The stored outputs must not be empty, as the first becomes
// the initial expression.
TransferFunctionComputation::TransferFunctionComputation(SpiceCircuit& circuit, CircuitAnalysis& analysis,
                                                         AnalysisView& view)
    : circuit_(&circuit), record_(circuit, analysis, view) {
  Attribute& name = NewPartAttributeDefault(testPart_);
  SetAttributeKind(name, kAttrPart);
  SetAttributeValue(name, kTfTestSourceName);
  analysis.transferFunctionDialog = true;
  record_.runHook = [this] { return TfRunHook(); };
  circuit.prepareOutputTest = [this] { return ParseTfOutput(); };
  const auto& outputs = circuit.document.analysis.transferFunction.outputs;
  outputExpression = outputs.front();
  placeText = circuit.document.analysis.transferFunction.placeText != 0;
}

// The output callback holds a pointer to this object, so it is cleared here; a later netlist build
// would otherwise call into a destroyed object.
TransferFunctionComputation::~TransferFunctionComputation() {
  EndQuietAnalysis(record_);
  record_.analysis->transferFunctionDialog = false;
  circuit_->prepareOutputTest = nullptr;
}

std::string& TransferFunctionComputation::InputSourceName() {
  return circuit_->document.analysis.transferFunction.inputSource;
}

std::vector<std::string> TransferFunctionComputation::InputSourceNames() {
  std::vector<std::string> names;
  if (RunQuietAnalysis(record_, 1) == 0)
    for (const CircuitObject& part : circuit_->document.objects)
      if (part.IsPart() && part.deviceRecord && IsTfSourceKind(part.builtKind)) names.push_back(part.scopedName);
  EndQuietAnalysis(record_);
  return names;
}

CircuitObject* TransferFunctionComputation::FindTfSource() {
  // Part names are scoped through the circuit's define scopes.
  DefineCircuit* previous = SetActiveDefineCircuit(circuit_);
  CircuitObject* part = FindPartByName(*circuit_, CopyUpperCase(InputSourceName()), -1);
  SetActiveDefineCircuit(previous);
  if (!part || !part->deviceRecord || !IsTfSourceKind(part->builtKind)) return nullptr;
  return part;
}

// Keeps the address of the raised value in raisedInput_, from which Measure takes the raise back
// after the run. A bad source still returns 0 and shows only in the field's text.
int TransferFunctionComputation::TfRunHook() {
  CircuitObject* part = FindTfSource();
  bool accepted = false;
  raisedInput_ = part ? TfRaisedValue(*part, accepted) : nullptr;
  if (!accepted) fields[kTfTransferFunction] = "Bad source.";
  if (raisedInput_) *raisedInput_ += kTfRaise;
  return 0;
}

// Driving the output with its own nominal voltage leaves the operating point as it was, so the
// source carries almost no current until it is raised. For a nominal output of 5 the two runs use
// 5 and 5.000001.
int TransferFunctionComputation::AddTestSource(int plusNode, int minusNode) {
  const double value = nominalOutput_ + (raiseTestSource_ ? kTfRaise : 0.0);
  SpiceSourceRecord* record = NewSourceDevice(plusNode, minusNode, kVSpiceKind, value);
  return RegisterNetlistPart(record, kVSpiceKind, nullptr, record, testPart_);
}

int TransferFunctionComputation::ParseTfOutput() {
  // Outside the output test nothing may be added to the netlist, or the transfer function would be
  // measured with the output held fixed.
  if (!outputTestMode_) return 0;
  const std::string text = Trimmed(outputExpression);
  if (const std::string_view name = OutputArgument(text, 'I'); !name.empty()) {
    CircuitObject* part = FindPartByScopedName(ScopedName(name, 1));
    // A current output must name a voltage source, which then serves as the test source itself.
    // Returning with outputValid_ still false makes ComputeOutputImpedance show "N/A".
    if (!part || !IsTfSourceKind(part->builtKind) || IsTfCurrentSource(part->builtKind)) return 0;
    outputValid_ = true;
    if (raiseTestSource_) PerturbTfSource(*part);
    return 0;
  }
  const std::string_view nodes = OutputArgument(text, 'V');
  if (nodes.empty()) return 0;
  const std::size_t comma = nodes.find(',');
  const int plus = TopLevelNode(nodes.substr(0, comma));
  const int minus = comma == std::string_view::npos ? 0 : TopLevelNode(nodes.substr(comma + 1));
  if (plus < 0 || minus < 0) return 0;
  outputValid_ = outputIsVoltage_ = true;
  return AddTestSource(plus, minus);
}

TransferFunctionComputation::Measurement TransferFunctionComputation::Measure(bool raise) {
  Measurement m;
  if (RunQuietAnalysis(record_, 0) || !QuietAnalysisCurrent()) {
    EndQuietAnalysis(record_);
    m.status = status::kAlreadyReported;
    return m;
  }
  source_ = FindTfSource();
  sourceKind_ = source_ ? source_->builtKind : 0;
  record_.raise = raise ? 1 : 0;
  m.status = RunQuietOperatingPoint(record_);
  record_.raise = 0;
  // A model's working value outlives the netlist: the raise is undone.
  if (raisedInput_) *raisedInput_ -= kTfRaise;
  // Cleared so that a later run without a raise does not subtract 1e-6 again.
  raisedInput_ = nullptr;
  if (m.status == 0) {
    // With a voltage output the test source fixes the voltage, so its current is what responds. A
    // current output is read as written, through the source that was raised.
    const std::string measured =
        outputTestMode_ && outputIsVoltage_ ? FormatText("I(%s)", kTfTestSourceName) : outputExpression;
    const EvaluatedValue output = EvaluateAtEnd(measured);
    m.status = output.status;
    m.output = output.value;
  }
  // A current source responds with its voltage, a voltage source with its current. Both readings
  // must come before EndQuietAnalysis, since EvaluateAtEnd works on the last computed point.
  if (m.status == 0 && source_ && !outputTestMode_) {
    const char* form = IsTfCurrentSource(sourceKind_) ? "V(%s)" : "I(%s)";
    const EvaluatedValue input = EvaluateAtEnd(FormatText(form, source_->scopedName));
    m.status = input.status;
    m.source = input.value;
  }
  EndQuietAnalysis(record_);
  return m;
}

std::string TransferFunctionComputation::FailureText(int status) const {
  if (status == status::kAlreadyReported) return "Error";
  std::string text;
  int code = status;
  GetMessageText(text, kFailureTextSize, code);
  return text;
}

int TransferFunctionComputation::ComputeOutputImpedance() {
  outputTestMode_ = 1;
  outputValid_ = outputIsVoltage_ = false;
  raiseTestSource_ = 0;
  const Measurement o0 = Measure(false);
  Measurement o1 = o0;
  if (o0.status == 0 && outputValid_) {
    raiseTestSource_ = 1;
    o1 = Measure(false);
  }
  // Reset before returning, or the next ordinary measurement would also add the test source.
  outputTestMode_ = raiseTestSource_ = 0;
  std::string& field = fields[kTfOutputImpedance];
  // The test source's current falls as its voltage rises: across 1 kOhm, 1e-6 V more lowers it by
  // 1e-9 A, and 1e-6 / 1e-9 gives 1000. Equal currents mean that nothing responded, which is shown
  // as "inf".
  const int failure = o0.status ? o0.status : o1.status;
  if (failure)
    field = FailureText(failure);
  else if (!outputValid_)
    field = "N/A";
  else
    field = o0.output == o1.output ? "inf" : FormatText("%g", kTfRaise / (o0.output - o1.output));
  return failure;
}

int TransferFunctionComputation::ComputeTransferFunction() {
  // While a quiet analysis is current nothing is computed, and the fields keep their former text.
  if (QuietAnalysisCurrent()) return 0;
  TransferFunctionSettings& settings = circuit_->document.analysis.transferFunction;
  settings.placeText = placeText ? 1 : 0;
  circuit_->document.MarkModified();
  fields = {};
  const Measurement m0 = Measure(false);
  nominalOutput_ = m0.output;
  const Measurement m1 = m0.status == 0 ? Measure(true) : m0;
  int failure = m0.status ? m0.status : m1.status;
  if (failure) {
    fields[kTfTransferFunction] = FailureText(failure);
  } else if (source_) {
    fields[kTfTransferFunction] = FormatText("%g", (m1.output - m0.output) / kTfRaise);
    // Nominal minus raised, because a source's own reading falls when it drives a resistance. For
    // 1 kOhm a voltage source's current drops by 1e-9, giving 1e-6 / 1e-9 = 1000; a current
    // source's voltage drops by 1e-3, giving 1e-3 / 1e-6 = 1000.
    const double ds = m0.source - m1.source;
    if (IsTfCurrentSource(sourceKind_))
      fields[kTfInputImpedance] = FormatText("%g", ds / kTfRaise);
    else
      fields[kTfInputImpedance] = ds == 0 ? "inf" : FormatText("%g", kTfRaise / ds);
    failure = ComputeOutputImpedance();
  } else if (fields[kTfTransferFunction].empty()) {
    fields[kTfTransferFunction] = "Bad source.";
  }
  if (placeText && record_.analysis->buildSettings.windowType == 1)
    PlaceTransferFunctionText(circuit_->document, PlacedText());
  // The text is placed even after a failure, but a failed expression does not enter the recent
  // outputs.
  if (failure) return kReopenDialog;
  auto& outputs = settings.outputs;
  // A known expression moves to the front without leaving a duplicate: A, B, C with C chosen
  // becomes C, A, B. A new one pushes out the tenth entry, so the list must hold at least ten.
  auto last = std::find(outputs.begin(), outputs.end(), outputExpression);
  if (last == outputs.end()) last = outputs.begin() + (kRecentOutputCount - 1);
  std::move_backward(outputs.begin(), last, last + 1);
  outputs.front() = outputExpression;
  return 0;
}

void TransferFunctionComputation::Close() {
  if (CircuitTextArea* text = TextWindowArea(*record_.analysis))
    WriteAnalysisCommandLine(kKeywordTf, TfCommandLine(outputExpression, InputSourceName()), *text);
}

std::string TransferFunctionComputation::PlacedText() const {
  const std::string& source = circuit_->document.analysis.transferFunction.inputSource;
  std::string text = FormatText("Output Expression =%s\r\nInput Source Name =%s", outputExpression, source);
  // The formats are picked by TfField value, so their order must follow that enum.
  constexpr std::array<const char*, 3> kLines = {"\r\nTransfer Function =%s", "\r\nInput Impedance =%s",
                                                 "\r\nOutput Impedance =%s"};
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!fields[i].empty()) text += FormatText(kLines[i], fields[i]);
  return text;
}
