#pragma once
// The two dialogs of Make Macro without widgets: the macro file dialog
// (17224: the path, and Browse through the Save As dialog) and the pin-name
// dialog (17226: the names a node has on the source page).

#include <functional>
#include <string>
#include <vector>

class CircuitDocument;
class GridText;

// Templates and control ids.
inline constexpr int kMacroFileDialog = 17224;
inline constexpr int kMacroPathEdit = 10;
inline constexpr int kMacroBrowseButton = 17225;
inline constexpr int kPinNameDialog = 17226;
inline constexpr int kPinNameList = 100;

class CMakeMacroDialog {
 public:
  static constexpr std::size_t kMaxPath = 260;

  // The proposed path is shown with the extension "MAC".
  explicit CMakeMacroDialog(std::string proposed);

  // Browse: the Save As dialog on the path; a chosen file is shown.
  void OnBrowse(const std::function<bool(std::string&)>& saveAs);
  // The path as the edit holds it (at most 260 characters).
  void SetPath(const std::string& text) { path = text.substr(0, kMaxPath); }

  std::string path;
};

// The grid texts of the page that are plain names of the node.
std::vector<GridText*> PinNameCandidates(CircuitDocument& circuit, int page, int node);

class CPinNameDialog {
 public:
  explicit CPinNameDialog(std::vector<GridText*> texts) : texts_(std::move(texts)) {}

  std::vector<std::string> Names() const;
  // OK with a row (the first as the dialog opens): its grid text; null for a
  // row out of range.
  GridText* OnOK(int row) const;

 private:
  std::vector<GridText*> texts_;
};
