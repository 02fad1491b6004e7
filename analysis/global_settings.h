#pragma once
// The Global Settings: the simulator option texts turned into the option
// values, which rows may change while a circuit is in analysis mode, and the
// preferences section "Global Settings".

class SectionFile;

// The METHOD radio buttons: never held back.
inline constexpr int kMethodControlId = 5636;

// True for the METHOD control, for every row while no circuit is in analysis
// mode, and otherwise for the rows changeable in analysis. `row` is the
// table index, or kMethodControlId.
bool IsSettingChangeable(int row);

// Converts the texts into the values: `all` every row, else only the rows
// changeable now.
void ApplyGlobalSettingTexts(bool all);

// Both directions of the section: "NAME=text" per row in table order, then
// "METHOD=TRAP" or "METHOD=GEAR"; reading matches names without regard to
// case, ignores other keys and applies every text.
int GlobalSettingsSection(SectionFile& file);
