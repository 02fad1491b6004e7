#pragma once
// The fields of a QV4 circuit file that differ in form from the later line
// layout: option letters, the Monte Carlo letter code, the stepped name and
// the grid-text style, each turned into the present settings.

#include <array>
#include <string>
#include <string_view>

#include "circuit/analysis_state.h"
#include "core/font_record.h"

// The three option-letter fields (transient, AC, DC) set the option bits of
// the analysis kinds.
void ApplyQv4OptionLetters(AnalysisState& analysis, const std::array<std::string, 3>& letters);

// The distribution of a Monte Carlo letter code (its first character, or its
// second when the first is "1", any case): 1 Normal for B, 2 Linear for C,
// 3 Worst Case for D, else 0.
int Qv4MonteCarloDistribution(std::string_view code);

// The stepped name ("R1", "R1.Value" style texts with one or two dots) and the
// method field ("1b" logarithmic) give the slot's name, parameter and flags.
void ApplyQv4SteppedName(StepSlot& slot, std::string_view steppedName, std::string_view method);

// The font of a QV4 grid text from its style byte and size, on the face of
// the document's default grid-text font.
FontSpec Qv4GridTextFont(int styleByte, int size, const FontSpec& defaultFont);

// The text of a QV4 grid text: ".pin" and a number n becomes "Pin" and the
// letter n + 64; a ".define" text gets CaretToDoubleStar.
std::string Qv4GridTextText(std::string_view text);

// The first transient stepping slot follows a part renamed during the
// conversion when it steps that part as a component. Returns whether it did.
bool RenameQv4SteppedPart(AnalysisState& analysis, std::string_view oldName, std::string_view newName);
