/*
 * Follows a recovery file through its life: written at intervals while the plan differs from its
 * saved text, offered when a plan is opened, and removed on save or discard. The fixture puts a
 * one-room plan on disk, loads the same plan into the editor and calls `Begin`, so tests start
 * with nothing to recover. Tests then swap in plans with other room counts and check whether the
 * file exists. Writing depends on frames passing, so the number of steps matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/EditorRecovery.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapJson.h"
#include "data/SerializerTestScene.h"
#include "ui/projects/AlertPopup.h"

namespace {

namespace fs = std::filesystem;
using Tovrin::EditorRecovery;
using namespace serializertest;
using Corvane::Designer::DataModel::DeserializeFloorMapJsonFile;
using Corvane::Designer::DataModel::SerializeFloorMap;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The recovery file of the editor's plan over the editor's data side.
class EditorRecoveryTest : public SerializerScene {
  protected:
    void SetUp() override {
        SerializerScene::SetUp();
        fs::create_directories(dir);
        recovery =
            GameObject::Create("Recovery")->AddComponent<EditorRecovery>([&](EditorRecovery& r) {
                r.serializer = serializer;
                r.name = "Cottage";
                r.planPath = (dir / "Cottage.json").string();
                r.interval = 1.0f;
            });
        // The temporary stream closes at the end of this statement, so the plan is complete on
        // disk before `Begin` runs.
        std::ofstream(recovery->planPath) << Plan(1);
        Load(Plan(1));
        recovery->Begin();
    }

    // A plan of `rooms` rooms side by side.
    static std::string Plan(int rooms) {
        std::vector<FloorMapItem> items;
        for (int i = 0; i < rooms; ++i) {
            const float x = 0.1f + 0.1f * static_cast<float>(i);
            items.push_back(Item("Room", ("Room " + std::to_string(i + 1)).c_str(),
                                 {{x, 0.1f, 0}, {x + 0.05f, 0.1f, 0}, {x + 0.05f, 0.2f, 0}}));
        }
        FloorMapV2 file;
        file.version = "v2";
        file.floors = MakeList<FloorMapLevel>({Level("ground", items)});
        return SerializeFloorMap(file);
    }
    // The editor's plan replaced by `text`, as drawing or undoing would leave it.
    void Change(const std::string& text) {
        Corvane::Events::GameEditorEvents::OnRequestClearAll.Invoke(true, true, true);
        Load(text);
    }
    // Counts through the serialized scene rather than the menus, on the first floor only; a plan
    // without a floor list counts as 0.
    size_t Rooms() const {
        FloorMapV2 read = DeserializeFloorMapJsonFile(serializer->SerializeScene());
        return read.floors ? read.floors->front().spaces->size() : 0;
    }
    bool Kept() const { return fs::exists(recovery->RecoveryPath()); }
    // One interval of frames and a little more.
    static void Interval() { Step(55); }

    EditorRecovery* recovery = nullptr;
};

TEST_F(EditorRecoveryTest, WrittenEachIntervalOnlyWhileThePlanDiffersFromItsSavedText) {
    EXPECT_EQ(recovery->RecoveryPath(), dir.string() + "/Recovery/Cottage.json");
    Interval();
    EXPECT_FALSE(Kept()) << "an unchanged plan needs no recovery";

    Change(Plan(2));
    Step(10);
    EXPECT_FALSE(Kept()) << "not before the interval";
    Interval();
    ASSERT_TRUE(Kept());
    EXPECT_EQ(Read(recovery->RecoveryPath()), serializer->SerializeScene());

    // Makes the two-room plan the new reference. Three rooms then differ from it and bring the
    // file back, and a return to two rooms removes it at the next interval.
    recovery->Saved();
    EXPECT_FALSE(Kept()) << "a normal save removes it";
    Change(Plan(3));
    Interval();
    EXPECT_TRUE(Kept());
    Change(Plan(2));
    Interval();
    EXPECT_FALSE(Kept()) << "back to the saved plan, nothing is left to recover";
}

// A file that is not offered is also deleted, so its existence after `Begin` must match `offered`.
// The row that is offered has to stay last, because the code after the loop answers its popup.
TEST_F(EditorRecoveryTest, OfferedOnlyWhenNewerThanThePlanAndDifferentAndRestoredUnsaved) {
    const fs::path kept = recovery->RecoveryPath();
    fs::create_directories(kept.parent_path());
    const auto planTime = fs::last_write_time(recovery->planPath);
    struct Row {
        const char* name;
        std::string text;
        fs::file_time_type::duration age;
        bool offered;
    };
    const Row rows[] = {
        {"older than the plan", Plan(2), -std::chrono::seconds(5), false},
        {"the plan's own text", serializer->SerializeScene(), std::chrono::seconds(5), false},
        {"newer and different", Plan(2), std::chrono::seconds(5), true},
    };
    for (const Row& row : rows) {
        // Clears the popup of an earlier `Begin` and lets frames pass, so that an alert found
        // below comes from this row.
        AlertPopup::ClosePopup("recovery");
        Step(40);
        std::ofstream(kept) << row.text;
        // Sets the time after the stream has closed, as writing would stamp it anew. Explicit
        // times five seconds either side of the plan's avoid relying on the clock between two
        // quick writes.
        fs::last_write_time(kept, planTime + row.age);
        recovery->Begin();
        EXPECT_EQ(AlertText("recovery").empty(), !row.offered) << row.name;
        EXPECT_EQ(fs::exists(kept), row.offered) << row.name;
    }
    auto* popup = GameObject::Find("AlertPopup_recovery")->GetComponent<AlertPopup>();
    ASSERT_TRUE(popup->CancelShown());
    popup->OnClickOk();
    Step();  // the opened plan's items go at the end of the frame
    EXPECT_EQ(Rooms(), 2u) << "restored";
    EXPECT_EQ(Read(recovery->planPath), Plan(1)) << "and not saved";
    // Restoring does not count as saving: the plan on disk still has one room and the editor two,
    // so the interval keeps a recovery file.
    Interval();
    EXPECT_TRUE(Kept()) << "still unsaved";

    recovery->Discard();
    EXPECT_FALSE(Kept());
    EXPECT_EQ(Rooms(), 2u) << "discarding drops the file, not the editor's plan";
}

// The plan is changed first, so there is something to write and the refusal comes from the name.
// Joined to the recovery folder, "../Cottage" would lead to the plan file itself, and "a/b" into a
// subfolder. An empty path stands for no recovery file, and even the folder is not created.
TEST_F(EditorRecoveryTest, ANameThatIsNotASafeFileNameKeepsNoRecoveryFile) {
    Change(Plan(2));
    for (const char* name : {"", "..", "../Cottage", "a/b"}) {
        recovery->name = name;
        EXPECT_EQ(recovery->RecoveryPath(), "") << name;
        EXPECT_FALSE(recovery->WriteNow()) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "Recovery"));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "Cottage.json"));
}

}  // namespace
