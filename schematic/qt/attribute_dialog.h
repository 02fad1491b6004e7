#pragma once
// CAttributeDialog: the window of the attribute dialog (template 3001),
// built in code over AttributeDialogController. Every edit commits when its
// field loses the focus (Tab, a click elsewhere, OK and the arrows).

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "platform/dialog_base.h"
#include "schematic/attribute_dialog_controller.h"
#include "schematic/qt/param_grid_widget.h"

class CCirDraw;
class CModelPlotDialog;
struct ModelPlotSubject;
class CirAttributeHost;

class CAttributeDialog : public CDialog2, public AttributeDialogWindow {
 public:
  static constexpr int kTemplate = 3001;

  CAttributeDialog(AttributeDialogHost& host, CircuitObject& part, int selectMode, bool newPart,
                   QWidget* parent = nullptr);
  ~CAttributeDialog() override;

  AttributeDialogController& Controller() { return controller_; }
  // Maps the dialog's frame into the circuit view's client coordinates.
  void SetViewMapping(std::function<Rect(const QRect& global)> mapping) { mapping_ = std::move(mapping); }

  void Refresh() override;
  void FocusControl(int controlId, bool selectAll) override;
  Rect ScreenRect() const override;
  bool SelectPartNames(const std::string& caption, const std::vector<std::string>& names,
                       std::vector<int>& selected) override;
  // The characteristic plot is built again while its dialog is open.
  void Replot() override;
  // The open characteristic plot, or null.
  CModelPlotDialog* PlotDialog() const;

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnCommand(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildSourceFields();
  QWidget* BuildModelPane();
  void RefreshModel();
  void RefreshModelPane();
  void FitLayout(std::pair<int, int> shown);
  bool ParamEnabled(int param) const;
  void CommitField(QObject* field);
  void CommitFocusedField();
  void ReadSourceEdits();
  void RefreshSource();
  void Move(PartArrow arrow);
  void Browse();
  void ToggleHelpBar();
  // The help bar follows the mouse over the controls.
  void WatchForHelp();
  void ShowHelp(QObject* control);
  // The graphs of the part's kind in combo 3021; none disables it and 3022.
  void FillGraphs();
  // 3022: the plot dialog beside this one (an open one stays as it is).
  void OpenPlot();
  ModelPlotSubject PlotSubject();
  void ClosePlot();
  bool PlotBuilding() const;

  AttributeDialogHost& host_;
  AttributeDialogController controller_;
  std::function<Rect(const QRect&)> mapping_;
  QListWidget* attributes_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* value_ = nullptr;
  QCheckBox* showName_ = nullptr;
  QCheckBox* showValue_ = nullptr;
  std::array<QCheckBox*, 6> switches_{};
  QLabel* sourceLine_ = nullptr;
  QPlainTextEdit* pane_ = nullptr;
  QWidget* sourceFields_ = nullptr;
  QLineEdit* dc_ = nullptr;
  QLineEdit* acMagnitude_ = nullptr;
  QLineEdit* acPhase_ = nullptr;
  QComboBox* format_ = nullptr;
  std::array<QLabel*, kSourceParamFields> paramLabels_{};
  std::array<QLineEdit*, kSourceParamFields> params_{};
  QPlainTextEdit* pwl_ = nullptr;
  QWidget* modelPane_ = nullptr;
  QListWidget* models_ = nullptr;
  QRadioButton* ideal_ = nullptr;
  QRadioButton* lossy_ = nullptr;
  ParamGridWidget* grid_ = nullptr;
  QStatusBar* helpBar_ = nullptr;
  QComboBox* graphs_ = nullptr;
  int graphsKind_ = -1;  // the device kind the combo was filled for
  QPointer<QDialog> plotWindow_;
  bool filling_ = false;
  std::pair<int, int> fitted_{-1, -1};  // the device kind and model type laid out for
};

// The attribute dialog of a part of the circuit view, run modally inside the
// undo step "Attribute Change" (none for a new part): 1 for OK.
int RunAttributeDialog(CCirDraw& view, CircuitObject& part, int selectMode, bool newPart, QWidget* parent);
// The dialog alone, without the undo step.
int RunAttributeDialogOnce(CCirDraw& view, CircuitObject& part, int selectMode, bool newPart, QWidget* parent);
