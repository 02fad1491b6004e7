// Random sequences of keys, mouse actions and commands never leave the editor
// in a broken state.

#include <cstdint>
#include <string>

#include "tests/schematic/editor_exerciser.h"
#include "tests/schematic/text_window_fixture.h"

namespace {

using EditorSequences = TextWindowTest;

// A small generator of our own, seeded per case.
std::string RandomActions(std::uint32_t seed, std::size_t count) {
  std::string actions;
  for (std::size_t i = 0; i < 2 * count; ++i) {
    seed = seed * 1103515245u + 12345u;
    actions.push_back(static_cast<char>(seed >> 16));
  }
  return actions;
}

TEST_F(EditorSequences, AnySequenceKeepsTheTextWhole) {
  const char* texts[] = {"", "R1 1 2 1k\r\n* note\r\n(a[b]{c})", "\xD0\x96\t\xE2\x86\x92\r\n\r\nx ; y\r\n"};
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    Edit().SetText(texts[seed % 3]);
    host.clipboard = "pasted\nline\rtwo \xF0\x9F\x98\x80";
    const std::string actions = RandomActions(seed, 500);
    for (std::size_t at = 0; at < actions.size(); at += 20) {
      editor_exerciser::Exercise(Edit(), std::string_view(actions).substr(at, 20));
      const std::string fault = editor_exerciser::Fault(Edit());
      ASSERT_EQ(fault, "") << "seed " << seed << " after " << at / 2 << " actions";
    }
  }
}

}  // namespace
