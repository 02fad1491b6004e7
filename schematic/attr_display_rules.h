#pragma once
// The attribute display dialog (11500, "Attribute Display"): for every part of
// the circuit at once, whether five standard attributes show their values and
// whether pin markers, pin names, package pin numbers, currents, p-n
// conditions and power are drawn. Each row is left unchanged, turned on or
// turned off.

#include <array>
#include <cstdint>

class CCirDraw;

inline constexpr int kCmdAttributeDisplay = 11500;

inline constexpr int kRowUnchanged = -1;
inline constexpr int kRowOff = 0;
inline constexpr int kRowOn = 1;

// A row: its label, the ids of its three choices and what it switches (an
// attribute kind, or a display field of every object).
struct AttrDisplayRow {
  const char* label;  // a window text
  int unchangedId;
  int onId;
  int offId;
  std::int32_t attributeKind;  // 0 for the display fields
};
inline constexpr int kAttrDisplayRowCount = 11;
extern const std::array<AttrDisplayRow, kAttrDisplayRowCount> kAttrDisplayRows;

class CAttrDisplayDialog {
 public:
  static constexpr int kTemplateId = 11500;
  explicit CAttrDisplayDialog(CCirDraw& view) : view_(view) {}

  // Every row starts unchanged.
  std::array<int, kAttrDisplayRowCount> rows{};
  void OnInitDialog() { rows.fill(kRowUnchanged); }
  // One undo step (with an empty label) even when nothing changes, the rows
  // applied to every object of every page, the window repainted; 1.
  int OnOK();

 private:
  CCirDraw& view_;
};
