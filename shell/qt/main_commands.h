#pragma once
// The main window's own rows of the command table: closing, exit, the
// arrangement of the document windows, the window list, the recent files and
// the user settings file, Printer Setup, the active window's picture printed.
// Commands whose windows are not built have no row and stay disabled.

class CMainFrame;

void RegisterMainCommands(CMainFrame& frame);
