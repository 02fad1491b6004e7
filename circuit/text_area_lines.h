#pragma once
// The lines of a circuit's text area, whichever line break it uses: texts
// read from files keep their "\r\n", "\n" or "\r", and what the program
// appends follows the break the text already has.

#include <string>
#include <string_view>
#include <vector>

class CircuitDocument;

// The lines of a text ("\n", "\r\n" or "\r" between them); a final line
// break ends the last line without making an empty one.
std::vector<std::string> SplitTextLines(std::string_view text);

// The line break of a text: that of its first line, "\r\n" when it has none.
std::string LineBreakOf(std::string_view text);

// Appends a statement line to the circuit's text area, without undo: an
// unfinished last line is ended first, and each line of the statement
// (continuation lines bring breaks of their own) ends with the area's break.
void AppendCircuitTextLine(CircuitDocument& document, std::string_view text);
