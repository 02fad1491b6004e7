#pragma once
// The DSP parameters of an analysis kind (transient and AC): whether the
// transform window is set by hand, its upper and lower limit and the number
// of points N, and the rules that choose N for a run.

#include <string>
#include <string_view>

struct DspSettings;
class AnalysisView;

inline constexpr int kMinDspPoints = 64;
inline constexpr int kMaxDspPoints = 262144;
inline constexpr int kDspParametersCommand = 17142;

// The window of one transform as the settings give it.
struct DspWindow {
  bool on = false;
  double lower = 0, upper = 0;
  int points = 0;
};

// True for 64, 128, ..., 262144.
bool IsAllowedDspPointCount(double n);

// N for a run of n + 1 points without DSP parameters: the power of two
// nearest to n (a tie takes the smaller), at least 64 and at most 262144.
int DspPointCountForRun(int n);

// The settings of the kind evaluated (AC has no lower limit). With the
// settings off only `on` is filled. 0, or 15055 after an evaluation error or
// a disallowed point count was reported.
int EvaluateDspWindow(const DspSettings& settings, int kind, DspWindow& window);

// Before a run: with the kind's DSP parameters on, the point count must be
// one of the allowed N; otherwise the message is shown, the parameters
// dialog is asked for and 15055 returned.
int CheckDspPointCount(AnalysisView& view);

// The settings of the view's kind; null for a kind without them (DC).
const DspSettings* DspSettingsOf(const AnalysisView& view);


// The texts the DSP parameters dialog of the kind opens with: empty limits
// taken from the analysis's first limit text (the upper one before its first
// comma, the lower one after it), an empty point count "1024"; in AC the
// lower limit stays empty.
DspSettings DspDialogTexts(const DspSettings& settings, int kind, std::string_view firstLimitText);

// OK of the dialog: the edited texts without blanks, each at most 19
// characters as its field holds them, and the status.
void ApplyDspDialog(DspSettings& settings, const DspSettings& edited);
