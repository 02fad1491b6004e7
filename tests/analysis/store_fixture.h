#pragma once
// Tests of the run data store and the save files run with TMPDIR pointing at
// a folder of their own, so that the files they make can be found and
// counted, and with the message dialog captured.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/message_context.h"
#include "core/message_sinks.h"

// A fresh folder that TMPDIR names while it lives.
class TmpDirFolder {
 public:
  TmpDirFolder() {
    char pattern[] = "/tmp/quarvel-store-XXXXXX";
    folder_ = mkdtemp(pattern);
    if (const char* old = getenv("TMPDIR")) oldTmp_ = old;
    setenv("TMPDIR", folder_.c_str(), 1);
  }
  ~TmpDirFolder() {
    if (oldTmp_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }
  TmpDirFolder(const TmpDirFolder&) = delete;
  TmpDirFolder& operator=(const TmpDirFolder&) = delete;

  const std::string& Path() const { return folder_; }
  int FileCount() const {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++count;
    return count;
  }

 private:
  std::string folder_;
  std::string oldTmp_;
};

class StoreFolderFixture : public ::testing::Test {
 protected:
  StoreFolderFixture() { SetMessageDialog(&dialog); }
  ~StoreFolderFixture() override { SetMessageDialog(nullptr); }

  int FilesInFolder() const { return folder_.FileCount(); }

  TmpDirFolder folder_;
  CapturingMessageDialog dialog;
};
