#pragma once
// Operations on the grid texts of a circuit: the node-label flag, automatic
// numbering of Flags and labels, and lookups by text.

#include <string_view>

class CircuitDocument;
class GridText;

// Not empty, and every character a letter, a digit or one of _ $ % * + - /.
bool IsPlainName(std::string_view text);
// Sets text flag 0x02 when the text is no Flag and a plain name, else clears it.
void UpdateGridTextNodeFlag(GridText& text);
// For a Flag, or any text while the text-increment setting is on: replaces the
// trailing number n (0 when none) by n+1, n+2, ... until no other grid text of
// the circuit has an equal text.
void MakeGridTextUnique(const CircuitDocument& circuit, GridText& text);
// Another grid text with the same text (case-blind).
bool GridTextExists(const CircuitDocument& circuit, const GridText& text);
// The first grid text whose text equals the name (case-blind), or null.
GridText* FindGridText(const CircuitDocument& circuit, std::string_view name);
