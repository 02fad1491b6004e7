#include "core/message_table.h"

#include <algorithm>

namespace {

// Sorted by number.
constexpr MessageRow kMessageRows[] = {
    {5355, "%EThis File is not a recognizable format."},
    {5356, "Quarvel"},
    {10130, "Shape (*.SHP)|*.shp|"},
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
    {15007, "%EError in loading file %s."},
    {15009, "%EBad format in loading file '%s'."},
    {15022, "%EFile not found '%s'."},
    {15023, "%ECannot access '%s'."},
    {15038, "%EMust specify filename."},
    {15047, "Missing Quotes in %s."},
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

static_assert(std::is_sorted(std::begin(kMessageRows), std::end(kMessageRows),
                             [](const MessageRow& a, const MessageRow& b) { return a.number < b.number; }));

}  // namespace

std::string_view FindMessageText(int number) {
  const auto row = std::lower_bound(std::begin(kMessageRows), std::end(kMessageRows), number,
                                    [](const MessageRow& r, int n) { return r.number < n; });
  if (row == std::end(kMessageRows) || row->number != number) return {};
  return row->text;
}

std::string LoadText(int number) {
  std::string text(FindMessageText(number));
  if (text.size() >= 2 && text[0] == '%' && (text[1] == 'E' || text[1] == 'W')) text[0] = '#';
  return text;
}

std::string LoadTextRaw(int number) { return std::string(FindMessageText(number)); }
