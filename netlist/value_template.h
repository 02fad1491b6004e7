#pragma once
// The VALUE text of a device read against its items, in any order: a bare
// leading value ("2" as an area), a flag word ("OFF"), and keyword values
// with up to three comma-separated numbers ("IC=0.6,0.3", "L=1u"). Each value
// is a number with its scale or an expression. Words that fit no item give
// the warning 11904 "Extra text '%s' found." and the read still succeeds.

#include <string_view>
#include <vector>

class CircuitObject;

struct ValueTemplateItem {
  std::string_view keyword;  // empty: the bare value
  double* values[3] = {};    // the slots a keyword fills in order; none for a flag
  int* flag = nullptr;       // set to 1 when the item is met (a flag word, or a value's given flag)
};

// 0, or 15055 after the message (a missing '=' or value, an evaluation error).
int ReadValueTemplate(const CircuitObject* part, std::vector<ValueTemplateItem> items, std::string_view text);
