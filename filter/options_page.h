#pragma once
// The Options page of the filter designer: the number formats of the texts
// and component values, the curves the built circuit plots, the number of
// data points, where the filter goes (new or current circuit, circuit or
// macro and the macro's name), which texts are written, and whether the
// preview circuit follows the design.

#include <string>

#include "core/number_format_control.h"
#include "filter/page_controls.h"

namespace filter {

class DesignerSheet;

namespace options_ids {
inline constexpr int kTemplate = 16452;
inline constexpr int kPolyFormatBase = 0;  // 5801-5805
inline constexpr int kCompFormatBase = 5;  // 5806-5810
inline constexpr int kPlotGain = 16309;    // 16309-16312: gain, phase, delay, separate
inline constexpr int kSeparatePlots = 16312;
inline constexpr int kDataPoints = 16313;
inline constexpr int kNewCircuit = 16314;
inline constexpr int kCurrentCircuit = 16315;
inline constexpr int kTitleText = 16316;
inline constexpr int kPolynomialText = 16317;
inline constexpr int kAsCircuit = 16318;
inline constexpr int kAsMacro = 16319;
inline constexpr int kMacroName = 16320;
inline constexpr int kAutoName = 16321;
inline constexpr int kViewCircuit = 16456;
}  // namespace options_ids

class OptionsPageModel {
 public:
  explicit OptionsPageModel(DesignerSheet& sheet) : sheet_(sheet) {}

  void Init();
  bool Created() const { return created_; }
  void Refresh();
  void Read();
  void OnSetActive() { AutoName(); }
  void Ok() { Read(); }
  // A button clicked or an edit left (its text typed into controls before).
  void OnClick(int id);
  void OnEditDone(int id);

  PageControls controls;

 private:
  void EnableStates();
  void OptionChanged();
  void AutoName();

  DesignerSheet& sheet_;
  CNumFormatCtrl compFormat_, polyFormat_;
  bool created_ = false;
};

// The automatic macro file name of a design: type, response and circuit
// letters and two texts of the requirement as typed, joined by "_", with
// every character a file name should not hold made safe and ".MAC" added.
std::string AutoMacroFileName(const DesignerSheet& sheet);

}  // namespace filter
