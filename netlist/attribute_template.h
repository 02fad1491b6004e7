#pragma once
// ParseAttributeTemplate: reads the instance values a device part carries as
// free text (its VALUE: "2 OFF IC=0.6", "L=1U W=10U AD=20P") through a
// template of the device family.
//
// Template items: a keyword; "=" and ","; %g and %f a double, %t a value with
// its given flag, %d an integer (a keyword directly before %d, as OFF%d, is a
// flag set to 1 when present); %* skips a word; "[...]" an optional group,
// skipped whole when its first keyword or punctuation is not in the text;
// "<...>" groups that may come in any order.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>

class CircuitObject;

// A value with the flag that it was given.
struct GivenValue {
  double value = 0;
  std::int32_t given = 0;
};

using TemplateOutput = std::variant<double*, int*, GivenValue*>;

// The templates of the device families.
inline constexpr std::string_view kJunctionTemplate = "<[%g][OFF%d][IC=%g]>";
inline constexpr std::string_view kThreeTerminalTemplate = "<[%g][OFF%d][IC=%g[,%g]]>";
inline constexpr std::string_view kMosfetTemplate =
    "<[M=%g][L=%t][W=%t][AD=%g][AS=%g][PD=%g][PS=%g][NRD=%g][NRS=%g][NRB=%g][NRG=%g][OFF%d][IC=%g[,%g[,%g]]]>";
inline constexpr std::string_view kLineTemplate = "<[Z0=%t][TD=%t]>";
inline constexpr std::string_view kLineFrequencyTemplate = "<[Z0=%t][F=%t][NL=%t]>";
inline constexpr std::string_view kLossyLineTemplate = "<[LEN=%t][R=%t][L=%t][G=%t][C=%t]>";

// Matches the text against the template, one output per value or flag item
// in order; outputs of items that do not appear are left alone. Values are
// expanded through the active circuit's defines at the part's scope and
// evaluated. 0 (left-over words give the warning 11904), or 15055 after
// reporting 11902, 11900 or the value's error for the part.
int ParseAttributeTemplate(const CircuitObject* part, std::string_view templateText, std::string_view text,
                           std::initializer_list<TemplateOutput> outputs);
