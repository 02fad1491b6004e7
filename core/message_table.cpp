/*
 * Maps message numbers to their texts by binary search over one table that is fixed at compile
 * time. FindMessageText does the lookup and hands out a view into the table, while LoadText and
 * LoadTextRaw build on it and return strings the caller owns. The two differ only in the severity
 * marker at the start: LoadText makes it harmless for use as a format, LoadTextRaw keeps it for a
 * caller that strips it. The search depends on the rows being in ascending order, which the
 * compiler checks.
 */
#include "core/message_table.h"

#include <algorithm>

namespace {

// Sorted by number.
constexpr MessageRow kMessageRows[] = {
    {807, "%EFunction '%s' Может быть использована только при анализе."},
    {5355, "%EThis File is not a recognizable format."},
    {5356, "Quarvel"},
    {10130, "Shape (*.SHP)|*.shp|"},
    {10402, "%EUnknown identifier '%s' in '%.200s'."},
    {10403, "%EOperand expected in '%.200s'."},
    {10404, "%EIllegal constant '%s' in '%.200s'."},
    {10405, "%EFound unexpected ')' in '%.200s'."},
    {10406, "%EMissing ').' in '%.200s'."},
    {10407, "%EOperator expected '%.200s'."},
    {10408, "%EIllegal node name '%.200s' in '%s'."},
    {10409, "%EFormula too complex in '%.200s'."},
    {10410, "%EMissing expression in '%.200s'."},
    {10412, "%ECan't find label '%s' in %s(...)"},
    {10413, "%ECan't find device between nodes %s and %s."},
    {10414, "%EMore than one device found between nodes %s and %s."},
    {10416, "%EIllegal expression using %s(%s)."},
    {10417, "%EExpecting '(' to follow '%s' in '%.200s'."},
    {10418, "%EExpression not allowed in function '%.200s'."},
    {10419, "%ENot enough parameters found in function '%.200s'."},
    {10420, "%EToo many parameters found in function '%.200s'."},
    {10422, "%ECan't use '%s' in function '%s' on arg. no. '%s'\nfor expression %.200s."},
    {10423, "%ECan't nest case."},
    {10424, "%EMissing or invalid expression."},
    {10425, "%ECan only use expression '%s' in analysis limit dialog box."},
    {10426, "%ECan't use expression '%s' in AC analysis."},
    {10427, "%ECan't use expression '%s' in DC analysis."},
    {10428, "%ECan't use expression '%s' in Transient analysis."},
    {10429, "%ECan't Mix %s."},
    {10430, "%ETable is missing last Yn parameter."},
    {10431, "%ENesting to deep."},
    {10432, "%ECan't use expression '%s' in '%.200s'."},
    {10433, "%EIllegal index variable '%s' in Series '%s'."},
    {10434, "%ECan't nest Series '%s'."},
    {10435, "%ECan't find waveform '%s' in '%s'."},
    {10436, "%ECan't use '%s' \nfor expression %.200s."},
    {10437, "%EThe second derivative parameter must be just one variable, not an expression."},
    {10438, "%EFor the phase_margin function, the plotted X expression must be 'F' and the plotted Y expression must be of the form  'db(expr)' or 'ph(expr)'."},
    {10439, "%ECan't find the derivative of %s."},
    {10880, "%EExpecting '(' to follow '%s'."},
    {10881, "%E'.Define' too complex."},
    {10882, "%EMissing identifier in define."},
    {10883, "%E'.Define' is recursive."},
    {10884, "%EParameter count mismatch."},
    {10885, "%EDuplicate .define '%s'."},
    {10886, "%EIllegal character '%s' in .define."},
    {10889, "%EIllegal use of reserved variable or symbol, '%s'."},
    {10890, "%EMissing '}' in define."},
    {11900, "%EExpecting '%s'."},
    {12517, "%EMacro file's extension must be CIR or MAC."},
    {13508, "%WThe file %s on the disk has been changed.\nDo you want to overwrite it with your changes ?"},
    {13510, "%EThat file name is already in use.\n%s."},
    {13629, "%WAn old file,'%s', has been loaded.\n It must be saved with a different file name before continuing."},
    {13781, "%ECan't use '%s' variable in '%s'."},
    {14051, "%ECan't read the version of %s."},
    {14070, "%E%s=%g Value must be greater than zero."},
    {14071, "%E%s=%g Value must be greater than or equal to zero."},
    {14072, "%E%s=%g Value must be >=0 and <=1."},
    {14073, "%E%s=%g Value must be >=0 and <=3."},
    {14074, "%E%s=%g Value must be >=1 and <=3."},
    {14075, "%E%s=%s Value must be \"0\",\"1\",\"R\",\"F\",\"X\",\"Z\",\"\"."},
    {14076, "%ELEVEL must be 1,2 or 3."},
    {14077, "%ELEVEL must be 4."},
    {14078, "%ELEVEL must be 5."},
    {14079, "%ELEVEL must be 8."},
    {14080, "%ELEVEL must be 1 or 2."},
    {14081, "%ELEVEL must be 1,2,3,4,5, or 8."},
    {15002, "%EInsufficient memory."},
    {15003, "%EFloating point '%s'."},
    {15007, "%EError in loading file %s."},
    {15009, "%EBad format in loading file '%s'."},
    {15022, "%EFile not found '%s'."},
    {15023, "%ECannot access '%s'."},
    {15038, "%EMust specify filename."},
    {15047, "Missing Quotes in %s."},
    {15100, "invalid operation"},
    {15101, "denormal"},
    {15102, "division by zero"},
    {15103, "overflow"},
    {15104, "underflow"},
    {17902, "Processing macros."},
    {17903, "Processing subcircuits."},
    {17904, "Remapping nodes."},
    {17905, "Processing digital components."},
    {17906, "Checking for voltage loops."},
    {17907, "Scan for AtoD interface."},
    {17908, "Processing device expressions."},
    {17909, "Clearing arrays."},
    {19893, "%EIllegal identifier in .define or .param statement."},
};

// A row added out of order stops the build here; otherwise the binary search could miss numbers
// that are in the table. The comparison is strict, so two rows with the same number would pass,
// and the lookup would then return the first of them.
static_assert(std::is_sorted(std::begin(kMessageRows), std::end(kMessageRows),
                             [](const MessageRow& a, const MessageRow& b) { return a.number < b.number; }));

}  // namespace

