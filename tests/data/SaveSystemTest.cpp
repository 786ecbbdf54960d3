/*
 * Runs SaveSystem against real files in a temporary folder and checks return values, callbacks,
 * log lines and alerts together with the bytes on disk. The fixture redirects the storage to
 * root/data, collects RCLogger output in logs and offers one file-system SaveSystem named save.
 * Alerts and log lines pile up within a test, so table-driven tests call Fresh at the start of a
 * row and inspect the results before the next row begins. Other tests switch to the online or the
 * built-in resource mode, or replace the PATH to control which opener is found.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/RCLogger.h"
#include "data/SaveSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Storage.h"
#include "engine/render/Texture2D.h"
#include "ui/projects/AlertPopup.h"

using namespace Corvane::Designer;
using Mode = SaveSystem::Mode;
namespace fs = std::filesystem;

namespace {
struct LogLine {
    std::string msg;
    RCLogger::LogCategory category;
    RCLogger::LogType type;
};

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened reads as an empty
// string, so tests that care about the difference also check that the file exists.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Parent folders are created first, so a test can name any path below root. The temporary stream
// closes at the end of its statement, so the next call sees the whole content.
void WriteFile(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// Every path below `root` with the content of its files, to prove that nothing was touched.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // Folders get an entry too, marked "<dir>", so even a newly created empty folder makes two
    // snapshots differ.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out[e.path().string()] = e.is_regular_file() ? ReadFile(e.path()) : "<dir>";
    return out;
}

// The order of directory iteration is unspecified, hence the sort. Every entry directly inside the
// folder is listed whatever its name, so a leftover temporary file would show up.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class SaveSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->name()) + "_" + std::to_string(::getpid());
        // Parameterized tests have a '/' in their names, which would otherwise split the folder
        // name into two path levels.
        for (char& c : name)
            if (c == '/') c = '_';
        root = fs::temp_directory_path() / ("vexlo_savesystem_" + name);
        fs::remove_all(root);
        // The storage lies one level below root, so tests can place files outside the storage that
        // TearDown still removes with everything else.
        data = root / "data";
        fs::create_directories(data);
        engine::Storage::SetOverride(data.string());
        savedResourceRoot = engine::Resources::root();
        // The value is copied into a string because a later setenv may invalidate the pointer that
        // getenv returned.
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The handler captures this, so it has to be removed in TearDown before the fixture object
        // is destroyed.
        logToken = RCLogger::OnLog.Add(
            [this](const std::string& m, RCLogger::LogCategory c, RCLogger::LogType t) {
                logs.push_back({m, c, t});
            });
    }
    void TearDown() override {
        RCLogger::OnLog.Remove(logToken);
        ::setenv("PATH", savedPath.c_str(), 1);
        engine::Resources::SetRoot(savedResourceRoot);
        engine::Storage::ClearOverride();
        engine::Application::Reset();
        fs::remove_all(root);
    }

    // A new frame of the app: no alert open, no log lines.
    void Fresh() {
        engine::Application::Reset();
        logs.clear();
    }
    // Finds the popup by the name of its game object, for example "AlertPopup_error". A null
    // result means that no such alert is open, which tests use to prove silence.
    AlertPopup* Alert(const std::string& name = "error") {
        engine::GameObject* go = engine::GameObject::Find("AlertPopup_" + name);
        return go ? go->GetComponent<AlertPopup>() : nullptr;
    }
    // The whole message has to match, along with the type and the FileSystem category, so the same
    // text logged under another category does not count.
    bool Logged(const std::string& msg, RCLogger::LogType type) const {
        for (const auto& l : logs)
            if (l.msg == msg && l.type == type && l.category == RCLogger::LogCategory::FileSystem)
                return true;
        return false;
    }
    // Expects exactly the "Error" alert with `content` and the "Cancel" button.
    void ExpectErrorAlert(const std::string& content) {
        AlertPopup* alert = Alert();
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
        ASSERT_NE(alert, nullptr) << "no Error alert";
        EXPECT_EQ(alert->TitleText(), "Error");
        EXPECT_EQ(alert->ContentText(), content);
        EXPECT_TRUE(alert->CancelShown());
    }
    // Built from the fixture's own path, so checks on disk do not depend on what GetBasePath
    // answers.
    fs::path Folder(const std::string& sub = "FloorMaps") const { return data / sub; }

    fs::path root, data;
    std::string savedResourceRoot, savedPath;
    engine::EventToken logToken = 0;
    std::vector<LogLine> logs;
    // Created with the fixture object, before SetUp sets the storage override. The tests therefore
    // need the storage path to be looked up when a file is used, not when Create runs.
    SaveSystem save = SaveSystem::Create(Mode::FILE_SYSTEM);
};

using Type = RCLogger::LogType;
}  // namespace

TEST_F(SaveSystemTest, LoadFileItemCallsBackOnlyWithNonEmptyText) {
    struct Row {
        const char* name;
        // No value on disk means that the file is not written at all; no value in expected means
        // that the load must return nothing.
        std::optional<std::string> onDisk;
        std::optional<std::string> expected;
    };
    const Row rows[] = {
        {"text", "{\"a\": 1}", "{\"a\": 1}"},
        {"empty file", "", ""},
        {"missing", std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        fs::remove_all(Folder());
        if (row.onDisk) WriteFile(Folder() / "House.json", *row.onDisk);
        int calls = 0;
        auto text = save.LoadFileItem(
            "House", "FloorMaps",
            [&](const std::string& t) {
                ++calls;
                EXPECT_EQ(t, row.expected.value_or(""));
            },
            ".json");
        EXPECT_EQ(text, row.expected);
        // Only the "text" row expects a callback. An empty file still returns a string, "", but
        // the callback stays silent, so the return value alone tells empty from missing.
        EXPECT_EQ(calls, row.expected && !row.expected->empty() ? 1 : 0);
        EXPECT_EQ(Alert() != nullptr, !row.onDisk);
    }
    // The missing file is the last row, so its log line and alert are still there after the loop.
    // The message names the item without its extension and ends with the system's error text.
    const std::string line = "Error loading FloorMaps/House No such file or directory";
    EXPECT_TRUE(Logged(line, Type::Error));
    ExpectErrorAlert(line);
}

TEST_F(SaveSystemTest, SavedTextKeepsUtf8AndReplacesTheOldFileWithoutLeftovers) {
    // The old content has 43 bytes and the new text 33 in UTF-8, so writing over the old file
    // without cutting it would leave a tail of 10 bytes.
    WriteFile(Folder() / "Küche.json", "old content that is longer than the new one");
    const std::string text = "{\"name\": \"Küche – 客厅 ✓\"}";
    std::vector<std::string> saved;
    EXPECT_TRUE(save.SaveFileItem("Küche.json", "FloorMaps", text,
                                  [&](const std::string& n) { saved.push_back(n); }));
    EXPECT_EQ(saved, std::vector<std::string>{"Küche.json"});
    EXPECT_EQ(ReadFile(Folder() / "Küche.json"), text) << "bytes on disk are the UTF-8 text";
    // Saving takes the full file name, while loading takes the bare name and the extension as
    // separate arguments.
    EXPECT_EQ(save.LoadFileItem("Küche", "FloorMaps", nullptr, ".json"), text);
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"Küche.json"}) << "no temporary file";
    EXPECT_TRUE(Logged("SaveFileItem " + save.GetBasePath("FloorMaps") + "Küche.json", Type::Log));
}

TEST_F(SaveSystemTest, AbsentBytesWriteNothingWhileEmptyBytesWriteAnEmptyFile) {
    int calls = 0;
    auto count = [&](const std::string&) { ++calls; };
    EXPECT_FALSE(save.SaveFileItem("a.png", "Thumbnails", std::nullopt, count));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fs::exists(Folder("Thumbnails") / "a.png"));
    EXPECT_TRUE(
        Logged("Warning saving Thumbnails/a.png, nothing to save (empty content)", Type::Warning));
    // Having nothing to save is logged as a warning and does not interrupt the user with an alert.
    EXPECT_EQ(Alert(), nullptr);

    // An empty vector is content of length zero, unlike nullopt above, so the save succeeds and
    // calls back.
    std::vector<std::uint8_t> none;
    EXPECT_TRUE(save.SaveFileItem("b.png", "Thumbnails", none, count));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fs::is_regular_file(Folder("Thumbnails") / "b.png"));
    EXPECT_EQ(fs::file_size(Folder("Thumbnails") / "b.png"), 0u);
}

TEST_F(SaveSystemTest, IncrementFileNameLooksOnlyAtTheLastCharacter) {
    // A final digit is raised by one on its own, without a carry: in "Plan19" the 9 becomes 10,
    // giving "Plan110" and not "Plan20". A name that ends in anything but a digit gets "1"
    // appended.
    const std::pair<const char*, const char*> rows[] = {
        {"Plan", "Plan1"},      {"Plan1", "Plan2"},  {"Plan9", "Plan10"}, {"Plan10", "Plan11"},
        {"Plan19", "Plan110"},  {"9", "10"},         {"v2.0", "v2.1"},    {"Küche", "Küche1"},
        {"House 3", "House 4"}, {"Plan_", "Plan_1"},
    };
    for (auto [in, out] : rows) EXPECT_EQ(SaveSystem::IncrementFileName(in), out) << in;
}

TEST_F(SaveSystemTest, NumberedDuplicateTakesTheFirstFreeName) {
    struct Row {
        std::vector<std::string> existing;
        const char* source;
        const char* expected;
    };
    // The name is incremented until one is free: from "House", the names House1 and House2 are
    // taken, so House3 is used. The last row shows that a gap is filled, since Plan1 is free
    // although Plan2 exists.
    const Row rows[] = {
        {{"House", "House1", "House2"}, "House", "House3"},
        {{"House9"}, "House9", "House10"},
        {{"House19"}, "House19", "House110"},
        {{"Plan", "Plan2"}, "Plan", "Plan1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        Fresh();
        fs::remove_all(Folder());
        // Each file's content carries its own name, so a copy from the wrong source or an
        // overwritten neighbour is noticed.
        for (const auto& n : row.existing) WriteFile(Folder() / (n + ".json"), "content of " + n);
        // The old value must be replaced by the name that was chosen.
        std::string name = "stale";
        int calls = 0;
        EXPECT_TRUE(save.duplicatFile(
            row.source, &name, "FloorMaps", [&] { ++calls; }, ".json"));
        EXPECT_EQ(name, row.expected);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ReadFile(Folder() / (std::string(row.expected) + ".json")),
                  "content of " + std::string(row.source));
        for (const auto& n : row.existing)
            EXPECT_EQ(ReadFile(Folder() / (n + ".json")), "content of " + n) << "untouched";
    }
}

TEST_F(SaveSystemTest, ListingMatchesThePatternAndCreatesAMissingFolder) {
    std::vector<SaveSystem::FileList> calls;
    auto record = [&](const SaveSystem::FileList& l) { calls.push_back(l); };
    auto empty = save.ListFileItems("FloorMaps", record, "*.json");
    EXPECT_TRUE(empty.list.empty());
    EXPECT_TRUE(fs::is_directory(Folder()));
    // An empty listing still calls back once, unlike the load of an empty file.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].list.empty());
    EXPECT_TRUE(Logged("ListFileItems " + save.GetBasePath("FloorMaps") + ":0", Type::Log));

    // The pattern has to match the whole name, so "notes.json.bak" is left out although it
    // contains ".json".
    for (const char* f : {"a.json", "Küche.json", "a.png", "notes.json.bak"})
        WriteFile(Folder() / f, "x");
    // A folder whose name fits the pattern must not be listed as a file.
    fs::create_directories(Folder() / "dir.json");
    auto found = save.ListFileItems("FloorMaps", record, "*.json").list;
    std::sort(found.begin(), found.end());
    // Strings compare by byte value, so the capital K comes before the small a. The names keep
    // their extension in this mode.
    EXPECT_EQ(found, (std::vector<std::string>{"Küche.json", "a.json"}));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].list.size(), 2u);
}

TEST_F(SaveSystemTest, DeleteSucceedsWhetherOrNotTheFileExists) {
    for (bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "existing" : "missing");
        Fresh();
        if (exists) WriteFile(Folder() / "House.json", "x");
        int calls = 0;
        // A file that is already gone counts as deleted: same result, callback and log line, and
        // no alert.
        EXPECT_TRUE(save.DeleteFileItem(
            "House", "FloorMaps", [&] { ++calls; }, ".json"));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(fs::exists(Folder() / "House.json"));
        EXPECT_TRUE(Logged("DeleteFileItem House", Type::Log));
        EXPECT_EQ(Alert(), nullptr);
    }
}

TEST_F(SaveSystemTest, OnlineModeUsesThePrivateStorage) {
    SaveSystem online = SaveSystem::Create(Mode::ONLINE);
    // Both modes share one base path, so what either of them saves must be visible to the other,
    // which the crossed saves and loads below confirm.
    EXPECT_EQ(online.GetBasePath("FloorMaps"), save.GetBasePath("FloorMaps"));
    EXPECT_TRUE(online.SaveFileItem("A.json", "FloorMaps", std::string("from online"), nullptr));
    EXPECT_EQ(save.LoadFileItem("A", "FloorMaps", nullptr, ".json"), "from online");
    EXPECT_TRUE(save.SaveFileItem("B.json", "FloorMaps", std::string("from file system"), nullptr));
    EXPECT_EQ(online.LoadFileItem("B", "FloorMaps", nullptr, ".json"), "from file system");
    EXPECT_TRUE(online.Exists("B", "FloorMaps", ".json"));
    EXPECT_EQ(online.ListFileItems("FloorMaps", nullptr, "*.json").list.size(), 2u);
}

TEST_F(SaveSystemTest, RefusedNamesTouchNothingAndShowTheErrorAlert) {
    // These files give the operations something real to act on, so a refusal cannot be mistaken
    // for a missing source. outside.json lies where deleting "outside" in the folder ".." would
    // land, at data/../outside.json.
    WriteFile(Folder() / "House.json", "house");
    WriteFile(Folder("Thumbnails") / "Floormap_House_persp.png", "png");
    WriteFile(root / "outside.json", "outside the storage");
    ::setenv("PATH", "", 1);  // a share that got through would at most find no opener

    using Op = std::function<bool(const SaveSystem&, const std::string&, bool& called)>;
    // run puts the bad name into one argument of a call, returns whether the call reported success
    // and sets called if the callback ran. badNameIsFolder marks the operations where that
    // argument is the folder.
    struct Operation {
        const char* name;
        bool badNameIsFolder;
        Op run;
    };
    const Operation ops[] = {
        {"load", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             return s
                 .LoadFileItem(
                     bad, "FloorMaps", [&](auto&) { called = true; }, ".json")
                 .has_value();
         }},
        {"exists", false,
         [](const SaveSystem& s, const std::string& bad, bool&) {
             return s.Exists(bad, "FloorMaps", ".json");
         }},
        {"texture", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             return s.LoadTextureItem(
                        bad, "Thumbnails", [&] { called = true; }, ".png", 4, 4) != nullptr;
         }},
        {"save text", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             return s.SaveFileItem(bad, "FloorMaps", std::string("new"),
                                   [&](auto&) { called = true; });
         }},
        {"save bytes", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             std::vector<std::uint8_t> bytes{1, 2, 3};
             return s.SaveFileItem(bad, "Thumbnails", bytes, [&](auto&) { called = true; });
         }},
        {"delete", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             return s.DeleteFileItem(
                 bad, "FloorMaps", [&] { called = true; }, ".json");
         }},
        {"rename from", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             return s.RenameFileItem(
                 bad, "Villa", "FloorMaps", [&] { called = true; }, ".json");
         }},
        {"rename to", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             return s.RenameFileItem(
                 "House", bad, "FloorMaps", [&] { called = true; }, ".json");
         }},
        {"copy to", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             return s.CopyFileItem(
                 "House", bad, "FloorMaps", [&] { called = true; }, ".json");
         }},
        {"direct duplicate to", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             // directDuplicate reports no success flag, so the lambda returns false itself, and
             // the refusal is judged by the callback, the alert and the snapshot.
             s.directDuplicate(
                 "Floormap_House_persp", bad, "Thumbnails", [&] { called = true; }, ".png");
             return false;
         }},
        {"duplicate with postfix", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             // The bad text is the postfix here and must be refused by itself: an empty one joined
             // to "House" would give the valid name "House".
             return s.duplicatFile(
                 "House", bad, "FloorMaps", [&] { called = true; }, ".json");
         }},
        {"numbered duplicate", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             std::string name;
             return s.duplicatFile(
                 bad, &name, "FloorMaps", [&] { called = true; }, ".json");
         }},
        {"share", false,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             return s.ShareThisFile(
                 bad, "Thumbnails", [&] { called = true; }, ".png");
         }},
        {"save into folder", true,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             return s.SaveFileItem("House.json", bad, std::string("new"),
                                   [&](auto&) { called = true; });
         }},
        {"list folder", true,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             // The returned listing is ignored, so a refused folder is recognised by the silent
             // callback and the alert.
             s.ListFileItems(
                 bad, [&](auto&) { called = true; }, "*.json");
             return false;
         }},
        {"delete in folder", true,
         [](const SaveSystem& s, const std::string& bad, bool& called) {
             return s.DeleteFileItem(
                 "outside", bad, [&] { called = true; }, ".json");
         }},
    };
    // The list covers the empty name, both kinds of slash, an absolute path, ".." alone and inside
    // a longer name, and control characters. The last is U+0085, which takes two bytes in UTF-8,
    // so a test of single ASCII bytes would not find it.
    const std::string badNames[] = {
        "",     "a/b",    "..",      "../outside",  "..\\outside", "x..y", "/etc/passwd",
        "a\nb", "tab\tx", "del\x7f", "nel\xC2\x85",
    };
    // One snapshot serves all combinations, because none of them may change anything. It starts at
    // root, above the storage, so a file written or removed outside the storage is noticed too.
    const auto before = Snapshot(root);
    for (const Operation& op : ops) {
        for (const std::string& bad : badNames) {
            // An empty folder name is the base folder, not a refused name.
            if (op.badNameIsFolder && bad.empty()) continue;
            SCOPED_TRACE(std::string(op.name) + " with \"" + bad + "\"");
            Fresh();
            bool called = false;
            EXPECT_FALSE(op.run(save, bad, called));
            EXPECT_FALSE(called);
            AlertPopup* alert = Alert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->TitleText(), "Error");
            EXPECT_TRUE(alert->CancelShown());
            EXPECT_NE(alert->ContentText().find("cannot be used as a name"), std::string::npos);
            EXPECT_EQ(Snapshot(root), before);
        }
    }
}

TEST_F(SaveSystemTest, PostfixThatJoinsIntoAParentReferenceIsRefused) {
    // The source "a." with ".json" really exists, so the refusal below cannot come from a missing
    // file.
    WriteFile(Folder() / "a..json", "a");
    // Neither "a." nor ".b" contains "..", but the joined target "a..b" does, so the check has to
    // look at the joined name.
    EXPECT_FALSE(save.duplicatFile("a.", ".b", "FloorMaps", nullptr, ".json"));
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"a..json"});
}

TEST_F(SaveSystemTest, AFailedWriteKeepsTheOldFile) {
    struct Row {
        const char* name;
        // arrange makes the next write fail and restore undoes it. The lambdas work on the locals
        // declared below through references, so the saved limit and signal handler outlive each
        // call.
        std::function<void()> arrange, restore;
        const char* message;
    };
    struct rlimit savedLimit {};
    ::getrlimit(RLIMIT_FSIZE, &savedLimit);
    void (*savedSignal)(int) = SIG_DFL;
    const Row rows[] = {
        {"disk refuses the rest of the bytes",
         [&] {
             // The write stops after 4 KiB as on a full disk; SIGXFSZ would end the test run.
             savedSignal = std::signal(SIGXFSZ, SIG_IGN);
             struct rlimit small = savedLimit;
             // Only the soft limit is lowered, since a process may raise it again up to the
             // unchanged hard limit without special rights.
             small.rlim_cur = 4096;
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &savedLimit);
             // The limit is lifted first, so the old signal handler never meets the small limit.
             std::signal(SIGXFSZ, savedSignal);
         },
         "File too large"},
        {"folder is a file",
         [&] {
             // With a plain file in place of the folder, the path FloorMaps/House.json runs
             // through something that is no directory. The real folder waits under another name
             // with its old file inside.
             fs::rename(Folder(), root / "moved");
             WriteFile(Folder(), "not a folder");
         },
         [&] {
             fs::remove(Folder());
             fs::rename(root / "moved", Folder());
         },
         "Not a directory"},
    };
    // 1 MiB is 256 times the 4096-byte limit, so the write begins normally and fails partway.
    const std::string big(1 << 20, 'n');
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        WriteFile(Folder() / "House.json", "old version");
        int calls = 0;
        row.arrange();
        bool ok = save.SaveFileItem("House.json", "FloorMaps", big, [&](auto&) { ++calls; });
        // Restored before the checks, because the file size limit applies to the whole process and
        // the checks need the real folder back.
        row.restore();
        EXPECT_FALSE(ok);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(ReadFile(Folder() / "House.json"), "old version");
        EXPECT_EQ(Names(Folder()), std::vector<std::string>{"House.json"}) << "temp removed";
        ExpectErrorAlert("Error saving FloorMaps/House.json " + std::string(row.message));
        EXPECT_TRUE(
            Logged("Error saving FloorMaps/House.json " + std::string(row.message), Type::Error));
    }

    // A directory standing where the file goes: nothing replaces it.
    Fresh();
    // The inner folder keeps Dir.json from being empty, so it would also show if the target had
    // been removed to make room.
    fs::create_directories(Folder() / "Dir.json" / "inner");
    EXPECT_FALSE(save.SaveFileItem("Dir.json", "FloorMaps", std::string("x"), nullptr));
    EXPECT_TRUE(fs::is_directory(Folder() / "Dir.json" / "inner"));
    // House.json is left over from the loop above. No temporary file may remain beside the two
    // entries.
    EXPECT_EQ(Names(Folder()), (std::vector<std::string>{"Dir.json", "House.json"}));
    EXPECT_NE(Alert(), nullptr);
}

TEST_F(SaveSystemTest, RenameAndCopiesNeverOverwriteAndNeedTheSource) {
    using Op = std::function<bool(const SaveSystem&, const SaveSystem::Callback&)>;
    struct Row {
        const char* name;
        Op run;
        const char* target;
        // False for the rename alone, which moves the file; the other operations leave the source
        // in place.
        bool keepsSource;
        const char* logLine;  // written before the attempt; null: none
        const char* errorPrefix;
    };
    const Row rows[] = {
        {"rename",
         [](const SaveSystem& s, auto cb) {
             return s.RenameFileItem("House", "Villa", "FloorMaps", cb, ".json");
         },
         "Villa", false, "RenameFileItem House Villa", "Error renaming "},
        {"copy",
         [](const SaveSystem& s, auto cb) {
             return s.CopyFileItem("House", "Villa", "FloorMaps", cb, ".json");
         },
         "Villa", true, "CopyFileItem House Villa", "Error copying "},
        {"direct duplicate",
         [](const SaveSystem& s, auto cb) {
             // directDuplicate returns the target name and not a success flag, and the name is
             // expected even when the copy fails. The wrapped callback therefore records whether
             // the copy took place.
             bool done = false;
             auto mark = [&] {
                 done = true;
                 cb();
             };
             EXPECT_EQ(s.directDuplicate("House", "Villa", "FloorMaps", mark, ".json"), "Villa");
             return done;
         },
         "Villa", true, nullptr, "Error renaming "},
        {"duplicate with postfix",
         [](const SaveSystem& s, auto cb) {
             return s.duplicatFile("House", "_copy", "FloorMaps", cb, ".json");
         },
         "House_copy", true, "duplicatFile House with _copy", "Error renaming "},
    };
    enum class Case { Free, TargetExists, SourceMissing };
    for (const Row& row : rows) {
        for (Case c : {Case::Free, Case::TargetExists, Case::SourceMissing}) {
            // The trace shows the case as a number: 0 is Free, 1 is TargetExists and 2 is
            // SourceMissing.
            SCOPED_TRACE(std::string(row.name) + " case " + std::to_string(static_cast<int>(c)));
            Fresh();
            fs::remove_all(Folder());
            const fs::path target = Folder() / (std::string(row.target) + ".json");
            // The folder was just removed, so without a source file FloorMaps itself is missing
            // too, and the operation must still report the plain "No such file or directory".
            if (c != Case::SourceMissing) WriteFile(Folder() / "House.json", "house");
            if (c == Case::TargetExists) WriteFile(target, "existing");
            int calls = 0;
            bool ok = row.run(save, [&] { ++calls; });
            if (row.logLine) {
                // Checked before the cases part ways, so the line must be logged for failed
                // attempts as well.
                EXPECT_TRUE(Logged(row.logLine, Type::Log));
            } else {
                for (const auto& l : logs) EXPECT_NE(l.type, Type::Log) << l.msg;
            }
            if (c == Case::Free) {
                EXPECT_TRUE(ok);
                EXPECT_EQ(calls, 1);
                EXPECT_EQ(ReadFile(target), "house");
                EXPECT_EQ(fs::exists(Folder() / "House.json"), row.keepsSource);
                EXPECT_EQ(Alert(), nullptr);
                continue;
            }
            const std::string message =
                c == Case::TargetExists ? "File exists" : "No such file or directory";
            EXPECT_FALSE(ok);
            EXPECT_EQ(calls, 0);
            // The alert shows only the system's text, while the log line adds the operation and
            // the source, as in "Error copying FloorMaps/House File exists".
            ExpectErrorAlert(message);
            EXPECT_TRUE(
                Logged(std::string(row.errorPrefix) + "FloorMaps/House " + message, Type::Error));
            if (c == Case::TargetExists) {
                EXPECT_EQ(ReadFile(target), "existing");
                EXPECT_EQ(ReadFile(Folder() / "House.json"), "house");
            } else {
                // A failed attempt must not leave an empty or partial target behind.
                EXPECT_FALSE(fs::exists(target));
            }
        }
    }
}

TEST_F(SaveSystemTest, TexturesComeFromTheFileOrAreNull) {
    // A size of 3 by 2 differs from the requested 100 by 100, so the checks below show that the
    // size comes from the file.
    engine::Texture2D picture(3, 2);
    // The coloured pixel is in the last column and row, so a mirrored or flipped image would put
    // it elsewhere.
    picture.SetPixel(2, 1, engine::Color::red());
    const auto png = picture.EncodeToPNG();
    WriteFile(Folder("Thumbnails") / "good.png", std::string(png.begin(), png.end()));
    WriteFile(Folder("Thumbnails") / "garbage.png", "not an image");

    auto good = save.LoadTextureItem("good", "Thumbnails", nullptr, ".png", 100, 100);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->width(), 3);
    EXPECT_EQ(good->height(), 2);
    EXPECT_EQ(good->GetPixel(2, 1), engine::Color::red());
    EXPECT_TRUE(Logged("LoadTextureItem good", Type::Log));

    // A file that cannot be decoded still gives a texture of the requested size, so a non-null
    // result does not prove that the image was read.
    auto garbage = save.LoadTextureItem("garbage", "Thumbnails", nullptr, ".png", 100, 50);
    ASSERT_NE(garbage, nullptr) << "as created: the asked size, blank";
    EXPECT_EQ(garbage->width(), 100);
    EXPECT_EQ(garbage->height(), 50);

    // Only a missing file gives null, and it raises no alert, unlike a missing file in
    // LoadFileItem.
    EXPECT_EQ(save.LoadTextureItem("missing", "Thumbnails", nullptr, ".png", 100, 100), nullptr);
    EXPECT_EQ(Alert(), nullptr);
}

TEST_F(SaveSystemTest, ResourcesModeReadsBuiltInResourcesOnly) {
    // The resources lie beside the storage folder and not in it, so a lookup in the wrong place
    // would find nothing.
    const fs::path res = root / "res";
    WriteFile(res / "EmbeddedFloorMaps" / "Sample.json", "{\"sample\": true}");
    WriteFile(res / "EmbeddedFloorMaps" / "Empty.json", "");
    engine::Texture2D picture(5, 4);
    const auto png = picture.EncodeToPNG();
    WriteFile(res / "EmbeddedThumbnails" / "Floormap_Sample_persp.png",
              std::string(png.begin(), png.end()));
    engine::Resources::SetRoot(res.string());
    SaveSystem builtIn = SaveSystem::Create(Mode::RESOURCES);

    int calls = 0;
    auto count = [&](const std::string&) { ++calls; };
    EXPECT_EQ(builtIn.LoadFileItem("Sample", "EmbeddedFloorMaps", count, ".json"),
              "{\"sample\": true}");
    // As in file-system mode, an empty text is returned as "" without a callback and a missing one
    // gives no value. Of the three loads, only "Sample" raises calls to 1.
    EXPECT_EQ(builtIn.LoadFileItem("Empty", "EmbeddedFloorMaps", count, ".json"), "");
    EXPECT_EQ(builtIn.LoadFileItem("Missing", "EmbeddedFloorMaps", count, ".json"), std::nullopt);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Alert(), nullptr) << "a missing built-in resource is no error";

    EXPECT_TRUE(builtIn.Exists("Floormap_Sample_persp", "EmbeddedThumbnails", ".png"));
    EXPECT_TRUE(Logged("Exists EmbeddedThumbnails/Floormap_Sample_persp : True", Type::Log));
    EXPECT_FALSE(builtIn.Exists("Missing", "EmbeddedThumbnails", ".png"));
    auto tex = builtIn.LoadTextureItem("Floormap_Sample_persp", "EmbeddedThumbnails", nullptr,
                                       ".png", 100, 100);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 5);
    // Built-in items are listed without their extension, although the pattern contains it. The
    // result is compared unsorted, so the order is part of what is checked.
    EXPECT_EQ(builtIn.ListFileItems("EmbeddedFloorMaps", nullptr, "*.json").list,
              (std::vector<std::string>{"Empty", "Sample"}));

    // Read-only: writes are refused and nothing appears in either place.
    const auto before = Snapshot(root);
    int writes = 0;
    EXPECT_FALSE(builtIn.SaveFileItem("New.json", "EmbeddedFloorMaps", std::string("x"),
                                      [&](auto&) { ++writes; }));
    EXPECT_FALSE(builtIn.DeleteFileItem(
        "Sample", "EmbeddedFloorMaps", [&] { ++writes; }, ".json"));
    EXPECT_FALSE(builtIn.RenameFileItem(
        "Sample", "Other", "EmbeddedFloorMaps", [&] { ++writes; }, ".json"));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(Snapshot(root), before);
    ExpectErrorAlert("The built-in resources are read-only.");
}

TEST_F(SaveSystemTest, ShareHandsTheFileToTheOpenerOrSaysItCannot) {
    const fs::path bin = root / "bin";
    const fs::path argsFile = root / "opener_args";
    fs::create_directories(bin);
    auto install = [&](int exitCode) {
        fs::path script = bin / "xdg-open";
        WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + argsFile.string() +
                              "'\nexit " + std::to_string(exitCode) + "\n");
        // Without execute permission the script could not be started as a program.
        fs::permissions(script, fs::perms::owner_all);
    };
    // A name a shell would expand: it must arrive as one plain argument.
    const std::string name = "Share_My $(touch pwned) `id` plan_persp";
    WriteFile(Folder("Thumbnails") / (name + ".png"), "png");

    struct Row {
        const char* name;
        std::optional<int> openerExit;  // nullopt: no opener on PATH
        bool fileExists;
        bool ok;
        const char* alertName;
        const char* alertTitle;
        const char* alertText;
    };
    // A missing opener and a failing one are reported differently: the first gives a "share" alert
    // saying the device cannot share, the second, here with exit code 3, an "error" alert.
    const Row rows[] = {
        {"opened", 0, true, true, nullptr, nullptr, nullptr},
        {"no opener", std::nullopt, true, false, "share", "Share",
         "Sharing is not available on this device."},
        {"opener fails", 3, true, false, "error", "Error", "The file could not be shared."},
        {"missing file", 0, false, false, "error", "Error", "No such file or directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        // Both files are removed so that neither an opener nor recorded arguments from the
        // previous row remain. Removing a file that is absent is no error, which matters in the
        // first row.
        fs::remove(bin / "xdg-open");
        fs::remove(argsFile);
        // PATH then holds only the bin folder, so an opener installed on the machine is not found
        // and the "no opener" row gives the same result everywhere.
        if (row.openerExit) install(*row.openerExit);
        ::setenv("PATH", bin.c_str(), 1);
        int calls = 0;
        bool ok = save.ShareThisFile(
            row.fileExists ? name : "Absent", "Thumbnails", [&] { ++calls; }, ".png");
        EXPECT_EQ(ok, row.ok);
        EXPECT_EQ(calls, row.ok ? 1 : 0);
        if (row.alertName) {
            AlertPopup* alert = Alert(row.alertName);
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->TitleText(), row.alertTitle);
            EXPECT_EQ(alert->ContentText(), row.alertText);
        } else {
            EXPECT_EQ(Alert(), nullptr);
            EXPECT_EQ(Alert("share"), nullptr);
        }
        if (row.fileExists && row.openerExit) {
            // The leading 1 is the argument count: the full path arrived in one piece, with its
            // spaces, dollar sign and backquotes unchanged. This also holds for the failing
            // opener, which records its arguments before it exits.
            EXPECT_EQ(ReadFile(argsFile), "1\n" + save.GetBasePath("Thumbnails") + name + ".png\n");
        }
        // An opener is installed in this row, so the absent record shows that the file is checked
        // before anything is started.
        if (!row.fileExists) {
            EXPECT_FALSE(fs::exists(argsFile)) << "opener not started";
        }
    }
    EXPECT_FALSE(fs::exists("pwned"));
}
