/*
 * Turns digital state words and bus values into text, compares compiled expressions token by
 * token, and maps commands and analysis kinds to bits and prompts. The functions keep no state
 * between calls; FormatDigitalValue chooses between radix digits and the single state character by
 * the expression's flags.
 */
#include "engine/run_helpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "core/message_table.h"
#include "core/status_sink.h"
#include "expr/compiled_expression.h"
#include "expr/expression_bits.h"
#include "expr/opcodes.h"

namespace {

constexpr std::string_view kStateChars = "0RF1XZ?";
constexpr int kStrengthBits = 0x1F8;
constexpr int kBaselineCommand = 18406;
constexpr int kRunningPromptBase = 13986;

std::string Digits(unsigned long long value, unsigned base) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  // The body runs once even for 0, which gives "0" rather than an empty text.
  do {
    text.insert(text.begin(), kDigits[value % base]);
    value /= base;
  } while (value != 0);
  return text;
}

std::string Padded(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

// Strength is tested first: 0x0B has bit 3 set and low bits 3, giving '1', while 3 alone gives
// 'Z'. A low part of 7 lies past the seven characters and gives '?'.
char DigitalStateChar(int stateWord) {
  if ((stateWord & kStrengthBits) == 0) return 'Z';
  const int index = stateWord & 7;
  return index < static_cast<int>(kStateChars.size()) ? kStateChars[index] : '?';
}

int DigitalStateIndex(char c) {
  const auto at = kStateChars.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string FormatDigitalRadix(const CompiledExpression& expr, long long value, int bits) {
  // The unsigned cast makes a negative value print as its 64-bit pattern; Padded adds zeros but
  // never cuts digits.
  const auto v = static_cast<unsigned long long>(value);
  std::string text;
  if (expr.flags & expr_flags::kBinary) text = Padded(Digits(v, 2), bits);
  // Digit counts round up: 8 bits need 3 octal and 2 hexadecimal digits, so 10 reads "012" or
  // "0a".
  if (expr.flags & expr_flags::kOctal) text = Padded(Digits(v, 8), (bits + 2) / 3);
  if (expr.flags & expr_flags::kDecimal) text = Digits(v, 10);
  if (expr.flags & expr_flags::kHex) text = Padded(Digits(v, 16), (bits + 3) / 4);
  return text;
}

std::string FormatDigitalValue(const CompiledExpression& expr, long long value, int bits) {
  constexpr uint32_t kRadixFlags = expr_flags::kBinary | expr_flags::kOctal | expr_flags::kDecimal | expr_flags::kHex;
  if (expr.flags & kRadixFlags) return FormatDigitalRadix(expr, value, bits);
  return std::string(1, DigitalStateChar(static_cast<int>(value)));
}

bool SameToken(const ExpressionToken& a, const ExpressionToken& b) {
  const TokenOperand& x = a.operand;
  const TokenOperand& y = b.operand;
  return a.opcode == b.opcode && x.constant == y.constant && x.value == y.value && x.complex == y.complex &&
         x.state == y.state && x.part == y.part && x.index == y.index && a.extra[0] == b.extra[0] &&
         a.extra[1] == b.extra[1];
}

bool SameTokenProgram(const CompiledExpression& a, const CompiledExpression& b) {
  return std::equal(a.tokens.begin(), a.tokens.end(), b.tokens.begin(), b.tokens.end(), SameToken);
}

int MaxBusIndexArgument(const CompiledExpression& expr) {
  int largest = 0;
  for (int i = 1; i < expr.TokenCount(); ++i) {
    if (expr.tokens[i].opcode != opcode::kBus) continue;
    largest = std::max(largest, static_cast<int>(std::trunc(expr.tokens[i - 1].operand.constant)));
  }
  return largest;
}

unsigned PlotOptionBit(int command) {
  // 18406 mod 32 is 6, so without this case the command would share 0x40 with others of that
  // remainder.
  if (command == kBaselineCommand) return 0x10000;
  // The unsigned cast keeps the shift count within 0 to 31 for a negative command too.
  return 1u << (static_cast<unsigned>(command) % 32);
}

void ShowRunningPrompt(int analysisKind) {
  if (analysisKind < 0 || analysisKind > 2) return;
  ShowStatusText(FindMessageText(kRunningPromptBase + analysisKind));
}
