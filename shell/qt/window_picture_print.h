#pragma once
// Command 1022 (Ctrl+Shift+W): the active window's picture, as far as it is
// on the screen, printed on one page, centred and as large as the
// resolutions allow.

void PrintActiveWindowBitmap();
