/*
 * Writes user waveform files and replaces single waveforms in them. SaveWaveformToUserFile creates
 * a new file or, like RewriteUserFile, goes through RewriteWithout, which reads the existing file
 * into sections, drops those with the given label and hands the rest to WriteUserFile. The new
 * section is passed along as a function that is called once the header and kept sections are
 * written. The layout has to stay in step with what CheckHeader and ReadUserWaveform accept.
 */
#include <filesystem>
#include <functional>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/user_file_layout.h"
#include "analysis/user_waveform_file.h"
#include "core/key_line_split.h"
#include "core/message_reporter.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_compare.h"

namespace {

// A [Waveform] section as read: its label and its content lines.
struct WaveformSection {
  std::string label;
  std::vector<std::string> lines;
};

// The section header itself is not stored, so the writer has to put it back. Lines outside
// [Waveform] sections, such as the old header and menu, are dropped because they are written anew.
std::vector<WaveformSection> SplitWaveformSections(const std::vector<std::string>& lines) {
  std::vector<WaveformSection> sections;
  bool inWaveform = false;
  for (const std::string& line : lines) {
    if (IsSectionLine(line)) {
      inWaveform = SameTextNoCase(line, "[Waveform]");
      if (inWaveform) sections.emplace_back();
      continue;
    }
    if (!inWaveform) continue;
    std::string key, value;
    SplitKeyValue(line, key, value);
    if (key == "LABEL") sections.back().label = value;
    sections.back().lines.push_back(line);
  }
  return sections;
}

using SectionWriter = std::function<int(SectionFile&)>;

// The whole file: the header with its menu, the kept sections, then the new
// one. Written as a replacement, so a failure keeps the old file.
int WriteUserFile(std::string_view path, const std::vector<std::string>& menu,
                  const std::vector<const WaveformSection*>& kept, const SectionWriter& added) {
  SectionFile file;
  if (const int st = file.OpenWrite(path)) {
    ReportMessage("AE", st);
    return status::kAlreadyReported;
  }
  WriteUserFileHeader(file, menu);
  for (const WaveformSection* section : kept) {
    file.WriteSectionHeader("Waveform");
    for (const std::string& line : section->lines) file.Printf("%s\n", line);
  }
  // RewriteUserFile passes no writer, and calling an empty std::function would throw.
  if (added) added(file);
  if (const int st = file.Close()) {
    ReportMessage("AE", st);
    return status::kAlreadyReported;
  }
  return status::kOk;
}

// The file is read completely before it is opened for writing. The menu is rebuilt from the
// section labels rather than copied: with sections A, B and C and the label "b", the new menu is
// A, C, followed by "b" if addToMenu is set.
int RewriteWithout(std::string_view path, std::string_view label, bool addToMenu, const SectionWriter& added) {
  std::vector<std::string> lines;
  if (const int st = ReadUserFileLines(path, lines)) {
    ReportMessage("AE", st);
    return status::kAlreadyReported;
  }
  const std::vector<WaveformSection> sections = SplitWaveformSections(lines);
  std::vector<std::string> menu;
  std::vector<const WaveformSection*> kept;
  for (const WaveformSection& section : sections) {
    if (SameTextNoCase(section.label, label)) continue;
    menu.push_back(section.label);
    // These pointers refer into the local sections vector, which must neither change nor go away
    // until WriteUserFile returns.
    kept.push_back(&section);
  }
  if (addToMenu) menu.emplace_back(label);
  return WriteUserFile(path, menu, kept, added);
}

// The store column that holds the run's independent variable for the group:
// its own X column when its X is that variable, else the X column of a group
// whose X is (all groups take their points together).
int IndependentColumn(const AnalysisView& view, const PlotGroup& group) {
  // Column 0 is accepted at once, here and in the loop, whether or not AxisVariable is set. If no
  // group qualifies, the group's own X column is used.
  if (group.Column[0] == 0 || group.AxisVariable[0]) return group.Column[0];
  for (const PlotGroup& other : view.plotGroups)
    if (other.AxisVariable[0] || other.Column[0] == 0) return other.Column[0];
  return group.Column[0];
}

int WriteWaveformSection(SectionFile& file, AnalysisView& view, int run, const PlotGroup& group,
                         std::string_view label) {
  const bool complex = view.analysisKind == kAcAnalysis;
  const int first = group.FirstPointOfRun(run);
  const int last = group.LastPointOfRun(run);
  file.WriteSectionHeader("Waveform");
  file.WriteKeyText("Label", label);
  file.WriteKeyText("MainX", GetMainXName(view));
  file.WriteKeyText("LabelX", group.xText);
  file.WriteKeyText("LabelY", group.yText);
  file.WriteKeyText("Format", complex ? "Complex" : "Simple");
  // Both ends are included: points 10 to 14 make a count of 5, matching the loop below.
  file.WriteKeyInt("Data Point Count", last - first + 1);
  const int independent = IndependentColumn(view, group);
  for (int p = first; p <= last; ++p) {
    const auto value = [&](int column) { return view.GetDataValue(column, p); };
    // The column order is the one the format name promises to the reader: independent, X, Y for
    // Simple, and independent, Xr, Xi, Yr, Yi for Complex. Real values come from columns 0 and 1
    // of the group, complex ones from columns 2 to 5.
    if (complex)
      file.Printf("%.10G,%.10G,%.10G,%.10G,%.10G\n", value(independent), value(group.Column[2]),
                  value(group.Column[3]), value(group.Column[4]), value(group.Column[5]));
    else
      file.Printf("%.10G,%.10G,%.10G\n", value(independent), value(group.Column[0]), value(group.Column[1]));
  }
  return file.Error();
}

}  // namespace

