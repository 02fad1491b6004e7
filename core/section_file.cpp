#include "core/section_file.h"

#include <climits>

#include "core/char_classes.h"
#include "core/face_names.h"
#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/key_values.h"
#include "core/status_codes.h"
#include "core/text_compare.h"
#include "core/text_edits.h"
#include "core/version_word.h"

namespace {

constexpr std::string_view kProgramName = "Quarvel";

bool IsHeaderLine(std::string_view line) { return line.starts_with('['); }

}  // namespace

int ReadContentLine(TextStream& stream, std::string& line, int n) {
  for (;;) {
    const int code = ReadStreamLine(stream, line, n, false);
    if (code == status::kEndOfFile) {
      line.clear();
      return status::kOk;
    }
    if (code != status::kOk) return code;
    TrimWhiteSpace(line);
    if (!line.empty() && !line.starts_with(';')) return status::kOk;
  }
}

// The section writers.

int SectionFile::WriteSectionHeader(std::string_view name) {
  if (Tell() > 0) WriteText("\n");
  return Printf("[%s]\n", name);
}

int SectionFile::WriteKeyText(std::string_view key, std::string_view text) {
  if (text.empty()) return Printf("%s\n", key);
  return Printf("%s=%s\n", key, StoreLineBreaks(text));
}

int SectionFile::WriteKeyTextRef(std::string_view key, const NumberFormat& format) {
  return WriteKeyText(key, format.SpecText());
}

int SectionFile::WriteKeyInt(std::string_view key, int n) { return Printf("%s=%d\n", key, n); }

int SectionFile::WriteKeyByte(std::string_view key, std::uint8_t b) { return Printf("%s=%d\n", key, int{b}); }

int SectionFile::WriteKeyDouble(std::string_view key, double x) { return Printf("%s=%.16g\n", key, x); }

int SectionFile::WriteKeyVersion(std::string_view key, int version) {
  return WriteKeyText(key, FormatVersion(version));
}

int SectionFile::WriteKeyRect(std::string_view key, const Rect& rect) {
  return Printf("%s=%d,%d,%d,%d\n", key, rect.left, rect.top, rect.right, rect.bottom);
}

int SectionFile::WriteKeyPlacement(std::string_view key, const WindowPlacement& p) {
  return Printf("%s=%d,%d, %d,%d, %d,%d, %d,%d,%d,%d\n", key, p.flags, p.showCommand, p.minimizedX, p.minimizedY,
                p.maximizedX, p.maximizedY, p.normal.left, p.normal.top, p.normal.right, p.normal.bottom);
}

int SectionFile::WriteKeyFont(std::string_view key, const FontSpec& font) {
  return Printf("%s=Height=%d,FStyle=%d,Color=%d,Name=%s\n", key, font.height, font.style, font.colour,
                FaceName(font.face));
}

int SectionFile::WriteFontChanges(const FontSpec& font, const FontSpec& reference) {
  if (font.height != reference.height) WriteKeyInt("Height", font.height);
  if (font.style != reference.style) WriteKeyInt("FStyle", font.style);
  if (font.colour != reference.colour) WriteKeyInt("Color", font.colour);
  if (font.face != reference.face) WriteKeyText("Font", FaceName(font.face));
  return Error();
}

int SectionFile::WriteKeyColor(std::string_view key, int color) {
  if (color == kNoColour) return WriteKeyText(key, "NONE");
  return WriteKeyInt(key, color);
}

int SectionFile::WriteKeyTrueFalse(std::string_view key, bool flag) { return WriteKeyText(key, TrueFalseName(flag)); }

int SectionFile::WriteKeyYesNo(std::string_view key, bool flag) { return WriteKeyText(key, YesNoName(flag)); }

int SectionFile::WriteKeyOnOff(std::string_view key, bool flag) { return WriteKeyText(key, OnOffName(flag)); }

