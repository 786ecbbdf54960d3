/*
 * Checks how a plan file is opened and saved, on real files in the test folder. Each test prepares
 * the path, opens it through `OpenAt`, and then looks at the scene, the alert texts and the bytes
 * on disk. Opening a missing or unreadable file returns false but still leaves an empty plan to
 * draw in, and the disk changes only on a save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/EditorPlanFile.h"
#include "data/SerializerTestScene.h"

namespace {

namespace fs = std::filesystem;
using Tovrin::EditorPlanFile;

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The editor's plan file over the editor's data side.
class EditorPlanFileTest : public serializertest::SerializerScene {
  protected:
    void SetUp() override {
        SerializerScene::SetUp();
        fs::create_directories(dir);
        file = engine::GameObject::Create("PlanFile")->AddComponent<EditorPlanFile>();
        file->serializer = serializer;
        // Collects one result per save, so a test can check both the outcome and that it was
        // reported exactly once.
        file->OnSaved.Add([this](bool ok) { saves.push_back(ok); });
    }
    // The path and name must be set before `Open`, which uses them for reading and for its alert.
    // The name is the file name without its extension: "House.json" gives "House".
    void OpenAt(const fs::path& p) {
        file->path = p.string();
        file->planName = p.stem().string();
        opened = file->Open();
        Step();
    }

    EditorPlanFile* file = nullptr;
    std::vector<bool> saves;
    bool opened = false;
};

// A missing file raises no error alert, unlike one that exists and cannot be read.
TEST_F(EditorPlanFileTest, AMissingFileIsANewPlanWrittenOnlyWhenSaved) {
    const fs::path p = dir / "Cottage.json";
    OpenAt(p);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(serializer->IsProjectCreatedOrOpened(false)) << "an empty plan to draw in";
    EXPECT_FALSE(fs::exists(p));
    EXPECT_EQ(AlertText("error"), "");
    ASSERT_TRUE(file->Save());
    EXPECT_EQ(saves, std::vector<bool>{true});
    EXPECT_EQ(ReadAll(p), serializer->SerializeScene());
}

TEST_F(EditorPlanFileTest, AFileThatCannotBeReadSaysWhyAndStaysAsItIs) {
    struct Row {
        const char* name;
        std::string text;
        const char* says;
    };
    // An empty text marks the row whose path is made a folder instead of a file; the later byte
    // comparison skips it for the same reason.
    const Row rows[] = {
        {"cut short", "{ \"version\": \"v2\", \"floors\": [", "unexpected end of input"},
        {"a folder", "", "is a folder"},
    };
    for (const Row& row : rows) {
        const fs::path p = dir / (std::string(row.name) + ".json");
        if (row.text.empty())
            fs::create_directories(p);
        else
            std::ofstream(p, std::ios::binary) << row.text;
        OpenAt(p);
        EXPECT_FALSE(opened) << row.name;
        const std::string alert = AlertText("error");
        EXPECT_NE(alert.find("The plan '" + p.stem().string() + "' cannot be opened: "),
                  std::string::npos)
            << alert;
        EXPECT_NE(alert.find(row.says), std::string::npos) << alert;
        EXPECT_NE(alert.find("the file stays as it is unless you save"), std::string::npos);
        EXPECT_TRUE(serializer->IsProjectCreatedOrOpened(false)) << row.name;
        if (!row.text.empty()) {
            EXPECT_EQ(ReadAll(p), row.text) << row.name;
        }
    }
}

// The plan is opened while nothing is at the path, so the failure belongs to the save alone.
TEST_F(EditorPlanFileTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
    const fs::path p = dir / "House.json";
    OpenAt(p);
    // A folder where the file should be: the write cannot replace it.
    fs::create_directories(p / "inside");
    EXPECT_FALSE(file->Save());
    EXPECT_EQ(saves, std::vector<bool>{false});
    // `rfind` with position 0 matches only at the start, so the alert must begin with this
    // sentence; the system's reason may follow it.
    const std::string alert = AlertText("savefailed");
    EXPECT_EQ(alert.rfind("Not saved: The plan could not be saved to '" + p.string() + "': ", 0),
              0u)
        << alert;
    EXPECT_NE(alert.find("The file on disk is unchanged."), std::string::npos) << alert;
    EXPECT_TRUE(fs::is_directory(p / "inside"));
}

}  // namespace
