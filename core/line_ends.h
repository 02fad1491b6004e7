#pragma once
// Line ends of texts written into circuits, whose text areas keep CR LF.

#include <string>
#include <string_view>

// Every line end (LF, CR LF or a lone CR) as CR LF.
std::string ToCrLf(std::string_view text);
