#pragma once
// The filter designer sheets: "Active Filter Designer" and "Passive Filter
// Designer", a property sheet without Apply whose Design, Implementation and
// Options pages work on one design, with "Plot" and "Default" beside OK.

#include <memory>

#include "filter/designer_sheet.h"
#include "filter/filter_windows.h"
#include "filter/qt/design_page_widget.h"
#include "filter/qt/impl_page_widget.h"
#include "filter/qt/options_page_widget.h"
#include "platform/property_sheet.h"

class CFilterSheet : public CPropertySheet2 {
 public:
  CFilterSheet(filter::Variant variant, QWidget* parent);
  ~CFilterSheet() override;

  filter::DesignerSheet& Model() { return model_; }
  // "Default": the defaults shown on every page that exists.
  void ResetDesign();

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  void OnCancel() override;

 private:
  std::unique_ptr<filter::FilterWindows> windows_;
  filter::DesignerSheet model_;
  CFilterDesignPage designPage_;
  CFilterImplPage implPage_;
  CFilterOptionsPage optionsPage_;
};

// Commands 16100 and 16470: the designer runs modally; OK writes its settings
// and builds the filter.
void ShowFilterDesigner(filter::Variant variant);
void RegisterFilterDesignerCommands();
