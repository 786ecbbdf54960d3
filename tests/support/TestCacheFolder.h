#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/CacheFolder.h"

namespace support {

// Turns the program's cache on in a fresh temporary folder for as long as it lives, then turns
// it off and removes the folder, so that tests never write into a user's cache.
class TestCacheFolder {
  public:
    explicit TestCacheFolder(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() /
               ("vexlo_test_" + tag + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        engine::CacheFolder::SetFolder(dir_.string());
        engine::CacheFolder::Enable(true);
    }
    ~TestCacheFolder() {
        engine::CacheFolder::Enable(false);
        engine::CacheFolder::SetFolder("");
        std::filesystem::remove_all(dir_);
    }
    TestCacheFolder(const TestCacheFolder&) = delete;
    TestCacheFolder& operator=(const TestCacheFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace support
