/*
 * Loads user waveform files into the two kinds of record that use them, the circuit's user sources
 * and the CURVEX/CURVEY references of expressions. ReadUserWaveformFile does the shared work of
 * naming, checking and reading, then copies the result into whichever record it was given.
 * PrepareUserWaveformSources calls it for the sources in the device list.
 */
#include <memory>

#include "analysis/analysis_view.h"
#include "analysis/user_waveform_file.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/device_lists.h"
#include "engine/run_errors.h"
#include "engine/source_devices.h"
#include "expr/waveform_import.h"

namespace {

constexpr std::string_view kDefaultLabel = "Label vs T";

void FillSource(const UserWaveform& waveform, UserSourceRecord& source) {
  source.X = waveform.independent;
  source.Values = waveform.y;
  source.SearchStart = 0;
  source.LastFound = 0;
}

// CURVEX takes the X column, CURVEY the Y column.
void FillReference(const UserWaveform& waveform, ImportRecord& reference) {
  const auto& column = reference.kind == kCurveXImportKind ? waveform.x : waveform.y;
  auto points = std::make_shared<std::vector<ImportPoint>>();
  points->reserve(waveform.independent.size());
  for (std::size_t i = 0; i < waveform.independent.size(); ++i) {
    // The flag is only ever cleared here, so the caller must set it first. Equal neighbours keep
    // it: 1, 2, 2, 3 counts as increasing, 1, 3, 2 does not.
    if (i > 0 && waveform.independent[i] < waveform.independent[i - 1]) reference.increasing = false;
    points->push_back({waveform.independent[i], column[i][0], column[i][1]});
  }
  reference.points = std::move(points);
}

}  // namespace

int ReadUserWaveformFile(AnalysisView& view, std::string_view mainX, UserSourceRecord* source,
                         ImportRecord* reference) {
  // The reset comes before anything that can fail, so a failed load leaves no points from an
  // earlier one.
  if (reference) {
    reference->points.reset();
    reference->searchPosition = 0;
    reference->xScale = reference->yScale = 1.0;
    reference->increasing = true;
  }
  const std::string path = MakeUserFileName(source ? source->File : reference ? reference->path : "");
  std::string label = source ? source->Label : reference ? reference->name : "";
  if (label.empty()) label = kDefaultLabel;
  if (CheckUserFileHeader(view, path)) return status::kAlreadyReported;  // the user declined
  UserWaveform waveform;
  if (const int st = ReadUserWaveform(path, mainX, label, waveform)) {
    ReportMessage("EM", st, "File:", path);
    return status::kAlreadyReported;
  }
  if (source) FillSource(waveform, *source);
  if (reference) FillReference(waveform, *reference);
  return status::kOk;
}

int PrepareUserWaveformSources(AnalysisView& view) {
  const std::string mainX = GetMainXName(view);
  for (UserSourceRecord& source : Devices.UserSourceList.As<UserSourceRecord>()) {
    if (ReadUserWaveformFile(view, mainX, &source, nullptr) == status::kOk) continue;
    // The first source that fails ends the preparation; its error has been dealt with already, and
    // the flag records that.
    RunErrorShown = 1;
    return status::kAlreadyReported;
  }
  return status::kOk;
}
