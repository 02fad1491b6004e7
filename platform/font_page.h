#pragma once
// The font page (template 15685, "Font") and its face and size lists: it
// edits a font record through a working logical font, with a live sample in
// the sample colour. OK stores the page into the record (its colour and
// rotation bits stay); Cancel writes back the record as opened, without
// rotation bits. The font and colour pages of the window sheets derive from it.

#include <QComboBox>
#include <QString>

#include "core/font_record.h"
#include "platform/property_sheet.h"

class QCheckBox;
class QWidget;

// The face list: the installed families that pass the filter, sorted by name.
class CFontNameCombo : public QComboBox {
 public:
  CFontNameCombo();
  void SetFilter(int filter) { filter_ = filter; }
  // Lists the families again, keeping the text shown.
  void Fill();
  // The selection's text, or the edit's when nothing is selected.
  QString GetCurrentName() const;
  // Selects the entry named exactly or, when not exact, beginning with the
  // text; without one the edit shows the text.
  void SelectName(const QString& text, bool exact);
  bool IsListed(const QString& name) const;

 private:
  int filter_ = 0;
};

// The size list: entries are point sizes, their item data the pixel height.
class CFontSizeCombo : public QComboBox {
 public:
  CFontSizeCombo();
  int pixelsPerInch = 96;
  // The pixel height of the text shown; 0 for none.
  int GetSize() const;
  void SetSize(int height);
  void AddSize(int height);
  int RememberedSize() const { return height_; }

 private:
  int height_ = 0;
};

class CFontPage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 15685;
  static constexpr int kFaceId = 1001;
  static constexpr int kStyleId = 1002;
  static constexpr int kSizeId = 1003;
  static constexpr int kStrikeOutId = 1004;
  static constexpr int kUnderlineId = 1005;
  static constexpr int kSampleId = 1006;

  CFontPage(int templateId, const QString& caption, bool effects);
  ~CFontPage() override;

  // The record edited (null: the page only shows) and the face filter.
  void SetFont(FontSpec* target, int filter);
  // The sample is drawn in the colour of the slot.
  void SetColorSlot(int slot);
  // OK's store into any record.
  void StoreFont(FontSpec& record) const;
  const LogFont& WorkingFont() const { return logFont_; }

  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnInitDialog() override;
  // Every change of the controls: the sample again, the page modified.
  virtual void OnFontChanged();
  virtual void UpdateSample();
  // A font control changed the working font (the colour and font page keeps
  // it in its row).
  virtual void WorkingFontChanged() {}
  bool HasTarget() const { return target_ != nullptr; }

 private:
  void FillSizesAndStyles();
  void OnFaceSelected();
  void OnFaceTyped();
  void OnSizeChanged();
  void OnStyleSelected();
  void OnEffectClicked();
  void EnableControls();

  FontSpec* target_ = nullptr;
  FontSpec working_;
  LogFont logFont_;
  int filter_ = 0;
  QColor sampleColour_;
  int styleChoice_;
  bool effects_;
  CFontNameCombo* face_;
  CFontSizeCombo* size_;
  QComboBox* style_;
  QCheckBox* strikeOut_;
  QCheckBox* underline_;
  QWidget* sample_;
};
