#pragma once
// User waveform files (extension USR): keyed text files of named sampled
// waveforms. A plot saves the curves of one run into it under a label; user
// sources and the CURVEX/CURVEY expression references read them back before
// a run. Layout:
//
//   [Main]       FileType=USR, Version=2.00, Program
//   [Menu]       six comment lines, then one WaveformMenu=label per waveform
//   [Waveform]   Label, MainX (T, F or V(source)), LabelX, LabelY, Format
//                (Simple T,X,Y; SimpleNoX T,Y; Complex F,Xr,Xi,Yr,Yi;
//                ComplexNoX F,Yr,Yi), Data Point Count, then the data lines
//
// Files are always written whole, as a replacement renamed over the old file.

#include <array>
#include <string>
#include <string_view>
#include <vector>

class AnalysisView;
struct ImportRecord;
struct PlotGroup;
struct UserSourceRecord;

inline constexpr int kUserFileVersion = 0x20000;

// One waveform as read: per point the independent value (T or F) and the
// complex X and Y values.
struct UserWaveform {
  std::vector<double> independent;
  std::vector<std::array<double, 2>> x;
  std::vector<std::array<double, 2>> y;
  int Count() const { return static_cast<int>(independent.size()); }
};

// The name with the extension USR; a bare name lies in the first data folder.
std::string MakeUserFileName(std::string_view name);

// The independent variable of the view's analysis: "T", "F", or for DC
// "V(name)" of the first swept variable, upper-cased.
std::string GetMainXName(const AnalysisView& view);

// The first complete waveform of the label and independent variable (both
// compared without regard to case). Returns 0; 5355 for a file that is not a
// user waveform file; the open's error code; 15055 after reporting that no
// such waveform exists (13547). A file that ends before its point count
// gives the points it holds (warning 13548 beyond two points).
int ReadUserWaveform(std::string_view path, std::string_view mainX, std::string_view label, UserWaveform& waveform);

// The waveform of a user source (its file and label, "Label vs T" without a
// label) or of a CURVEX/CURVEY reference (the X or the Y column by its kind),
// after offering to convert an old file. 0, or 15055 after reporting the
// failure with the file or when the user declined the conversion.
int ReadUserWaveformFile(AnalysisView& view, std::string_view mainX, UserSourceRecord* source, ImportRecord* reference);

// Before a run: the waveform of every user source. The first failure marks
// the run as failed and is returned (15055).
int PrepareUserWaveformSources(AnalysisView& view);

// 1 when the file is an old one that the user would not convert (13549);
// 0 otherwise (converted, already current, or not openable).
int CheckUserFileHeader(AnalysisView& view, std::string_view path);

// Saves the group's curves of one run as waveform `label`: a new file, or the
// file rewritten without its older waveform of that label and the new one
// appended. 0, or 15055 after a report (nothing happens for a run that was
// not stored).
int SaveWaveformToUserFile(AnalysisView& view, std::string_view file, int run, const PlotGroup& group,
                           std::string_view label);

// Rewrites the file without waveform `label`; with addToMenu the label stays
// listed in the menu. 0, or 15055 after a report.
int RewriteUserFile(AnalysisView& view, std::string_view file, std::string_view label, bool addToMenu);

// The menu of a file: its WaveformMenu labels and the ready-made expressions
// CurveX("file","label") and CurveY("file","label") (the file named without
// folder and extension). Empty for a file that cannot be read.
struct UserWaveformMenu {
  std::vector<std::string> labels;
  std::vector<std::string> curveX;
  std::vector<std::string> curveY;
};
UserWaveformMenu BuildUserWaveformMenu(std::string_view path);

// The USR files of the first data folder, sorted by name.
std::vector<std::string> ListUserWaveformFiles();
