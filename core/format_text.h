#pragma once
// Safe printf-style formatting. Formats may come from the message table, from
// files or from the user, so a format never decides how memory is read: every
// value travels as a FormatArg that knows its own type, a conversion that finds
// no value prints nothing, and a value of another type is converted to what the
// conversion asks for.
//
// Conversions: d i u o x X c s e E f g G p n %. Flags - + space # 0, a width and
// a precision (either may be '*', taken from the values), and the size prefixes
// h hh l ll L F N z j t, which are accepted and ignored because every value
// carries its own size. %n consumes a value and writes nothing. A '%' followed by
// anything else is copied as it stands.
//
// Mismatches: %d of a double truncates toward zero; %g of an integer converts;
// %s of a number prints its decimal (integer) or %g (floating) text; a numeric
// conversion of a text uses the number the text begins with (0 when none); %u and
// %x of a negative integer wrap at the integer's own width, as printf would.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// One value handed to FormatText. A FormatArg made from a text refers to that
// text; it is meant to live only for the duration of the call.
class FormatArg {
 public:
  enum class Kind : unsigned char { kSigned, kUnsigned, kChar, kDouble, kText, kNullText, kPointer };

  FormatArg(signed char value) : FormatArg(static_cast<long long>(value), sizeof value) {}
  FormatArg(short value) : FormatArg(static_cast<long long>(value), sizeof value) {}
  FormatArg(int value) : FormatArg(static_cast<long long>(value), sizeof value) {}
  FormatArg(long value) : FormatArg(static_cast<long long>(value), sizeof value) {}
  FormatArg(long long value) : FormatArg(value, sizeof value) {}
  FormatArg(unsigned char value) : FormatArg(static_cast<unsigned long long>(value)) {}
  FormatArg(unsigned short value) : FormatArg(static_cast<unsigned long long>(value)) {}
  FormatArg(unsigned value) : FormatArg(static_cast<unsigned long long>(value)) {}
  FormatArg(unsigned long value) : FormatArg(static_cast<unsigned long long>(value)) {}
  FormatArg(unsigned long long value) : kind_(Kind::kUnsigned), unsignedValue_(value) {}
  FormatArg(bool value) : FormatArg(static_cast<unsigned long long>(value)) {}
  FormatArg(char value) : kind_(Kind::kChar), bytes_(1), signedValue_(value) {}
  FormatArg(float value) : FormatArg(static_cast<double>(value)) {}
  FormatArg(double value) : kind_(Kind::kDouble), doubleValue_(value) {}
  FormatArg(long double value) : FormatArg(static_cast<double>(value)) {}
  FormatArg(const char* text)
      : kind_(text ? Kind::kText : Kind::kNullText), text_(text ? std::string_view(text) : std::string_view()) {}
  FormatArg(const std::string& text) : kind_(Kind::kText), text_(text) {}
  FormatArg(std::string_view text) : kind_(Kind::kText), text_(text) {}
  FormatArg(std::nullptr_t) : kind_(Kind::kNullText) {}
  FormatArg(const void* pointer) : kind_(Kind::kPointer), pointerValue_(pointer) {}

  Kind kind() const { return kind_; }
  // Size in bytes of the signed integer type the value came from.
  int SignedBytes() const { return bytes_; }
  long long SignedValue() const { return signedValue_; }
  unsigned long long UnsignedValue() const { return unsignedValue_; }
  double DoubleValue() const { return doubleValue_; }
  std::string_view TextValue() const { return text_; }
  const void* PointerValue() const { return pointerValue_; }

 private:
  FormatArg(long long value, std::size_t bytes)
      : kind_(Kind::kSigned), bytes_(static_cast<unsigned char>(bytes)), signedValue_(value) {}

  Kind kind_;
  unsigned char bytes_ = 8;
  union {
    long long signedValue_ = 0;
    unsigned long long unsignedValue_;
    double doubleValue_;
    const void* pointerValue_;
  };
  std::string_view text_;
};

std::string FormatText(std::string_view format, std::span<const FormatArg> args);

// As FormatText, cut to at most size - 1 characters (nothing when size is 0), the
// way a formatter into a buffer of that size would cut it.
std::string FormatTextBounded(std::size_t size, std::string_view format, std::span<const FormatArg> args);

// Formats into a caller's character buffer: at most buffer.size() - 1
// characters and a terminating zero (nothing at all into an empty buffer).
// Returns the number of characters written, the terminator not counted.
std::size_t FormatToBuffer(std::span<char> buffer, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string FormatText(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatText(format, std::span<const FormatArg>(list));
}

template <class... Args>
std::string FormatTextBounded(std::size_t size, std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatTextBounded(size, format, std::span<const FormatArg>(list));
}

template <class... Args>
std::size_t FormatToBuffer(std::span<char> buffer, std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatToBuffer(buffer, format, std::span<const FormatArg>(list));
}
