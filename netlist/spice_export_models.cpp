// The model side of the SPICE export: every model statement rewritten for the
// dialect (unknown parameters dropped, pulse and sine models turned into
// source arguments, MOSFET geometry moved to the device lines for SPICE 2G,
// expressions braced), the .MODEL lines of each scope, the subcircuits the
// circuit uses and the op-amp macro models.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <numbers>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_pins.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/physical_constants.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/document_registry.h"
#include "expr/define_table.h"
#include "expr/scope_table.h"
#include "netlist/model_circuit.h"
#include "circuit/model_type.h"
#include "netlist/spice_circuit.h"
#include "engine/opamp_macro_values.h"
#include "netlist/spice_export.h"

namespace {

// Dereferences the pointer without a test, so the export state must hold its circuit before any
// function here runs.
SpiceCircuit& Circuit() { return *SpiceExport().circuit; }
int Dialect() { return SpiceExport().settings.dialect; }
bool Is2G() { return Dialect() == kDialectSpice2G; }


// Where an assignment "NAME=value" (or "NAME value") starts in the text, and
// where its value runs (to the next white space outside braces).
struct ParamSpan {
  // npos marks a name that was not found; the other two positions then mean nothing.
  std::size_t start = std::string::npos;
  std::size_t valueStart = 0;
  std::size_t end = 0;
};

// Matches without regard to case, on upper-case copies whose positions are used on the caller's
// text. In "KP=2 P=3" the name "P" is refused inside "KP", as no blank precedes it, and is found
// at 5 with its value from 7 to 8.
ParamSpan FindParam(const std::string& text, std::string_view name) {
  const std::string upper = CopyUpperCase(text);
  const std::string key = CopyUpperCase(name);
  for (std::size_t at = upper.find(key); at != std::string::npos; at = upper.find(key, at + 1)) {
    // Only a blank or the start of the text may precede a name, not a line break or "+". Callers
    // therefore pass the text through JoinContinuations first.
    if (at > 0 && upper[at - 1] != ' ') continue;
    std::size_t i = at + key.size();
    if (i < upper.size() && upper[i] != '=' && upper[i] != ' ') continue;
    while (i < upper.size() && upper[i] == ' ') ++i;
    ParamSpan span;
    span.start = at;
    if (i < upper.size() && upper[i] == '=') {
      ++i;
      while (i < upper.size() && upper[i] == ' ') ++i;
    }
    span.valueStart = i;
    int depth = 0;
    // White space inside braces belongs to the value, so "{A + B}" stays in one piece.
    while (i < upper.size() && (depth > 0 || (upper[i] != ' ' && upper[i] != '\t' && upper[i] != '\n'))) {
      if (upper[i] == '{') ++depth;
      if (upper[i] == '}') --depth;
      ++i;
    }
    span.end = i;
    return span;
  }
  return {};
}

// Continuation breaks ("\n+") become blanks.
std::string JoinContinuations(std::string text) {
  // Two characters replace two, so the length of the text and the positions in it stay the same,
  // and a name right after the "+" now has the blank before it that FindParam asks for.
  for (std::size_t at = text.find("\n+"); at != std::string::npos; at = text.find("\n+", at)) text.replace(at, 2, "  ");
  return text;
}

std::string FormatDefault(double value) { return FormatText("%lg", value); }

// Takes the geometry out of the model and leaves it in the second text: "L=2U W=10U KP=1" becomes
// "KP=1" with the geometry " L=2U W=10U". It is cleared first, so a model without L and W gives an
// empty one.
void AdaptMosfetModelFor2G(std::string& text, std::string& geometry) {
  geometry.clear();
  for (const std::string_view name : {"L", "W"}) {
    std::string assignment;
    EditModelParamText(text, name, &assignment, true, nullptr);
    if (!assignment.empty()) geometry += " " + assignment;
  }
  for (const std::string_view name : {"NSUB", "NSS", "NFS"}) {
    std::string value;
    // The fallback of 1 makes a missing name count as nonzero; only a parameter that is present
    // with the value 0 is removed.
    if (GetModelParamValueText(text, value, name, 1) == status::kOk && ParseValue(value) == 0)
      EditModelParamText(text, name, nullptr, true, nullptr);
  }
}

// The numeric value of a parameter: the text given in the statement, else the default of the
// type's table, else 0 for a name the table lacks. Pulse and sine models need numbers here because
// they calculate with them.
int ParamValue(const ModelStatement& statement, std::string_view name, double& value) {
  const int index = ModelParamIndex(statement.baseType, name);
  const double fallback = index >= 0 ? ModelParamRow(statement.baseType, index).defaultValue : 0;
  std::string text;
  if (const int s = GetModelParamValueText(statement.paramText, text, name, fallback)) return s;
  std::string expanded = text;
  // Defines are resolved in the scope of the statement, so the same name can have another value in
  // another subcircuit.
  if (DefineTable* table = Circuit().Defines()) table->Expand(expanded, statement.scope, text, true);
  int error = 0;
  value = ParseValueOrExpression(expanded, error);
  return status::kOk;
}

// Turns the model's corner times into the arguments of a SPICE PULSE source: low, high, delay,
// rise, fall, width, period. With VZERO=0, VONE=5 and P1 to P5 of 1, 2, 5, 7, 20 the text becomes
// "0 5 1 1 2 3 20 ".
int AdaptPulseModel(ModelStatement& statement) {
  double v[7] = {};
  const char* names[7] = {"VZERO", "VONE", "P1", "P2", "P3", "P4", "P5"};
  for (int i = 0; i < 7; ++i)
    if (const int s = ParamValue(statement, names[i], v[i])) return s;
  // The corner times are absolute and the arguments are durations. The fall time (P4-P3) stands
  // before the width (P3-P2), as PULSE expects, so the order of the two differences matters.
  const double arguments[7] = {v[0], v[1], v[2], v[3] - v[2], v[5] - v[4], v[4] - v[3], v[6]};
  statement.paramText.clear();
  for (const double argument : arguments) statement.paramText += FormatText("%lg ", argument);
  return status::kOk;
}

// Builds the arguments of a SPICE SIN source: offset, amplitude, frequency, delay, damping and
// phase. The first three are carried over as text, so an expression given for them survives; only
// the phase is evaluated.
int AdaptSinModel(ModelStatement& statement) {
  std::string text;
  for (const std::string_view name : {"DC", "A", "F"}) {
    const int index = ModelParamIndex(statement.baseType, name);
    std::string value;
    if (const int s = GetModelParamValueText(statement.paramText, value, name,
                                             index >= 0 ? ModelParamRow(statement.baseType, index).defaultValue : 0))
      return s;
    text += (text.empty() ? "" : " ") + value;
  }
  // Delay and damping are fixed at 0. They must be written all the same, as the phase is found by
  // its place after them.
  text += " 0 0 ";
  if (!Is2G()) {
    double phase = 0;
    if (const int s = ParamValue(statement, "PH", phase)) return s;
    // The model's phase is in radians and the source takes degrees: 1.5708 is written as about 90.
    // For SPICE 2G the argument is left out.
    text += FormatText("%g", phase * kDegreesPerRadian);
  }
  statement.paramText = text;
  return status::kOk;
}

bool DialectKnows(const ModelParam& param) {
  switch (Dialect()) {
    case kDialectSpice2G: return (param.writeFlags & param_write::kSpice2G) != 0;
    // SPICE3 takes the parameters marked for PSpice as well as its own.
    case kDialectSpice3: return (param.writeFlags & (param_write::kPspice | param_write::kSpice3)) != 0;
    default: return (param.writeFlags & param_write::kPspice) != 0;
  }
}

// The type range for which FilterDialectParams also drops numbers equal to -1.
bool IsTimingType(int type) { return type >= 20 && type <= model_type::kUbgt; }

// Walks the parameter table of the type, not the text, so a name in the text that the table does
// not list stays where it is.
int FilterDialectParams(ModelStatement& statement) {
  for (const ModelParam& param : ModelParams(statement.baseType)) {
    if (!DialectKnows(param)) {
      EditModelParamText(statement.paramText, param.name, nullptr, true, nullptr);
      continue;
    }
    if (!IsTimingType(statement.baseType) || param.valueKind != kValueNumber) continue;
    std::string value;
    // The fallback 0 differs from the -1 tested below, so a missing parameter causes no edit.
    if (const int s = GetModelParamValueText(statement.paramText, value, param.name, 0)) return s;
    if (ParseValue(value) == -1) EditModelParamText(statement.paramText, param.name, nullptr, true, nullptr);
  }
  return status::kOk;
}

// Whether the model type's parameter holds a state character or a text (a
// digital state name "X", a subcircuit name), which no expression braces.
bool HoldsStateOrText(int modelType, std::string_view text, std::size_t equals) {
  // Walks back from the "=" over blanks to the name before it. A blank, a line break or "(" ends
  // the name, so the first one in a parenthesised list is found too.
  std::size_t end = equals;
  while (end > 0 && text[end - 1] == ' ') --end;
  std::size_t start = end;
  while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '\n' && text[start - 1] != '(') --start;
  const int index = ModelParamIndex(modelType, CopyUpperCase(text.substr(start, end - start)));
  // A name unknown to the type counts as a number, so its value may still be braced.
  if (index < 0) return false;
  return ModelParams(modelType)[static_cast<std::size_t>(index)].valueKind != kValueNumber;
}

