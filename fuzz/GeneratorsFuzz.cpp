// The generators on random polygons and settings: the bytes choose the building settings, then
// rooms, outside areas and openings with their corners, and the whole plan is built headless
// and described as `vexlo stats` does. Most corners fall on a coarse lattice, so that shared
// edges, collinear runs, repeats and crossings come up often; a flagged item takes raw floats
// (huge, tiny, infinite, NaN) instead.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/BuildingStats.h"
#include "app/PlanBuilder.h"
#include "data/FloorMapRecords.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

using namespace Corvane::Designer::DataModel;

namespace {

class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    float Raw() {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = bits << 8 | Byte();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // A value from lo to hi in 256 steps.
    float Span(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Byte()) / 255.0f; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

const char* const kTypes[] = {"Room", "Door", "Window", "Opening", "Outside", "Sofa"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    Bytes in(data, size);
    FloorMapV2 plan;
    plan.version = "v2";
    plan.settings.roofType = in.Byte() % 4;  // 3: no such roof
    plan.settings.wallsHeight = in.Span(0.0f, 6.0f);
    plan.settings.doorsHeight = in.Span(0.0f, 4.0f);
    plan.settings.interiorWallThickness = in.Span(0.0f, 0.6f);
    plan.settings.exteriorWallThickness = in.Span(0.0f, 0.6f);
    plan.settings.windowsThickness = in.Span(0.0f, 0.3f);
    plan.settings.doorsThickness = in.Span(0.0f, 0.3f);
    plan.settings.roofThickness = in.Span(0.0f, 1.0f);
    plan.settings.roofOverhang = in.Span(-0.5f, 2.0f);
    plan.floors = MakeList<FloorMapLevel>();
    const int floors = 1 + in.Byte() % 3;
    for (int f = 0; f < floors && !in.empty(); ++f) {
        FloorMapLevel level;
        level.spaces = MakeList<FloorMapItem>();
        const int items = in.Byte() % 8;
        for (int i = 0; i < items && !in.empty(); ++i) {
            const uint8_t head = in.Byte();
            FloorMapItem item;
            item.type = kTypes[head % 6];
            const bool raw = head & 0x80;
            item.width = raw ? in.Raw() : in.Span(0.0f, 3.0f);
            item.height = in.Span(0.0f, 3.0f);
            item.ypos = in.Span(-1.0f, 3.0f);
            item.hasWindow = head & 0x40;
            item.windowFrameSize = in.Span(0.0f, 0.2f);
            item.windowSizeH = in.Span(0.0f, 1.0f);
            item.windowSizeV = in.Span(0.0f, 1.0f);
            item.windowSubDivH = in.Byte() % 5;
            item.windowSubDivV = in.Byte() % 5;
            item.normalizedPositions = MakeList<engine::Vector3>();
            item.directions = MakeList<engine::Vector3>();
            const int corners = in.Byte() % 24;
            for (int c = 0; c < corners && !in.empty(); ++c) {
                // 16 x 16 lattice cells of 1 m around the middle of the 50 m reference square.
                const float x = raw ? in.Raw() : 0.34f + 0.02f * static_cast<float>(in.Byte() % 16);
                const float y = raw ? in.Raw() : 0.34f + 0.02f * static_cast<float>(in.Byte() % 16);
                item.normalizedPositions->push_back({x, y, 0.0f});
                const float a = in.Span(0.0f, 6.2832f);
                item.directions->push_back({std::cos(a), 0.0f, std::sin(a)});
            }
            level.spaces->push_back(item);
        }
        plan.floors->push_back(level);
    }
    engine::Application::Reset();
    const Tovrin::BuiltPlan built = Tovrin::BuildPlan(plan);
    Tovrin::BuildingStatsJson(plan, built);
    engine::Application::Reset();
    return 0;
}
