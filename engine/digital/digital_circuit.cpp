/*
 * Keeps an undo record of table writes: while the journal is on, a WriteState that changes a cell
 * first stores its address, old value and width, and UndoWrites puts the values back.
 */
#include "engine/digital/digital_circuit.h"

namespace {

struct CellWrite {
  void* cell;
  int32_t old;
  uint8_t width;
};

std::vector<CellWrite> writeJournal;
bool writeJournalOn = false;

template <class Cell>
void Write(Cell& cell, int value) {
  if (cell == static_cast<Cell>(value)) return;
  // The record holds the cell's address, so the tables must not be resized or replaced until
  // UndoWrites or ForgetWrites has emptied the journal.
  if (writeJournalOn) writeJournal.push_back({&cell, cell, sizeof(Cell)});
  cell = static_cast<Cell>(value);
}

}  // namespace

void WriteState(int16_t& cell, int value) { Write(cell, value); }
void WriteState(int32_t& cell, int value) { Write(cell, value); }
void WriteState(uint8_t& cell, int value) { Write(cell, value); }

void SetWriteJournal(bool on) { writeJournalOn = on; }

void UndoWrites() {
  for (auto w = writeJournal.rbegin(); w != writeJournal.rend(); ++w) {
    switch (w->width) {
      case 1:
        *static_cast<uint8_t*>(w->cell) = static_cast<uint8_t>(w->old);
        break;
      case 2:
        *static_cast<int16_t*>(w->cell) = static_cast<int16_t>(w->old);
        break;
      default:
        *static_cast<int32_t*>(w->cell) = w->old;
        break;
    }
  }
  writeJournal.clear();
}

void ForgetWrites() { writeJournal.clear(); }

void ResetDigitalCircuit() {
  Digital = DigitalCircuit{};
  writeJournal.clear();
  writeJournalOn = false;
}
