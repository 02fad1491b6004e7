#pragma once
// The add-expression dialog of probe mode: one edit for the Y expression of
// a probe curve, whose context menu is the expression menu of the run.

#include <optional>
#include <string>

#include "analysis/expression_menu.h"
#include "platform/dialog_base.h"

class QLineEdit;

class CAddExpressionDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 16088;
  static constexpr int kEditId = 10;

  CAddExpressionDialog(const std::string& text, ExpressionMenuSources sources, QWidget* parent = nullptr);
  // After OK: the typed expression, blanks trimmed.
  std::string Text() const;

 private:
  QLineEdit* edit_ = nullptr;
};

// Runs the dialog: the expression after OK, nothing after Cancel or with
// the edit left empty.
std::optional<std::string> RunAddExpressionDialog(const std::string& text, ExpressionMenuSources sources,
                                                  QWidget* parent);
