/*
 * Autosaves unsaved work by comparing texts: the scene is serialized and checked against
 * savedText_, the plan as last opened or saved, and writtenText_, the last text put in or restored
 * from the recovery file. Begin sets the baseline and may offer an earlier recovery, Update calls
 * WriteNow at each interval, and Saved moves the baseline and removes the file. When projects are
 * followed, load and save events set the name and plan path first, since each recovery path is
 * built from the current name.
 */
#include "app/EditorRecovery.h"

#include <cstdlib>
#include <exception>
#include <filesystem>

#include "app/InputFile.h"
#include "core/GameEditorEvents.h"
#include "core/RCLogger.h"
#include "data/FloorMapJson.h"
#include "data/FloorMapSerializer.h"
#include "data/SaveSystem.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Storage.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/UISaving.h"

namespace Tovrin {

using Corvane::Designer::AlertPopup;
using Corvane::Designer::RCLogger;
using Corvane::Designer::SaveSystem;
namespace fs = std::filesystem;

namespace {
constexpr auto kCategory = RCLogger::LogCategory::FileSystem;
constexpr const char* kAlertName = "recovery";

// Whether `recovery` was written after `plan` (a plan that is gone leaves the recovery newer).
bool Newer(const std::string& recovery, const std::string& plan) {
    // A recovery of 10:05 beats a plan of 10:00, while equal times do not count as newer. If the
    // recovery file's own time cannot be read the answer is false, which makes Begin remove it.
    std::error_code ec;
    const auto recoveryTime = fs::last_write_time(recovery, ec);
    if (ec) return false;
    const auto planTime = fs::last_write_time(plan, ec);
    return ec || recoveryTime > planTime;
}
}  // namespace

void EditorRecovery::Awake() {
#ifdef VEXLO_TEST_HOOKS
    // Lets the crash tests see an autosave without waiting half a minute.
    if (const char* s = std::getenv("VEXLO_TEST_RECOVERY_INTERVAL"))
        interval = static_cast<float>(std::atof(s));
#endif
}

void EditorRecovery::Start() {
    // Without followProjects the name, the plan path and the calls to Begin and Saved come from
    // outside, so no events are needed.
    if (!followProjects) return;
    using Events = Corvane::Events::GameEditorEvents;
    Events::OnFileLoaded.Add(
        [this](Events::FileType type) {
            if (type != Events::FileType::FloorMapFile) return;
            const auto* browser = Corvane::Designer::UI::UISaving::instance;
            FollowProject(browser ? browser->CurrentFileName() : "");
            beginPending_ = true;
        },
        this);
    Events::OnFileSaved.Add(
        [this](const std::string& fileName, Events::FileType type) {
            if (type != Events::FileType::FloorMapFile) return;
            // The event's file name is cut to its stem, "House.json" to "House". The name has to
            // change before Saved, which removes the recovery file of the current name.
            FollowProject(fs::path(fileName).stem().string());
            Saved();
        },
        this);
}

void EditorRecovery::FollowProject(const std::string& projectName) {
    // Whatever was kept for the project before belongs to it; the new one starts clean.
    writtenText_.clear();
    name = projectName;
    // Project "House" has its plan at FloorMaps/House.json and its recovery at
    // Recovery/House.json, both under the data folder.
    planPath = engine::Storage::PersistentDataPath() + "/FloorMaps/" + projectName + ".json";
}

std::string EditorRecovery::RecoveryPath() const {
    // The name becomes part of a path, so a refused one gives "", which callers must check before
    // they use the path.
    if (!SaveSystem::IsValidName(name)) return "";
    return engine::Storage::PersistentDataPath() + "/" + kFolder + "/" + name + ".json";
}

void EditorRecovery::Begin() {
    if (!serializer) return;
    // The baseline is taken before the early returns below, so change tracking works even when
    // there is no recovery file to offer.
    savedText_ = serializer->SerializeScene();
    writtenText_.clear();
    const std::string path = RecoveryPath();
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return;
    std::string why;
    const auto text = ReadInputFile(path, kPlanFileLimit, why);
    // A recovery that is newer but cannot be read is still offered, and Restore then reports why
    // it failed; only one that is older or equal to the opened plan is dropped here.
    if (!Newer(path, planPath) || (text && *text == savedText_)) {
        RCLogger::Log("[EditorRecovery] Nothing newer than the plan, removed: " + path, kCategory);
        Remove();
        return;
    }
    AlertPopup* popup = AlertPopup::ShowAlert(
        kAlertName, "Unsaved changes found",
        "The plan '" + name +
            "' has changes that were not saved when the app last closed. Restore them? They "
            "stay unsaved until you save.",
        true, "Discard");
    if (!popup) return;
    popup->InitTextValues(popup->TitleText(), popup->ContentText(), true, "Discard", "Restore");
    // The popup can outlive this component, so the handlers hold a Ref and test it before each
    // call.
    engine::Ref<EditorRecovery> self(this);
    popup->OnClickOKEvent.Add([self] {
        if (self) self->Restore();
    });
    popup->OnClickCancelEvent.Add([self] {
        if (self) self->Discard();
    });
}

void EditorRecovery::Restore() {
    const std::string path = RecoveryPath();
    if (!serializer || path.empty()) return;
    std::string why;
    const auto text = ReadInputFile(path, kPlanFileLimit, why);
    if (text) {
        try {
            // Read first, so that a text that does not parse leaves the opened plan in place.
            Corvane::Designer::DataModel::DeserializeFloorMapJsonFile(*text);
            // The opened plan's items and menu rows go first, as when another project opens.
            Corvane::Events::GameEditorEvents::OnRequestClearAll.Invoke(true, true, true);
            serializer->DeserializeToScene(*text);
            // savedText_ stays as it was, so the restored work still counts as unsaved. Noting the
            // text as written spares the next interval from writing the same content again.
            writtenText_ = *text;
            RCLogger::Log("[EditorRecovery] Restored " + path, kCategory);
            return;
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
    // Failed reads and failed parses both end here, and the recovery file is kept.
    RCLogger::LogError("[EditorRecovery] Cannot restore " + path + ": " + why, kCategory);
    AlertPopup::ShowAlert("error", "Error",
                          "The unsaved changes cannot be restored: " + why +
                              ". The plan stays "
                              "as it was saved.");
}

void EditorRecovery::Discard() {
    Remove();
}

void EditorRecovery::Saved() {
    // Without the new baseline the next WriteNow would take the plan just saved for unsaved work
    // and write a recovery file again.
    if (serializer) savedText_ = serializer->SerializeScene();
    Remove();
}

bool EditorRecovery::HasUnsavedChanges() {
    // Serializes the whole scene on each call, so the cost grows with the plan.
    return serializer && serializer->SerializeScene() != savedText_;
}

bool EditorRecovery::WriteNow() {
    // Reset before any early return, so an unchanged plan or a failed write also waits a full
    // interval instead of being tried again every frame.
    sinceWrite_ = 0.0f;
    if (followProjects) {
        // A new project gets its name without being opened: its work is its own, never kept as
        // the changes of the project open before it.
        const auto* browser = Corvane::Designer::UI::UISaving::instance;
        const std::string current = browser ? browser->CurrentFileName() : std::string();
        if (current != name) FollowProject(current);
    }
    const std::string path = RecoveryPath();
    if (!serializer || path.empty()) return false;
    const std::string text = serializer->SerializeScene();
    // An empty writtenText_ means this session has written or restored nothing, so a file on disk
    // may be the one Begin is still offering, and it is left alone.
    if (text == savedText_) {
        // Back to the saved plan: nothing is left to recover.
        if (!writtenText_.empty()) Remove();
        return false;
    }
    if (text == writtenText_) return false;
    std::error_code ec;
    // The error code is not checked here: if the folder is missing, the write below fails and
    // reports it.
    fs::create_directories(fs::path(path).parent_path(), ec);
    engine::AtomicFile::Options options;
    options.ownerOnly = true;
    if (auto failure = engine::AtomicFile::Write(path, text, options)) {
        // Every interval would fail the same way: one line until a write works again.
        if (!failureLogged_)
            RCLogger::LogError("[EditorRecovery] Cannot write " + path + ": " + *failure,
                               kCategory);
        failureLogged_ = true;
        return false;
    }
    failureLogged_ = false;
    writtenText_ = text;
    return true;
}

void EditorRecovery::Update() {
    if (beginPending_) {
        beginPending_ = false;
        Begin();
        // The frame that runs Begin adds nothing to the timer and writes nothing.
        return;
    }
    sinceWrite_ += engine::Time::unscaledDeltaTime;
    if (sinceWrite_ >= interval) WriteNow();
}

void EditorRecovery::Remove() {
    // Forgetting the text lets the same content be written again: after saved A, written B and
    // back to A, a return to B must recreate the file, not match the old B and be skipped.
    writtenText_.clear();
    const std::string path = RecoveryPath();
    std::error_code ec;
    if (!path.empty() && fs::remove(path, ec))
        RCLogger::Log("[EditorRecovery] Removed " + path, kCategory);
}

}  // namespace Tovrin
