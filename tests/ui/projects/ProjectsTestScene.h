/*
 * Gives tests a running project browser over real files in a scratch folder. A test first writes
 * its project and picture files, then calls MakeBrowser, and from there drives the browser
 * directly and looks at its rows, its popups and the files on disk. The browser pointer stays null
 * until MakeBrowser has run, so OpenProject, TypeName and Row need that call first.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ProjectTemplates.h"
#include "data/SerializerTestScene.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "support/PlanTexts.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/ProjectThumbnailCache.h"
#include "ui/projects/UISaving.h"
#include "ui/projects/UISavingItem.h"

namespace projectstest {

namespace fs = std::filesystem;
using Corvane::Designer::AlertPopup;
using Corvane::Designer::UI::UISaving;
using Corvane::Designer::UI::UISavingItem;

// One room; different names give different texts.
inline std::string RoomPlan(const std::string& room = "Hall") {
    return plan_texts::Plan({plan_texts::Floor(plan_texts::Rect(room, -2, -2, 2, 1))});
}

// The editor's data side with the project browser of the app on a canvas, over a fresh private
// storage folder. Files are written and read directly, as another program would see them.
class ProjectsScene : public serializertest::SerializerScene {
  protected:
    void SetUp() override {
        SerializerScene::SetUp();
        // The cache is shared by the whole process, so pictures left by an earlier test could
        // otherwise turn up here.
        Corvane::Designer::ProjectThumbnailCache::Shared().Clear();
        fs::create_directories(Projects());
        fs::create_directories(Thumbs());
    }
    // Made when the test has put its files in place: the list is read when the browser starts.
    void MakeBrowser(int width = 1280, int height = 800) {
        engine::Input::SetScreenSize(width, height);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>([](engine::ui::CanvasScaler& s) {
            s.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            // At the default 1280 by 800 both ratios to the reference are 1; for other sizes width
            // and height weigh equally.
            s.referenceResolution = {1280.0f, 800.0f};
            s.matchWidthOrHeight = 0.5f;
        });
        browser = engine::Instantiate(Tovrin::ProjectBrowserTemplate(), canvas->transform())
                      ->GetComponentInChildren<UISaving>();
        Step(2);
    }
    void TearDown() override {
        // This flag is static, so a test that ends with it set would pass it on to the next one.
        UISaving::loading = false;
        Corvane::Designer::ProjectThumbnailCache::Shared().Clear();
        SerializerScene::TearDown();
    }

    fs::path Projects() const { return dir / "FloorMaps"; }
    fs::path Thumbs() const { return dir / "Thumbnails"; }
    fs::path Project(const std::string& name) const { return Projects() / (name + ".json"); }
    fs::path Picture(const std::string& name) const { return Thumbs() / (name + ".png"); }

    // A file that cannot be opened reads as an empty string, so a missing and an empty file look
    // the same here; check for existence separately where that matters.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the caller goes on.
        std::ofstream(p, std::ios::binary) << text;
    }
    // A small picture whose colour tells it apart.
    void WritePicture(const std::string& name, float shade = 0.5f) const {
        engine::Texture2D t(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t.SetPixel(x, y, engine::Color(shade, shade, shade, 1));
        const auto png = t.EncodeToPNG();
        Write(Picture(name), std::string(png.begin(), png.end()));
    }

    // The open project: read as the list would open it.
    void OpenProject(const std::string& name, const std::string& text) {
        // The file has to be there before the load. A failed assertion leaves only this helper,
        // and the calling test runs on.
        Write(Project(name), text);
        ASSERT_TRUE(browser->LoadInternal(name, true));
        Step();
    }
    void TypeName(const std::string& name) { browser->saveNameInputField->SetText(name); }

    // A popup that is already closing counts as gone, although its object can still be found by
    // name.
    static AlertPopup* Alert(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find("AlertPopup_" + name);
        auto* popup = go ? go->GetComponent<AlertPopup>() : nullptr;
        return popup && !popup->IsClosing() ? popup : nullptr;
    }
    // Gives "title: content", or an empty string when no such popup is open.
    static std::string Shown(const std::string& name) {
        AlertPopup* popup = Alert(name);
        return popup ? popup->TitleText() + ": " + popup->ContentText() : "";
    }

    // Empty entries in the list are skipped, and a name that is not listed gives null.
    UISavingItem* Row(const std::string& fileName) const {
        for (const auto& row : browser->items)
            if (row && row->fileName == fileName) return row.get();
        return nullptr;
    }

    UISaving* browser = nullptr;
};

}  // namespace projectstest
