/*
 * Shortens number texts by editing them in place. TrimExponentOnce removes a plus sign and at most
 * one leading exponent zero per call, and TrimExponent builds on it to remove more;
 * TrimMantissaZeros works on the part before the exponent letter.
 */
#include "core/number_text_trim.h"

#include "core/char_classes.h"
#include "core/text_search.h"

namespace {

bool IsExponentLetter(char c) { return ToUpperChar(c) == 'E'; }

std::string::size_type FindExponentLetter(const std::string& text) {
  return FindCharNoCase(text, 'E').value_or(std::string::npos);
}

void DropZeroAt(std::string& text, std::string::size_type at) {
  if (at < text.size() && text[at] == '0') text.erase(at, 1);
}

void TrimLeadingZeros(std::string& mantissa) {
  std::string::size_type start = (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) ? 1 : 0;
  // Stops before the last character, so "000" keeps one zero, while "0.5" becomes ".5".
  std::string::size_type end = start;
  while (end + 1 < mantissa.size() && mantissa[end] == '0') ++end;
  mantissa.erase(start, end - start);
}

void TrimFractionZeros(std::string& mantissa) {
  // Without a point the trailing zeros are significant: "100" must stay "100".
  if (mantissa.find('.') == std::string::npos) return;
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
  if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
}

}  // namespace

void TrimExponentOnce(std::string& text) {
  std::string::size_type letter = FindExponentLetter(text);
  if (letter == std::string::npos) return;
  std::string::size_type sign = letter + 1;
  if (sign >= text.size()) return;
  if (text[sign] == '+') {
    text.erase(sign, 1);
    // Erasing the plus moved the first exponent digit to this position: "1E+05" becomes "1E5".
    DropZeroAt(text, sign);
  } else if (text[sign] == '-') {
    DropZeroAt(text, sign + 1);
  }
}

void TrimExponent(std::string& text) {
  TrimExponentOnce(text);
  TrimExponentOnce(text);
  // Takes the zero that is left once the sign is gone: "1E+005" is "1E05" here and ends as "1E5".
  for (std::string::size_type i = 0; i + 1 < text.size(); ++i) {
    if (IsExponentLetter(text[i]) && text[i + 1] == '0') {
      text.erase(i + 1, 1);
      return;
    }
  }
}

void TrimMantissaZeros(std::string& text) {
  std::string::size_type letter = FindExponentLetter(text);
  std::string exponent = letter == std::string::npos ? std::string() : text.substr(letter);
  std::string mantissa = text.substr(0, letter);
  TrimLeadingZeros(mantissa);
  TrimFractionZeros(mantissa);
  // A mantissa of "0.00" is trimmed down to nothing and needs its zero back.
  if (mantissa.empty()) mantissa = "0";
  text = mantissa + exponent;
}
