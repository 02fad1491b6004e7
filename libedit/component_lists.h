#pragma once
// The rows of the component editor's lists: the shapes a part can take, the
// device kinds that can define it, and the user palettes.

#include <string>
#include <vector>

class Shape;

struct ShapeRow {
  std::string text;
  Shape* shape;
};
// "AutoMacro", the built-in shape, then every shape of every shape library
// whose name has no '.', each name once.
std::vector<ShapeRow> ShapeListRows();

struct KindRow {
  std::string text;
  int kind;
};
// Every device kind with a name that is not an array variant, in table order.
std::vector<KindRow> DefinitionListRows();

// "None" and the names of the nine user palettes.
std::vector<std::string> PaletteListRows();