// Braces around every expression value of the statement's assignments.
void BraceModelExpressions(ModelStatement& statement) {
  // Steps from one "=" to the next and rewrites the text in place: "VTO=A+1 KP=2" becomes
  // "VTO={A+1} KP=2". A text without "=", such as the bare arguments of a rewritten pulse model,
  // is left as it is.
  std::string& text = statement.paramText;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t equals = text.find('=', i);
    if (equals == std::string::npos) return;
    const bool plainValue = HoldsStateOrText(statement.baseType, text, equals);
    std::size_t start = equals + 1;
    while (start < text.size() && text[start] == ' ') ++start;
    std::size_t end = start;
    int depth = 0;
    // Blanks inside parentheses or braces do not end the value, so "(A + B)" is judged and braced
    // as a whole.
    while (end < text.size() && (depth > 0 || (text[end] != ' ' && text[end] != '\n'))) {
      if (text[end] == '{' || text[end] == '(') ++depth;
      if (text[end] == '}' || text[end] == ')') --depth;
      ++end;
    }
    std::string value = text.substr(start, end - start);
    if (!plainValue && !value.starts_with('"') && NeedsBraces(value)) {
      text.replace(start, end - start, "{" + value + "}");
      // Counts the two braces just added, so that the search goes on behind the value and not
      // inside it.
      end += 2;
    }
    i = end;
  }
}

