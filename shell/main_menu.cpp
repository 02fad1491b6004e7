#include "shell/main_menu.h"

namespace {

constexpr MenuItem kFile[] = {
    {"&New...\tCtrl+N", 11400},         {"&Open...\tCtrl+O", 57601}, {"&Close", 57602},
    {"&Save\tCtrl+S", 57603},           {"Save &As...", 57604},      {"&Revert", 12506},
    {"&Bill of Materials...", 18506},  {"", 0},                     {"Print Pre&view", 57609},
    {"&Print...\tCtrl+P", 57607},       {"P&rinter Setup...", 57606}, {"", 0},
    {"&Folders...", 11100},
};

constexpr MenuItem kEdit[] = {
    {"&Undo\tCtrl+Z", 57643},          {"&Redo\tCtrl+Y", 57644},          {"", 0},
    {"Cu&t\tCtrl+X", 57635},           {"&Copy\tCtrl+C", 57634},          {"&Paste\tCtrl+V", 57637},
    {"Cle&ar\tDel", 57632},            {"Select A&ll\tCtrl+A", 57642},    {"", 0},
    {"&Step Box...", 17207},           {"&Mirror...", 17208},             {"R&otate\tCtrl+R", 17209},
    {"Flip &X", 17210},                {"Flip &Y", 17211},                {"Clear Cut &Wires\tCtrl+Del", 17215},
    {"Mo&ve Text\tCtrl+B", 17670},     {"Ma&ke Macro...\tCtrl+M", 17224}, {"Refresh Models...", 12913},
    {"", 0},
    {"&Find...\tCtrl+F", 17213},       {"R&epeat\tF3", 17216},            {"", 0},
    {"Bring to &Front", 17597},        {"Send to &Back", 17598},          {"", 0},
    {"Pr&operties...\tF10", 15678},
};

constexpr MenuItem kComponent[] = {
    {"Find Component\tCtrl+Shift+F", 17308},
};

constexpr MenuItem kWindows[] = {
    {"&Cascade\tShift+F5", 57650},   {"Tile &Vertical\tShift+F4", 57652}, {"Tile &Horizontal", 57651},
    {"&Overlap", 17304},             {"&Maximize", 17305},                {"", 0},
    {"Zoom &In\tCtrl+Num+", 17504},  {"Zoom O&ut\tCtrl+Num-", 17505},     {"", 0},
    {"C&alculator...", 17330},       {"Component &Editor...", 17306},     {"S&hape Editor...", 17309},
    {"Check Model &Library", 17313}, {"Model Li&mits Editor...", 20600},
};

constexpr MenuItem kOptions[] = {
    {"&Preferences...\tCtrl+Shift+P", 18410},
    {"&Global Settings...\tCtrl+Shift+G", 18408},
    {"&New Circuit Defaults...", 18419},
    {"&User Settings File", 18411},
    {"", 0},
    {"&Status Bar", 59393},
    {"&Default Tool Bars", 17302},
};

constexpr MenuItem kAnalysis[] = {
    {"&Transient...\tAlt+1", 17600},           {"&AC...\tAlt+2", 17601},
    {"&DC...\tAlt+3", 17602},                  {"D&ynamic DC\tAlt+4", 17607},
    {"Trans&fer Function...\tAlt+5", 17230},   {"&Sensitivity...\tAlt+6", 17250},
    {"", 0},                                   {"Probe T&ransient\tCtrl+Alt+1", 17603},
    {"Probe A&C\tCtrl+Alt+2", 17604},          {"Probe D&C\tCtrl+Alt+3", 17605},
    {"", 0},                                   {"&Run\tF2", 16067},
    {"&Limits...\tF9", 16070},                 {"Stepping...\tF11", 18100},
    {"&Optimize...\tCtrl+F11", 18899},         {"&Numeric Output\tF5", 17140},
    {"Analysis &Window\tF4", 17141},           {"&Watch\tCtrl+W", 17176},
    {"&Breakpoints...\tAlt+F9", 17179},        {"E&xit Analysis", 17143},
};

constexpr MenuItem kDemos[] = {
    {"&All Demos", 17820},          {"", 0},                        {"&3D Plots", 17821},
    {"&Model Libraries", 17822},    {"Mi&xed Mode", 17823},         {"&Analyses", 17824},
    {"A&nimation", 17825},          {"&Dynamic DC", 17826},         {"&Filter Designer", 17827},
    {"DS&P", 17828},                {"Monte &Carlo", 17829},        {"P&erformance Plots", 17830},
    {"P&robe", 17831},              {"&Schematics", 17832},         {"Sens&itivity", 17833},
    {"S&tepping", 17834},           {"S&ubcircuits", 17835},        {"&Transfer Function", 17836},
    {"&Optimizer", 17837},          {"R&F Tools", 17838},
};

constexpr MenuPopup kDemosPopup{"&Demos", kDemos};

constexpr MenuItem kHelp[] = {
    {"&Contents\tF1", 17800},     {"&Search for Help On...", 17801}, {"&Product Support", 17802},
    {"&Tip of the Day...", 17803}, {"", 0},                           {"S&tatistics...\tAlt+Z", 1021},
    {"&Demos", 0, &kDemosPopup},   {"", 0},                           {"&About Quarvel...", 17804},
};

constexpr MenuPopup kPopups[] = {
    {"&File", kFile},       {"&Edit", kEdit},         {"&Component", kComponent}, {"&Windows", kWindows},
    {"&Options", kOptions}, {"&Analysis", kAnalysis}, {"&Help", kHelp},
};

}  // namespace

std::span<const MenuPopup> MainMenu() { return kPopups; }
