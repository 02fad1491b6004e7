#include "shell/batch_run.h"

#include <cstdio>
#include <vector>

#include "core/date_time.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/message_args.h"
#include "core/message_codes.h"
#include "core/message_context.h"
#include "core/message_reporter.h"
#include "core/message_sinks.h"
#include "core/message_table.h"
#include "core/seconds_now.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "shell/command_line.h"
#include "shell/file_types.h"
#include "shell/shell_flags.h"
#include "shell/shell_message_context.h"

namespace {

constexpr int kLogHeader1 = 13371, kLogHeader2 = 13372, kTotalRunTime = 13373, kTotalElapsed = 13374;
constexpr std::string_view kAnalysisLetters = "TADF";
constexpr std::array<std::string_view, 3> kAnalysisOptions = {"/T", "/A", "/D"};
constexpr std::array<std::string_view, 3> kIgnoredOptions = {"/TOSPICE", "/SPICE3", "/NOTOSPICE"};

// A command line without its comment, tabs as blanks, trimmed; empty for a
// comment line.
std::string CleanBatchLine(std::string line) {
  if (const std::size_t comment = line.find(';'); comment != std::string::npos) line.resize(comment);
  ReplaceChar(line, '\t', ' ');
  TrimSpaces(line);
  if (!line.empty() && (line[0] == '*' || line[0] == ':')) line.clear();
  return line;
}

// The name after a keyword ("GOTO", "LABEL") that begins the line; nothing
// when the line is not that command.
std::optional<std::string> KeywordArgument(std::string_view line, std::string_view keyword) {
  if (line.size() <= keyword.size() || !EqualsNoCase(line.substr(0, keyword.size()), keyword) ||
      line[keyword.size()] != ' ')
    return std::nullopt;
  std::string name(line.substr(keyword.size()));
  return TrimSpaces(name);
}

// The log line's circuit name: the file name cut to 12 characters, then its
// extension.
std::string LogCircuitName(std::string_view path) {
  const std::string title = GetFileTitle(path);
  return title.substr(0, 12) + GetExtension(path);
}

class BatchRun {
 public:
  BatchRun(const std::string& commandFile, BatchHost& host) : commandFile_(commandFile), host_(host) {}

  int Run(std::string_view commandLineError) {
    const int prepared = Prepare();
    if (prepared != status::kOk) return prepared;
    const double start = SecondsNow();
    int result = status::kOk;
    if (!commandLineError.empty()) {
      ReportMessage("E", kCommandLineError, commandLineError);
      result = kCommandLineError;
    } else if (commands_.File()) {
      RunLines();
    } else {
      result = status::kAlreadyReported;  // the command file could not be read (logged)
    }
    Finish(start);
    return result;
  }

 private:
  int Prepare() {
    std::string logPath = commandFile_;
    ReplaceExtension(logPath, "DOC");
    if (EqualsNoCase(logPath, commandFile_)) {
      ReportMessage("F", "The batch log '%s' would replace its command file; rename the command file.", logPath);
      return status::kAlreadyReported;
    }
    if (const int st = log_.OpenWrite(logPath); st != status::kOk) {
      SetMessageFileName(logPath);
      ReportMessage("E", st);
      return status::kAlreadyReported;
    }
    previousSink_ = SetBatchLog(&sink_);
    log_.Printf("%s %s %s\n", GetFileNameAndExt(commandFile_), LocaleDateText(), LocaleTimeText());
    log_.WriteText(LoadTextRaw(kLogHeader1));
    log_.WriteText(LoadTextRaw(kLogHeader2));
    Flush();
    if (const int st = commands_.OpenRead(commandFile_); st != status::kOk) {
      SetMessageFileName(commandFile_);
      ReportMessage("PE", nullptr, st);
    }
    return status::kOk;
  }

  void Flush() {
    if (log_.File()) std::fflush(log_.File());
  }

  // Reads lines until one asks for an analysis; false at the end of the batch.
  bool NextAnalysisLine(BatchLine& parsed) {
    int jumps = 0;
    std::string raw;
    while (commands_.ReadLongLine(raw) == status::kOk) {
      const std::string line = CleanBatchLine(raw);
      if (line.empty() || KeywordArgument(line, "LABEL")) continue;
      if (const auto label = KeywordArgument(line, "GOTO")) {
        if (++jumps > kMaxJumpsWithoutAnalysis) {
          ReportMessage("F", "GOTO %s repeats lines that run no analysis; the batch ends.", *label);
          return false;
        }
        if (!JumpToLabel(*label)) return false;
        continue;
      }
      if (ParseBatchLine(line, parsed)) return true;
    }
    return false;
  }

  bool JumpToLabel(const std::string& label) {
    commands_.Seek(0);
    std::string raw;
    while (commands_.ReadLongLine(raw) == status::kOk) {
      const auto name = KeywordArgument(CleanBatchLine(raw), "LABEL");
      if (name && EqualsNoCase(*name, label)) return true;
    }
    ReportMessage("F", "Can't Find LABEL %s", label);
    return false;
  }