// ")" right after the last token, a trailing comment or line break kept behind it.
std::string Parenthesised(std::string_view text) {
  // The ")" has to stand before a comment on the last line, or the simulator would read it as part
  // of that comment. "VTO=1 ; note" gives "(VTO=1);note": the blanks of the tail are removed.
  std::size_t end = text.size();
  std::size_t lineStart = text.rfind('\n', end == 0 ? 0 : end - 1);
  lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  const std::size_t comment = text.find(';', lineStart);
  if (comment != std::string_view::npos) end = comment;
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\n' || text[end - 1] == '\t')) --end;
  std::string tail(text.substr(end));
  tail.erase(std::remove(tail.begin(), tail.end(), ' '), tail.end());
  return "(" + std::string(text.substr(0, end)) + ")" + tail;
}

// These types get no .MODEL line: op-amps are written as subcircuits, and pulse and sine models
// have become source arguments.
bool SkippedModelType(int type) {
  return type == model_type::kOpa || type == model_type::kPulse || type == model_type::kSine;
}

void WriteModelLine(const ModelStatement& statement, int section) {
  if (statement.description && !statement.description->empty())
    AddExportLine(section, "*** %s\n", *statement.description);
  // In SPICE 2G a model name that starts with a digit gets a leading "_": "2N2222" is written as
  // "_2N2222". References to the model have to use the same form.
  const bool prefix = Is2G() && !statement.name.empty() && statement.name[0] >= '0' && statement.name[0] <= '9';
  const std::string ako = statement.akoName ? FormatText("AKO:%s ", *statement.akoName) : std::string();
  // The line is left open here; AppendModelParams adds the parameters and the line break to the
  // same entry, so the sort moves the statement as a whole.
  ExportLine& line = AddExportLine(section, ".MODEL %s%s %s%s ", prefix ? "_" : "", statement.name, ako,
                                   ModelTypeRow(statement.baseType).name);
  AppendModelParams(line, statement.paramText);
}

// The op-amp macro models of levels 1 and 2.
double OpampParam(const Model& model, std::string_view name) {
  // Reads the working values of the model by their place in the type's table; a name the table
  // lacks gives 0.
  const int index = ModelParamIndex(model_type::kOpa, name);
  return index >= 0 ? model.working[static_cast<std::size_t>(index)].number : 0;
}

// Level 1 is a single stage: GOUT of a/ro into ROUT of ro gives the gain a, for example 1000 times
// 100 for a gain of 100000. Level 2 splits the gain over three equal stages and adds two poles
// and, outside SPICE 2G, a slew-rate limit.
void WriteOpampLevels(int section, const Model& model) {
  const double a = OpampParam(model, "A");
  const double ro = OpampParam(model, "ROUTAC") + OpampParam(model, "ROUTDC");
  const double gbw = OpampParam(model, "GBW");
  const double pm = OpampParam(model, "PM");
  const double pi = std::numbers::pi;
  // The first pole, R1 with C1, lies at gbw/a, so that the gain a has dropped to about 1 at gbw.
  const double c1 = 1 / (2 * pi * ro * gbw / a);
  // x is the phase the second pole may add at gbw after the first one has taken atan(a) and the
  // margin is kept. For a large gain and PM=60 it is about 180-90-60 = 30 degrees, which puts f2
  // at about 1.73 times gbw.
  const double x = pi - std::atan(a) - pm * pi / 180;
  const double f2 = gbw / std::tan(x);
  // Each of the three stages amplifies by g*ro, the cube root of a, so together they give a.
  // Changing one of the stages changes the total gain.
  const double g = std::cbrt(a) / ro;
  AddExportLine(section, "RSUPPLUS 5 0 1\n");
  AddExportLine(section, "RSUPMIN  3 0 1\n");
  if (static_cast<int>(OpampParam(model, "LEVEL")) <= 1) {
    AddExportLine(section, "ROUT 4 0 %g\n", ro);
    AddExportLine(section, "GOUT 0 4 1 2 %g\n", a / ro);
    AddExportLine(section, "RIN 1 2 1G\n");
    return;
  }
  AddExportLine(section, "C1 6 0 %g\n", c1);
  AddExportLine(section, "R1 6 0 %g\n", ro);
  if (Is2G()) {
    AddExportLine(section, "G1 0 6 1 2 %g\n", g);
  } else {
    // The current into C1 is what limits the slew rate. Node 6 is followed by two stages with a
    // gain of a^(2/3) together, so its own rate is the output's rate divided by that.
    const double sp = c1 * OpampParam(model, "SRP") / std::pow(a, 2.0 / 3.0);
    const double sn = c1 * OpampParam(model, "SRN") / std::pow(a, 2.0 / 3.0);
    // The table is a straight line of slope g between its end points and flat beyond them, so
    // small signals see the same gain as with the linear G1 of SPICE 2G.
    AddExportLine(section, "G1 0 6 TABLE {V(1,2)} = (-%g,-%g) (%g,%g)\n", sn / g, sn, sp / g, sp);
  }
  AddExportLine(section, "C2 7 0 %g\n", 1 / (2 * pi * f2 * ro));
  AddExportLine(section, "R2 7 0 %g\n", ro);
  AddExportLine(section, "G2 0 7 6 0 %g\n", g);
  AddExportLine(section, "ROUT 4 0 %g\n", ro);
  AddExportLine(section, "GOUT 0 4 7 0 %g\n", g);
  AddExportLine(section, "RIN 1 2 1G\n");
}

