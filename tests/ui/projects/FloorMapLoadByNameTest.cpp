/*
 * Checks the component that fills a building holder from a project file picked by name. Loading
 * happens either at start, when buildAtStart is set and a name is given, or later through
 * LoadFile, and Clear empties the building again. The number of floors in the reader beside it
 * shows what was built.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/FloorsTemplates.h"
#include "data/FloorMapReader.h"
#include "data/SerializerTestScene.h"
#include "support/PlanTexts.h"
#include "ui/projects/FloorMapLoadByName.h"

namespace serializertest {
namespace {

class FloorMapLoadByNameTest : public SerializerScene {
  protected:
    void Write(const std::string& name, int floors) {
        fs::create_directories(dir / "FloorMaps");
        const std::string room = plan_texts::Floor(plan_texts::Rect("Room", 0, 0, 4, 3));
        // The plan repeats one room floor as many times as asked, so the storey count tells
        // whether the whole file was read.
        std::ofstream(dir / "FloorMaps" / (name + ".json"))
            << plan_texts::Plan(std::vector<std::string>(floors, room));
    }
    // A building holder as the showcase scene makes them.
    FloorMapLoadByName* Holder(const std::string& fileName, bool buildAtStart) {
        FloorMapReader* reader = Tovrin::CreateFinalBuilding();
        return reader->gameObject()->AddComponent<FloorMapLoadByName>([&](FloorMapLoadByName& l) {
            l.fileName = fileName;
            l.buildAtStart = buildAtStart;
        });
    }
    static size_t Storeys(const FloorMapLoadByName* l) {
        return l->GetComponent<FloorMapReader>()->floorsList.size();
    }
};

TEST_F(FloorMapLoadByNameTest, BuildsTheNamedProjectAtStartOnlyWhenAskedAndClearsItAgain) {
    Write("Two", 2);
    FloorMapLoadByName* atStart = Holder("Two", true);
    FloorMapLoadByName* later = Holder("Two", false);
    FloorMapLoadByName* unnamed = Holder("", true);
    // The holders are configured while being added, and this frame lets their start run. Only the
    // first has both a name and the flag.
    Step();
    EXPECT_EQ(Storeys(atStart), 2u);
    EXPECT_EQ(Storeys(later), 0u);
    EXPECT_EQ(Storeys(unnamed), 0u);

    later->LoadFile("Two");
    EXPECT_EQ(Storeys(later), 2u);
    later->LoadFile("");
    EXPECT_EQ(Storeys(later), 2u) << "an empty name leaves the building as it is";
    later->Clear();
    Step();
    EXPECT_EQ(Storeys(later), 0u);
}

}  // namespace
}  // namespace serializertest
