#pragma once
// The tokens of a text that could be define names. Tokens are separated by the
// delimiters blank , = ( ) [ ] < > ^ ~ * / + - ' ! | & (tab, CR and LF are no
// delimiters); "{" and "}" always form one-character tokens. In the plain mode,
// used around the expansion of digital texts, "/" is no delimiter, so names
// containing "/" stay whole.

#include <cstddef>
#include <optional>
#include <string_view>

enum class DefineTokenMode { kFull, kPlain };

// The full mode is the default; the digital set-up switches to the plain mode
// around the expansion of digital texts and back afterwards.
void SetDefineTokenMode(DefineTokenMode mode);

// The next token of the text; without a text, of the text of the previous call
// from where that call stopped. Nothing when the scan stands at the end of the
// text; delimiters up to the end give an empty token first. The text must
// outlive the calls that continue it.
std::optional<std::string_view> NextDefineCandidate(std::optional<std::string_view> text);

// The token at or after `from`: its start and length (length 0 at the end).
void ScanDefineToken(std::string_view text, std::size_t from, std::size_t& start,
                     std::size_t& length);

// Whether the text holds a character of the quick-test set (the delimiters
// and the braces, without "/" in the plain mode) and may need expansion.
bool HasDefineQuickTestChar(std::string_view text);