// " T_MEASURED=%g" and the other temperature keys the model gives.
std::string OpampTempKeysText(const Model& model) {
  std::string text;
  for (const std::string_view key : {"T_MEASURED", "T_ABS", "T_REL_GLOBAL", "T_REL_LOCAL"}) {
    const double value = OpampParam(model, key);
    // Each key brings its own leading blank, so the text can follow other parameters directly; it
    // is empty when the model gives none of them.
    if (value != NotGivenValue) text += FormatText(" %s=%g", key, value);
  }
  return text;
}

// The Boyle macro model of level 3, by its input TYPE (1 NPN, 2 PNP, 3 JFET).
int WriteOpampLevel3(int section, const Model& model) {
  // OpampMacroValuesAt27 takes the values by position, so they are passed in the order of the
  // working values. It fills e, whose entries are then printed by index; an index changed here
  // puts the value on another element.
  std::vector<double> values;
  for (const ModelValue& value : model.working) values.push_back(value.number);
  std::array<double, 25> e{};
  if (const int s = OpampMacroValuesAt27(values, e)) return s;
  const int type = static_cast<int>(OpampParam(model, "TYPE"));
  const bool npn = type == 1;
  const std::string temps = OpampTempKeysText(model);
  const auto line = [section](std::string_view format, auto... values) { AddExportLine(section, format, values...); };
  // The direction of the tail current comes from the order of the nodes, hence the absolute
  // values: NPN inputs draw it to node 3 (VEE), PNP and JFET inputs are fed from node 5 (VCC). Any
  // TYPE other than 1 or 2 is treated as JFET.
  if (type == 1) line("IEE 10 3 %g\n", e[2]);
  else if (type == 2) line("IEE 5 10 %g\n", std::fabs(e[2]));
  else line("ISS 5 10 %g\n", std::fabs(e[2]));
  // A source of 0 volts that serves as an ammeter: F1 is controlled by the currents through VS1,
  // VC, VE, VLP and VLN, and H1 by the one through VS2. These names must match those in the F1 and
  // H1 lines.
  line("VS1 11 0 0\n");
  line("VC 5 16 %g\n", e[3]);
  line("VE 17 3 %g\n", e[4]);
  line("VLP 19 0 %g\n", std::fabs(e[5]));
  line("VLN 0 20 %g\n", std::fabs(e[6]));
  line("VS2 13 15 0\n");
  line("F1 13 14 POLY(5) VS1 VC VE VLP VLN 0 %g %g %g %g %g\n", e[7], e[8], e[9], e[9], e[8]);
  // Holds node 14 midway between the supplies: 6 V for supplies of 12 V and 0 V. The node order
  // differs by type, the result does not.
  line(npn ? "E1 14 0 POLY(2) 5 0 3 0   0 0.5 0.5\n" : "E1 14 0 POLY(2) 3 0 5 0   0 0.5 0.5\n");
  // Turns the output current into a voltage, 1 V per mA. When it exceeds VLP or VLN by a diode
  // drop, D1 or D2 conducts and F1 counteracts, which limits the current.
  line("H1 18 0 VS2 1000\n");
  line("GCM 0 12 10 0   %g\n", e[10]);
  line("GA 12 0 6 7   %g\n", e[11]);
  line("C1 6 7 %g\n", e[12]);
  line("CE 10 14 %g\n", e[14]);
  line("C2 12 13 %g\n", e[13]);
  // The load resistors go to the supply opposite the tail current: VCC for NPN inputs, VEE for PNP
  // and JFET inputs.
  line(npn ? "RC1 5 6 %g\n" : "RC1 3 6 %g\n", e[15]);
  line(npn ? "RC2 5 7 %g\n" : "RC2 3 7 %g\n", e[16]);
  line("RE1 8 10 %g\n", e[17]);
  line("RE2 9 10 %g\n", e[18]);
  line("RE 10 14 %g\n", e[19]);
  line(npn ? "RP 5 3 %g\n" : "RP 3 5 %g\n", e[20]);
  line("R2 12 11 %g\n", e[21]);
  line("RO2 13 14 %g\n", e[0]);
  line("ROUTAC 15 4 %g\n", e[22]);
  // D3 and D4 clamp the output, node 4, at the distances VC and VE from the supplies; D1 and D2
  // belong to the current limit.
  for (const char* diode : {"D5 3 5 D\n", "D3 4 16 D\n", "D4 17 4 D\n", "D1 18 19 D\n", "D2 20 18 D\n"}) line(diode);
  line(type == 3 ? "J1 6 2 8 J1\n" : "Q1 6 2 8 QINN\n");
  line(type == 3 ? "J2 7 1 9 J2\n" : "Q2 7 1 9 QINP\n");
  line("*\n");
  line(".MODEL D D (%s)\n", temps);
  if (type == 3) {
    const double ioff = OpampParam(model, "IOFF");
    const double ibias = OpampParam(model, "IBIAS");
    const int vto = ModelParamIndex(model_type::kNjf, "VTO");
    const double vtoDefault = vto >= 0 ? ModelParamRow(model_type::kNjf, vto).defaultValue : 0;
    // A JFET gate has two junctions that each carry IS, hence the outer half. With IBIAS=30p and
    // IOFF=4p, J1 gets 16p and J2 14p, so the gates draw 32p and 28p: 30p on average and 4p apart.
    line(".MODEL J1 PJF (BETA=%g IS=%g%s)\n", e[23], (ioff * 0.5 + ibias) * 0.5, temps);
    // The offset voltage is modelled as a difference in threshold: J1 keeps the default VTO and J2
    // gets that default plus VOFF.
    line(".MODEL J2 PJF (BETA=%g IS=%g VTO=%g%s)\n", e[24], (ibias - ioff * 0.5) * 0.5,
         vtoDefault + OpampParam(model, "VOFF"), temps);
  } else {
    const char* kind = npn ? "NPN" : "PNP";
    line(".MODEL QINN %s (BF=%g%s)\n", kind, e[23], temps);
    // Only this transistor is given an IS, while QINN keeps the simulator's default, so e[1] sets
    // the mismatch of the input pair.
    line(".MODEL QINP %s (BF=%g IS=%g%s)\n", kind, e[24], e[1], temps);
  }
  return status::kOk;
}

