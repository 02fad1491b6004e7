/*
 * Expands a printf-style format without passing it to printf. FormatText copies literal text, has
 * ParseConversion read each conversion into a ConversionSpec, and gives that to FormatConversion
 * with the next value from the ArgCursor. Numbers and pointers are converted to one known type and
 * printed through a format rebuilt from the spec, while texts and characters are padded here. All
 * conversions share one cursor, so values are used strictly from left to right, those for '*'
 * included. The bounded variants build the whole text first and cut it afterwards.
 */
#include "core/format_text.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A width or precision beyond this is taken as this: a format from outside must
// not make us build texts of gigabytes.
constexpr int kMaxField = 65535;

// After parsing, width and precision are either -1 or between 0 and 65535; a negative width from
// '*' has become the '-' flag.
struct ConversionSpec {
  std::string flags;    // the flags as written, each at most once
  int width = -1;       // -1: none
  int precision = -1;   // -1: none
  char conversion = 0;  // 0: the format ended inside the conversion
};

// Hands out the values one by one; a missing value is reported as null.
class ArgCursor {
 public:
  explicit ArgCursor(std::span<const FormatArg> args) : args_(args) {}
  // Once the values run out, each further call returns null again. The pointer refers to the
  // caller's array.
  const FormatArg* Next() { return next_ < args_.size() ? &args_[next_++] : nullptr; }

 private:
  std::span<const FormatArg> args_;
  std::size_t next_ = 0;
};

long long TruncateToLongLong(double value) {
  if (std::isnan(value)) return 0;
  // Casting a double that does not fit is undefined, so both ends are clamped first. The constant
  // rounds to 2^63 as a double, so >= catches the first value that is too large.
  if (value >= 9223372036854775807.0) return LLONG_MAX;
  if (value <= -9223372036854775808.0) return LLONG_MIN;
  return static_cast<long long>(value);
}

