/*
 * Takes the value text of a passive part apart into tokens, collects what follows TC and LOT as
 * model parameters, and joins the other tokens again as the new value. The conversion then stores
 * that value, and when parameters were found it names a new model, sets the part's model attribute
 * to it and appends the matching .MODEL line to the document. Parts whose kind is not in the small
 * type table are left before anything is changed.
 */
#include "circuit/qv4_passive_value.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_object.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/text_area_lines.h"
#include "core/string_list.h"
#include "core/text_compare.h"

namespace {

// The model-type names of the passive kinds, as .MODEL statements name them.
struct PassiveModelType {
  int deviceKind;
  std::string_view typeName;
};
constexpr std::array<PassiveModelType, 3> kPassiveModelTypes{{{2, "RES"}, {3, "IND"}, {4, "CAP"}}};

constexpr int kCapacitorKind = 4;

const PassiveModelType* FindPassiveModelType(int deviceKind) {
  for (const PassiveModelType& row : kPassiveModelTypes) {
    if (row.deviceKind == deviceKind) return &row;
  }
  return nullptr;
}

// What the value text holds once the coefficients are taken out of it.
struct SplitValue {
  std::string value;       // the remaining tokens joined by blanks
  std::string parameters;  // the model's parameters, blank-separated
  bool hadLot = false;
  bool hadModelWords() const { return !parameters.empty(); }
};

class ValueTokens {
 public:
  // Holds a reference to the list, which must outlive this reader. Peek and Take do not test for
  // the end, so callers check AtEnd first.
  explicit ValueTokens(const StringList& list) : list_(list), count_(list.UsedCount()) {}
  bool AtEnd() const { return index_ >= count_; }
  const std::string& Peek() const { return list_[index_]; }
  std::string Take() { return list_[index_++]; }
  // Skips the token when it is the given one.
  bool Skip(std::string_view token) {
    if (AtEnd() || Peek() != token) return false;
    ++index_;
    return true;
  }
  // A value, with the sign that the tokenizer keeps apart from a number.
  std::string TakeValue() {
    // The tokens "-" and "5" come back as "-5". A sign with nothing after it is consumed and gives
    // an empty text, which callers treat as no value.
    std::string sign;
    if (!AtEnd() && (Peek() == "-" || Peek() == "+")) sign = Take();
    return AtEnd() ? std::string() : sign + Take();
  }

 private:
  const StringList& list_;
  std::size_t count_;
  std::size_t index_ = 0;
};

void AppendWord(std::string& text, std::string_view word) {
  if (!text.empty()) text += ' ';
  text += word;
}

// The tokens = 0.01 , - 2 after TC give "TC1=0.01 TC2=-2". The second coefficient is looked for
// only after a first one and a comma.
void TakeTemperatureCoefficients(ValueTokens& tokens, SplitValue& split) {
  tokens.Skip("=");
  const std::string first = tokens.TakeValue();
  if (first.empty()) return;
  AppendWord(split.parameters, "TC1=" + first);
  if (!tokens.Skip(",")) return;
  const std::string second = tokens.TakeValue();
  if (!second.empty()) AppendWord(split.parameters, "TC2=" + second);
}

// With letter R, a lot token 5% adds "R=1.0 LOT=5%": the multiplier stays 1, so only the tolerance
// is new.
void TakeLot(ValueTokens& tokens, SplitValue& split, char letter) {
  tokens.Skip("=");
  const std::string lot = tokens.TakeValue();
  if (lot.empty()) return;
  AppendWord(split.parameters, std::string(1, letter) + "=1.0 LOT=" + lot);
  split.hadLot = true;
}

SplitValue SplitPassiveValue(std::string_view valueText, char letter) {
  StringList list;
  list.Tokenize(valueText, 0);
  ValueTokens tokens(list);
  SplitValue split;
  while (!tokens.AtEnd()) {
    const std::string token = tokens.Take();
    if (SameTextNoCase(token, "TC")) {
      TakeTemperatureCoefficients(tokens, split);
    } else if (SameTextNoCase(token, "LOT")) {
      TakeLot(tokens, split, letter);
    } else {
      AppendWord(split.value, token);
    }
  }
  return split;
}

// A capacitor value "POLY c0 c1 ..." keeps only its first coefficient.
std::string CapacitorPolyValue(const std::string& value) {
  StringList list;
  list.Tokenize(value, 0);
  if (list.UsedCount() == 0 || !SameTextNoCase(list[0], "POLY")) return value;
  return list[1];
}

}  // namespace

void ConvertQv4PassiveValue(CircuitDocument& document, CircuitObject& part, int& modelCounter) {
  const int deviceKind = part.DeviceKindNumber();
  const PassiveModelType* modelType = FindPassiveModelType(deviceKind);
  if (modelType == nullptr) return;
  const char letter = static_cast<char>(FindDeviceKind(deviceKind)->letter);
  SplitValue split = SplitPassiveValue(GetPartAttribute(&part, kAttrValue), letter);
  if (deviceKind == kCapacitorKind) split.value = CapacitorPolyValue(split.value);
  // Cleared first, so a part without coefficients ends with an empty model attribute.
  SetPartAttribute(&document, part, kAttrModel, "");
  // A resistor keeps its value text, TC included, unless a LOT was found; inductors and capacitors
  // are always rewritten.
  if (deviceKind != 2 || split.hadLot) SetPartAttribute(&document, part, kAttrValue, split.value);
  if (!split.hadModelWords()) return;
  // One counter serves the three kinds, so a resistor and then a capacitor get RES1 and CAP2.
  const std::string modelName = std::string(modelType->typeName) + std::to_string(++modelCounter);
  SetPartAttribute(&document, part, kAttrModel, modelName);
  document.textArea += LineBreakOf(document.textArea) + ".MODEL " + modelName + " " +
                       std::string(modelType->typeName) + " (" + split.parameters + ")";
  document.MarkModified();
  document.nodesStale = true;
}
