/*
 * Runs the property sheet of a 3D plot: pages for what is plotted, options, formats, colours and
 * font, plus a tool bar page when the window has a frame. The pages read the view when they open
 * and write it in OnOK; the sheet then calls ApplyToView, which measures and draws the plot again.
 * The pages also lean on each other: the options page builds its automatic title from the plot
 * page's present controls, and choosing no patch colour on the colour page checks Isolines there.
 * Position and last page are remembered while the program runs.
 */
#include "plots/qt/plot3d_sheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/analysis_view.h"
#include "analysis/run_selection.h"
#include "core/message_reporter.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "platform/property_sheet.h"
#include "plots/plot3d_pages.h"
#include "plots/plot_text_anchor.h"
#include "platform/font_page.h"
#include "platform/status_bar.h"
#include "plots/qt/limits_window.h"
#include "plots/qt/performance_sheet.h"
#include "plots/qt/plot3d_color_page.h"
#include "plots/qt/plot3d_format_page.h"
#include "plots/qt/plot3d_window.h"
#include "plots/qt/plot_property_page.h"
#include "shell/font_page_rules.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/tool_bar_page.h"

namespace {

constexpr int kSameAxesMessage = 13785;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Shared by the sheets of all 3D windows, so one opens where the last one was left.
RememberedPosition sheetPosition;
int sheetPage = 0;

class CG3DGetSheet;

// What the plot shows: Y mode, waveform, performance text and the axis and
// run choices.
class CG3DPlotPage : public CPlotPage {
 public:
  enum : int {
    kPerformanceId = 6400,
    kWaveformModeId = 6401,
    kZAxisId = 6402,
    kXAxisId = 20543,
    kWaveformId = 20545,
    kGetId = 20555,
    kPerformanceTextId = 20556,
  };

