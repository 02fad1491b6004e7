// Shapes imported from circuit files keep what they embed: a reference the
// import library cannot resolve is renamed to the shape imported under that
// name, or the shape is copied in from the library that holds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "circuit/circuit_file.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "circuit/shape_kind_data.h"
#include "circuit/shape_object.h"
#include "temp_folder.h"

namespace {

// Sets up two global shape libraries, an ordinary one and the one the stream names as its import
// library. Tests fill them through AddShape, run FixImportedShapeRefs on the stream, then look at
// the import library's names, the packed shape data and the stream's list of added shapes.
class ImportedShapeRefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library = AddShapeFile(folder.Path("parts.shp"));
    imports = AddShapeFile(folder.Path("Import.shp"));
    // FixImportedShapeRefs is given only the stream, so the import library has to be named here
    // first.
    stream.importShapeFile = imports;
  }
  void TearDown() override { FreeShapeLibraries(); }

  // Each shape gets a rectangle, so it has an object even when it embeds nothing. An embedded
  // shape is given by name alone and created with kCreateUnresolved, which leaves the reference
  // for the tested function to settle.
  Shape& AddShape(int file, std::string_view name, std::string_view embedded = {}) {
    Shape& shape = ShapeFiles[static_cast<std::size_t>(file)].shapes.emplace_back();
    AssignHeapString(shape.name, name);
    ShapeObjectList objects;
    const std::vector<uint8_t> box(16, 0);
    CreateShapeObject(objects, box, {}, kShapeRectangle, 0, 0);
    if (!embedded.empty()) CreateShapeObject(objects, NewEmbeddedShapeData(embedded), {}, kShapeEmbedded, 0, kCreateUnresolved);
    // Packing has to come before the objects are freed, since the shape is filled from them.
    PackShapeObjects(shape, objects, false);
    FreeShapeObjects(objects);
    return shape;
  }
  // Looks for the bytes of the name anywhere in the packed data, so "INNER" would also be found
  // inside "INNER_1"; a test for a renamed reference must ask for the longer name.
  static bool Embeds(const Shape& shape, std::string_view name) {
    return std::search(shape.data.begin(), shape.data.end(), name.begin(), name.end()) != shape.data.end();
  }
  std::vector<std::string> ImportNames() const {
    std::vector<std::string> names;
    for (const Shape& shape : ShapeFiles[static_cast<std::size_t>(imports)].shapes) names.emplace_back(shape.name.View());
    return names;
  }

  TempFolder folder;
  CircuitFileStream stream;
  int library = -1;
  int imports = -1;
};

// Only OUTER starts in the import library. Copying INNER brings in a new open reference to CORE,
// which has to be followed too, hence the order OUTER, INNER, CORE.
TEST_F(ImportedShapeRefsTest, AnEmbeddedShapeOfAnotherLibraryIsCopiedIn) {
  AddShape(library, "INNER", "CORE");
  AddShape(library, "CORE");
  AddShape(imports, "OUTER", "INNER");
  FixImportedShapeRefs(stream);
  EXPECT_EQ(ImportNames(), (std::vector<std::string>{"OUTER", "INNER", "CORE"})) << "copied through every depth";
  EXPECT_EQ(stream.addedShapes, (std::vector<std::string>{"INNER", "CORE"}));
  const Shape& copy = *std::next(ShapeFiles[static_cast<std::size_t>(imports)].shapes.begin());
  EXPECT_EQ(copy.importName.View(), "INNER");
}

TEST_F(ImportedShapeRefsTest, AReferenceTakesTheShapeImportedUnderItsName) {
  Shape& renamed = AddShape(imports, "INNER_1");
  // The shape was imported as "inner" but is now called INNER_1. The match goes by the import name
  // and ignores case, so the reference is rewritten and nothing is copied.
  AssignHeapString(renamed.importName, "inner");
  Shape& outer = AddShape(imports, "OUTER", "INNER");
  FixImportedShapeRefs(stream);
  EXPECT_TRUE(Embeds(outer, "INNER_1"));
  EXPECT_TRUE(stream.addedShapes.empty());
}

// With MISSING in neither library, the reference keeps its name and no shape is added.
TEST_F(ImportedShapeRefsTest, AReferenceFoundNowhereStaysAsItIs) {
  Shape& outer = AddShape(imports, "OUTER", "MISSING");
  FixImportedShapeRefs(stream);
  EXPECT_TRUE(Embeds(outer, "MISSING"));
  EXPECT_EQ(ImportNames(), (std::vector<std::string>{"OUTER"}));
}

}  // namespace