int WriteOpampSubcircuit(const CircuitObject& part, int section) {
  const int statement = FindPartModelStatement(Circuit(), &part, kAttrModel);
  if (statement < 0) return status::kAlreadyReported;
  std::vector<int>& exported = SpiceExport().exportedOpampStatements;
  // Parts that share a model statement share one subcircuit; a second definition of the same name
  // would clash with the first.
  if (std::find(exported.begin(), exported.end(), statement) != exported.end()) return status::kOk;
  exported.push_back(statement);
  const Model* model = GetModel(Circuit(), -1, statement);
  if (!model) return status::kAlreadyReported;
  const std::string& name = Circuit().modelStatements[static_cast<std::size_t>(statement)].name;
  // The two comment lines are kept from being sorted, so they stay at the head of the definition.
  AddExportLine(section, "* OPAMP\n").sortable = false;
  AddExportLine(section, "* PINS:  1=NC+ 2=NC- 3=VEE 4=VO 5=VCC\n").sortable = false;
  AddExportLine(section, ".SUBCKT %s 1 2 3 4 5\n", name);
  if (static_cast<int>(OpampParam(*model, "LEVEL")) >= 3) {
    // Level 3 relies on a computation that may be absent; the export then stops with a message
    // that names the part.
    if (!HasOpampMacroComputer()) {
      ReportMessage("NsF", &part, 'E', "The op-amp macro model of LEVEL 3 cannot be computed in this build.");
      return status::kAlreadyReported;
    }
    if (const int s = WriteOpampLevel3(section, *model)) {
      ReportMessage("NE", &part, s);
      return status::kAlreadyReported;
    }
  } else {
    WriteOpampLevels(section, *model);
  }
  AddExportLine(section, ".ENDS %s\n", name);
  AddExportLine(section, "*\n");
  return status::kOk;
}

// Subcircuits. The scopes of the circuit's expanded macros and subcircuit calls.
const ScopeTable* CircuitScopes() { return Circuit().CircuitScopes(); }