  // An analysis that needs the long step lists gets template 14592 and 20 as the last argument,
  // others template 14588 and 10. The choice is fixed for the life of the page.
  CG3DPlotPage(Plot3dWindow& window, bool performanceAllowed)
      : CPlotPage(NeedsTwentyStepLists(window.Analysis()) ? 14592 : 14588, tr("Plot"), window.Analysis(),
                  k3dPlotWindow, NeedsTwentyStepLists(window.Analysis()) ? 20 : 10),
        window_(window),
        view_(window.View()),
        performance_(WithControlId(new QRadioButton(tr("Performance")), kPerformanceId)),
        waveformMode_(WithControlId(new QRadioButton(tr("Expression")), kWaveformModeId)),
        x_(WithControlId(new QComboBox, kXAxisId)),
        z_(WithControlId(new QComboBox, kZAxisId)),
        waveform_(WithControlId(new QComboBox, kWaveformId)),
        text_(WithControlId(new QLineEdit, kPerformanceTextId)),
        get_(WithControlId(new QPushButton(tr("Get")), kGetId)) {
    auto* layout = new QGridLayout(this);
    auto* axes = new QGroupBox(tr("Axis Variables"));
    auto* axesLayout = new QGridLayout(axes);
    axesLayout->addWidget(new QLabel(tr("Z Axis")), 0, 0);
    axesLayout->addWidget(z_, 0, 1);
    axesLayout->addWidget(new QLabel(tr("X Axis")), 1, 0);
    axesLayout->addWidget(x_, 1, 1);
    layout->addWidget(axes, 0, 0, 1, 2);
    auto* mode = new QGroupBox(tr("Y Axis Type"));
    auto* modeLayout = new QGridLayout(mode);
    modeLayout->addWidget(performance_, 0, 0);
    modeLayout->addWidget(waveformMode_, 1, 0);
    layout->addWidget(mode, 0, 2, 1, 2);
    // The caller allows performance mode only with more than one stepped quantity.
    performance_->setEnabled(performanceAllowed);
    AddRunChoiceControls(*layout, 1);
    layout->addWidget(new QLabel(tr("Expression")), 3, 0);
    layout->addWidget(waveform_, 3, 1, 1, 3);
    layout->addWidget(text_, 4, 0, 1, 3);
    layout->addWidget(get_, 4, 3);
    // As an auto-default button, Get could be pressed by Enter typed elsewhere in the dialog.
    get_->setAutoDefault(false);
    layout->setRowStretch(5, 1);
    // The mode decides which X choices exist, so the axis lists are filled first and the value
    // rows, which read them, are shown last.
    for (QRadioButton* radio : {performance_, waveformMode_})
      connect(radio, &QRadioButton::clicked, this, [this] {
        FillAxes();
        UpdateYControls();
        ShowRows();
        SetModified(true);
      });
    connect(waveform_, &QComboBox::activated, this, [this] {
      FillAxes();
      SetModified(true);
    });
    for (QComboBox* axis : {x_, z_})
      connect(axis, &QComboBox::activated, this, [this] {
        // Choices() holds its own selection beside the combos; it has to follow them before
        // ShowRows reads the axis codes from it.
        Choices().xAxis.selected = x_->currentIndex();
        Choices().secondAxis.selected = z_->currentIndex();
        ShowRows();
        SetModified(true);
      });
    connect(text_, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    // The chosen call replaces the selection of the performance text.
    connect(get_, &QPushButton::clicked, this, [this] {
      const std::optional<std::string> call = GetPerformanceFunctionCall(this);
      // No call comes back after Cancel in the chooser; text and modified state then stay as they
      // are.
      if (!call) return;
      text_->insert(Text(*call));
      text_->setFocus();
      SetModified(true);
    });
  }

  bool Performance() const { return performance_->isChecked(); }

  // The page's choices read into a row state; false when X and Z are the same.
  bool ReadInto(PlotRowState& row) {
    // ReadAxisChoice works from the selections in Choices(), so the combos' indexes are copied
    // there first. A false return may leave the row partly filled, which is why callers pass a
    // copy.
    Choices().xAxis.selected = x_->currentIndex();
    Choices().secondAxis.selected = z_->currentIndex();
    if (Choices().ReadAxisChoice(row, true) < 0) return false;
    // In waveform mode X is the curve's own variable, whatever the axis choice put into the row.
    if (!Performance()) row.xVariable = kRunVariableOwnX;
    // Read before the loop, so that the zero set there is what remains: with X at
    // kRunVariableStepSlot + 2, stepIndex[2] ends as 0.
    ReadRunChoices(row);
    // A quantity on an axis is held at no value.
    for (int s = 0; s < kStepSlotCount; ++s)
      if (row.xVariable == kRunVariableStepSlot + s || row.secondVariable == kRunVariableStepSlot + s)
        row.stepIndex[static_cast<std::size_t>(s)] = 0;
    return true;
  }

 protected:
  void OnInitDialog() override {
    CPlotPage::OnInitDialog();
    // The opening row state, which OnCancel gives back even when an Apply has replaced it.
    saved_ = view_.rowState;
    (view_.performanceMode ? performance_ : waveformMode_)->setChecked(true);
    text_->setText(Text(view_.rowState.text));
    const AnalysisView& analysis = window_.Analysis();
    // The view's curve is found by name, ignoring case. Without a match the first curve is chosen;
    // with equal names the last one wins.
    int chosen = 0;
    for (std::size_t g = 0; g < analysis.plotGroups.size(); ++g) {
      const std::string name = CurveListName(analysis.plotGroups[g]);
      waveform_->addItem(Text(name));
      if (QString::compare(Text(name), Text(view_.curveName), Qt::CaseInsensitive) == 0)
        chosen = static_cast<int>(g);
    }
    // Setting the index in code does not emit activated, so the axes, controls and rows are
    // brought up to date by the calls that follow.
    waveform_->setCurrentIndex(chosen);
    FillAxes();
    UpdateYControls();
    ShowRows();
  }

  void OnOK() override {
    if (!created) return;
    // Read into a copy: when X and Z are the same, the message is shown and the view keeps its
    // mode, curve name and row state.
    PlotRowState scratch = view_.rowState;
    if (!ReadInto(scratch)) {
      ReportMessage("E", kSameAxesMessage);
      return;
    }
    view_.performanceMode = Performance() ? 1 : 0;
    // Only the entry of the chosen mode is taken. In waveform mode scratch still carries the
    // view's earlier performance text, so switching modes does not lose it.
    if (Performance()) scratch.text = text_->text().toStdString();
    else if (waveform_->currentIndex() >= 0) view_.curveName = waveform_->currentText().toStdString();
    view_.rowState = scratch;
  }

  void OnCancel() override {
    // The mode itself is given back by the options page's OnCancel.
    if (created) view_.rowState = saved_;
  }

 private:
  // The value rows of the quantities on the axes take no input.
  void ShowRows() {
    // A copy again: the rows follow the choices on screen while the view keeps its state until OK.
    PlotRowState row = view_.rowState;
    row.xVariable = Performance() ? Choices().xAxis.SelectedData(row.xVariable) : kRunVariableOwnX;
    row.secondVariable = Choices().secondAxis.SelectedData(row.secondVariable);
    ShowRunChoices(row);
    for (int code : {row.xVariable, row.secondVariable}) {
      // Codes below kRunVariableStepSlot, such as the waveform's own X, have no step list. Above
      // it the offset picks the list: kRunVariableStepSlot + 1 disables control kFirstStepListId +
      // 1.
      if (code < kRunVariableStepSlot) continue;
      if (QWidget* list = FindControl(this, kFirstStepListId + code - kRunVariableStepSlot)) list->setEnabled(false);
    }
  }

  // In waveform mode X is the waveform's own X variable.
  void FillAxes() {
    // Fills both axis lists from the mode on screen, not the one in the view. The combos'
    // selections are handed to Choices() before its lists are built anew.
    const int xCode = Performance() ? view_.rowState.xVariable : kRunVariableOwnX;
    Choices().xAxis.selected = x_->currentIndex();
    Choices().secondAxis.selected = z_->currentIndex();
    Choices().FillAxisLists(xCode, view_.rowState.secondVariable, true);
    if (!Performance()) {
      const AnalysisView& analysis = window_.Analysis();
      const int g = waveform_->currentIndex();
      // The general X list gives way to a single entry, the X text of the chosen curve. With no
      // valid curve the list stays empty and the selection is -1.
      Choices().xAxis.Clear();
      if (g >= 0 && g < static_cast<int>(analysis.plotGroups.size()))
        Choices().xAxis.Add(analysis.plotGroups[static_cast<std::size_t>(g)].xText, kRunVariableOwnX);
      Choices().xAxis.selected = Choices().xAxis.Count() ? 0 : -1;
    }
    Show(*x_, Choices().xAxis);
    Show(*z_, Choices().secondAxis);
  }

  static void Show(QComboBox& combo, const ChoiceList& list) {
    // Clearing and refilling moves the current index several times; blocked signals keep those
    // steps from listeners.
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (const std::string& text : list.texts) combo.addItem(Text(text));
    combo.setCurrentIndex(list.selected);
  }

  void UpdateYControls() {
    text_->setEnabled(Performance());
    get_->setEnabled(Performance());
    // Puts the disabled text back to its start, so a long call shows its beginning.
    if (!Performance()) text_->setCursorPosition(0);
    waveform_->setEnabled(!Performance());
  }

  Plot3dWindow& window_;
  Plot3dView& view_;
  PlotRowState saved_;
  QRadioButton* performance_;
  QRadioButton* waveformMode_;
  QComboBox* x_;
  QComboBox* z_;
  QComboBox* waveform_;
  QLineEdit* text_;
  QPushButton* get_;
};

// A check box of the Options page and the member it stands for.
struct OptionBox {
  int id;
  const char* label;
  short Plot3dView::*member;
};

constexpr OptionBox kOptionBoxes[] = {
    {6405, "Contour", &Plot3dView::contour},     {6407, "Axes", &Plot3dView::showAxes},
    {6410, "Isolines", &Plot3dView::showLines},  {6408, "Grid", &Plot3dView::showGrid},
    {6409, "Scales", &Plot3dView::showScales},   {6406, "Background", &Plot3dView::showBackground},
};

// Edits the title, the drawing options and the patch counts. Its controls hold the changes until
// OnOK; the values saved at opening serve OnCancel. While Auto is checked the title is rebuilt
// from the plot page each time this page becomes active.
class CG3DOptionsPage : public CPropertyPage2 {
 public:
  enum : int { kTitleId = 6403, kAutoId = 6404, kFlashId = 6411, kPatchesXId = 6422, kPatchesZId = 6423 };

