/*
 * Holds the fixed table that describes the kinds of part, one row per kind number, and the lookups
 * over it. A kind number is the row index, so row order is part of the data: FindDeviceKind turns
 * a number into a row, and DeviceKindByName goes from a name back to a number.
 * DeviceKindHasAttribute builds on FindDeviceKind to ask which attributes a kind carries. The slot
 * macros below spare the digital rows from repeating the same lists and are undefined again after
 * the table. Apart from partCount, which ClearDeviceKindPartCounts resets, the rows stay constant
 * at run time.
 */
#include "circuit/device_kind.h"

#include "circuit/attribute_kind.h"
#include "core/text_search.h"

namespace {

using F = DeviceFamily;

// The slots that most digital primitives carry: the first slot empty, then the
// models, the delay selection and the supply nodes.
#define DIG7                                                                      \
  {0, kAttrTimingModel, kAttrIoModel, kAttrMntymxdly, kAttrIoLevel, kAttrPowerNode, \
   kAttrGroundNode},                                                              \
  {0, 19021, 19022, 19023, 19024, 19025, 19026}
// The short list for kinds without a timing model or delay selection, such as PULLUP and DIGITAL
// LED. Like its neighbours, the macro expands to two initializers, the attribute slots and then
// their help ids, so a row that uses it has only the reserved column left to give. The two lists
// must stay in step, since the help id at an index belongs to the slot at that index: here index 2
// pairs kAttrIoLevel with 19024. Indexes 5 to 8 are not given and become 0, which means empty.
#define DIG5                                                         \
  {0, kAttrIoModel, kAttrIoLevel, kAttrPowerNode, kAttrGroundNode}, \
  {0, 19022, 19024, 19025, 19026}
// The list for rows 101 to 112, from PLAND to PLNXORC. It is the DIG7 list with kAttrFile and
// kAttrData put in after kAttrIoModel, which moves kAttrMntymxdly from index 3 to index 5. It
// fills all nine entries, the empty first one included, so one more attribute here needs a larger
// kDeviceKindAttributeSlots or the table no longer compiles.
#define PLD_SLOTS                                                                      \
  {0, kAttrTimingModel, kAttrIoModel, kAttrFile, kAttrData, kAttrMntymxdly, kAttrIoLevel, \
   kAttrPowerNode, kAttrGroundNode},                                                   \
  {0, 19021, 19022, 19012, 19034, 19023, 19024, 19025, 19026}
// The list for the two nameless memory rows, 113 and 114. Unlike the other three macros it uses
// the first slot, for kAttrData, and it has no kAttrIoLevel. The help id for kAttrData is 19033
// here but 19034 in PLD_SLOTS, so a help id depends on the kind as well as on the attribute and
// must be read from the row's own list. Seven entries are given and the last two become 0.
#define MEMORY_SLOTS                                                                 \
  {kAttrData, kAttrTimingModel, kAttrIoModel, kAttrFile, kAttrMntymxdly, kAttrPowerNode, \
   kAttrGroundNode},                                                                 \
  {19033, 19021, 19022, 19012, 19023, 19025, 19026}

}  // namespace

