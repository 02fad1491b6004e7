#pragma once
// How the user wants numbers shown in plots, cursors, tables and numeric output:
// a digit count and a style, held as a short spec text ("3", "5E", "4G") that is
// stored in files unchanged, with the values derived from it.

#include <cstdint>
#include <string>
#include <string_view>

struct NumberFormat {
  static constexpr std::size_t kSpecSize = 10;  // room for 9 characters and the end
  static constexpr int kMaxDigits = 16;
  static constexpr int kDefaultDigits = 3;

  // The record begins with its text, so that keyed files write a format as its
  // spec text (SectionFile::WriteKeyTextRef).
  char spec[kSpecSize] = "3";
  std::int16_t digits = kDefaultDigits;  // decimals (engineering) or precision (E, G)
  char style = 0;                        // 0 engineering, 'E' scientific, 'G' general
  int outOfRange = 0;                    // the common-scale reference cannot be scaled
  double commonMultiplier = 1.0;
  char commonSuffix = 0;                 // f p n u m K M G T, or 0 for none

  std::string_view SpecText() const { return spec; }

  // Copies at most 9 characters of the text into the format text and normalises it;
  // returns 1 when normalising changed what was given.
  int Set(std::string_view text);
  // Takes the format text of another format.
  int Set(const NumberFormat& other);

  // Brings the format text into one of its three forms and derives digits and style;
  // returns 1 when that changed the format text (beyond blanks at its ends).
  int Normalize();

  // Chooses one scale for a column of numbers from a reference value.
  void SetCommonScale(double x);

  // Writes x by the format into the buffer (without blanks at its ends) and
  // returns it; with useCommonScale in the scale chosen by SetCommonScale.
  std::string& FormatValue(std::string& buffer, double x, bool useCommonScale) const;
};
