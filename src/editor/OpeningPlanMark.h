#pragma once

#include <memory>

#include "building/GenericOpening.h"
#include "core/BuildSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Tovrin {

// What the plan shows of one door, window or plain opening. Seen from straight above, the wall
// top hides the opening itself, so a flat mark lies just above it, as a drawn plan shows it:
// a door its jambs, its leaf swung open and the arc of its swing; a window its frame and glass
// line; a plain opening its jambs and the dashed line of the lintel overhead.
//
// Sits on a child of the opening object and shares its frame: x along the wall from 0 to the
// width, z across the wall, y up from the storey's floor. A door hinges at x = 0 and opens
// towards -z, as its leaf does in 3D, so the swing shows the side the door opens to.
class OpeningPlanMark : public engine::Behaviour {
  public:
    using OpeningType = Corvane::Designer::GenericOpening::OpeningType;

    engine::Ref<engine::MeshFilter> mf;
    engine::Ref<engine::MeshRenderer> mr;

    // Above the wall top, so that the mark never fights with the cap for the same pixels.
    static constexpr float Lift = 0.02f;
    static constexpr float LineWidth = 0.06f;

    // The mark of an opening `width` long in a wall reaching `halfDepth` to each side of the
    // opening's line, at height y, every face looking up. Empty for a width that is not above 0
    // or not finite.
    static engine::MeshDraft CreateDraft(OpeningType type, float width, float halfDepth, float y);

    // Builds the mark over the walls of these settings; an unchanged mark keeps its mesh.
    void Generate(OpeningType type, float width, const Corvane::Designer::BuildSettings& settings);
    void SetMaterial(const std::shared_ptr<engine::Material>& material);
    void SetShown(bool shown);

  private:
    struct Shape {
        OpeningType type = OpeningType::Door;
        float width = 0.0f, halfDepth = 0.0f, y = 0.0f;
        bool operator==(const Shape&) const = default;
    };
    Shape built_;
    bool hasMesh_ = false;
};

}  // namespace Tovrin
