#pragma once
// The analysis limits window closes, as the user would close it, before the
// settings sheets open: they change what the window shows. The window lives
// above the shell and registers how it is closed.

#include <functional>

void SetAnalysisLimitsWindowCloser(std::function<void()> closer);
// Closes the limits window when it is open; nothing before one registered.
void CloseAnalysisLimitsWindow();
