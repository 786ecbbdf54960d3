/*
 * Turns a press of S into a PNG: Update names the file from the local time, Capture renders the
 * main camera into a texture, encodes it and hands the bytes to the file-system store. Update logs
 * the success, while a missing camera or a failed render is logged where it happens.
 */
#include "ui/projects/ScreenShot.h"

#include <cstdio>
#include <vector>

#include "core/RCLogger.h"
#include "data/SaveSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"

using Corvane::Designer::RCLogger;
using Corvane::Designer::SaveSystem;

void ScreenShot::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::S)) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string fileName = BuildName(name, local);
    if (Capture(fileName))
        RCLogger::Log("Screenshot taken: " + fileName, RCLogger::LogCategory::Screenshot);
}

std::string ScreenShot::BuildName(const std::string& stem, const std::tm& t) {
    char stamp[32];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become "202403". The fixed widths
    // make names with one stem sort by time; two pictures within the same second get the same
    // name.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return stem + "_" + stamp + ".png";
}

bool ScreenShot::Capture(const std::string& fileName) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        RCLogger::LogError("Screenshot " + fileName + " not taken: no camera",
                           RCLogger::LogCategory::Screenshot);
        return false;
    }
    auto picture =
        cam->RenderToTexture(engine::Input::screenWidth(), engine::Input::screenHeight());
    if (!picture) {
        RCLogger::LogError("Screenshot " + fileName + " not taken: the scene cannot be drawn",
                           RCLogger::LogCategory::Screenshot);
        return false;
    }
    std::vector<std::uint8_t> png = picture->EncodeToPNG();
    return SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM)
        .SaveFileItem(fileName, "", std::span<const std::uint8_t>(png), nullptr);
}
