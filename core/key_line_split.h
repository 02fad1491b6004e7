#pragma once
// Taking key lines of keyed files apart: key and value, comma fields, sub-key
// lists ("Height=12,FStyle=0,..."), indexed keys ("NAME[3]") and the stored
// form of line breaks inside a value.

#include <optional>
#include <string>
#include <string_view>

// The text before the first '=' upper-cased into key and the rest after it into
// value, both without white space at their ends; without '=' the whole line
// upper-cased is the key and the value is empty.
void SplitKeyValue(std::string_view line, std::string& key, std::string& value);

// Skips blanks, cuts the text at the next comma and moves the cursor past it;
// returns the field (the rest of the text when there is no comma).
std::string_view NextCommaField(std::string_view& cursor);

// The value of a sub-key in a comma-separated list of name=value pairs (names
// compared without regard to case, blanks trimmed); nothing when absent.
std::optional<std::string_view> FindSubKeyValue(std::string_view list, std::string_view name);

// Takes the next field of a list of quoted texts: after blanks, a field in
// double quotes is copied (stored line breaks restored) and consumed with the
// closing quote, the blanks behind it and one comma; a lone comma is an empty
// field and is consumed. An unquoted field stays in the list and the buffer is
// empty.
void NextQuotedField(std::string& buffer, std::string_view& list);

// For a key NAME[i] whose part before '[' equals the name (case-sensitive,
// keys are upper-cased when read): 0 with the index. -1 when the key has no
// '['; otherwise non-zero.
int ParseIndexedKey(std::string_view key, std::string_view name, int& index);

// A value never spans lines: every CR is stored as byte 254 and every LF is
// dropped; reading turns each 254 back into CR LF.
std::string StoreLineBreaks(std::string_view text);
void RestoreLineBreaks(std::string& text);
