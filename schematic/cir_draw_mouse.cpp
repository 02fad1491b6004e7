// The mouse and keys of the circuit view: modes, clicks, drags and placement.

#include "schematic/cir_draw.h"

void CCirDraw::OnLButtonDown(int /*flags*/, Point /*client*/) {}
void CCirDraw::OnLButtonUp(int /*flags*/, Point /*client*/) {}
void CCirDraw::OnLButtonDblClk(int /*flags*/, Point /*client*/) {}
void CCirDraw::OnMouseMove(int /*flags*/, Point /*client*/) {}
void CCirDraw::OnRButtonDown(int /*flags*/, Point /*client*/) {}
void CCirDraw::OnRButtonUp(int /*flags*/, Point /*client*/) {}
void CCirDraw::OnRButtonDblClk(int /*flags*/, Point /*client*/) {}
void CCirDraw::OnKeyDown(int /*key*/, int /*flags*/) {}
void CCirDraw::OnKeyUp(int /*key*/, int /*flags*/) {}
void CCirDraw::OnTimer(int /*id*/) {}
void CCirDraw::OnCaptureLost() {}
