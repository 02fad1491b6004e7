#pragma once
// The Implementation page of the filter designer: active, the stage table
// with the circuit topology and gain of each stage, the opamp model, the
// first-order and gain-adjust stages; passive, the ladder form and the
// source/load resistance; both, the impedance scale factor and the standard
// value sets (Exact, file name, Browse).

#include <string>
#include <vector>

#include "filter/page_controls.h"
#include "filter/stage_list_binding.h"
#include "filter/standard_values.h"

namespace filter {

class DesignerSheet;

namespace impl_ids {
inline constexpr int kActiveTemplate = 16450;
inline constexpr int kPassiveTemplate = 16451;
inline constexpr int kTypeCaption = 16454;
inline constexpr int kStageList = 16455;
inline constexpr int kSameCircuit = 16289;
inline constexpr int kImpedanceScale = 16290;
inline constexpr int kOpampModel = 16291;
inline constexpr int kOddLowPass = 16294;
inline constexpr int kOddHighPass = 16295;
inline constexpr int kGainAdjust = 16296;
inline constexpr int kSourceLoad = 16306;
inline constexpr int kStandardLadder = 16307;
inline constexpr int kDualLadder = 16308;
inline constexpr int kFirstTopologyCommand = 1000;
}  // namespace impl_ids

// The Exact check box, file-name static and Browse button of a value set.
struct ValueSetIds {
  int exact, fileName, browse;
};
inline constexpr ValueSetIds kResistorIds{16297, 16298, 16299};
inline constexpr ValueSetIds kCapacitorIds{16300, 16301, 16302};
inline constexpr ValueSetIds kInductorIds{16303, 16304, 16305};

struct TopologyMenuItem {
  int command;
  std::string text;
};

class ImplPageModel {
 public:
  explicit ImplPageModel(DesignerSheet& sheet) : sheet_(sheet) {}

  void Init();
  bool Created() const { return created_; }
  void Refresh();
  // The controls into the design.
  void Read();
  // Read, then with the preview on the Design page's stage table.
  void Changed();
  void OnSetActive();
  void OnKillActive();
  void Ok();

  // Clicks: Same Circuit, the ladder radios, Exact and Browse of a set.
  void OnClick(int id);
  // An edit left or a combo's selection changed (text or index put into
  // controls before).
  void OnEditDone(int id);
  void OnSelectionChanged(int id);

  // The stage menu of a row: one item per topology the current type and
  // response can build.
  std::vector<TopologyMenuItem> ShowStageTableMenu(int row);
  void OnTopologyCommand(int command);
  void OnStageEdited();

  std::vector<int> AvailableTopologies() const;
  int DefaultTopology() const;

  PageControls controls;
  StageListBinding stages;

 private:
  struct SetControls {
    StandardValueSet* set;
    ValueSetIds ids;
  };
  std::vector<SetControls> Sets() const;
  void ShowSet(const SetControls& set);
  void FillStageRows();
  void CheckTopologies();
  void UpdateGainAdjust();
  int& TopologyOf(int row);

  DesignerSheet& sheet_;
  bool created_ = false;
  int menuRow_ = -1;
};

}  // namespace filter
