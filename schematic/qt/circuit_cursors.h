#pragma once
// The cursors of the circuit view: the system shapes for waiting, the
// splitters and the arrow, and the program's own pictures for the modes,
// loaded once from data/icons/cursors/.

#include <QCursor>

QCursor CircuitCursor(int id);