  CG3DOptionsPage(Plot3dWindow& window, CG3DPlotPage& plot)
      : CPropertyPage2(14589, tr("Options")), window_(window), view_(window.View()), plot_(plot) {
    auto* layout = new QGridLayout(this);
    auto* titleGroup = new QGroupBox(tr("Title"));
    auto* titleLayout = new QGridLayout(titleGroup);
    title_ = WithControlId(new QLineEdit, kTitleId);
    // The edit also cuts text set in code to this length, so a long automatic title is shown and
    // stored with 159 characters at most.
    title_->setMaxLength(159);
    auto_ = WithControlId(new QCheckBox(tr("Auto")), kAutoId);
    titleLayout->addWidget(title_, 0, 0);
    titleLayout->addWidget(auto_, 0, 1);
    layout->addWidget(titleGroup, 0, 0, 1, 2);
    auto* options = new QGroupBox(tr("Options"));
    auto* optionsLayout = new QGridLayout(options);
    int row = 0;
    for (const OptionBox& box : kOptionBoxes) {
      auto* check = WithControlId(new QCheckBox(tr(box.label)), box.id);
      optionsLayout->addWidget(check, row / 2, row % 2);
      boxes_.push_back(check);
      connect(check, &QCheckBox::clicked, this, [this] { SetModified(true); });
      ++row;
    }
    flash_ = WithControlId(new QCheckBox(tr("Flashing Cursor")), kFlashId);
    optionsLayout->addWidget(flash_, row / 2, 0, 1, 2);
    layout->addWidget(options, 1, 0);
    auto* patches = new QGroupBox(tr("Patches"));
    auto* patchesLayout = new QGridLayout(patches);
    patchesX_ = WithControlId(new QLineEdit, kPatchesXId);
    patchesZ_ = WithControlId(new QLineEdit, kPatchesZId);
    patchesLayout->addWidget(new QLabel(tr("X")), 0, 0);
    patchesLayout->addWidget(patchesX_, 0, 1);
    patchesLayout->addWidget(new QLabel(tr("Z")), 1, 0);
    patchesLayout->addWidget(patchesZ_, 1, 1);
    layout->addWidget(patches, 1, 1);
    layout->setRowStretch(2, 1);
    connect(auto_, &QCheckBox::clicked, this, [this] {
      // Read-only stops typing but not setText, so the automatic title can still be shown.
      // Unchecking Auto leaves the last title in place as a start for editing.
      title_->setReadOnly(auto_->isChecked());
      if (auto_->isChecked()) UpdateAutoTitle();
      SetModified(true);
    });
    for (QLineEdit* edit : {title_, patchesX_, patchesZ_})
      connect(edit, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    connect(flash_, &QCheckBox::clicked, this, [this] { SetModified(true); });
  }

  // Checks Isolines: a surface without colours is drawn by its lines.
  void CheckLines() {
    // Before the page is created this does nothing, as OnInitDialog would overwrite the box from
    // the view; OnSetActive makes up for it by asking the colour page.
    if (created) boxes_[2]->setChecked(true);
  }

  // Set by the sheet once both pages exist, and not owned; OnSetActive allows for null.
  const CG3DColorPage* colourPage = nullptr;

 protected:
  void OnInitDialog() override {
    CPropertyPage2::OnInitDialog();
    // The opening values are taken before the controls are filled. They come from the view itself,
    // so Cancel can undo an earlier Apply.
    for (std::size_t i = 0; i < savedBoxes_.size(); ++i) savedBoxes_[i] = view_.*kOptionBoxes[i].member;
    savedFlash_ = view_.flashingCursor;
    savedAuto_ = view_.autoTitle;
    savedPatchesX_ = view_.patchesX;
    savedPatchesZ_ = view_.patchesZ;
    savedPerformance_ = view_.performanceMode;
    savedTitle_ = view_.title;
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked(view_.*kOptionBoxes[i].member != 0);
    flash_->setChecked(view_.flashingCursor != 0);
    auto_->setChecked(view_.autoTitle != 0);
    title_->setReadOnly(view_.autoTitle != 0);
    if (view_.autoTitle) UpdateAutoTitle();
    else title_->setText(Text(view_.title));
    patchesX_->setText(QString::number(view_.patchesX));
    patchesZ_->setText(QString::number(view_.patchesZ));
  }

  void OnSetActive() override {
    // The plot page may have changed since this page was last seen, so the title is made again.
    if (created && auto_->isChecked()) UpdateAutoTitle();
    if (colourPage != nullptr && colourPage->NoPatchColour()) CheckLines();
  }

  void OnOK() override {
    if (!created) return;
    const int x = ParsePatchText(patchesX_->text().toStdString());
    const int z = ParsePatchText(patchesZ_->text().toStdString());
    // Compared before the new counts are stored: going from 20 to 40 patches frees the grid made
    // for 20, while equal counts keep it.
    if (x != view_.patchesX || z != view_.patchesZ) view_.FreeGrid();
    view_.patchesX = x;
    view_.patchesZ = z;
    for (std::size_t i = 0; i < boxes_.size(); ++i) view_.*kOptionBoxes[i].member = boxes_[i]->isChecked() ? 1 : 0;
    view_.flashingCursor = flash_->isChecked() ? 1 : 0;
    view_.autoTitle = auto_->isChecked() ? 1 : 0;
    view_.title = title_->text().left(159).toStdString();
  }

  void OnCancel() override {
    if (!created) return;
    for (std::size_t i = 0; i < savedBoxes_.size(); ++i) view_.*kOptionBoxes[i].member = savedBoxes_[i];
    view_.flashingCursor = savedFlash_;
    view_.title = savedTitle_;
    view_.autoTitle = savedAuto_;
    view_.patchesX = savedPatchesX_;
    view_.patchesZ = savedPatchesZ_;
    // The mode is chosen on the plot page but saved and given back here.
    view_.performanceMode = savedPerformance_;
  }

 private:
  // The automatic title of the plot page's present choices.
  void UpdateAutoTitle() {
    // The title is made on a scratch view, so trying out choices leaves the real one alone. It
    // starts from the view's values, which stand if the plot page has not been opened.
    Plot3dView preview;
    preview.curveName = view_.curveName;
    preview.rowState = view_.rowState;
    preview.performanceMode = view_.performanceMode;
    if (plot_.created) {
      preview.performanceMode = plot_.Performance() ? 1 : 0;
      PlotRowState row = view_.rowState;
      // With the same quantity on X and Z, ReadInto fails and the title keeps to the view's row
      // state.
      if (plot_.ReadInto(row)) preview.rowState = row;
      if (auto* waveform = FindControlAs<QComboBox>(&plot_, CG3DPlotPage::kWaveformId))
        preview.curveName = waveform->currentText().toStdString();
      // The performance text is set after the row state, since assigning the row would replace it.
      if (auto* text = FindControlAs<QLineEdit>(&plot_, CG3DPlotPage::kPerformanceTextId))
        if (preview.performanceMode) preview.rowState.text = text->text().toStdString();
    }
    title_->setText(Text(preview.MakeAutoTitle(window_.Analysis())));
  }

  Plot3dWindow& window_;
  Plot3dView& view_;
  CG3DPlotPage& plot_;
  // The settings at opening.
  std::array<short, std::size(kOptionBoxes)> savedBoxes_{};
  int savedFlash_ = 0, savedAuto_ = 0, savedPatchesX_ = 0, savedPatchesZ_ = 0, savedPerformance_ = 0;
  std::string savedTitle_;
  std::vector<QCheckBox*> boxes_;
  QCheckBox* flash_ = nullptr;
  QCheckBox* auto_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* patchesX_ = nullptr;
  QLineEdit* patchesZ_ = nullptr;
};

// The plot font; its colour is the Color page's text colour.
class CG3DFontPage : public CFontPage {
 public:
  explicit CG3DFontPage(Plot3dView& view) : CFontPage(kTemplateId, tr("Font"), true) {
    // The page is handed a pointer to the view's own font, not a copy, so the view must outlive
    // it.
    SetFont(&view.font, kTrueTypeFacesOnly);
    SetColorSlot(view.font.colour);
  }
};

// Owns the pages and joins them to the window. Mode 2 passes no page memory, so that opening
// neither uses nor changes the remembered page; the position is shared by both modes.
class CG3DGetSheet : public CPropertySheet2 {
 public:
  CG3DGetSheet(Plot3dWindow& window, int mode)
      : CPropertySheet2(tr("Properties"), &sheetPosition, nullptr, mode == 2 ? nullptr : &sheetPage),
        window_(window),
        mode_(mode),
        plot_(window, CountSteppedQuantities(window.Analysis()) > 1),
        options_(window, plot_),
        format_(window.View()),
        colour_(&window.View(), [this] { options_.CheckLines(); }),
        font_(window.View()) {
    // Performance mode needs two stepped quantities: with one, the mode is set to 0 here, before
    // the pages read the view, and the plot page's Performance button is disabled.
    if (CountSteppedQuantities(window.Analysis()) <= 1) window.View().performanceMode = 0;
    // colour_ is a later member than options_, so the options page cannot get it in its
    // constructor. The other way round, the lambda given to colour_ reaches options_, which is
    // already built.
    options_.colourPage = &colour_;
    AddPage(plot_);
    AddPage(options_);
    AddPage(format_);
    AddPage(colour_);
    AddPage(font_);
    if (CMDIFrame* frame = window.Frame()) {
      toolBar_ = std::make_unique<CToolBarPage>(*frame);
      AddPage(*toolBar_);
    }
  }

