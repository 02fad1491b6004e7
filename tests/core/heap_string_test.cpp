/*
 * Follows a HeapString through its three states: null, the shared empty text, and a text of its
 * own. Assigning or formatting to nothing leads to the shared text, freeing leads back to null,
 * and growing or appending creates an owned text. The tests watch that the shared text is never
 * modified.
 */
#include "core/heap_string.h"

#include "core/text_edits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HeapString, StartsNullAndReadsEmpty) {
  HeapString var;
  EXPECT_TRUE(var.IsNull());
  EXPECT_EQ(var.CStr(), nullptr);
  EXPECT_EQ(var.View(), "");
  EXPECT_EQ(HeapBlockSize(var), 0u);
}

TEST(HeapString, AssignEmptyStoresTheSharedEmptyTextAndFreeNullsIt) {
  HeapString var;
  // An owned text comes first, so the empty assignment has to replace something.
  AssignHeapString(var, "old");
  AssignHeapString(var, "");
  EXPECT_TRUE(var == EmptyHeapString);
  EXPECT_STREQ(var.CStr(), "");
  EXPECT_EQ(HeapBlockSize(var), 2u);
  FreeHeapBlock(var);
  EXPECT_TRUE(var.IsNull());
  // Freeing a null string again must do nothing.
  FreeHeapBlock(var);
  EXPECT_TRUE(var.IsNull());
}

TEST(HeapString, AssignCopiesAndAllowsItsOwnText) {
  HeapString var;
  std::string source = "abc";
  AssignHeapString(var, source);
  // Changing the source afterwards shows that the characters were copied.
  source[0] = 'x';
  EXPECT_EQ(var.View(), "abc");
  // The new text lies inside the old one, so the old block must stay readable until the copy is
  // done.
  AssignHeapString(var, var.View().substr(1));
  EXPECT_EQ(var.View(), "bc");
}

TEST(HeapString, GrowFromSharedEmptyMakesAnOwnedTextAndKeepsOldText) {
  HeapString var(EmptyHeapString);
  GrowHeapString(var, 40);
  EXPECT_TRUE(var.IsOwned());
  // Room for 40 characters plus the terminating zero.
  EXPECT_GE(HeapBlockSize(var), 41u);
  EXPECT_EQ(var.View(), "");
  // The shared empty text itself is never written.
  HeapString other(EmptyHeapString);
  EXPECT_EQ(HeapBlockSize(other), 2u);

  AssignHeapString(var, "keep");
  GrowHeapString(var, 1000);
  EXPECT_EQ(var.View(), "keep");
}

TEST(HeapString, AppendAndInsert) {
  HeapString var;
  AppendHeapString(var, "ac");
  AppendHeapChar(var, 'd');
  InsertHeapString(var, 1, "b");
  EXPECT_EQ(var.View(), "abcd");
  InsertHeapString(var, 0, ">");
  InsertHeapString(var, 99, "<");  // past the end appends
  EXPECT_EQ(var.View(), ">abcd<");
  // The argument points into the very text that grows, and growing may move it.
  AppendHeapString(var, var.View());
  EXPECT_EQ(var.View(), ">abcd<>abcd<");
}

TEST(HeapString, AppendToNullCreatesTheText) {
  HeapString var;
  AppendHeapChar(var, 'x');
  EXPECT_EQ(var.View(), "x");
}

TEST(HeapString, FormatReplacesAndAppends) {
  HeapString var;
  AssignHeapString(var, "old");
  FormatHeapString(var, "%s=%d", "R1", 10);
  EXPECT_EQ(var.View(), "R1=10");
  AppendFormatHeapString(var, ", %.1f", 2.25);
  // 2.25 is an exact half and rounds to the even digit, 2.2.
  EXPECT_EQ(var.View(), "R1=10, 2.2");
  FormatHeapString(var, "");
  EXPECT_TRUE(var == EmptyHeapString);
  HeapString fresh;
  AppendFormatHeapString(fresh, "%d", 5);
  EXPECT_EQ(fresh.View(), "5");
}

TEST(HeapString, LongFormatResults) {
  HeapString var;
  const std::string longText(5000, 'z');
  FormatHeapString(var, "<%s>", longText);
  EXPECT_EQ(var.Length(), 5002u);
}

// Null and the shared empty text must come out of an edit in the same state, not as new owned
// texts.
TEST(HeapString, EditsChangeOnlyAnOwnedText) {
  HeapString var;
  AssignHeapString(var, "  a  b ");
  EditHeapString(var, TrimSpaces);
  EditHeapString(var, CollapseSpaces);
  EXPECT_EQ(var.View(), "a b");
  HeapString null;
  EditHeapString(null, TrimSpaces);
  EXPECT_TRUE(null.IsNull());
  HeapString empty(EmptyHeapString);
  EditHeapString(empty, [](std::string& text) { RemoveChar(text, 'x'); });
  EXPECT_TRUE(empty == EmptyHeapString);
}

TEST(HeapString, MoveLeavesTheSourceNull) {
  HeapString a;
  AssignHeapString(a, "text");
  HeapString b = std::move(a);
  // Reading the source after the move is intended: null is its promised state.
  EXPECT_TRUE(a.IsNull());
  EXPECT_EQ(b.View(), "text");
}

}  // namespace
