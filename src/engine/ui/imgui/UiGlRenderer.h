#pragma once

struct ImDrawData;

namespace engine::ui {

// Draws Dear ImGui's lists with OpenGL ES 3 in the current context. It never reads GL state back:
// in a browser each read waits for the GPU process to finish all the work queued before it,
// which stalls the page's main thread for as long as a software rasteriser takes to draw the
// frame. It leaves the context as the scene renderer leaves it (no blending, depth, culling or
// scissor test; no program, vertex array or texture bound; texture unit 0 active).
class UiGlRenderer {
  public:
    // Builds the program and buffers and uploads ImGui's font atlas. False when the program does
    // not build.
    static bool Init();
    static void Shutdown();
    // Draws `data` over the whole `width` x `height` framebuffer bound now.
    static void Render(const ImDrawData& data, int width, int height);
};

}  // namespace engine::ui
