#pragma once
// The readable source of a shape and a component library, from which the
// build makes the binary libraries. One statement a line; '#' starts a
// comment; numbers are shape units (8 to a grid step) unless said otherwise.
//
//   shape <name>                    a new shape; its objects follow
//     line x1 y1 x2 y2              also: current x1 y1 x2 y2, switch l t r b
//     rect l t r b [fill]           also: ellipse, diamond, led, seven
//     arc l t r b sx sy ex ey       counter-clockwise from (sx, sy) to (ex, ey)
//     poly closed|open [fill] x y x y ...
//     text x y <text to the end of the line>
//   end
//   group <path>                    the group of the following components,
//                                   its levels separated by '/'
//   component <name> kind=<n> shape=<name> [data=<d1>,<d2>] [label=x1,y1,x2,y2] [palette=<1..9>]
//             [show=name,first,model]
//                                   the label anchors default to below the
//                                   symbol and, turned, right of it; the
//                                   component palette that lists it, if any;
//                                   the texts a new part shows: its name, its
//                                   first attribute, its model
//     pin x y [type-letter name]    grid units; the text for kinds that store pin texts
//     memo <text>
//   end

#include <string>
#include <string_view>

#include "circuit/component_file.h"
#include "circuit/shape_file.h"

// Reads the source into the shape library and the component library (both
// already set up); 0, or 15009 with the line number and the reason in error.
// Every component's shape must be a shape of the source, and its pin count
// the one its kind requires.
int ReadLibrarySource(std::string_view text, ShapeFile& shapes, ComponentFile& components, std::string& error);