int WriteUserFileHeader(SectionFile& file, const std::vector<std::string>& menu) {
  // These lines start with ';', so ReadUserFileLines skips them, and they disappear and are
  // written again with each rewrite.
  static constexpr std::string_view kMenuComments[] = {
      ";Simple    = T,X,Y",         ";SimpleNoX = T,Y",
      ";Complex   = F,Xr,Xi,Yr,Yi", ";ComplexNoX= F,Yr,Yi",
      ";FormatType = Simple | Complex | SimpleNoX | ComplexNoX", ";Format=FormatType"};
  file.WriteSectionHeader("Main");
  file.WriteFileHeader("USR", kUserFileVersion);
  file.WriteSectionHeader("Menu");
  for (std::string_view comment : kMenuComments) file.Printf("%s\n", comment);
  for (const std::string& label : menu) file.WriteKeyText("WaveformMenu", label);
  return file.Error();
}

int RewriteUserFile(AnalysisView&, std::string_view file, std::string_view label, bool addToMenu) {
  return RewriteWithout(MakeUserFileName(file), label, addToMenu, nullptr);
}

int SaveWaveformToUserFile(AnalysisView& view, std::string_view file, int run, const PlotGroup& group,
                           std::string_view label) {
  // A run outside the view's range, or one without a first point in this group, ends here before
  // any file is touched.
  if (run < 0 || run >= view.RunCount() || group.FirstPointOfRun(run) < 0) return status::kAlreadyReported;
  const std::string path = MakeUserFileName(file);
  // The captures are references, which is sound because the function is called only before this
  // method returns.
  const SectionWriter section = [&](SectionFile& out) { return WriteWaveformSection(out, view, run, group, label); };
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return WriteUserFile(path, {std::string(label)}, {}, section);
  // A nonzero answer leaves the file unchanged and still returns success to the caller.
  if (CheckUserFileHeader(view, path)) return status::kOk;
  // An existing waveform of the same label, ignoring case, is replaced, and the new one always
  // ends up last in both file and menu.
  return RewriteWithout(path, label, true, section);
}
