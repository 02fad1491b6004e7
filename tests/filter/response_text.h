#pragma once
// The ideal response of a design as the program's expression engine
// evaluates its transfer-function texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/format_text.h"
#include "core/parse_value.h"
#include "expr/define_table.h"
#include "expr/expression_engine.h"
#include "expr/statement_keyword.h"
#include "filter/filter_design.h"

namespace filter {

// |text| at each frequency, as the program's expression engine evaluates the
// design's U definition (its S, which the engine reserves, written as 2πj·f)
// and its response text.
inline std::vector<double> TextMagnitudes(const FilterDesign& d, const std::string& text, std::string_view name,
                                   const std::vector<double>& frequencies) {
  InstallExpressionEngine();
  auto joined = [](std::string t) {
    std::erase(t, '\r');
    std::replace(t.begin(), t.end(), '\n', ' ');
    return t;
  };
  std::vector<double> out;
  for (const double f : frequencies) {
    DefineTable table;
    table.Init(nullptr);
    std::string u = joined(d.texts.uDefinition);
    const std::size_t at = u.find("(S/");
    EXPECT_NE(at, std::string::npos) << u;
    u.replace(at + 1, 1, FormatText("(2*PI*J*%3.16e)", f));
    EXPECT_EQ(table.ParseDefine(u, 1, nullptr, 0, kKeywordDefine), 0);
    EXPECT_EQ(table.ParseDefine(joined(text), 1, nullptr, 0, kKeywordDefine), 0);
    std::string expanded;
    EXPECT_EQ(table.Expand(expanded, 1, "MAG(" + std::string(name) + ")", false), 0);
    int error = 0;
    out.push_back(ParseValueOrExpression(expanded, error));
    EXPECT_EQ(error, 0) << expanded;
  }
  return out;
}

}  // namespace filter
