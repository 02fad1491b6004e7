/*
 * Holds the main window's fixed menu as constant tables and hands them out as one span. Each popup
 * pairs a title with a span over an item table, and an item can point to a further popup, so a
 * reader walks the tree from kPopups down. An empty text with command 0 is a separator. Tables
 * stand before whatever refers to them and have static storage, so the spans and pointers stay
 * valid while the program runs.
 */
#include "shell/main_menu.h"

#include "shell/command_ids.h"

namespace {

// The recent files and Exit join these items at run time; the recent ids start at 57616, with
// 57615 kept for their separator.
constexpr MenuItem kFile[] = {
    {"&New...\tCtrl+N", cmd::kNew},
    {"&Open...\tCtrl+O", cmd::kOpen},
    {"&Close", cmd::kClose},
    {"&Save\tCtrl+S", cmd::kSave},
    {"Save &As...", cmd::kSaveAs},
    {"&Revert", cmd::kRevert},
    {"&Bill of Materials...", cmd::kBillOfMaterials},
    {"Create SP&ICE Netlist...", cmd::kCreateSpiceNetlist},
    {"PCB Ne&tlist...", cmd::kPcbNetlist},
    {"Recreate &Monte Carlo Circuits...", cmd::kRecreateMonteCarloCircuits},
    {"", 0},
    {"Print Pre&view", cmd::kPrintPreview},
    {"&Print...\tCtrl+P", cmd::kPrint},
    {"P&rinter Setup...", cmd::kPrinterSetup},
    {"", 0},
    {"&Folders...", cmd::kFolders},
};

// Opened from the Edit menu through kCopyPicturePopup, not from the menu bar.
constexpr MenuItem kCopyPicture[] = {
    {"Copy &Window as Bitmap", cmd::kCopyWindow},
    {"Copy &Region as Bitmap", cmd::kMatchBracket},
    {"Copy Window as W&MF", cmd::kCopyWmf},
    {"Copy Window as &EMF", cmd::kCopyEmf},
    {"&Save Picture...", cmd::kCopyWindowToPictureFile},
};

// Needs an address of its own, because the item in kEdit holds a pointer to it. The title repeats
// that item's text.
constexpr MenuPopup kCopyPicturePopup{"Copy &Picture", kCopyPicture};

// The text after a tab only shows a key; nothing in this table binds it. The picture item has
// command 0 and is still no separator, since its submenu pointer is set.
constexpr MenuItem kEdit[] = {
    {"&Undo\tCtrl+Z", cmd::kUndo},
    {"&Redo\tCtrl+Y", cmd::kRedo},
    {"", 0},
    {"Cu&t\tCtrl+X", cmd::kCut},
    {"&Copy\tCtrl+C", cmd::kCopy},
    {"&Paste\tCtrl+V", cmd::kPaste},
    {"Cle&ar\tDel", cmd::kClear},
    {"Copy P&icture", 0, &kCopyPicturePopup},
    {"Select A&ll\tCtrl+A", cmd::kSelectAll},
    {"", 0},
    {"&Step Box...", cmd::kStepBox},
    {"&Mirror...", cmd::kMirror},
    {"R&otate\tCtrl+R", cmd::kRotate},
    {"Flip &X", cmd::kFlipX},
    {"Flip &Y", cmd::kFlipY},
    {"Clear Cut &Wires\tCtrl+Del", cmd::kClearCutWires},
    {"Mo&ve Text\tCtrl+B", cmd::kMoveText},
    {"Reset No&de Positions", cmd::kResetNodePositions},
    {"Ma&ke Macro...\tCtrl+M", cmd::kMakeMacro},
    {"Refresh Models...", cmd::kRefreshModels},
    {"Re&name Components", cmd::kRenameComponents},
    {"Rename Symbol&ic Names", cmd::kRenameDefines},
    {"", 0},
    {"&Find...\tCtrl+F", cmd::kFind},
    {"R&epeat\tF3", cmd::kRepeat},
    {"Re&place...", cmd::kReplace},
    {"", 0},
    {"Bring to &Front", cmd::kBringToFront},
    {"Send to &Back", cmd::kSendToBack},
    {"", 0},
    {"Pr&operties...\tF10", cmd::kProperties},
};

// Holds just the fixed item; the components join it when the menu opens.
constexpr MenuItem kComponent[] = {
    {"Find Component\tCtrl+Shift+F", cmd::kFindComponent},
};

// Open windows are added at run time with ids from 65280. Nine of them, 65280 to 65288, fit before
// kMoreWindowsCommand at 65289.
constexpr MenuItem kWindows[] = {
    {"&Cascade\tShift+F5", cmd::kCascade},
    {"Tile &Vertical\tShift+F4", cmd::kTileVertical},
    {"Tile &Horizontal", cmd::kTileHorizontal},
    {"&Overlap", cmd::kOverlap},
    {"&Maximize", cmd::kMaximize},
    {"", 0},
    {"Zoom &In\tCtrl+Num+", cmd::kZoomIn},
    {"Zoom O&ut\tCtrl+Num-", cmd::kZoomOut},
    {"&Split Vertically", cmd::kSplitVertically},
    {"S&plit Horizontally", cmd::kSplitHorizontally},
    {"&Remove Split", cmd::kRemoveSplit},
    {"", 0},
    {"C&alculator...", cmd::kCalculator},
    {"Component &Editor...", cmd::kComponentEditor},
    {"S&hape Editor...", cmd::kShapeEditor},
    {"&Package Editor...", cmd::kPackageEditor},
    {"Check Model &Library", cmd::kCheckModelLibrary},
    {"Model Li&mits Editor...", cmd::kModelLimitsEditor},
    {"", 0},
    {"Ac&tive Filter Designer...", cmd::kActiveFilters},
    {"Passive Filter &Designer...", cmd::kPassiveFilters},
};

// Status Bar and Default Tool Bars carry no checked state here, as MenuItem has no field for one.
constexpr MenuItem kOptions[] = {
    {"&Preferences...\tCtrl+Shift+P", cmd::kPreferences},
    {"&Global Settings...\tCtrl+Shift+G", cmd::kGlobalSettings},
    {"&New Circuit Defaults...", cmd::kNewCircuitDefaults},
    {"&User Settings File", cmd::kUserSettingsFile},
    {"", 0},
    {"&Status Bar", cmd::kStatusBar},
    {"&Default Tool Bars", cmd::kDefaultToolBars},
};

// The probe items send commands of their own rather than the plain analysis command with a mode.
constexpr MenuItem kAnalysis[] = {
    {"&Transient...\tAlt+1", cmd::kTransient},
    {"&AC...\tAlt+2", cmd::kAc},
    {"&DC...\tAlt+3", cmd::kDc},
    {"D&ynamic DC\tAlt+4", cmd::kDynamicDc},
    {"Trans&fer Function...\tAlt+5", cmd::kTransferFunction},
    {"&Sensitivity...\tAlt+6", cmd::kSensitivity},
    {"", 0},
    {"Probe T&ransient\tCtrl+Alt+1", cmd::kProbeTransient},
    {"Probe A&C\tCtrl+Alt+2", cmd::kProbeAc},
    {"Probe D&C\tCtrl+Alt+3", cmd::kProbeDc},
    {"", 0},
    {"&Run\tF2", cmd::kRun},
    {"&Limits...\tF9", cmd::kLimits},
    {"Stepping...\tF11", cmd::kStepping},
    {"&Optimize...\tCtrl+F11", cmd::kOptimize},
    {"&Numeric Output\tF5", cmd::kNumericOutput},
    {"Analysis &Window\tF4", cmd::kAnalysisWindow},
    {"&Watch\tCtrl+W", cmd::kWatch},
    {"&Breakpoints...\tAlt+F9", cmd::kBreakpoints},
    {"E&xit Analysis", cmd::kExitAnalysis},
};

// All Demos has a command of its own, so a new demo row is not added to it by this table.
constexpr MenuItem kDemos[] = {
    {"&All Demos", cmd::kAllDemos},
    {"", 0},
    {"&3D Plots", cmd::kDemo3DPlots},
    {"&Model Libraries", cmd::kDemoModelLibraries},
    {"Mi&xed Mode", cmd::kDemoMixedMode},
    {"&Analyses", cmd::kDemoAnalyses},
    {"A&nimation", cmd::kDemoAnimation},
    {"&Dynamic DC", cmd::kDemoDynamicDc},
    {"&Filter Designer", cmd::kDemoFilterDesigner},
    {"DS&P", cmd::kDemoDsp},
    {"Monte &Carlo", cmd::kDemoMonteCarlo},
    {"P&erformance Plots", cmd::kDemoPerformancePlots},
    {"P&robe", cmd::kDemoProbe},
    {"&Schematics", cmd::kDemoSchematics},
    {"Sens&itivity", cmd::kDemoSensitivity},
    {"S&tepping", cmd::kDemoStepping},
    {"S&ubcircuits", cmd::kDemoSubcircuits},
    {"&Transfer Function", cmd::kDemoTransferFunction},
    {"&Optimizer", cmd::kDemoOptimizer},
    {"R&F Tools", cmd::kDemoRfTools},
};

constexpr MenuPopup kDemosPopup{"&Demos", kDemos};

// Must follow kDemosPopup, whose address the Demos row takes.
constexpr MenuItem kHelp[] = {
    {"&Contents\tF1", cmd::kHelpContents},
    {"&Search for Help On...", cmd::kSearchHelp},
    {"&Product Support", cmd::kProductSupport},
    {"&Tip of the Day...", cmd::kTipOfTheDay},
    {"", 0},
    {"S&tatistics...\tAlt+Z", cmd::kStatistics},
    {"&Demos", 0, &kDemosPopup},
    {"", 0},
    {"&About Quarvel...", cmd::kAbout},
};

// The order here is the order of the span, and so of the pop-ups as a caller meets them. A new
// table shows up only once it has a row here or a parent item.
constexpr MenuPopup kPopups[] = {
    {"&File", kFile},       {"&Edit", kEdit},         {"&Component", kComponent}, {"&Windows", kWindows},
    {"&Options", kOptions}, {"&Analysis", kAnalysis}, {"&Help", kHelp},
};

}  // namespace

// The array turns into a span with its length, so adding a popup needs no count. The caller gets a
// view of constant data and must not free it.
std::span<const MenuPopup> MainMenu() { return kPopups; }