// Columns: letter, digital class, pin domain, help context, device list,
// pin-name id, model type, variable mask, pin count, name, digital flags,
// part count, attribute slots, their help ids, reserved.
const DeviceKind DeviceKinds[kDeviceKindCount] = {
    /*0*/ {' ', 0, 0, 0, F::kNone, 8401, -1, 0, 0, "NULL", 0, 0, {}, {}, {}},
    /*1*/ {'V', 0, 0, 6001, F::kSource, 8470, -1, 0x28000, 2, "Battery", 0, 0, {kAttrValue}, {19067}, {}},
    /*2*/ {'R', 0, 0, 6002, F::kResistor, 8470, 14, 0x8001, 2, "Resistor", 0x1000000, 0,
           {kAttrValue, kAttrFreq, kAttrModel}, {19040, 19045, 19002}, {}},
    /*3*/ {'L', 0, 0, 6003, F::kInductor, 8470, 13, 0x8004, 2, "Inductor", 0x1000000, 0,
           {kAttrValue, kAttrFreq, kAttrModel}, {19064, 19045, 19002}, {}},
    /*4*/ {'C', 0, 0, 6004, F::kCapacitor, 8470, 12, 0x8002, 2, "Capacitor", 0x1000000, 0,
           {kAttrValue, kAttrFreq, kAttrModel}, {19062, 19045, 19002}, {}},
    /*5*/ {'D', 0, 0, 6005, F::kDiode, 8480, 1, 0x8008, 2, "Diode", 0, 0,
           {kAttrValue, kAttrModel}, {19041, 19001}, {}},
    /*6*/ {'Q', 0, 0, 6006, F::kBjt, 8420, 2, 0x10, 3, "NPN", 0, 0, {kAttrValue, kAttrModel}, {19042, 19001}, {}},
    /*7*/ {'Q', 0, 0, 6007, F::kBjt, 8420, 15, 0x10, 3, "PNP", 0, 0, {kAttrValue, kAttrModel}, {19042, 19001}, {}},
    /*8*/ {'M', 0, 0, 6008, F::kMosfet, 8430, 16, 0x20, 4, "PMOS", 0, 0, {kAttrValue, kAttrModel}, {19005, 19001}, {}},
    /*9*/ {'M', 0, 0, 6009, F::kMosfet, 8430, 3, 0x20, 4, "NMOS", 0, 0, {kAttrValue, kAttrModel}, {19005, 19001}, {}},
    /*10*/ {'K', 0, 0, 6010, F::kNone, 8490, -1, 0, 4, "Transformer", 0, 0, {kAttrValue}, {19003}, {}},
    /*11*/ {'I', 0, 0, 6011, F::kSource, 8470, -1, 0x8800, 2, "ISpice", 0, 0, {kAttrValue}, {19050}, {}},
    /*12*/ {' ', 0, 0, 6012, F::kSwitch, 8490, -1, 0, 4, "Switch", 0, 0, {kAttrValue}, {19046}, {}},
    /*13*/ {'V', 0, 0, 6013, F::kPulse, 8470, 5, 0x8100, 2, "Pulse source", 0, 0, {0, kAttrModel}, {0, 19001}, {}},
    /*14*/ {' ', 0, 0, 0, F::kNone, 8400, -1, 0, 2, "Short", 0, 0, {}, {}, {}},
    /*15*/ {'T', 0, 0, 6015, F::kTline, 8635, 7, 0x2000, 4, "Tline", 0x1000000, 0,
            {kAttrValue, kAttrModel}, {19047, 19002}, {}},
    /*16*/ {'U', 0, 0, 6016, F::kUserSource, 8470, -1, 0x9000, 2, "User source", 0, 0,
            {kAttrFile, kAttrExpression}, {19065, 19059}, {}},
    /*17*/ {'V', 0, 0, 6017, F::kSine, 8470, 6, 0x8400, 2, "Sine source", 0, 0, {0, kAttrModel}, {0, 19001}, {}},
    /*18*/ {' ', 0, 0, 6018, F::kNone, 8400, -1, 0, 1, "Ground", 0, 0, {}, {}, {}},
    /*19*/ {'X', 0, 0, 6019, F::kOpamp, 8460, 0, 0x200, 5, "Opamp", 0, 0, {0, kAttrModel}, {0, 19001}, {}},
    /*20*/ {' ', 0, 0, 6020, F::kNone, 8400, -1, 0, 2, "Jumper", 0, 0, {}, {}, {}},
    /*21*/ {'I', 0, 0, 6021, F::kSource, 8470, -1, 0, 2, "Isource", 0, 0, {kAttrValue}, {19068}, {}},
    /*22*/ {'X', 2, 2, 6022, F::kNone, 8510, -1, 0, -1, "Macro", 0, 0, {kAttrFile}, {19013}, {}},
    /*23*/ {'T', 0, 0, 6023, F::kNone, 8400, -1, 0, 1, "Tie", 0, 0, {}, {}, {}},
    /*24*/ {'J', 0, 0, 6024, F::kJfet, 8450, 17, 0x80, 3, "PJFET", 0, 0, {kAttrValue, kAttrModel}, {19043, 19001}, {}},
    /*25*/ {'J', 0, 0, 6025, F::kJfet, 8450, 4, 0x80, 3, "NJFET", 0, 0, {kAttrValue, kAttrModel}, {19043, 19001}, {}},
    /*26*/ {'G', 0, 0, 6026, F::kControlled, 8490, -1, 0x4000, 4, "IofV", 0, 0, {kAttrValue}, {19063}, {}},
    /*27*/ {'F', 0, 0, 6027, F::kControlled, 8490, -1, 0x4000, 4, "IofI", 0, 0, {kAttrValue}, {19063}, {}},
    /*28*/ {'E', 0, 0, 6028, F::kControlled, 8490, -1, 0x4000, 4, "VofV", 0, 0, {kAttrValue}, {19063}, {}},
    /*29*/ {'H', 0, 0, 6029, F::kControlled, 8490, -1, 0x4000, 4, "VofI", 0, 0, {kAttrValue}, {19063}, {}},
    /*30*/ {'V', 0, 0, 6030, F::kSource, 8470, -1, 0x8800, 2, "VSpice", 0, 0, {kAttrValue}, {19050}, {}},
    /*31*/ {'G', 0, 0, 6031, F::kLaplace, 8490, -1, 0x4000, 4, "LFIofV", 0, 0, {kAttrLaplace}, {19018}, {}},
    /*32*/ {'F', 0, 0, 6032, F::kLaplace, 8490, -1, 0x4000, 4, "LFIofI", 0, 0, {kAttrLaplace}, {19018}, {}},
    /*33*/ {'E', 0, 0, 6033, F::kLaplace, 8490, -1, 0x4000, 4, "LFVofV", 0, 0, {kAttrLaplace}, {19018}, {}},
    /*34*/ {'H', 0, 0, 6034, F::kLaplace, 8490, -1, 0x4000, 4, "LFVofI", 0, 0, {kAttrLaplace}, {19018}, {}},
    /*35*/ {'G', 0, 0, 6035, F::kFunction, 8470, -1, 0xc000, 2, "NFI", 0, 0,
            {kAttrValue, kAttrFreq, kAttrNoiseExpression}, {19015, 19045, 19056}, {}},
    /*36*/ {'Q', 0, 0, 6006, F::kBjt, 8500, 2, 0x10, 4, "NPN4", 0, 0, {kAttrValue, kAttrModel}, {19042, 19001}, {}},
    /*37*/ {'E', 0, 0, 6037, F::kFunction, 8470, -1, 0xc000, 2, "NFV", 0, 0,
            {kAttrValue, kAttrFreq}, {19014, 19045}, {}},
    /*38*/ {'Q', 0, 0, 6007, F::kBjt, 8500, 38, 0x10, 4, "PNP4", 0, 0, {kAttrValue, kAttrModel}, {19042, 19001}, {}},
    /*39*/ {'G', 0, 0, 6039, F::kTable, 8490, -1, 0x4000, 4, "NTIofV", 0, 0, {kAttrTable}, {19016}, {}},
    /*40*/ {'F', 0, 0, 6040, F::kTable, 8490, -1, 0x4000, 4, "NTIofI", 0, 0, {kAttrTable}, {19016}, {}},
    /*41*/ {'E', 0, 0, 6041, F::kTable, 8490, -1, 0x4000, 4, "NTVofV", 0, 0, {kAttrTable}, {19016}, {}},
    /*42*/ {'H', 0, 0, 6042, F::kTable, 8490, -1, 0x4000, 4, "NTVofI", 0, 0, {kAttrTable}, {19016}, {}},
    /*43*/ {'G', 0, 0, 6043, F::kLaplaceTable, 8490, -1, 0x4000, 4, "LTIofV", 0, 0,
            {kAttrFreq, kAttrKeyword}, {19017, 19066}, {}},
    /*44*/ {'F', 0, 0, 6044, F::kLaplaceTable, 8490, -1, 0x4000, 4, "LTIofI", 0, 0,
            {kAttrFreq, kAttrKeyword}, {19017, 19066}, {}},
    /*45*/ {'E', 0, 0, 6045, F::kLaplaceTable, 8490, -1, 0x4000, 4, "LTVofV", 0, 0,
            {kAttrFreq, kAttrKeyword}, {19017, 19066}, {}},
    /*46*/ {'H', 0, 0, 6046, F::kLaplaceTable, 8490, -1, 0x4000, 4, "LTVofI", 0, 0,
            {kAttrFreq, kAttrKeyword}, {19017, 19066}, {}},
    /*47*/ {' ', 0, 0, 6047, F::kNone, 8401, -1, 0, 0, "Blank", 0, 0, {kAttrText}, {19037}, {}},
    /*48*/ {'B', 0, 0, 6048, F::kGaAsFet, 8450, 9, 0x40, 3, "GaAsFET", 0, 0,
            {kAttrValue, kAttrModel}, {19043, 19001}, {}},
    /*49*/ {'X', 2, 2, 6049, F::kNone, 8510, -1, 0, -1, "Subckt", 0, 0,
            {kAttrName, kAttrFile, kAttrParams, kAttrTextColon}, {19008, 19009, 19010, 19011}, {}},
    /*50*/ {'G', 0, 0, 6050, F::kPoly, 8470, -1, 0xc000, 2, "GIofV", 0, 0, {kAttrValue}, {19019}, {}},
    /*51*/ {'F', 0, 0, 6051, F::kPoly, 8470, -1, 0xc000, 2, "FIofI", 0, 0, {kAttrValue}, {19020}, {}},
    /*52*/ {'E', 0, 0, 6052, F::kPoly, 8470, -1, 0xc000, 2, "EVofV", 0, 0, {kAttrValue}, {19019}, {}},
    /*53*/ {'H', 0, 0, 6053, F::kPoly, 8470, -1, 0xc000, 2, "HVofI", 0, 0, {kAttrValue}, {19020}, {}},
    /*54*/ {'N', 1, 2, 6054, F::kNone, 8600, 19, 0, 4, "N", 0x1000, 0,
            {0, kAttrModel, kAttrIoModel, kAttrIs}, {0, 19001, 19022, 19039}, {}},
    /*55*/ {'O', 1, 2, 6055, F::kNone, 8590, 18, 0, 3, "O", 0x1000, 0,
            {0, kAttrModel, kAttrIoModel}, {0, 19001, 19022}, {}},
    /*56*/ {'U', 1, 2, 6056, F::kNone, 8570, 20, 0, -1, "ADC", 0x2020, 0, DIG7, {}},
    /*57*/ {'U', 1, 2, 6057, F::kNone, 8580, 21, 0, -1, "DAC", 0x2020, 0, DIG7, {}},
    /*58*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, 2, "BUF", 0x111000, 0, DIG7, {}},
    /*59*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, 2, "INV", 0x111000, 0, DIG7, {}},
    /*60*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, -1, "AND", 0x142001, 0, DIG7, {}},
    /*61*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, -1, "NAND", 0x142001, 0, DIG7, {}},
    /*62*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, -1, "OR", 0x142001, 0, DIG7, {}},
    /*63*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, -1, "NOR", 0x142001, 0, DIG7, {}},
    /*64*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, 3, "XOR", 0x121000, 0, DIG7, {}},
    /*65*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, 3, "NXOR", 0x121000, 0, DIG7, {}},
    /*66*/ {'U', 1, 1, 6058, F::kNone, 58, 0, 0, 0, "BUFA", 0x10002100, 0, DIG7, {}},
    /*67*/ {'U', 1, 1, 6058, F::kNone, 59, 0, 0, 0, "INVA", 0x10002100, 0, DIG7, {}},
    /*68*/ {'U', 1, 1, 6058, F::kNone, 60, 0, 0, 0, "ANDA", 0x10004100, 0, DIG7, {}},
    /*69*/ {'U', 1, 1, 6058, F::kNone, 61, 0, 0, 0, "NANDA", 0x10004100, 0, DIG7, {}},
    /*70*/ {'U', 1, 1, 6058, F::kNone, 62, 0, 0, 0, "ORA", 0x10004100, 0, DIG7, {}},
    /*71*/ {'U', 1, 1, 6058, F::kNone, 63, 0, 0, 0, "NORA", 0x10004100, 0, DIG7, {}},
    /*72*/ {'U', 1, 1, 6058, F::kNone, 64, 0, 0, 0, "XORA", 0x10002100, 0, DIG7, {}},
    /*73*/ {'U', 1, 1, 6058, F::kNone, 65, 0, 0, 0, "NXORA", 0x10002100, 0, DIG7, {}},
    /*74*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, -1, "AO", 0x144101, 0, DIG7, {}},
    /*75*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, -1, "OA", 0x144101, 0, DIG7, {}},
    /*76*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, -1, "AOI", 0x144101, 0, DIG7, {}},
    /*77*/ {'U', 1, 1, 6058, F::kNone, 8410, 22, 0, -1, "OAI", 0x144101, 0, DIG7, {}},
    /*78*/ {'U', 1, 1, 6078, F::kNone, 8410, 23, 0, 3, "BUF3", 0x191000, 0, DIG7, {}},
    /*79*/ {'U', 1, 1, 6078, F::kNone, 8410, 23, 0, 3, "INV3", 0x191000, 0, DIG7, {}},
    /*80*/ {'U', 1, 1, 6078, F::kNone, 8410, 23, 0, -1, "AND3", 0x1c2001, 0, DIG7, {}},
    /*81*/ {'U', 1, 1, 6078, F::kNone, 8410, 23, 0, -1, "NAND3", 0x1c2001, 0, DIG7, {}},
    /*82*/ {'U', 1, 1, 6078, F::kNone, 8410, 23, 0, -1, "OR3", 0x1c2001, 0, DIG7, {}},
    /*83*/ {'U', 1, 1, 6078, F::kNone, 8410, 23, 0, -1, "NOR3", 0x1c2001, 0, DIG7, {}},
    /*84*/ {'U', 1, 1, 6078, F::kNone, 8410, 23, 0, 4, "XOR3", 0x1a1000, 0, DIG7, {}},
    /*85*/ {'U', 1, 1, 6078, F::kNone, 8410, 23, 0, 4, "NXOR3", 0x1a1000, 0, DIG7, {}},
    /*86*/ {'U', 1, 1, 6078, F::kNone, 78, 0, 0, 0, "BUF3A", 0x10002100, 0, {}, {}, {}},
    /*87*/ {'U', 1, 1, 6078, F::kNone, 79, 0, 0, 0, "INV3A", 0x10002100, 0, {}, {}, {}},
    /*88*/ {'U', 1, 1, 6078, F::kNone, 80, 0, 0, 0, "AND3A", 0x10004100, 0, {}, {}, {}},
    /*89*/ {'U', 1, 1, 6078, F::kNone, 81, 0, 0, 0, "NAND3A", 0x10004100, 0, {}, {}, {}},
    /*90*/ {'U', 1, 1, 6078, F::kNone, 82, 0, 0, 0, "OR3A", 0x10004100, 0, {}, {}, {}},
    /*91*/ {'U', 1, 1, 6078, F::kNone, 83, 0, 0, 0, "NOR3A", 0x10004100, 0, {}, {}, {}},
    /*92*/ {'U', 1, 1, 6078, F::kNone, 84, 0, 0, 0, "XOR3A", 0x10002100, 0, {}, {}, {}},
    /*93*/ {'U', 1, 1, 6078, F::kNone, 85, 0, 0, 0, "NXOR3A", 0x10002100, 0, {}, {}, {}},
    /*94*/ {'U', 1, 1, 6094, F::kNone, 8520, 24, 0, 7, "JKFF", 0x2100, 0, DIG7, {}},
    /*95*/ {'U', 1, 1, 6094, F::kNone, 8530, 24, 0, 6, "DFF", 0x2100, 0, DIG7, {}},
    /*96*/ {'U', 1, 1, 6096, F::kNone, 8540, 25, 0, 7, "SRFF", 0x2100, 0, DIG7, {}},
    /*97*/ {'U', 1, 1, 6096, F::kNone, 8550, 25, 0, 6, "DLTCH", 0x2100, 0, DIG7, {}},
    /*98*/ {'U', 1, 1, 6098, F::kNone, 8650, -1, 0, 1, "PULLUP", 0x102100, 0, DIG5, {}},
    /*99*/ {'U', 1, 1, 6098, F::kNone, 8650, -1, 0, 1, "PULLDN", 0x102100, 0, DIG5, {}},
    /*100*/ {'U', 1, 1, 6100, F::kNone, 8410, 26, 0, 2, "DLYLINE", 0x111000, 0, DIG7, {}},
    /*101*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLAND", 0x244003, 0, PLD_SLOTS, {}},
    /*102*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLOR", 0x244003, 0, PLD_SLOTS, {}},
    /*103*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLXOR", 0x244003, 0, PLD_SLOTS, {}},
    /*104*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLNAND", 0x244003, 0, PLD_SLOTS, {}},
    /*105*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLNOR", 0x244003, 0, PLD_SLOTS, {}},
    /*106*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLNXOR", 0x244003, 0, PLD_SLOTS, {}},
    /*107*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLANDC", 0x244003, 0, PLD_SLOTS, {}},
    /*108*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLORC", 0x244003, 0, PLD_SLOTS, {}},
    /*109*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLXORC", 0x244003, 0, PLD_SLOTS, {}},
    /*110*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLNANDC", 0x244003, 0, PLD_SLOTS, {}},
    /*111*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLNORC", 0x244003, 0, PLD_SLOTS, {}},
    /*112*/ {'U', 1, 1, 6101, F::kNone, 8410, 27, 0, -1, "PLNXORC", 0x244003, 0, PLD_SLOTS, {}},
    /*113*/ {'U', 1, 1, 6113, F::kNone, 0, 28, 0, -1, "", 0x2c400c, 0, MEMORY_SLOTS, {}},
    /*114*/ {'U', 1, 1, 6114, F::kNone, 0, 29, 0, -1, "", 0x2c400c, 0, MEMORY_SLOTS, {}},
    /*115*/ {'S', 0, 0, 6115, F::kSSwitch, 8630, 10, 0, 4, "S", 0, 0, {0, kAttrModel}, {0, 19001}, {}},
    /*116*/ {'W', 0, 0, 6116, F::kWSwitch, 8640, 11, 0, 2, "W", 0, 0, {kAttrRef, kAttrModel}, {19035, 19001}, {}},
    /*117*/ {'U', 1, 1, 6117, F::kNone, 8410, -1, 0, -1, "STIM", 0x204010, 0,
             {kAttrFormat, kAttrCommand, kAttrIoModel, kAttrTimestep, kAttrIoLevel, kAttrPowerNode,
              kAttrGroundNode},
             {19027, 19028, 19022, 19029, 19024, 19025, 19026}, {}},
    /*118*/ {'U', 1, 1, 6118, F::kNone, 8658, 30, 0, 3, "NBTG", 0, 0, DIG7, {}},
    /*119*/ {'U', 1, 1, 6119, F::kNone, 8658, 30, 0, 3, "PBTG", 0, 0, DIG7, {}},
    /*120*/ {'U', 1, 1, 6120, F::kNone, 8510, 22, 0, -1, "LOGICEXP", 0x244003, 0,
             {kAttrLogic, kAttrTimingModel, kAttrIoModel, kAttrMntymxdly, kAttrIoLevel, kAttrPowerNode,
              kAttrGroundNode},
             {19030, 19021, 19022, 19023, 19024, 19025, 19026}, {}},
    /*121*/ {'U', 1, 1, 6121, F::kNone, 8510, -1, 0, -1, "PINDLY", 0x248003, 0,
             {kAttrPinDelay, kAttrIoModel, kAttrMntymxdly, kAttrIoLevel, kAttrPowerNode, kAttrGroundNode},
             {19031, 19022, 19023, 19024, 19025, 19026}, {}},
    /*122*/ {'U', 1, 1, 6122, F::kNone, 8510, -1, 0, -1, "CONSTRAINT", 0x42001, 0,
             {kAttrConstraint, kAttrIoModel, kAttrIoLevel, kAttrPowerNode, kAttrGroundNode},
             {19032, 19022, 19024, 19025, 19026}, {}},
    /*123*/ {'K', 0, 0, 6123, F::kCoupling, 0, 8, 0, 0, "K", 0x1000000, 0,
             {kAttrInductors, kAttrCoupling, kAttrModel}, {19006, 19007, 19002}, {}},
    /*124*/ {'U', 1, 1, 6124, F::kNone, 8410, -1, 0, -1, "FSTIM", 0x202002, 0,
             {kAttrIoModel, kAttrFile, kAttrIoLevel, kAttrSigNames, kAttrPowerNode, kAttrGroundNode},
             {19022, 19012, 19024, 19036, 19025, 19026}, {}},
    /*125*/ {'U', 2, 1, 6125, F::kNone, 8410, -1, 0, 1, "DIGITAL LED", 0x10000, 0, DIG5, {}},
    /*126*/ {'U', 2, 1, 0, F::kNone, 0, -1, 0, 0, "", 0, 0, {}, {}, {}},
    /*127*/ {'U', 2, 1, 6127, F::kNone, 8651, -1, 0, 7, "SEVEN SEGMENT", 0, 0, DIG5, {}},
    /*128*/ {'U', 1, 1, 6128, F::kNone, 8410, -1, 0, 1, "DIGITAL SWITCH", 0x100000, 0, DIG5, {}},
    /*129*/ {'V', 0, 0, 6129, F::kSource, 8410, -1, 0, 1, "ANALOG STATE", 0x100000, 0, {kAttrValue}, {19044}, {}},
    /*130*/ {'U', 1, 1, 6130, F::kNone, 8410, -1, 0, 1, "DIGITAL STATE", 0x100000, 0,
             {kAttrValue, kAttrIoModel, kAttrIoLevel, kAttrPowerNode, kAttrGroundNode},
             {19070, 19022, 19024, 19025, 19026}, {}},
    /*131*/ {'G', 0, 0, 6131, F::kLaplace, 8490, -1, 0x4000, 4, "ZLFIofV", 0, 0,
             {kAttrZExp, kAttrClockFrequency}, {19049, 19048}, {}},
    /*132*/ {'F', 0, 0, 6131, F::kLaplace, 8490, -1, 0x4000, 4, "ZLFIofI", 0, 0,
             {kAttrZExp, kAttrClockFrequency}, {19049, 19048}, {}},
    /*133*/ {'E', 0, 0, 6131, F::kLaplace, 8490, -1, 0x4000, 4, "ZLFVofV", 0, 0,
             {kAttrZExp, kAttrClockFrequency}, {19049, 19048}, {}},
    /*134*/ {'H', 0, 0, 6131, F::kLaplace, 8490, -1, 0x4000, 4, "ZLFVofI", 0, 0,
             {kAttrZExp, kAttrClockFrequency}, {19049, 19048}, {}},
    /*135*/ {'S', 0, 0, 6132, F::kSampleHold, 8470, -1, 0xc000, 2, "SAMPLE_AND_HOLD", 0, 0,
             {kAttrInputExpr, kAttrSampleExpr, kAttrPeriod}, {19051, 19185, 19052}, {}},
    /*136*/ {'X', 0, 0, 6133, F::kNPort, 8664, -1, 0, 4, "S_PORT", 0, 0, {kAttrFile}, {19012}, {}},
};

