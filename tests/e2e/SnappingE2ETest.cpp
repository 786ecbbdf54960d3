#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/BuildSettings.h"
#include "e2e/WindowRun.h"
#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"
#include "interior/ModuleMeshes.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;
using engine::Vector3;

// A project "Flat" with one room of 5 x 4 m, furnished by dragging modules on its floor.
class SnappingE2ETest : public e2e::WindowRun {
  protected:
    fs::path Data() const { return dir / "data"; }
    fs::path Shot(const std::string& name) const { return dir / "shots" / name; }

    Outcome App(const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), "--replay '" + Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + Data().string() + "'");
    }
    static std::string NewFlat() {
        std::string s =
            "frames 3\nclick \"New project\"\nwait 0.3\ntype \"Flat\"\nkey enter\nwait 0.5\n"
            "click \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n";
        for (const char* p : {"0 0", "5 0", "5 4", "0 4"})
            s += std::string("tap-world ") + p + "\nwait 0.2\n";
        return s +
               "click \"Done\"\nwait 0.3\nclick \"Save\"\nwait 0.5\nclick \"Furnish\"\nwait 1\n";
    }

    // A module as saved: where it stands and how it is turned.
    struct Placed {
        std::string prefab;
        Vector3 position;
        engine::Quaternion rotation;
        // A joint's place on the floor, from the module's template.
        Vector3 Joint(Vector3 local) const { return position + rotation * local; }
    };
    std::vector<Placed> Saved() const {
        const auto json =
            nlohmann::json::parse(Read(Data() / "Interior" / "Flat.json"), nullptr, false);
        std::vector<Placed> out;
        if (!json.is_object()) return out;
        const auto vec = [](const nlohmann::json& v) {
            return Vector3(v["x"].get<float>(), v["y"].get<float>(), v["z"].get<float>());
        };
        for (const auto& o : json["floors"][0]["sceneObjects"])
            out.push_back({o["prefabName"].get<std::string>(), vec(o["position"]),
                           engine::Euler(vec(o["rotation"]))});
        return out;
    }

    // The middle, in pixels, of the duvet's blue seen in the room (left of the catalogue).
    static engine::Vector2 DuvetCentre(const engine::Texture2D& shot) {
        engine::Vector2 sum(0.0f);
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width() * 7 / 10; ++x) {
                const engine::Color c = shot.GetPixel(x, y);
                if (c.b > c.r + 0.2f && c.b > c.g + 0.08f) {
                    sum += engine::Vector2(x, y);
                    ++n;
                }
            }
        return n > 200 ? sum / static_cast<float>(n) : engine::Vector2(-1.0f);
    }
    // Whether the selection's orange outline shows in the room.
    static int OutlinePixels(const engine::Texture2D& shot) {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width() * 7 / 10; ++x) {
                const engine::Color c = shot.GetPixel(x, y);
                n += c.r > 0.9f && c.g > 0.5f && c.g < 0.75f && c.b < 0.25f;
            }
        return n;
    }
};

}  // namespace

// A bed put in the room and dragged towards the east wall ends with its head flush against it,
// turned to face the room; an armchair dragged next to it against the same wall ends with its
// left back joint on the bed's right one, turned like the bed. The armchair is dragged from
// where it landed when picked, on a free spot of its own.
TEST_F(SnappingE2ETest, ABedSnapsFlushAgainstTheWallAndAnArmchairJoinsItSideBySide) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = App(NewFlat() +
                    "click \"Bed\"\nwait 0.5\nshot bed.png\n"
                    "drag-world 2.5 2 4.2 2.1 1\nwait 0.5\nshot bed-at-wall.png\n"
                    "click \"Armchair\"\nwait 0.5\nclick \"Save\"\nwait 0.3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Placed> saved = Saved();
    ASSERT_EQ(saved.size(), 2u) << Read(Data() / "Interior" / "Flat.json");
    const Vector3 landed = saved[1].position;
    r =
        App("frames 3\nclick \"Open project\"\nwait 0.3\nclick \"Flat\"\nwait 1\n"
            "click \"Furnish\"\nwait 1\ndrag-world " +
            std::to_string(landed.x) + " " + std::to_string(landed.z) +
            " 4.5 3.35 1\nwait 0.5\nshot side-by-side.png\nclick \"Save\"\nwait 0.3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    saved = Saved();
    ASSERT_EQ(saved.size(), 2u) << Read(Data() / "Interior" / "Flat.json");
    const Placed& bed = saved[0];
    const Placed& chair = saved[1];
    ASSERT_EQ(bed.prefab, "Bed");
    ASSERT_EQ(chair.prefab, "Armchair");
    const Tovrin::ModuleMesh* bedMesh = Tovrin::FindStarterModule("Bed");
    const Tovrin::ModuleMesh* chairMesh = Tovrin::FindStarterModule("Armchair");
    ASSERT_TRUE(bedMesh && chairMesh);

    // The east wall's inner face stands the interior wall thickness inside the drawn outline.
    const float wallX = 5.0f - Corvane::Designer::BuildSettings{}.interiorWallThickness;
    const Vector3 bedLeft = bed.Joint(Tovrin::LeftJointPosition(*bedMesh));
    const Vector3 bedRight = bed.Joint(Tovrin::RightJointPosition(*bedMesh));
    EXPECT_NEAR(bedLeft.x, wallX, 0.005f) << "the bed's back corners touch the wall";
    EXPECT_NEAR(bedRight.x, wallX, 0.005f);
    EXPECT_NEAR(bed.position.y, 0.0f, 1e-4f);
    const Vector3 facing = bed.rotation * engine::Vec3::forward;
    EXPECT_NEAR(facing.x, -1.0f, 1e-3f) << "the bed faces into the room";
    EXPECT_GT(bed.position.z - bedMesh->size.x / 2, 0.0f) << "inside the room";
    EXPECT_LT(bed.position.z + bedMesh->size.x / 2, 4.0f) << "inside the room";

    // The armchair's left joint meets the bed's right one: beside it, on the same wall.
    const Vector3 chairLeft = chair.Joint(Tovrin::LeftJointPosition(*chairMesh));
    EXPECT_LT(engine::Distance(chairLeft, bedRight), 0.005f);
    EXPECT_LT(engine::Angle(chair.rotation, bed.rotation), 0.1f);
    EXPECT_NEAR(chair.Joint(Tovrin::RightJointPosition(*chairMesh)).x, wallX, 0.005f);

    // On the screen the bed moved towards the wall, right of where it was put, and the armchair
    // picked last is outlined.
    const engine::Vector2 putAt = DuvetCentre(Load(Shot("bed.png")));
    const engine::Vector2 atWall = DuvetCentre(Load(Shot("bed-at-wall.png")));
    ASSERT_GE(putAt.x, 0.0f) << "the bed shows where it was put";
    ASSERT_GE(atWall.x, 0.0f) << "the bed shows at the wall";
    EXPECT_GT(atWall.x - putAt.x, 30.0f);
    EXPECT_GT(OutlinePixels(Load(Shot("side-by-side.png"))), 200);
}
