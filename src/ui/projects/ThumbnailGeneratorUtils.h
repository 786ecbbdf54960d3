#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Texture2D;
class Transform;
}  // namespace engine

namespace Corvane::Designer::Utils {

// Pictures of plans: renders a scene object into a PNG in the private "Thumbnails" folder, and
// finds, loads and copies thumbnails there or among the built-in ones ("EmbeddedThumbnails").
// Names carry ".png" when writing and no extension when testing, loading or copying.
class ThumbnailGeneratorUtils {
  public:
    static constexpr int THUMBNAIL_SIZE = 256;
    static constexpr int HIGH_RESOLUTION_SIZE = 2048;

    // Renders `target` on the thumbnail background at 256x256 and saves it as
    // Thumbnails/filaName. OnRenderForScreenshot is raised true before and false after the
    // render. A target with nothing visible, or a render that fails, is logged and saves
    // nothing. Returns whether the file was written.
    static bool TakeAndSaveScreenshot(engine::Transform* target, const std::string& filaName,
                                      bool orthographic, const engine::Vector3& direction);
    // The same at 2048x2048.
    static bool TakeAndSaveScreenshotInHireResolution(engine::Transform* target,
                                                      const std::string& filaName,
                                                      bool orthographic,
                                                      const engine::Vector3& direction);
    // Thumbnails/filaName.png in the private storage, else the built-in
    // EmbeddedThumbnails/filaName.
    static bool Exists(const std::string& filaName);
    // The private file first, else the built-in picture; null when neither exists.
    static std::shared_ptr<engine::Texture2D> Load(const std::string& filaName);
    // Copies Thumbnails/v1.png to Thumbnails/v2.png; fails (with the save system's alert) when
    // v2 exists.
    static bool Duplicate(const std::string& v1, const std::string& v2);

  private:
    static bool TakeAndSave(engine::Transform* target, const std::string& filaName,
                            bool orthographic, const engine::Vector3& direction, int size);
};

}  // namespace Corvane::Designer::Utils
