#pragma once
// The property sheet of a 3D plot window ("Properties"): the Plot page
// chooses the Y quantity (a waveform, or a performance function of one) and
// the stepped quantities on X and Z; the Options page the title, what is
// drawn and the number of patches; the Color page the patch colour scheme.
// OK and Apply write the shown pages into the view and prepare its data
// again; Cancel gives back what each shown page found when it opened.

class Plot3dWindow;

// Mode 1 edits the window; mode 2 chooses what a new window plots and opens
// on the first page. Returns the button that ended the sheet (kIdOk or
// kIdCancel).
int RunPlot3dSheet(Plot3dWindow& window, int mode);
