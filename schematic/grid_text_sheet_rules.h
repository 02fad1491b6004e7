#pragma once
// The property sheet of grid texts without its window: CTextSheet's text,
// colour, orientation and font fields, and CGridTextSheet's rules for a new
// text (repeated in rows and columns with automatic numbering on the step
// page) and for an edited one (OK, Apply, and Cancel after an Apply that puts
// the text back as it was). Only the first applied change of an edited text
// records an undo step ("change text"); new texts are one step "Add Text".

#include <cstdint>
#include <string>
#include <string_view>

#include "circuit/document_edits.h"
#include "core/font_record.h"
#include "core/window_text.h"
#include "shell/document_view.h"

class CCirDraw;
class GridText;

// Templates of the pages.
inline constexpr int kTextPageTemplate = 18200;
inline constexpr int kTextColorPageTemplate = 18201;
inline constexpr int kOrientationPageTemplate = 18203;
inline constexpr int kTextFontPageTemplate = 15685;
inline constexpr int kStepPageTemplate = 18208;
inline constexpr int kStepCountsRefused = 15140;

// What the text pages edit.
struct TextSheetFields {
  FontSpec font;          // rotation in the style bits 0x10, 0x20, 0x40
  int borderWidth = 1;    // 1..10
  std::string text;       // lines separated by CR LF
  int borderColor = kNoColour;
  int fillColor = kNoColour;
};

// The step page: copies across and down and the grid offsets between them.
struct StepFields {
  std::uint32_t countX = 1;
  std::uint32_t countY = 1;
  std::int32_t stepX = 5;
  std::int32_t stepY = 2;
};

// The orientation page's radio buttons: "Normal", "Up", "Down" and
// "Top Down".
inline constexpr int kOrientationNormal = 18204;
inline constexpr int kOrientationUp = 18205;
inline constexpr int kOrientationDown = 18206;
inline constexpr int kOrientationTopDown = 18207;
// The button of the font's rotation bits, and the style with the button's.
int OrientationButton(std::uint8_t style);
std::uint8_t WithOrientation(std::uint8_t style, int button);

// The text after "R1" in a numbered run: the trailing digits read as a
// number n (0 when none) and replaced by n + 1, at any length.
std::string NextNumberedText(std::string_view text);

class CGridTextSheet {
 public:
  // A sheet for the text, or for new texts at the grid position when text
  // is null.
  CGridTextSheet(CCirDraw& view, GridText* text, Point position, bool isFlag);

  std::string Caption() const {
    return isFlag_ ? QT_TRANSLATE_NOOP("Quarvel", "Flag") : QT_TRANSLATE_NOOP("Quarvel", "Grid Text");
  }
  bool IsNew() const { return text_ == nullptr; }
  // A new plain text has the step page and no Apply button.
  bool HasStepPage() const { return IsNew() && !isFlag_; }
  bool HasApply() const { return !HasStepPage(); }

  TextSheetFields fields;
  StepFields step;

  // False (15140 reported) when the counts are 0 or their product passes
  // 1024; the sheet stays open on the step page.
  static bool AcceptStep(const StepFields& values);
  // After every shown page stored its controls: new texts are made, an
  // edited text gets the fields.
  void OnOK();
  // Acts only on an edited text.
  void OnApply();
  // After an Apply the text gets back what it had when the sheet opened.
  void OnCancel();

 private:
  void ApplyToText();
  void CreateTexts();

  CCirDraw& view_;
  GridText* text_;
  Point position_;
  bool isFlag_;
  bool undoPending_ = true;
  TextFields saved_;
};
