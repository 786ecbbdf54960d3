/*
 * Gives tests of file-writing commands a temporary folder that exists from SetUp to TearDown. File
 * writes an input and returns its path, Out merely forms a path for the command to write to, and
 * OutFiles and Read show what it left.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh folder per test for commands that write files: inputs beside it, outputs in "out".
class OutputFolderTest : public ::testing::Test {
  protected:
    explicit OutputFolderTest(const std::string& tag) : tag_(tag) {}

    void SetUp() override {
        // Shared by all fixtures derived from this one, so folder names differ within a process,
        // as in "vexlo_tag_123_1" and "vexlo_tag_123_2".
        static int run = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("vexlo_" + tag_ + "_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "out");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string File(const std::string& name, const std::string& text) const {
        std::filesystem::path p = dir_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::string Out(const std::string& name) const { return (dir_ / "out" / name).string(); }
    // The names in "out", sorted.
    std::vector<std::string> OutFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_ / "out"))
            names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path dir_;

  private:
    std::string tag_;
};