int SectionFile::WriteKeySlope(std::string_view key, int index) {
  const std::string_view name = SlopeName(index);
  return WriteKeyText(key, name.empty() ? SlopeName(0) : name);
}

int SectionFile::WriteKeyPattern(std::string_view key, int pattern) {
  const std::string_view name = LineStyleName(pattern);
  return name.empty() ? Error() : WriteKeyText(key, name);
}

int SectionFile::WriteKeyAnalysis(int kind) {
  const std::string_view name = AnalysisName(kind);
  return name.empty() ? Error() : WriteKeyText("Analysis", name);
}

int SectionFile::WriteIndexedKeyText(std::string_view key, int index, std::string_view text) {
  return WriteKeyText(FormatText("%s[%i]", key, index), text);
}

int SectionFile::WriteIndexedKeyBool(std::string_view key, int index, bool flag) {
  return WriteIndexedKeyText(key, index, TrueFalseName(flag));
}

int SectionFile::WriteFileHeader(std::string_view type, int version) {
  WriteKeyText("FileType", type);
  WriteKeyVersion("Version", version);
  return WriteKeyText("Program", kProgramName);
}

int SectionFile::CheckFileHeader(std::string_view type, int& version) {
  std::string key;
  std::string value;
  const bool typeOk = ReadKeyValue(key, value) == status::kOk && key == "FILETYPE" && SameTextNoCase(value, type);
  const bool versionOk = typeOk && ReadKeyValue(key, value) == status::kOk && key == "VERSION";
  if (versionOk) version = version_ = ParseVersion(value);
  const bool programOk = versionOk && ReadKeyValue(key, value) == status::kOk && key == "PROGRAM" &&
                         (SameTextNoCase(value, kProgramName) || SameTextNoCase(value, "Quarvel V"));
  return programOk ? status::kOk : SetError(status::kNotRecognizedFormat);
}

// The line readers.

bool SectionFile::AcceptKeyLine(std::string_view line) {
  if (IsHeaderLine(line)) {
    pendingHeader_ = line;
    return false;
  }
  pendingHeader_.clear();
  return !line.empty();
}

bool SectionFile::NextKeyLineBuf(std::string& buffer, int n) {
  buffer.clear();
  if (Error() != status::kOk) return false;
  if (ReadContentLine(*this, buffer, n) != status::kOk) {
    buffer.clear();
    pendingHeader_.clear();
    return false;
  }
  return AcceptKeyLine(buffer);
}

bool SectionFile::NextKeyLineInto(std::string& buffer, int n, int& error) {
  const bool keyLine = NextKeyLineBuf(buffer, n);
  error = Error();
  return keyLine;
}

bool SectionFile::NextKeyLine() {
  currentLine_.clear();
  if (Error() != status::kOk) return false;
  while (currentLine_.empty()) {
    if (ReadLongLine(currentLine_) != status::kOk) {
      currentLine_.clear();
      pendingHeader_.clear();
      return false;
    }
    TrimLeadingSpaces(currentLine_);
  }
  return AcceptKeyLine(currentLine_);
}

void SectionFile::SplitCurrentLine(std::string& key, std::string& value) const {
  SplitKeyValue(currentLine_, key, value);
}

int SectionFile::ReadKeyValue(std::string& key, std::string& value) {
  std::string line;
  key.clear();
  value.clear();
  if (!NextKeyLineBuf(line, INT_MAX)) return Error() != status::kOk ? Error() : status::kEndOfFile;
  SplitKeyValue(line, key, value);
  return status::kOk;
}

int SectionFile::ReadLongLine(std::string& text) {
  const int code = ReadStreamLine(*this, text, INT_MAX, false);
  if (code != status::kOk) return code;
  RestoreLineBreaks(text);
  return status::kOk;
}

int SectionFile::ReadLineTrimmed(std::string& buffer, int n) { return ReadStreamLine(*this, buffer, n, false); }
