#pragma once
// The Color page of the histogram sheet (template 17175): nine colour
// objects in list 273 over a colour grid from button 19800. With a view it
// edits the window's colours; inside the preferences (no view) it edits
// the "MC ..." defaults that new histogram windows take. OK keeps the
// working colours, Cancel gives back the saved ones.

#include <QListWidget>
#include <array>
#include <memory>

#include "platform/color_grid.h"
#include "platform/property_sheet.h"

class HistogramView;

class CMCColorPage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 17175;
  static constexpr int kListId = 273;
  static constexpr int kFirstColorButton = 19800;
  static constexpr std::size_t kObjectCount = 9;
  using Colours = std::array<int, kObjectCount>;

  explicit CMCColorPage(HistogramView* view);
  void OnOK() override { Store(working_); }
  void OnCancel() override { Store(saved_); }
  int GetHelpControlId(const QWidget* window) const override;

  // The nine colours of the view, or of the defaults without one.
  static Colours Read(const HistogramView* view);
  static void Write(HistogramView* view, const Colours& colours);

 protected:
  void OnInitDialog() override;

 private:
  void Store(const Colours& colours) { Write(view_, colours); }

  HistogramView* view_;
  Colours working_{}, saved_{};
  ColorArrayItems items_{working_.data()};
  QListWidget* list_;
  ColorGrid grid_;
};

// The page on the defaults sheet's "Monte Carlo Histograms" entry.
void RegisterHistogramColorDefaults();
