#pragma once
// Set by the application shell while a demo plays back: the library code then
// reports no missing shapes.

inline bool DemoPlaying = false;