// Several calls of one subcircuit each have a scope, but a single .SUBCKT may carry the name.
// Titles are compared without regard to case, and the scope with the lowest index wins.
bool FirstOfItsName(const ScopeTable& scopes, int index) {
  for (int earlier = 2; earlier < index; ++earlier)
    if (EqualsNoCase(scopes.Entry(earlier).title, scopes.Entry(index).title)) return false;
  return true;
}

std::optional<std::string> SourceText(const std::string& path) {
  SpiceCircuit& circuit = Circuit();
  // The circuit's own text is taken from memory, not from the disk, so the definition matches what
  // is loaded.
  if (circuit.text && (path.empty() || EqualsNoCase(path, circuit.title))) return std::string(circuit.text->Text());
  // Binary mode keeps every byte, so that offsets such as the start of a scope still fit. Line
  // ends may therefore hold a "\r", which the line tests below allow for.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copied definition as written (upper case in SPICE 2G): its own section,
// written without wrapping.
void AddCopiedLines(int section, std::string text) {
  // Nothing to copy leaves no line and does not mark the section as raw.
  if (text.empty()) return;
  if (!text.ends_with('\n')) text += '\n';
  ExportLine& line = NewExportLine(section);
  line.text = Is2G() ? CopyUpperCase(text) : std::move(text);
  line.sortable = false;
  // The mark holds for the whole section, so generated lines that need wrapping must not be put in
  // the same one.
  SpiceExport().rawSections.push_back(section);
}

// A line that begins with ".ENDS" followed by white space, ";" or its end.
bool IsEndsLine(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  // The character after the word is checked so that a longer word such as ".ENDSX" does not close
  // a definition.
  return line.size() >= 5 && EqualsNoCase(line.substr(0, 5), ".ENDS") &&
         (line.size() == 5 || line[5] == ' ' || line[5] == '\t' || line[5] == ';' || line[5] == '\r');
}

// The first word after ".SUBCKT " of a line, or nothing for another line.
std::optional<std::string> SubcircuitHeaderName(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  if (line.size() < 8 || !EqualsNoCase(line.substr(0, 8), ".SUBCKT ")) return std::nullopt;
  line.remove_prefix(8);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return CopyUpperCase(line.substr(0, line.find_first_of(" \t\r\n")));
}

// The definition that begins at a position, through the end of the line of
// the ".ENDS" that closes it: the .SUBCKT blocks nested in it are counted, so
// that their own ".ENDS" lines do not end it early.
std::string ThroughEnds(const std::string& text, std::size_t start) {
  int depth = 0;
  for (std::size_t at = start; at < text.size();) {
    const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
    const std::string_view line(text.data() + at, lineEnd - at);
    if (SubcircuitHeaderName(line)) ++depth;
    // The depth is lowered only on an ".ENDS" line: an outer and a nested header make 2, the
    // nested ".ENDS" leaves 1 and the outer one 0, which ends the copy. The minimum covers a last
    // line without a line break.
    if (IsEndsLine(line) && --depth <= 0) return text.substr(start, std::min(lineEnd + 1, text.size()) - start);
    at = lineEnd + 1;
  }
  // A definition that is not closed runs to the end of the text.
  return text.substr(start);
}

// The pin names of the macro part's component, as written.
std::vector<std::string> MacroPinNames(const CircuitObject& owner) {
  std::vector<std::string> names;
  if (!owner.component) return names;
  for (std::size_t pin = 0; pin < owner.component->pins.size(); ++pin)
    names.push_back(GetPinName(*owner.component, static_cast<int>(pin)));
  return names;
}

// A pin in the .SUBCKT line: its name, or in SPICE 2G the number of the node
// its label names inside the macro (a fresh number for none or ground).
std::string MacroPinText(std::string_view pin, int level) {
  if (!Is2G()) return CopyUpperCase(pin);
  const int node = ExportNodeOfName(pin, level);
  // Ground is global in SPICE and cannot be a pin of a .SUBCKT line, so a grounded pin gets a
  // fresh number and stays unconnected inside.
  return node > 0 ? std::to_string(node) : UniqueExportNodeName("", level);
}

// Comment lines after the .SUBCKT line for pins grounded inside the macro and
// for pins that share a node with a later one.
void AddMacroPinWarnings(int section, const std::vector<std::string>& pins, int level) {
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const int node = ExportNodeOfName(pins[i], level);
    if (node == 0) AddExportLine(section, ";Warning pin '%s' should be Grounded.\n", pins[i]);
    // Grounded pins and those without a node are not compared, otherwise all pins with -1 would be
    // reported as linked.
    if (node <= 0) continue;
    for (std::size_t later = i + 1; later < pins.size(); ++later)
      if (ExportNodeOfName(pins[later], level) == node)
        AddExportLine(section, ";Warning pin '%s' and '%s' are linked.\n", pins[i], pins[later]);
  }
}

