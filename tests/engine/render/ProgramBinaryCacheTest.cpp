/*
 * Checks when gl::BuildProgram takes a program from its cache file and when it compiles the
 * sources again. The two cannot be told apart by the returned id, so the test plants files whose
 * binary draws another colour than the sources would, draws with the result and reads a pixel
 * back. The fixture points CacheFolder at a temporary folder of its own and lends a small target
 * to draw into. The steps of the test build on one another, since each leaves the file that the
 * next one reads or overwrites.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/CacheFolder.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/GlPrograms.h"
#include "engine/render/gl/ProgramBinaryCache.h"
#include "engine/render/gl/RenderTarget.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the corners
// lie at (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole target.
constexpr const char* kVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kRed = R"(#version 300 es
precision mediump float;
out vec4 c;
void main() { c = vec4(1, 0, 0, 1); }
)";
constexpr const char* kGreen = R"(#version 300 es
precision mediump float;
out vec4 c;
void main() { c = vec4(0, 1, 0, 1); }
)";

class ProgramBinaryCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the first GL call, which needs a current context.
        if (!SceneRenderer::Available()) GTEST_SKIP() << "no headless GL ES 3 context";
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats <= 0) GTEST_SKIP() << "the driver offers no program binaries";
        // The process id keeps test runs going on at the same time out of each other's folders.
        dir_ = fs::temp_directory_path() / ("vexlo_test_programs_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        CacheFolder::SetFolder(dir_.string());
        CacheFolder::Enable(true);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFbo_);
        target_.Renderbuffers(4, 4, 0, false);
        glGenVertexArrays(1, &vao_);
    }
    void TearDown() override {
        // An empty dir_ means SetUp skipped early: nothing was made, and there may be no context
        // to make GL calls in.
        if (dir_.empty()) return;
        glDeleteVertexArrays(1, &vao_);
        target_.Release(true);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFbo_));
        CacheFolder::Enable(false);
        CacheFolder::SetFolder("");
        fs::remove_all(dir_);
    }
    // The colour `program` draws over the whole target, as "r g b".
    std::string Draws(GLuint program) {
        // Uses the program up: it is deleted after the draw, so a later check has to call
        // BuildProgram again. The black clear makes a draw that covers nothing read as "0 0 0",
        // which no test colour equals.
        target_.Bind();
        glViewport(0, 0, 4, 4);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        unsigned char px[4] = {};
        glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glUseProgram(0);
        glDeleteProgram(program);
        return std::to_string(px[0]) + " " + std::to_string(px[1]) + " " + std::to_string(px[2]);
    }
    // The single file in the cache's program folder.
    fs::path OnlyFile() {
        fs::path found;
        int count = 0;
        for (const auto& e : fs::directory_iterator(dir_ / "Shaders")) {
            found = e.path();
            ++count;
        }
        EXPECT_EQ(count, 1);
        return found;
    }

    fs::path dir_;
    GLint savedFbo_ = 0;
    gl::RenderTarget target_;
    GLuint vao_ = 0;
};

}  // namespace

TEST_F(ProgramBinaryCacheTest, AStoredBinaryIsUsedOnlyForItsOwnDriverAndSources) {
    ASSERT_EQ(Draws(gl::BuildProgram("red", kVertex, kRed)), "255 0 0");
    const fs::path redFile = OnlyFile();
    const std::string redName = "Shaders/" + redFile.filename().string();
    auto red = CacheFolder::Read(redName);
    ASSERT_TRUE(red);
    EXPECT_EQ(Draws(gl::BuildProgram("red", kVertex, kRed)), "255 0 0") << "from the file";

    // The green program's binary under the red sources' file and key: the file is what is used.
    fs::remove(redFile);
    // The red file had to go first, or OnlyFile would count two.
    ASSERT_EQ(Draws(gl::BuildProgram("green", kVertex, kGreen)), "0 255 0");
    auto green = CacheFolder::Read("Shaders/" + OnlyFile().filename().string());
    ASSERT_TRUE(green);
    // The file begins with the key's length in four bytes, then the key, then the part that holds
    // the binary. The lengths are read from each file because the two keys may differ in size.
    std::uint32_t redKey = 0, greenKey = 0;
    std::memcpy(&redKey, red->data(), 4);
    std::memcpy(&greenKey, green->data(), 4);
    std::vector<std::uint8_t> swapped(red->begin(), red->begin() + 4 + redKey);
    swapped.insert(swapped.end(), green->begin() + 4 + greenKey, green->end());
    ASSERT_TRUE(CacheFolder::Write(redName, swapped));
    // Red sources that draw green prove that the stored binary was used and nothing was compiled.
    EXPECT_EQ(Draws(gl::BuildProgram("red", kVertex, kRed)), "0 255 0");

    // A file whose key names another driver, or whose binary the driver refuses, is compiled
    // over and replaced.
    std::vector<std::uint8_t> otherDriver = swapped;
    // Byte 4 is the first byte of the key. The binary is still the green one, so drawing red shows
    // that the changed key was noticed.
    otherDriver[4] ^= 0x20;
    ASSERT_TRUE(CacheFolder::Write(redName, otherDriver));
    EXPECT_EQ(Draws(gl::BuildProgram("red", kVertex, kRed)), "255 0 0");
    // Keeps the length, the right key and the four bytes after it, so the key matches and the 64
    // filler bytes are what fails.
    std::vector<std::uint8_t> refused(red->begin(), red->begin() + 8 + redKey);
    refused.resize(refused.size() + 64, 0xAB);
    ASSERT_TRUE(CacheFolder::Write(redName, refused));
    EXPECT_EQ(Draws(gl::BuildProgram("red", kVertex, kRed)), "255 0 0");
    const auto replaced = CacheFolder::Read(redName);
    EXPECT_TRUE(replaced && *replaced != refused);
}