 protected:
  void OnInitDialog() override {
    // The limits window would stand over the sheet.
    if (CAnalysisLimitsWindow* limits = LimitsWindow()) limits->close();
    CPropertySheet2::OnInitDialog();
    // The prompt bar follows the main window: it is made only when a status bar exists and is
    // visible.
    if (MainStatusBar != nullptr && MainStatusBar->IsVisible()) CreatePromptBar();
  }
  void OnOK() override {
    // The base handler comes first, so that ApplyToView measures with what the pages have stored.
    CPropertySheet2::OnOK();
    ApplyToView();
  }
  void OnApply() override {
    CPropertySheet2::OnApply();
    ApplyToView();
  }
  void OnCancel() override {
    CPropertySheet2::OnCancel();
    // In mode 1 the plot is prepared again from the restored settings, as an Apply may have
    // changed what it shows. In other modes the caller acts on the result of RunPlot3dSheet.
    if (mode_ == 1) window_.Prepare();
  }

 private:
  void ApplyToView() {
    // Prepare comes after the sheet's settings have been applied to the view, so the new plot is
    // built from them.
    ApplyPlot3dSheet(window_.View());
    window_.Prepare();
    window_.MarkModified();
  }

  Plot3dWindow& window_;
  int mode_;
  // Members are built in this order: options_ takes a reference to plot_, so plot_ must stand
  // before it.
  CG3DPlotPage plot_;
  CG3DOptionsPage options_;
  CG3DFormatPage format_;
  CG3DColorPage colour_;
  CG3DFontPage font_;
  std::unique_ptr<CToolBarPage> toolBar_;
};

}  // namespace

// Returns what DoModal gives. The sheet and its pages end with this call, so what outlasts it is
// in the view and the remembered position and page.
int RunPlot3dSheet(Plot3dWindow& window, int mode) {
  CG3DGetSheet sheet(window, mode);
  return sheet.DoModal();
}
