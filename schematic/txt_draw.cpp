#include "schematic/txt_draw.h"

#include <climits>
#include <cstdio>
#include <new>

#include "analysis/analysis_kind.h"
#include "analysis/probe_mode.h"
#include "core/file_names.h"
#include "core/legacy_text.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/message_table.h"
#include "core/replacement_file.h"
#include "core/status_codes.h"
#include "core/stdio_file.h"
#include "schematic/editor_text.h"
#include "schematic/text_probe_pick.h"
#include "core/recent_files.h"
#include "shell/accelerators.h"
#include "shell/preference_values.h"
#include "shell/wait_cursor.h"

namespace {

constexpr int kWriteError = 15008;
constexpr int kProbePrompt = 17910;
constexpr int kTextAreaPrompt = 17886;

// The file's bytes; 0 or the message to report.
int ReadWholeFile(std::FILE* file, std::string& bytes) {
  const std::int64_t length = FileLength(file);
  // Offsets in the editor are ints, and the editor holds the text twice
  // while it loads.
  if (length > INT_MAX / 4) return status::kInsufficientMemory;
  try {
    bytes.resize(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    return status::kInsufficientMemory;
  }
  const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  return read == bytes.size() ? status::kOk : status::kEndOfFile;
}

const FontSpec& PreferredAttribute(std::string_view name) {
  for (int i = 0; i < kDefaultAttributeCount; ++i) {
    if (DefaultAttributeName(i) == name) return Prefs().attributes[static_cast<std::size_t>(i)];
  }
  return Prefs().attributes[0];
}

}  // namespace

CTxtDraw::CTxtDraw() {
  SetType(kTextView);
  commentColour = PreferredAttribute("Text Comment").colour;
  textBackground = PreferredAttribute("Text Background").colour;
  SetTextAreaFont(&PreferredAttribute("Text Text"), false);
}

void CTxtDraw::MarkChanged() {
  CCTDraw::MarkChanged();
  if (CurrentAnalysisKind == kNoAnalysis) kindChanged = {true, true, true};
}

void CTxtDraw::OnTextAreaClick(int modifiers) {
  if (!probeClick) return;
  const std::optional<TextProbePick> pick = PickProbeWord(TextArea());
  const int flags = ((modifiers & kKeyShift) != 0 ? kProbeShift : 0) | ((modifiers & kKeyCtrl) != 0 ? kProbeCtrl : 0);
  if (pick && pick->probe) probeClick(pick->partName, pick->word, pick->isPart, flags);
}

std::string CTxtDraw::CursorPrompt() const { return LoadTextRaw(probeClick ? kProbePrompt : kTextAreaPrompt); }

void InstallTextProbe(CTxtDraw& view, ProbeMode* probe, ProbeTextCircuit* parts) {
  if (probe == nullptr || parts == nullptr) {
    view.probeClick = nullptr;
    return;
  }
  view.probeClick = [probe, parts](std::string_view partName, std::string_view word, bool isPart, int flags) {
    probe->ProbeTextToPlot(*parts, partName, word, isPart, flags);
  };
}

void CTxtDraw::SetDocumentPath(std::string_view path) {
  SetOpenedPath(path);
  fileName = GetFileNameAndExt(path);
}

int CTxtDraw::ReadTextFile(bool report) {
  const std::string path = Title();
  std::string bytes;
  int code = status::kOk;
  if (FilePtr file = OpenBinaryRead(path)) {
    code = ReadWholeFile(file.get(), bytes);
  } else {
    code = ErrnoToMessageCode();
  }
  if (code != status::kOk) {
    if (!report) return code;
    SetMessageFileName(path);
    ReportMessage("E", code);
    return status::kAlreadyReported;
  }
  if (TextArea().ReadText(bytes) != status::kOk) return status::kAlreadyReported;
  lineBreak_ = FirstLineBreak(bytes);
  windows1251_ = !IsStrictUtf8Text(bytes);
  return status::kOk;
}

void CTxtDraw::ReloadKeepingFirstLine() {
  const int first = TextArea().GetFirstVisibleLine();
  if (ReadTextFile() != status::kOk) return;
  TextArea().SetFirstVisibleLine(first);
  FileDocument::SetModified(false);
  ClearUndo();
}

int CTxtDraw::WriteTextFile(const std::string& path) {
  std::string bytes;
  bool legacy = windows1251_;
  try {
    bytes = WithLineBreak(TextArea().Text(), lineBreak_);
    std::string encoded;
    // A character without a form in Windows-1251 makes the file UTF-8.
    legacy = legacy && EncodeWindows1251(bytes, encoded);
    if (legacy) bytes.swap(encoded);
  } catch (const std::bad_alloc&) {
    return status::kInsufficientMemory;
  }
  ReplacementFile file;
  bool written = file.Create(path, "wb") == 0;
  written = written && std::fwrite(bytes.data(), 1, bytes.size(), file.File()) == bytes.size();
  written = written && file.Commit() == 0;
  if (!written) {
    SetMessageFileName(path);
    ReportMessage("E", kWriteError);
    return status::kAlreadyReported;
  }
  windows1251_ = legacy;
  return status::kOk;
}

bool CTxtDraw::RevertToSaved() {
  int code = status::kOk;
  {
    WaitCursor wait;
    code = ReadTextFile();
  }
  if (code != status::kOk) return false;
  FileDocument::SetModified(false);
  AddRecentFile(Title());
  kindChanged = {};
  ShowMaximized();
  ClearUndo();
  SetMode(kModeSelect);
  return true;
}

int CTxtDraw::SaveToFile(const std::string& path) {
  const int code = WriteTextFile(path);
  if (code == status::kOk) FileDocument::SetModified(false);
  return code;
}
