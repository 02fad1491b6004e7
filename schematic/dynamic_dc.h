#pragma once
// Dynamic DC: the operating point of a circuit window's circuit computed
// again after every edit, its values shown beside the parts at once. Each
// rerun is a quiet analysis (no limits window, no output file) whose device
// records give the window's value labels before it ends.

class CCirDraw;

// One operating point of the view's circuit, its labels collected; the
// status of the run (0 when it worked, the labels then replace the old).
int RunDynamicDcValues(CCirDraw& view);
