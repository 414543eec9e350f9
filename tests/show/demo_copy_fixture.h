// The base of the show tests: each test runs in a fresh copy of the demo content (the
// build's data folder) as its working directory, since a run writes its counter and
// log there. A derived fixture releases its session before this TearDown runs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/temp_dir.h"

class DemoCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path data = std::filesystem::path(SCN_BINARY_DIR) / "data";
    ASSERT_TRUE(std::filesystem::exists(data / "!models" / "Scene.3ds")) << "the demo content is built with the tests";
    std::filesystem::copy(data, dir_.path(), std::filesystem::copy_options::recursive);
    cwd_ = std::make_unique<testsupport::ScopedWorkingDirectory>(dir_.path());
  }
  void TearDown() override { cwd_.reset(); }

  testsupport::TempDir dir_;
  std::unique_ptr<testsupport::ScopedWorkingDirectory> cwd_;
};
