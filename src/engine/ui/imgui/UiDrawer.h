#pragma once

namespace engine::ui {

// Draws the interface toolkit's widgets (Canvas::BuildDrawList) with Dear ImGui's draw lists
// over whatever the current GL framebuffer holds. Only drawing: pointers and keys reach the
// widgets through Input and the EventSystem, never through ImGui.
//
// Looks: images without a sprite are flat colours; the backgrounds of controls are rounded, a
// slider's track and fill are pills and its handle a disc, a toggle's check mark without a
// sprite is drawn as a tick, and a focused input field shows a blinking caret. Other sprites are
// PNG resources, or one of the shapes below.
class UiDrawer {
  public:
    // Sprite names the drawer makes itself.
    static constexpr const char* kRoundedSprite = "UI/Rounded";  // rounded corners
    static constexpr const char* kCircleSprite = "UI/Circle";    // disc or pill
    static constexpr const char* kShadowSprite = "UI/Shadow";    // soft shadow, fading outwards

    // Starts ImGui and its GL backend with the DejaVu fonts; needs the GL context current.
    // `dpiScale` sizes the font atlas for the screen's density. False when it could not start.
    static bool Init(float dpiScale = 1.0f);
    static void Shutdown();
    static bool initialized();

    // Draws every visible canvas into the current framebuffer of width x height pixels.
    static void Draw(int width, int height);
};

}  // namespace engine::ui