// The view points into string literals, so it stays valid for the whole run and needs no copy. The
// text still carries its marker and its conversions, so a caller that formats it has to supply
// arguments that match those of the row.
std::string_view FindMessageText(int number) {
  // Finds the first row whose number is not less than the one asked for, which is not yet a match:
  // 10411 has no row and lands on 10412.
  const auto row = std::lower_bound(std::begin(kMessageRows), std::end(kMessageRows), number,
                                    [](const MessageRow& r, int n) { return r.number < n; });
  // The end test has to come first, because a number above the last row, such as 20000, gives the
  // end position, which must not be dereferenced. The second test turns a landing on a
  // neighbouring row into an empty result.
  if (row == std::end(kMessageRows) || row->number != number) return {};
  return row->text;
}

std::string LoadText(int number) {
  // Works on a copy, as the table itself is constant; an unknown number gives an empty string here
  // and passes through the next step unchanged.
  std::string text(FindMessageText(number));
  // In a printf format "%E" converts a double, so an unchanged marker would consume an argument
  // and shift all the later ones. Only the first character is replaced: 10403 becomes "#EOperand
  // expected in '%.200s'." and its real conversion still works. Texts without a marker, such as
  // 15047, stay as they are, and the size test keeps text[1] within the string.
  if (text.size() >= 2 && text[0] == '%' && (text[1] == 'E' || text[1] == 'W')) text[0] = '#';
  return text;
}

// Not fit for use as a format while the "%E" or "%W" is still in front; LoadMessageText takes this
// form and removes the marker itself.
std::string LoadTextRaw(int number) { return std::string(FindMessageText(number)); }
