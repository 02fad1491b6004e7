#pragma once
// SectionFile: the keyed section files (circuit files, preferences, package
// library, filter settings, user waveforms, model limits). A file is a
// sequence of sections, each a header line "[name]" followed by key lines
// "key=value"; a key with an empty value stands alone. Keys are compared
// without regard to case (readers upper-case them). A value never spans lines:
// a CR in it is stored as byte 254 and an LF dropped. Each kind of file has a
// table of sections whose callbacks serve both directions by the stream's mode.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/curve_style.h"
#include "core/font_record.h"
#include "core/heap_string.h"
#include "core/number_format.h"
#include "core/rect.h"
#include "core/text_stream.h"
#include "core/window_placement.h"

class SectionFile;
struct TypedKey;

// One row of a file kind's section table: the section name and the callback
// that writes or reads its keys; a non-zero result ends the file.
struct SectionRow {
  std::string_view name;
  std::function<int(SectionFile&)> callback;
};

// Flag of the comma-field transfers: end the line instead of writing a comma.
constexpr int kEndLine = 0x80;

class SectionFile : public TextStream {
 public:
  SectionFile() = default;

  // A keyed file is always written whole: opening it for writing writes a
  // replacement that Close puts in place of the old file (OpenReplace).
  int OpenWrite(std::string_view name) { return OpenReplace(name); }

  // The file's format version (major<<16 | minor), set by CheckFileHeader and
  // by the file kinds that read it from elsewhere.
  int Version() const { return version_; }
  void SetVersion(int version) { version_ = version; }
  // The section header line that ended the last section ("[name]"), or, while a
  // section is written, its name; empty at the end of the file.
  const std::string& PendingHeader() const { return pendingHeader_; }
  void SetPendingHeader(std::string_view header) { pendingHeader_ = header; }
  // The line read by NextKeyLine.
  const std::string& CurrentLine() const { return currentLine_; }

  // Drives the file through its section table. Writing: each row's header,
  // then its callback. Reading: each header found calls the callback of the
  // row of that name; unknown sections are skipped. Every 2 seconds of reading
  // the progress is shown in the status bar. Returns the first non-zero
  // callback result (which, when writing, becomes the stream's error, so that
  // a replaced file is kept) or the stream's error.
  int ProcessSections(std::span<const SectionRow> table);

  // Key writers; each writes one line and returns the stream's error.
  int WriteSectionHeader(std::string_view name);
  int WriteKeyText(std::string_view key, std::string_view text);
  int WriteKeyTextRef(std::string_view key, const NumberFormat& format);
  int WriteKeyInt(std::string_view key, int n);
  int WriteKeyByte(std::string_view key, std::uint8_t b);
  int WriteKeyDouble(std::string_view key, double x);
  int WriteKeyVersion(std::string_view key, int version);
  int WriteKeyRect(std::string_view key, const Rect& rect);
  int WriteKeyPlacement(std::string_view key, const WindowPlacement& placement);
  // "Height=%d,FStyle=%d,Color=%d,Name=%s" (the face name).
  int WriteKeyFont(std::string_view key, const FontSpec& font);
  // Only the parts that differ from the reference, as the keys "Height",
  // "FStyle", "Color" and "Font" (the face name).
  int WriteFontChanges(const FontSpec& font, const FontSpec& reference);
  // "NONE" for no colour (74), else the number.
  int WriteKeyColor(std::string_view key, int color);
  int WriteKeyTrueFalse(std::string_view key, bool flag);
  int WriteKeyYesNo(std::string_view key, bool flag);
  int WriteKeyOnOff(std::string_view key, bool flag);
  int WriteKeySlope(std::string_view key, int index);
  // Nothing for a pattern without a name (solid).
  int WriteKeyPattern(std::string_view key, int pattern);
  // The key "Analysis" with "Transient", "AC" or "DC" (kind 0-2).
  int WriteKeyAnalysis(int kind);
  int WriteIndexedKeyText(std::string_view key, int index, std::string_view text);
  int WriteIndexedKeyBool(std::string_view key, int index, bool flag);
  // "FileType", "Version" and "Program" in this order.
  int WriteFileHeader(std::string_view type, int version);
  // Reads the three header keys and requires them in order: FileType equal to
  // the type, Version (its value gives the version) and Program "Quarvel" or
  // "Quarvel V", values without regard to case. 5355 otherwise.
  int CheckFileHeader(std::string_view type, int& version);
  int WriteTypedKeys(std::span<const TypedKey> table);

