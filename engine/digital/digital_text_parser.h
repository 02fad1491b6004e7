#pragma once
// What the LOGICEXP and CONSTRAINT text parsers share: words, expected
// characters with their messages, braced expressions compiled with the
// device's variables as local symbols, and the names of variables.

#include <string>
#include <string_view>

#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "expr/digital_program.h"

class CircuitObject;
struct VariableTable;

// A plain identifier: a letter or '_', then letters, digits and '_'.
bool IsPlainIdentifier(std::string_view name);
std::string UpperName(std::string_view name);

#include <vector>

// The part's pins as the first variables, in pin order: the first
// `inputCount` inputs, the rest outputs. 0, or 15055 after 13226 for a pin
// name that is no plain identifier.
int DeclarePinVariables(const CircuitObject* part, const std::vector<std::string>& pinNames, int inputCount,
                        VariableTable& variables);

class DigitalTextParser {
 protected:
  DigitalTextParser(const CircuitObject* part, std::string_view text, VariableTable& variables, int context)
      : part_(part), text_(text), variables_(variables), context_(context) {}

  template <class... Values>
  int Report(int code, const Values&... values) {
    ReportMessage("NE", part_, code, values...);
    return status::kAlreadyReported;
  }
  void SkipBlanks();
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }
  // Up to a blank, '=', '{', '}' or '"' (one such character alone).
  std::string NextWord();
  // The character, else 13225 (after the item) or 11902 (without one).
  int Expect(char c, const std::string& after);
  // 13225 (or 11902 without an item) naming what was expected and the next
  // word; the position stays.
  int ReportExpecting(const std::string& expected, const std::string& after);
  // "=", "{", the expression to the next "}", compiled into the program.
  int Braced(const std::string& item, DigitalProgram& program);

  const CircuitObject* part_;
  std::string_view text_;
  VariableTable& variables_;
  int context_;
  size_t pos_ = 0;
};