// A macro's parts as a .SUBCKT of the macro's pins, with its parameters,
// parts and models.
int WriteMacroSubcircuit(const ScopeEntry& scope, int level) {
  const CircuitObject* owner = scope.instancePart;
  if (!owner) return status::kOk;
  const std::string_view file = GetPartAttribute(owner, kAttrFile);
  // SPICE3 would read the macro's circuit file as netlist text: there the
  // generated subcircuit stands alone.
  if (!file.empty() && Dialect() != kDialectSpice3) AddExportLine(level, ".lib \"%s\"\n", file);
  AddExportLine(level, "*\n");
  // The header stays open while other lines are added: the pins come first, the call parameters
  // and the line break later. The reference remains valid because the lines are kept in a deque.
  ExportLine& header = AddExportLine(level, ".SUBCKT %s ", scope.title);
  const std::vector<std::string> pins = MacroPinNames(*owner);
  for (const std::string& pin : pins) header.text += " " + MacroPinText(pin, level);
  AddMacroPinWarnings(level, pins, level);
  WriteExportParams(level);
  header.text += CallParameterLines(*owner, '.') + "\n";
  if (const int s = WriteExportParts(level)) return s;
  // The level serves as both scope and section, so the models of the macro end up between its
  // .SUBCKT and .ENDS lines and are local to it.
  if (const int s = WriteExportModels(level)) return s;
  AddExportLine(level, ".ENDS %s\n", scope.title);
  AddExportLine(level, "*\n");
  return status::kOk;
}

// A subcircuit scope's definition copied from its file when subcircuits are
// expanded; the other dialects find it through their library lines otherwise.
// A macro scope is generated from its parts.
int WriteScopeSubcircuit(const ScopeEntry& scope, int section) {
  if (scope.kind == kMacroScopeKind) return WriteMacroSubcircuit(scope, section);
  if (scope.kind != kSubcircuitScopeKind || scope.start < 0) return status::kOk;
  // A definition in the circuit's own text is found through no library.
  const bool ownText = Circuit().text && EqualsNoCase(scope.path, Circuit().title);
  if (!SpiceExport().settings.expandSubcircuits && !ownText) return status::kOk;
  const std::optional<std::string> text = SourceText(scope.path);
  // A source that cannot be opened, or that ends before the start of the definition, adds nothing
  // and does not stop the export.
  if (!text || static_cast<std::size_t>(scope.start) >= text->size()) return status::kOk;
  AddCopiedLines(section, FormatText("*** From file %s\n", scope.path) +
                              ThroughEnds(*text, static_cast<std::size_t>(scope.start)));
  return status::kOk;
}

// Tells whether some scope uses the name. Without a scope table the answer is no, so each
// definition at the top of the circuit's text then counts as unused.
bool IsScopeName(std::string_view name) {
  if (const ScopeTable* scopes = CircuitScopes())
    for (int index = 2; index < scopes->Count(); ++index)
      if (EqualsNoCase(scopes->Entry(index).title, name)) return true;
  return false;
}

// A copied definition with a "*" line after each of its ".ENDS" lines.
std::string MarkEndsLines(std::string_view definition) {
  std::string marked;
  for (std::size_t at = 0; at < definition.size();) {
    const std::size_t lineEnd = std::min(definition.find('\n', at), definition.size());
    const std::string_view line = definition.substr(at, lineEnd - at);
    marked.append(line).append("\n");
    if (IsEndsLine(line)) marked += "*\n";
    at = lineEnd + 1;
  }
  return marked;
}

// The .SUBCKT definitions of the circuit's own text that no call used. Only
// definitions at the top of the text count: those nested in another one go
// with it.
void WriteUnusedTextSubcircuits(int section) {
  if (!Circuit().text) return;
  const std::string text(Circuit().text->Text());
  std::string copied;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
    const std::optional<std::string> name = SubcircuitHeaderName(std::string_view(text).substr(at, lineEnd - at));
    if (!name) {
      at = lineEnd + 1;
      continue;
    }
    const std::string definition = ThroughEnds(text, at);
    if (!IsScopeName(*name)) copied += "*\n" + MarkEndsLines(definition);
    // Jumps over the whole definition, used or not, so the nested headers are not examined on
    // their own.
    at += definition.size();
  }
  AddCopiedLines(section, copied);
}

}  // namespace


// The text loses its continuation breaks even when the name is missing. The value handed out is
// the whole assignment, "L=2U" and not "2U", and stays untouched when there is none. Removal takes
// precedence over a replacement.
void EditModelParamText(std::string& text, std::string_view name, std::string* value, bool remove,
                        const std::string* replacement) {
  text = JoinContinuations(text);
  const ParamSpan span = FindParam(text, name);
  if (span.start == std::string::npos) {
    if (replacement) text += " " + *replacement;
    return;
  }
  if (value) *value = text.substr(span.start, span.end - span.start);
  if (remove) {
    // The blanks behind the assignment go with it: "A=1 L=2 B=3" becomes "A=1 B=3".
    std::size_t end = span.end;
    while (end < text.size() && text[end] == ' ') ++end;
    text.erase(span.start, end - span.start);
  } else if (replacement) {
    text.replace(span.start, span.end - span.start, *replacement);
  }
}