  // Line readers of a section. A key line is a line that is neither empty nor
  // (except for NextKeyLine) a ';' comment; a header line ends the section and
  // becomes the pending header.
  bool NextKeyLineBuf(std::string& buffer, int n);
  // As NextKeyLineBuf; the error is also handed to the caller.
  bool NextKeyLineInto(std::string& buffer, int n, int& error);
  // A key line of any length into the current line, stored line breaks
  // restored.
  bool NextKeyLine();
  // The current line as an upper-cased key and its value.
  void SplitCurrentLine(std::string& key, std::string& value) const;
  // The next key line of the section (of any length), split; 0, or non-zero (the stream's
  // error, else 15007) at the end of the section or the file.
  int ReadKeyValue(std::string& key, std::string& value);
  int ReadKeyValueShort(std::string& key, std::string& value) { return ReadKeyValue(key, value); }
  // One whole line of any length, stored line breaks restored as CR LF and
  // trailing blanks cut; 15007 at the end.
  int ReadLongLine(std::string& text);
  // One line of at most n-1 characters without its line end and trailing
  // blanks; 15007 at the end.
  int ReadLineTrimmed(std::string& buffer, int n);

  // Comma-field transfers, the older form of several values on one line: in
  // write mode each writes its value and a comma (or the line end, with
  // kEndLine); otherwise it reads one comma field. Fields and lines are read
  // whole, however long.
  int TransferInt(int& n, int flags);
  int TransferUInt(std::uint32_t& n, int flags);
  int TransferLong(std::int32_t& n, int flags);
  int TransferUShort(std::uint16_t& n, int flags);
  int TransferByte(std::uint8_t& n, int flags);
  // Written "%g".
  int TransferDouble(double& x, int flags);
  // Two numbers, the second ending as the flags say.
  int TransferLongPair(std::array<std::int32_t, 2>& pair, int flags);
  // Four numbers, the line ended after the fourth.
  int TransferRect(Rect& rect);
  // Writes the value (also storing it in the target) and ends the line; reads
  // into the target.
  int TransferLongValue(std::int32_t value, std::int32_t& target);
  // Write the text and the separator; read a whole line.
  int TransferText(std::string& text, int flags);
  int TransferHeapText(HeapString& text, int flags);
  // The text on one line of its own (line breaks stored, a null text as an
  // empty line); read back whole with the line breaks restored.
  int TransferMultiLineText(HeapString& text);
  // Writes a line end / reads and drops one comma field (n times).
  int SkipField();
  int SkipFields(int n);
  // The old section marker ":**** name ****" (name lower-cased): written, or
  // read and compared; 15009 when it does not match.
  int CheckOldSectionHeader(std::string_view name);

 private:
  bool AcceptKeyLine(std::string_view line);
  int ReadSections(std::span<const SectionRow> table);
  int WriteSections(std::span<const SectionRow> table);
  void SkipSection();
  void ShowProgress();
  template <class T>
  int TransferInteger(T& n, int flags);
  int WriteField(std::string_view text, int flags);
  int ReadCommaField(std::string& field);

  std::string currentLine_;
  std::string pendingHeader_;
  int version_ = 0;
};

// Reads lines of at most n-1 characters until one is neither empty nor a ';'
// comment, without white space at its ends; at the end of the file an empty
// line and 0. Other errors are returned.
int ReadContentLine(TextStream& stream, std::string& line, int n);
