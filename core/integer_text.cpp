#include "core/integer_text.h"

namespace {

const char* OrdinalSuffix(int n) {
  switch (n % 10) {
    case 1: return n == 11 ? "th" : "st";
    case 2: return n == 12 ? "th" : "nd";
    case 3: return n == 13 ? "th" : "rd";
    default: return "th";
  }
}

}  // namespace

std::string& IntToText(std::string& buffer, int n) {
  buffer = std::to_string(n);
  return buffer;
}

std::string& OrdinalText(std::string& buffer, int n) {
  if (n == 0) {
    buffer = "none";
    return buffer;
  }
  IntToText(buffer, n);
  buffer += OrdinalSuffix(n);
  return buffer;
}