int GetModelParamValueText(const std::string& text, std::string& out, std::string_view name, double fallback) {
  const std::string joined = JoinContinuations(text);
  const ParamSpan span = FindParam(joined, name);
  if (span.start == std::string::npos) {
    // The default is written with six significant digits, as "%lg" does.
    out = FormatDefault(fallback);
    return status::kOk;
  }
  std::size_t afterName = span.start + name.size();
  while (afterName < joined.size() && joined[afterName] == ' ') ++afterName;
  // FindParam also accepts "NAME value", so the "=" is checked here again and its absence is
  // reported as an error.
  if (afterName >= joined.size() || joined[afterName] != '=') {
    ReportMessage("E", 11900, "=");
    return status::kAlreadyReported;
  }
  out = joined.substr(span.valueStart, span.end - span.valueStart);
  TrimWhiteSpace(out);
  return status::kOk;
}

// Rewrites the statements in place and has to run before the device and .MODEL lines are written.
// It suits a freshly gathered circuit only: in a second run the names of a pulse model would be
// gone and its defaults would be written.
int AdaptModelsForDialect(SpiceCircuit& circuit) {
  std::vector<std::string>& second = SpiceExport().secondTexts;
  // The second texts run parallel to the model statements, one entry each with the same index.
  second.assign(circuit.modelStatements.size(), std::string());
  for (std::size_t i = 0; i < circuit.modelStatements.size(); ++i) {
    ModelStatement& statement = circuit.modelStatements[i];
    int result = status::kOk;
    if ((statement.baseType == model_type::kNmos || statement.baseType == model_type::kPmos) && Is2G())
      AdaptMosfetModelFor2G(statement.paramText, second[i]);
    else if (statement.baseType == model_type::kPulse)
      result = AdaptPulseModel(statement);
    else if (statement.baseType == model_type::kSine) {
      // Saved before the rewriting, which removes the names from the text.
      second[i] = statement.paramText;
      result = AdaptSinModel(statement);
    }
    // Pulse and sine texts are now bare arguments without names, and op-amp statements get no
    // .MODEL line, so there is nothing to filter in them.
    if (result == status::kOk && statement.baseType != model_type::kOpa &&
        statement.baseType != model_type::kPulse && statement.baseType != model_type::kSine)
      result = FilterDialectParams(statement);
    if (result) return result;
  }
  // Braces come last, after the steps above have read the values as plain text, and only when all
  // statements were adapted.
  for (ModelStatement& statement : circuit.modelStatements) BraceModelExpressions(statement);
  return status::kOk;
}

// SPICE 2G gets the parameters in upper case without parentheses, the other dialects get them
// parenthesised. The line break added here completes the .MODEL line.
void AppendModelParams(ExportLine& line, std::string_view paramText) {
  if (Is2G())
    line.text += CopyUpperCase(paramText);
  else
    line.text += Parenthesised(paramText);
  line.text += "\n";
}

int WriteExportModels(int section) {
  for (const ModelStatement& statement : Circuit().modelStatements) {
    if (statement.scope != section) continue;
    const int type = statement.baseType;
    // SPICE 2G has no digital devices, so models of another class than analog are passed over
    // without a message; a GaAs FET leaves an error comment instead.
    if (Is2G() && ModelTypeRow(type).modelClass != model_class::kAnalog) continue;
    if (Is2G() && type == model_type::kGasfet) {
      AddExportLine(section, "* Error: gaasfets are not supported by spice.\n");
      continue;
    }
    if (SkippedModelType(type)) continue;
    WriteModelLine(statement, section);
  }
  if (section == 1) AddExportLine(1, "*\n");
  return status::kOk;
}

int WriteExportSubcircuits() {
  SpiceExportState& state = SpiceExport();
  // The lines of scope n are section n; the sections after the last scope
  // hold the text's own subcircuits and the op-amps.
  int section = 1;
  if (const ScopeTable* scopes = CircuitScopes()) {
    for (int index = 2; index < scopes->Count(); ++index) {
      // Follows the index even for a scope that is skipped as a duplicate, so the numbers after
      // the loop are free. With a count of 4 the scopes use sections 2 and 3, the text's own
      // subcircuits 4, and the op-amps start at 5.
      section = index;
      if (!FirstOfItsName(*scopes, index)) continue;
      if (const int s = WriteScopeSubcircuit(scopes->Entry(index), index)) return s;
    }
  }
  WriteUnusedTextSubcircuits(++section);
  for (const CircuitObject& part : Circuit().document.objects) {
    if (!part.IsPart() || part.DeviceKindNumber() != 19) continue;
    // Each op-amp part takes a section of its own, which stays empty when its model was already
    // exported. This keeps the lines of two macro models from being sorted into each other.
    if (const int s = WriteOpampSubcircuit(part, ++section)) return s;
  }
  // Tells the later steps how far the sections run; it must be set after the last one has been
  // handed out.
  state.lastSection = section;
  return status::kOk;
}
