#pragma once
// The small combo-box and list-box functions that many dialogs share.

#include <QString>

class QComboBox;
class QListWidget;

// Adds the texts "1" to n and, when selection is 0 or more, selects it with
// ComboSelectNumber.
void ComboAddNumbers(QComboBox& combo, int n, int selection);
// -1 clears the selection; otherwise entry n - 1, or the first entry when
// there is no such entry.
void ComboSelectNumber(QComboBox& combo, int n);
// The selected entry's index + 1, or -1 when nothing is selected.
int ComboGetNumber(const QComboBox& combo);

// Add a text with its item data and return its index.
int ComboAddItem(QComboBox& combo, const QString& text, int data);
int ListAddItem(QListWidget& list, const QString& text, int data);
// The item data of the selection, -1 when nothing is selected.
int ComboGetSelData(const QComboBox& combo);
int ListGetSelData(const QListWidget& list);

// The three slope names ("Normal", "dB/Octave", "dB/Decade") in index order.
void FillSlopeCombo(QComboBox& combo);