  // The document of the line open: the open one when it has that name. A
  // relative name is looked for in the command file's folder first.
  int OpenLineDocument(std::string& name) {
    std::vector<std::string> places;
    const auto found = FindNamedFile(name, GetFolderOfPath(commandFile_), kAnyFileType, places);
    const std::string open = host_.OpenDocument();
    if (found && !open.empty() && EqualsNoCase(open, *found)) return status::kOk;
    if (!open.empty()) host_.CloseCircuit();
    SetBatchCircuitName(found ? *found : name);
    if (!found) return ReportFileNotFound(places);
    name = *found;
    return host_.OpenCircuit(name);
  }

  void RunLines() {
    BatchLine line;
    while (!stopped_ && NextAnalysisLine(line)) {
      if (OpenLineDocument(line.fileName) != status::kOk) continue;
      if (BatchPrintCircuit || line.printCircuit) host_.PrintCircuit();
      stopped_ = host_.StopRequested();
      if (!line.leftover.empty()) {
        ReportMessage("E", kCommandLineError, line.leftover);
        continue;
      }
      RunLineAnalyses(line);
    }
    if (!host_.OpenDocument().empty()) host_.CloseCircuit();
    SetBatchCircuitName("");
  }

  void RunLineAnalyses(const BatchLine& line) {
    for (int kind = 0; kind < 3 && !stopped_; ++kind) {
      if (!line.analyses[static_cast<std::size_t>(kind)]) continue;
      const int commandLineMode = BatchMode;
      if (line.runMode == kBatchRetrieve || line.runMode == kBatchSave) BatchMode = line.runMode;
      BatchRunFigures figures;
      const int st = host_.RunAnalysis(kind, figures);
      BatchMode = commandLineMode;
      if (st == status::kOk && (BatchPrintAnalysis || line.printAnalysis)) host_.PrintAnalysis();
      log_.Printf("%-19s/%c%7u%12lu%11lu%11lu%11.3f\n", LogCircuitName(line.fileName), kAnalysisLetters[kind],
                  figures.analogNodes, figures.totalIterations, figures.rejectedSolutions, figures.totalSolutions,
                  figures.runSeconds);
      for (const std::string& file : figures.outputFiles) log_.Printf("Output file %s\n", file);
      Flush();
      totalRunTime_ += figures.runSeconds;
      stopped_ = host_.StopRequested();
    }
  }

  void Finish(double start) {
    commands_.Close();
    log_.Printf(LoadTextRaw(kTotalRunTime), totalRunTime_);
    log_.Printf(LoadTextRaw(kTotalElapsed), SecondsNow() - start);
    SetBatchLog(previousSink_);
    log_.Close();
  }

  std::string commandFile_;
  BatchHost& host_;
  SectionFile commands_;
  TextStream log_;
  TextStreamSink sink_{log_};
  MessageTextSink* previousSink_ = nullptr;
  double totalRunTime_ = 0;
  bool stopped_ = false;
};

}  // namespace

bool ParseBatchLine(std::string_view text, BatchLine& parsed) {
  parsed = {};
  std::string line(text);
  for (std::string_view option : kIgnoredOptions) TakeCommandLineOption(line, option);
  for (std::size_t kind = 0; kind < kAnalysisOptions.size(); ++kind)
    parsed.analyses[kind] = TakeCommandLineOption(line, kAnalysisOptions[kind]) >= 0;
  parsed.printCircuit = TakeCommandLineOption(line, "/PC") >= 0;
  parsed.printAnalysis = TakeCommandLineOption(line, "/PA") >= 0;
  if (TakeCommandLineOption(line, "/P") >= 0) parsed.printCircuit = parsed.printAnalysis = true;
  const bool save = TakeCommandLineOption(line, "/S") >= 0;
  const bool retrieve = TakeCommandLineOption(line, "/R") >= 0;
  parsed.runMode = save ? kBatchSave : retrieve ? kBatchRetrieve : kBatchNormal;
  parsed.fileName = TakeCommandLineWord(line);
  parsed.leftover = TrimSpaces(line);
  return parsed.analyses[0] || parsed.analyses[1] || parsed.analyses[2];
}

bool BatchFilePrints(const std::string& commandFile) {
  SectionFile commands;
  if (commands.OpenRead(commandFile) != status::kOk) return false;
  std::string raw;
  BatchLine parsed;
  while (commands.ReadLongLine(raw) == status::kOk) {
    ParseBatchLine(CleanBatchLine(raw), parsed);
    if (parsed.printCircuit || parsed.printAnalysis) return true;
  }
  return false;
}

int RunBatchFile(const std::string& commandFile, BatchHost& host, std::string_view commandLineError) {
  return BatchRun(commandFile, host).Run(commandLineError);
}
