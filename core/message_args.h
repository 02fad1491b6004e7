#pragma once
// Pending message arguments: file operations store the name of the file they are
// about to open, so that a later report of their status code names the file.

#include <string>
#include <string_view>

// Stores a copy of the text as the first pending argument and clears the pending
// message code; returns the stored copy.
const std::string& SetMessageArg(std::string_view text);
const std::string& SetMessageFileName(std::string_view fileName);

// The first (index 0) or second (index 1) pending argument.
const std::string& PendingMessageArg(int index);
void SetSecondMessageArg(std::string_view text);
void ClearMessageArgs();