double TextToDouble(std::string_view text) {
  // strtod needs a terminating zero, which a string_view does not promise. It reads the leading
  // number, so "12abc" gives 12.
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

long long ToSigned(const FormatArg& arg) {
  switch (arg.kind()) {
    case FormatArg::Kind::kSigned:
    case FormatArg::Kind::kChar: return arg.SignedValue();
    case FormatArg::Kind::kUnsigned: return static_cast<long long>(arg.UnsignedValue());
    case FormatArg::Kind::kDouble: return TruncateToLongLong(arg.DoubleValue());
    case FormatArg::Kind::kText: return TruncateToLongLong(TextToDouble(arg.TextValue()));
    case FormatArg::Kind::kNullText: return 0;
    case FormatArg::Kind::kPointer: return static_cast<long long>(reinterpret_cast<std::uintptr_t>(arg.PointerValue()));
  }
  return 0;
}

// A negative signed value wraps at the width of its own type (-1 of an int is
// ffffffff), as the unsigned conversions of printf see it.
unsigned long long ToUnsigned(const FormatArg& arg) {
  if (arg.kind() == FormatArg::Kind::kUnsigned) return arg.UnsignedValue();
  const auto value = static_cast<unsigned long long>(ToSigned(arg));
  const bool isSigned = arg.kind() == FormatArg::Kind::kSigned || arg.kind() == FormatArg::Kind::kChar;
  if (!isSigned || arg.SignedBytes() >= 8) return value;
  // For -1 from a two-byte short the mask is 0xffff, giving ffff. Eight-byte values returned
  // earlier because a shift by 64 bits is undefined.
  return value & ((1ULL << (8 * arg.SignedBytes())) - 1);
}

double ToDouble(const FormatArg& arg) {
  switch (arg.kind()) {
    case FormatArg::Kind::kDouble: return arg.DoubleValue();
    case FormatArg::Kind::kUnsigned: return static_cast<double>(arg.UnsignedValue());
    // Taken before the default case, which would truncate the text "2.5" to 2.
    case FormatArg::Kind::kText: return TextToDouble(arg.TextValue());
    default: return static_cast<double>(ToSigned(arg));
  }
}

// printf of one value through a format we built ourselves, so that the format
// always matches the value's type.
template <class Value>
std::string PrintOne(const std::string& format, Value value) {
  // The first call only measures and the second writes. The extra byte in the second size is the
  // terminator that a std::string already keeps behind its characters. A length of 0 is a normal
  // result, as for 0 printed with precision 0.
  const int length = std::snprintf(nullptr, 0, format.c_str(), value);
  if (length <= 0) return {};
  std::string out(static_cast<std::size_t>(length), '\0');
  std::snprintf(out.data(), out.size() + 1, format.c_str(), value);
  return out;
}

std::string ToText(const FormatArg& arg) {
  switch (arg.kind()) {
    case FormatArg::Kind::kText: return std::string(arg.TextValue());
    case FormatArg::Kind::kNullText: return "(null)";
    case FormatArg::Kind::kChar: return arg.SignedValue() ? std::string(1, static_cast<char>(arg.SignedValue())) : "";
    case FormatArg::Kind::kSigned: return std::to_string(arg.SignedValue());
    case FormatArg::Kind::kUnsigned: return std::to_string(arg.UnsignedValue());
    case FormatArg::Kind::kDouble: return PrintOne("%g", arg.DoubleValue());
    case FormatArg::Kind::kPointer: return PrintOne("%p", arg.PointerValue());
  }
  return {};
}

std::string ToChar(const FormatArg& arg) {
  // A text gives its first character and a number its low byte. Zero gives no character, so %c
  // does not put a zero byte into the result.
  if (arg.kind() == FormatArg::Kind::kText) return std::string(arg.TextValue().substr(0, 1));
  const auto c = static_cast<char>(ToSigned(arg));
  return c ? std::string(1, c) : std::string();
}

bool HasFlag(const ConversionSpec& spec, char flag) { return spec.flags.find(flag) != std::string::npos; }

// Pads with blanks only and never cuts; a text longer than the width is returned whole.
std::string Pad(std::string text, const ConversionSpec& spec) {
  if (spec.width < 0 || text.size() >= static_cast<std::size_t>(spec.width)) return text;
  const std::string padding(static_cast<std::size_t>(spec.width) - text.size(), ' ');
  return HasFlag(spec, '-') ? text + padding : padding + text;
}

// The printf format for one conversion: only the flags that are defined for it,
// the width and precision as numbers, and the given length modifier.
std::string BuildFormat(const ConversionSpec& spec, std::string_view allowedFlags, bool withPrecision,
                        std::string_view lengthModifier) {
  // Flags that printf leaves undefined for a conversion must not get through. "%#08.3hd" becomes
  // "%08.3lld": the '#' is dropped, and ll replaces h because the value is passed as a long long.
  std::string format = "%";
  for (char flag : spec.flags)
    if (allowedFlags.find(flag) != std::string_view::npos) format += flag;
  if (spec.width >= 0) format += std::to_string(spec.width);
  if (withPrecision && spec.precision >= 0) format += "." + std::to_string(spec.precision);
  format += lengthModifier;
  format += spec.conversion;
  return format;
}

// The length modifier and the converted type must agree in each case: ll with the 64-bit integers,
// none with double and pointer. A missing value yields nothing, not even the padding.
std::string FormatConversion(const ConversionSpec& spec, const FormatArg* arg) {
  switch (spec.conversion) {
    case 'd':
    case 'i': return arg ? PrintOne(BuildFormat(spec, "-+ 0", true, "ll"), ToSigned(*arg)) : "";
    case 'u':
      return arg ? PrintOne(BuildFormat(spec, "-0", true, "ll"), ToUnsigned(*arg)) : "";
    case 'o':
    case 'x':
    case 'X': return arg ? PrintOne(BuildFormat(spec, "-0#", true, "ll"), ToUnsigned(*arg)) : "";
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': return arg ? PrintOne(BuildFormat(spec, "-+ #0", true, ""), ToDouble(*arg)) : "";
    case 'p':
      return arg ? PrintOne(BuildFormat(spec, "-", false, ""),
                            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(ToUnsigned(*arg))))
                 : "";
    case 'c': return arg ? Pad(ToChar(*arg), spec) : "";
    case 's': {
      if (!arg) return "";
      std::string text = ToText(*arg);
      // The precision cuts before the width pads, so "%5.2s" of "abc" gives three blanks and "ab".
      // The "(null)" text is cut the same way.
      if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision))
        text.resize(static_cast<std::size_t>(spec.precision));
      return Pad(std::move(text), spec);
    }
    // The conversion 'n' ends here: its value has been consumed and nothing is written.
    default: return "";
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ReadNumber(std::string_view format, std::size_t& pos) {
  long long value = 0;
  while (pos < format.size() && IsDigit(format[pos])) {
    value = value * 10 + (format[pos] - '0');
    // Clamping after each digit keeps a long run of digits from overflowing, while pos still moves
    // past all of them.
    if (value > kMaxField) value = kMaxField;
    ++pos;
  }
  return static_cast<int>(value);
}

