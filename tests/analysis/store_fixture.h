#pragma once
// Tests of the run data store run with TMPDIR pointing at a folder of their
// own, so that the paging file can be found and counted, and with the
// message dialog captured.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/message_context.h"
#include "core/message_sinks.h"

class StoreFolderFixture : public ::testing::Test {
 protected:
  StoreFolderFixture() {
    char pattern[] = "/tmp/quarvel-store-XXXXXX";
    folder_ = mkdtemp(pattern);
    if (const char* old = getenv("TMPDIR")) oldTmp_ = old;
    setenv("TMPDIR", folder_.c_str(), 1);
    SetMessageDialog(&dialog);
  }
  ~StoreFolderFixture() override {
    SetMessageDialog(nullptr);
    if (oldTmp_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }

  int FilesInFolder() const {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++count;
    return count;
  }

  CapturingMessageDialog dialog;

 private:
  std::string folder_;
  std::string oldTmp_;
};