#undef DIG7
#undef DIG5
#undef PLD_SLOTS
#undef MEMORY_SLOTS

// The result points into the static table, so it stays valid for the whole run and the caller must
// not free it. The numbers in the comments beside the rows are not checked by the compiler; the
// position alone decides. A row put in the middle would shift the later kinds away from the
// constants in the device_kind namespace and from the numbers that stored components carry. A row
// left out would leave the last one filled with zeros and a null name.
const DeviceKind* FindDeviceKind(int kind) {
  // Both ends are tested because the number is signed: -1, which DeviceKindByName returns for an
  // unknown name, gives null here just as 137 does, while 0 and 136 are the first and last numbers
  // accepted. A caller can therefore pass on the result of a name search without testing it first,
  // as long as it tests the pointer.
  if (kind < 0 || kind >= kDeviceKindCount) return nullptr;
  // Some rows refer to another row by number. Row 66, BUFA, has the bit kDigArrayVariant set in
  // its flags 0x10002100, and so its pinNameId of 58 is not a string id but the kind number of
  // BUF, which can be looked up here in turn. Moving BUF in the table would mean changing that
  // column too.
  return &DeviceKinds[kind];
}

// Goes through FindDeviceKind, so a kind number read from a file needs no check by the caller. The
// answer covers only the attributes the table lists for the kind; it does not look at a part and
// says nothing about whether the attribute is set there. False can mean an unknown kind as well as
// an attribute the kind lacks, so a caller that must tell them apart has to call FindDeviceKind
// itself.
bool DeviceKindHasAttribute(int kind, int32_t attributeKind) {
  const DeviceKind* row = FindDeviceKind(kind);
  // kAttrNone has to be turned away before the search, because empty slots hold the same value.
  // Without this test a Battery, which uses one slot of nine, would seem to have the attribute
  // kAttrNone.
  if (row == nullptr || attributeKind == kAttrNone) return false;
  // The search goes through all nine slots and must not stop at the first empty one, since an
  // empty slot can come before used ones. For BUF, kind 58, slot 0 is empty and kAttrTimingModel
  // is found in slot 1; ending at the 0 would report that the gates have no attributes at all. For
  // Ground, kind 18, all nine are empty and the result is false.
  for (int32_t slot : row->attributeSlots) {
    if (slot == attributeKind) return true;
  }
  return false;
}

