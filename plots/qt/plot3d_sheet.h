#pragma once
// The property sheet of a 3D plot window ("Properties"): the Plot page
// chooses the Y quantity (a waveform, or a performance function of one, whose
// call Get builds) and the stepped quantities on X and Z; the Options page
// the title, what is drawn and the number of patches; the Scales and Formats
// page the number formats of the tick labels and the read-out and the slope
// method; the Color page the colours of the plot's ten items and the patch
// colour scheme; the Font page the plot font; the last page the window's
// tool bar. With the program's status bar shown the sheet has its own for
// the controls' prompts. OK and Apply write the shown pages into the view and
// prepare its data again; Cancel gives back what each shown page found when
// it opened.

class Plot3dWindow;

// Mode 1 edits the window; mode 2 chooses what a new window plots and opens
// on the first page. Returns the button that ended the sheet (kIdOk or
// kIdCancel).
int RunPlot3dSheet(Plot3dWindow& window, int mode);
