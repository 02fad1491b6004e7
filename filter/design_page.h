#pragma once
// The Design page of the filter designer: type, response, mode and the
// requirement of each type, the order each response needs, the mask picture
// and the list of stages ("Poles and Zeros"). Every change recomputes the
// design; a requirement the design refuses falls back to the last good one.

#include <string>
#include <vector>

#include "filter/page_controls.h"
#include "filter/stage_list_binding.h"

namespace filter {

class DesignerSheet;

namespace design_ids {
inline constexpr int kTemplate = 16101;
inline constexpr int kFirstType = 16200;   // 16200-16204
inline constexpr int kDelayType = 16204;
inline constexpr int kPicture = 16199;
inline constexpr int kFirstResponse = 16205;  // 16205-16209
inline constexpr int kFirstOrder = 16210;     // 16210-16214
inline constexpr int kMode1 = 16292;
inline constexpr int kMode2 = 16293;
inline constexpr int kStageList = 16180;
inline constexpr int kDelayOrder = 16281;
}  // namespace design_ids

class DesignPageModel {
 public:
  explicit DesignPageModel(DesignerSheet& sheet) : sheet_(sheet) {}

  // The page is first shown: buttons, values, visibility, stage table.
  void Init();
  bool Created() const { return created_; }
  // Selects the buttons, fills the edits from the design.
  void ShowButtons();
  void ShowValues();
  void UpdateVisibility();
  // Controls into the design, every edit through its range.
  void Read();
  // The order each response needs, into 16210-16214.
  void ShowOrders();
  // Reads the page, shows the orders, recomputes and refills the stages.
  int FillStageTable();

  // The user's actions: a radio button clicked, an edit left (its text typed
  // into controls before), a cell of the stage list edited.
  void OnClick(int id);
  void OnEditDone(int id);
  void OnStageEdited();
  void OnSetActive() { FillStageTable(); }
  void Ok();
  void Cancel();

  // The type and mode the mask picture shows.
  int PictureType() const;
  int PictureMode() const;

  PageControls controls;
  StageListBinding stages;

 private:
  void Recompute();
  int LastResponseId() const;

  DesignerSheet& sheet_;
  bool created_ = false;
  bool recomputing_ = false;
};

}  // namespace filter
