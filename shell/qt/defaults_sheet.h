#pragma once
// "Default Properties For New Circuits" (command 18419): what new windows of
// each kind start with. Six of its seven pages host a sheet of that kind's
// pages (colour and font, title block, scale and format, font, tool bar),
// pointed at the defaults instead of a window; the library page is a colour
// and font page itself. The colour pages of the windows register by window
// kind; a kind without one shows the pages that exist. Nothing is applied
// before OK; the preferences file is written when the sheet closes.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/property_sheet.h"
#include "shell/qt/format_records_page.h"

class QComboBox;
class QCheckBox;

using DefaultsPageFactory = std::function<std::unique_ptr<CPropertyPage2>()>;
void RegisterDefaultsColorPage(int windowKind, DefaultsPageFactory factory);

// The scale-and-format page (15687 2D, 14590 3D, 15686 performance).
class CPrefScaleFormatPage : public CFormatRecordsPage {
 public:
  CPrefScaleFormatPage();
  // The page's template, help id and kind; builds its controls.
  void SetTemplate(int templateId, int windowKind);
  void OnOK() override;

 protected:
  void OnInitDialog() override;

 private:
  int windowKind_ = 0;
  QCheckBox* sameY_ = nullptr;
  QComboBox* slope_ = nullptr;
};

// A sheet inside a host page: no caption, no position of its own, the page
// it showed last kept per window kind.
class CDefaultsSheet : public CPropertySheet2 {
 public:
  CDefaultsSheet(int windowKind, QWidget* parent);
  // Takes the page and adds it.
  void Own(std::unique_ptr<CPropertyPage2> page);

 private:
  std::vector<std::unique_ptr<CPropertyPage2>> pages_;
};

// A page (template 17227) that holds a hosted sheet.
class CDefaultsHostPage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 17227;
  CDefaultsHostPage(const QString& caption, int windowKind);
  CDefaultsSheet& Hosted() { return *hosted_; }
  int WindowKind() const { return windowKind_; }

 protected:
  void OnInitDialog() override;

 private:
  int windowKind_;
  std::unique_ptr<CDefaultsSheet> hosted_;
};

class CPreferencesDefaultSheet : public CPropertySheet2 {
 public:
  static constexpr int kCommand = 18419;
  explicit CPreferencesDefaultSheet(QWidget* parent = nullptr);
  CPropertyPage2& Page(int index) { return *pages_[static_cast<std::size_t>(index)]; }

 protected:
  void OnInitDialog() override;

 private:
  std::vector<std::unique_ptr<CPropertyPage2>> pages_;
};

// Runs the sheet, then writes the preferences file whatever the result.
void RunDefaultPropertiesSheet(QWidget* parent);
