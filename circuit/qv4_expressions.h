#pragma once
// Rewriting the expression texts of QV4 circuits into the present syntax:
// "^" becomes "**", the derivative D(x) becomes Del(x), bare node numbers in
// curve expressions become node voltages ("1+2" becomes "v(1)+v(2)") and the
// decibel form db(1-2) becomes db(v(1,2)).

#include <string>

// Every "^" except one at the very start becomes "**"; true when one changed.
bool CaretToDoubleStar(std::string& text);

// Every "D" or "d" that does not follow an identifier character and is
// followed, after blanks, by "(" gets "el" inserted after it. Returns whether
// the text ends in an identifier character.
bool InsertDelInExpression(std::string& text);

// Inside a node-voltage text every occurrence of the character starts a new
// term: "v(1+2)" with '+' becomes "v(1)+v(2)".
void SplitVoltageTerms(std::string& text, char separator);

// A curve-row text as read from a QV4 file: at signs become blanks; the X and
// Y expressions (expression true) also get CaretToDoubleStar; every text gets
// InsertDelInExpression.
void ConvertQv4CurveText(std::string& text, bool expression);

// The node forms of a QV4 curve expression, with blanks removed: a text that
// begins with a digit, holds only digits, "+" and "-" and is no predefined
// name becomes node voltages; "db(x)" becomes "db(v(x))" with x's "-" as ",".
// Any other text is left as it is. Returns whether the text changed.
bool ConvertQv4NodeExpression(std::string& text);
