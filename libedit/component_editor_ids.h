/*
 * Fixes the numbers by which the editor's code addresses its fields, labels and commands.
 * UpdateControls returns its ControlState records keyed by them, while CommandEnabled, EditFlag
 * and the status-bar prompts choose their case by them.
 */
#pragma once
// Control and command ids of the component editor.

namespace compedit {

// Fields and labels.
inline constexpr int kNameLabel = 12300;
inline constexpr int kName = 12301;
inline constexpr int kShape = 12302;
inline constexpr int kDefinition = 12303;
inline constexpr int kTotal = 12304;
inline constexpr int kFirstCountLabel = 12305;
inline constexpr int kFirstCount = 12306;
inline constexpr int kSecondCountLabel = 12307;
inline constexpr int kSecondCount = 12308;
inline constexpr int kTree = 12309;
inline constexpr int kPalette = 12315;
// The hex value beside a check box is its bit in the entry's mask. kFlagBoxes holds the same pairs
// for the code, so keep the two in step.
inline constexpr int kAssignName = 12317;     // 0x80
inline constexpr int kShowPart = 12318;       // 0x1000
inline constexpr int kShowDisplay = 12319;    // 0x800
inline constexpr int kShowModel = 12320;      // 0x40
inline constexpr int kMemo = 12327;
inline constexpr int kUpperLabelPane = 12328;
inline constexpr int kLowerLabelPane = 12329;
inline constexpr int kPinPane = 12330;
inline constexpr int kShowPinNames = 12331;   // 0x4000
inline constexpr int kShowPinNumbers = 12332; // 0x2000
inline constexpr int kCost = 12344;
inline constexpr int kPower = 12346;

// Tool-bar commands.
inline constexpr int kAddPartWizard = 12310;
// Command and field ids share one ControlRecord map, so a new id must differ from those of both
// groups, or two controls would overwrite each other's state.
inline constexpr int kAddPart = 12311;
inline constexpr int kAddGroup = 12312;
inline constexpr int kDelete = 12313;
inline constexpr int kMerge = 12314;
inline constexpr int kCopy = 12324;
inline constexpr int kPaste = 12325;
inline constexpr int kZoomOut = 12333;
inline constexpr int kZoomIn = 12334;
inline constexpr int kOpen = 12340;
inline constexpr int kNew = 12341;
inline constexpr int kClearPalettes = 12342;
inline constexpr int kImportWizard = 12347;
inline constexpr int kSaveAsQv6 = 12348;
inline constexpr int kInfo = 12349;
inline constexpr int kReplace = 12351;
inline constexpr int kUndo = 12352;
inline constexpr int kRedo = 12353;
inline constexpr int kSort = 12354;
inline constexpr int kPartsList = 12355;
inline constexpr int kMoveParts = 1324;
inline constexpr int kFind = 17308;
inline constexpr int kHelp = 9;

}  // namespace compedit
