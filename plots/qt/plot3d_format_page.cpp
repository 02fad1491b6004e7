/*
 * Edits the tick label formats, cursor read-out formats and slope method of a 3D plot. The base
 * page is given the view's own format arrays, while the slope method waits in its combo until
 * OnOK.
 */
#include "plots/qt/plot3d_format_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/combo_functions.h"
#include "platform/control_id.h"
#include "plots/plot3d_view.h"

CG3DFormatPage::CG3DFormatPage(Plot3dView& view)
    : CFormatRecordsPage(kTemplateId, tr("Scales and Formats")), view_(view),
      slope_(WithControlId(new QComboBox, kSlopeComboId)) {
  auto* layout = new QVBoxLayout(this);
  SetRecords(AxisFormatRecords(view.scaleFormat, view.valueFormat, 3), *layout);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Slope Calculation")));
  row->addWidget(slope_);
  row->addStretch();
  layout->addLayout(row);
  layout->addStretch();
  connect(slope_, &QComboBox::activated, this, [this] { SetModified(true); });
}

void CG3DFormatPage::OnInitDialog() {
  // Copied before the base page opens, so that Cancel can give back the opening state even after
  // an Apply.
  savedScale_ = view_.scaleFormat;
  savedValue_ = view_.valueFormat;
  savedSlope_ = view_.slopeMethod;
  CFormatRecordsPage::OnInitDialog();
  // The combo needs its entries first, since an index into an empty combo selects nothing.
  FillSlopeCombo(*slope_);
  slope_->setCurrentIndex(view_.slopeMethod);
}

void CG3DFormatPage::OnOK() {
  if (!created) return;
  CFormatRecordsPage::OnOK();
  // An index of -1, no entry selected, keeps the view's method.
  if (slope_->currentIndex() >= 0) view_.slopeMethod = slope_->currentIndex();
}

void CG3DFormatPage::OnCancel() {
  if (!created) return;
  view_.scaleFormat = savedScale_;
  view_.valueFormat = savedValue_;
  view_.slopeMethod = savedSlope_;
}
