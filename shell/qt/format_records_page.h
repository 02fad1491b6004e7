#pragma once
// A page of number formats: a button per format that runs the number format
// dialog on a working copy, and a static that describes the copy. The copies
// are taken when the page opens; OK writes them into the live formats.

#include <vector>

#include "platform/property_sheet.h"
#include "shell/scale_format_records.h"

class QBoxLayout;

class CFormatRecordsPage : public CPropertyPage2 {
 public:
  CFormatRecordsPage(int templateId, const QString& caption);
  void OnOK() override;
  // The working record of a button; null for a button the page has not.
  const NumberFormat* WorkingFormat(int buttonId) const;

 protected:
  // The records and their controls, added to the layout.
  void SetRecords(std::vector<ScaleFormatRecord> records, QBoxLayout& layout);
  void OnInitDialog() override;
  const std::vector<ScaleFormatRecord>& Records() const { return records_; }

 private:
  void Describe();
  void EditFormat(std::size_t record);
  std::vector<ScaleFormatRecord> records_;
  std::vector<NumberFormat> working_;
};
