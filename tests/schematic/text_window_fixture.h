#pragma once
// A text window without a screen: the view, its editor on a recording host
// of 100 columns and 25 rows, and every message captured.

#include <gtest/gtest.h>

#include <string>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "schematic/txt_draw.h"
#include "shell/preferences_file.h"
#include "tests/schematic/recording_text_edit_host.h"

class TextWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDialog = SetMessageDialog(&messages);
    Edit().AttachWindow(&host);
    Edit().OnSize(800, 400);
    host.focus = true;
    host.calls.clear();
  }
  void TearDown() override { SetMessageDialog(previousDialog); }

  CTxtEdit& Edit() { return view.TextArea(); }
  std::string Text() { return std::string(Edit().Text()); }
  void Type(std::string_view text) {
    for (const char c : text) Edit().Char(static_cast<unsigned char>(c));
  }
  void Key(int key, int modifiers = 0) { Edit().KeyDown(key, modifiers); }
  void Caret(int offset) { Edit().SetSel(offset, offset); }
  std::pair<int, int> Selection() {
    int start = 0;
    int end = 0;
    Edit().GetSel(start, end);
    return {start, end};
  }
  int MessageCount() const { return static_cast<int>(messages.Messages().size()); }

  // The preferences' defaults before the view takes its font and colours.
  struct PreferenceDefaults {
    PreferenceDefaults() { ResetPreferences(false); }
  } defaults;
  CapturingMessageDialog messages;
  MessageDialog* previousDialog = nullptr;
  RecordingTextEditHost host;
  CTxtDraw view;
};
