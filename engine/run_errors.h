#pragma once
// Run-time errors of an analysis: shown once per run over the analysis limits
// window (which then focuses the limit or curve row at fault), or written to
// the batch log in batch mode.

#include <string_view>

class CWnd;
class CircuitObject;

// The active analysis view as the error report sees it. The plot layer
// installs its view; without one an error is reported with the main window as
// parent and nothing else happens.
class RunErrorView {
 public:
  virtual ~RunErrorView() = default;
  virtual void RepaintBackground() = 0;
  virtual void EmptyPlotGroups() = 0;
  virtual bool IsCharacteristicPlot() const = 0;  // a model characteristic plot of the attribute dialog
  virtual int RunState() const = 0;               // 0 idle, 1 running, ...
  // Opens the analysis limits window (or brings it to the top); null when it
  // is not open afterwards.
  virtual const CWnd* OpenLimitsWindow() = 0;
  // focusKind 1: the limit field row; 2: the curve row row in column column
  // (-1 focuses without selecting); others nothing.
  virtual void FocusLimitField(int focusKind, int row, int column) = 0;
  virtual void ClearRunInProgress() = 0;
};

void SetRunErrorView(RunErrorView* view);

// A run-time error was shown for the present run; the run loops clear it when
// a run starts.
inline int RunErrorShown = 0;

// Reports message (with the detail text as its Text: row, none when the
// detail is empty) for the run.
void ReportRunError(int focusKind, int row, int column, std::string_view detail, int message);
// The same with two texts for the message's format.
void ReportRunErrorText(int focusKind, int row, int column, std::string_view detail, int message,
                        std::string_view text1, std::string_view text2);
// ReportRunError(3, 0, -1, "", 15002).
void ReportRunOutOfMemory();

// A part's value that could not be computed (its expression failed to fold or
// to evaluate): the failure is reported with the part named, unless it was
// reported already. Returns 15055.
int ReportPartValueError(const CircuitObject* part, int status);