// Compares the text with each row's name in turn, so the cost grows with the table. The result is
// a kind number and 0 is a valid one, the row named NULL, so callers must compare with -1 and not
// treat 0 as a failure. The names act as keys: changing one in the table changes which texts are
// found here.
int DeviceKindByName(std::string_view name) {
  // The empty text needs its own answer, because rows 113, 114 and 126 have empty names. Without
  // this line an empty name would match row 113 first and a part with no kind name would be taken
  // for a memory.
  if (name.empty()) return -1;
  for (int kind = 0; kind < kDeviceKindCount; ++kind) {
    // Rows are tried in ascending order, so the lowest number would win if two rows shared a name.
    // The text npn gives 6, while npn4 passes that row by and gives 36.
    if (EqualsNoCase(DeviceKinds[kind].name, name)) return kind;
  }
  return -1;
}

// There is one table for the whole program, so these counts are shared by whatever circuits are
// open. They have to be cleared before the parts of a circuit are counted, or the new numbers
// would be added to those of the circuit counted before.
void ClearDeviceKindPartCounts() {
  // The rows are const and can still be written here, because partCount is declared mutable. The
  // other columns have no such mark, so an assignment to one of them in this loop would not
  // compile.
  for (const DeviceKind& row : DeviceKinds) row.partCount = 0;
}