// Limits only the upper end; the callers pass values that are not negative.
int ClampField(long long value) { return static_cast<int>(value > kMaxField ? kMaxField : value); }

// Reads a width at pos: digits, or '*' with the value taken from the arguments
// (negative means left-justified, as in printf).
void ReadWidth(std::string_view format, std::size_t& pos, ConversionSpec& spec, ArgCursor& args) {
  if (pos < format.size() && format[pos] == '*') {
    ++pos;
    const FormatArg* arg = args.Next();
    const long long width = arg ? ToSigned(*arg) : 0;
    if (width < 0 && !HasFlag(spec, '-')) spec.flags += '-';
    // A '*' value of -8 gives the '-' flag and width 8. LLONG_MIN has no positive counterpart, so
    // it is replaced before negating.
    spec.width = ClampField(width < 0 ? (width == LLONG_MIN ? LLONG_MAX : -width) : width);
    return;
  }
  if (pos < format.size() && IsDigit(format[pos])) spec.width = ReadNumber(format, pos);
}

// Reads ".precision" at pos: digits (none means 0), or '*' from the arguments
// (negative means no precision).
void ReadPrecision(std::string_view format, std::size_t& pos, ConversionSpec& spec, ArgCursor& args) {
  if (pos >= format.size() || format[pos] != '.') return;
  ++pos;
  if (pos < format.size() && format[pos] == '*') {
    ++pos;
    const FormatArg* arg = args.Next();
    const long long precision = arg ? ToSigned(*arg) : 0;
    spec.precision = precision < 0 ? -1 : ClampField(precision);
    return;
  }
  spec.precision = ReadNumber(format, pos);
}

// Parses the conversion that begins after the '%' at pos; pos ends behind it.
ConversionSpec ParseConversion(std::string_view format, std::size_t& pos, ArgCursor& args) {
  ConversionSpec spec;
  constexpr std::string_view kFlags = "-+ #0";
  // Leading zeros are taken as flags here, so "%08d" has the flag '0' and width 8. Dropping
  // repeats keeps the rebuilt format short.
  for (; pos < format.size() && kFlags.find(format[pos]) != std::string_view::npos; ++pos)
    if (!HasFlag(spec, format[pos])) spec.flags += format[pos];
  // Width comes before precision because each may draw a '*' value: "%*.*f" uses three values, in
  // the order width, precision, number.
  ReadWidth(format, pos, spec, args);
  ReadPrecision(format, pos, spec, args);
  constexpr std::string_view kSizePrefixes = "hlLFNzjt";
  while (pos < format.size() && kSizePrefixes.find(format[pos]) != std::string_view::npos) ++pos;
  if (pos < format.size()) spec.conversion = format[pos++];
  return spec;
}

// Letters that consume a value. A letter added here also needs a case in FormatConversion, or its
// value is used up and prints nothing.
constexpr std::string_view kValueConversions = "diuoxXeEfgGpcsn";

}  // namespace

std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  ArgCursor cursor(args);
  std::size_t pos = 0;
  while (pos < format.size()) {
    const std::size_t percent = format.find('%', pos);
    // Without a further '%', percent is npos and substr takes the whole rest.
    out += format.substr(pos, percent - pos);
    if (percent == std::string_view::npos) break;
    pos = percent + 1;
    const ConversionSpec spec = ParseConversion(format, pos, cursor);
    if (spec.conversion == '%') {
      out += '%';
    } else if (spec.conversion != 0 && kValueConversions.find(spec.conversion) != std::string_view::npos) {
      out += FormatConversion(spec, cursor.Next());
    } else {
      // Copies the conversion from its '%' through the unknown letter. No value is taken for the
      // letter itself.
      out += format.substr(percent, pos - percent);
    }
  }
  return out;
}

std::string FormatTextBounded(std::size_t size, std::string_view format, std::span<const FormatArg> args) {
  std::string text = FormatText(format, args);
  // With size 0, the size - 1 below would wrap to the largest value and nothing would be cut.
  if (size == 0) return {};
  if (text.size() > size - 1) text.resize(size - 1);
  return text;
}

std::size_t FormatToBuffer(std::span<char> buffer, std::string_view format, std::span<const FormatArg> args) {
  if (buffer.empty()) return 0;
  // The text has at most buffer.size() - 1 characters, which leaves room for the terminator.
  const std::string text = FormatTextBounded(buffer.size(), format, args);
  std::memcpy(buffer.data(), text.data(), text.size());
  buffer[text.size()] = '\0';
  return text.size();
}
