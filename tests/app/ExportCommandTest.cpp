/*
 * Runs the command line's export on small plans and inspects what it leaves behind: GLB and glTF
 * as parsed JSON, OBJ, MTL and SVG as text. The fixture writes the house plan before a test
 * starts; the test then names a target with Out, calls RunVexlo, and looks at the status, the
 * messages and the files. Wrong arguments and failing jobs take the same route and must leave the
 * output folder empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "OutputFolderTest.h"
#include "app/ExportCommand.h"
#include "engine/export/GlbReader.h"
#include "support/PlanTexts.h"

namespace fs = std::filesystem;
using namespace plan_texts;
using nlohmann::json;

namespace {

// Builds the JSON text of one opening, 0.9 wide, at a single position. direction is pasted in as a
// finished JSON object, and nothing is escaped, so type and name must not hold quotes or
// backslashes.
std::string Opening(const std::string& type, const std::string& name, float x, float z,
                    const char* direction) {
    return "{\"type\": \"" + type + "\", \"name\": \"" + name +
           "\", \"width\": 0.9, \"normalizedPositions\": [" + Point(x, z) + "], \"directions\": [" +
           direction + "]}";
}

// Living and Kitchen side by side with a door between them and a window in the front wall;
// a bedroom above.
const std::string kHouse =
    Plan({Floor(Rect("Living", 0, 0, 4, 3) + "," + Rect("Kitchen", 4, 0, 7, 3) + "," +
                Opening("Door", "Hall door", 4, 1.5f, "{\"x\": 0, \"y\": 0, \"z\": 1}") + "," +
                Opening("Window", "Front window", 2, 0, "{\"x\": 1, \"y\": 0, \"z\": 0}")),
          Floor(Rect("Bedroom", 0, 0, 4, 3))},
         Settings(2.5f, 1));

class ExportCommandTest : public OutputFolderTest {
  protected:
    ExportCommandTest() : OutputFolderTest("export") {}

    void SetUp() override {
        OutputFolderTest::SetUp();
        // The file's name matters: the exported scene's root node is expected to be called house
        // after it.
        plan_ = File("house.json", kHouse);
    }
    // A failed parse does not stop the test here; it comes back in ok and error, so look at ok
    // before using json.
    static Glb ReadGlb(const std::string& path) {
        const std::string bytes = Read(path);
        return Glb::Parse({bytes.begin(), bytes.end()});
    }
    // A node without a name gives an empty string, so the list keeps one entry per node in file
    // order. doc must have a nodes array, because operator[] on a const json cannot add a missing
    // key.
    static std::vector<std::string> NodeNames(const json& doc) {
        std::vector<std::string> names;
        for (const auto& n : doc["nodes"]) names.push_back(n.value("name", ""));
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::string plan_;
};

}  // namespace

TEST_F(ExportCommandTest, TheModelHoldsTheBuildingNamedAfterThePlan) {
    CliResult r = RunVexlo({"export", plan_, "-o", Out("house.glb")});
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind with position 0 can match only at the very start, so this tests a prefix and leaves
    // the text after the bracket open.
    EXPECT_EQ(r.out.rfind("wrote " + Out("house.glb") + " (", 0), 0u) << r.out;
    Glb g = ReadGlb(Out("house.glb"));
    ASSERT_TRUE(g.ok) << g.error;
    const auto names = NodeNames(g.json);
    // The scene has a single root, and its entry is an index into the nodes array, not a node
    // itself.
    ASSERT_EQ(g.json["scenes"][0]["nodes"].size(), 1u);
    EXPECT_EQ(g.json["nodes"][g.json["scenes"][0]["nodes"][0].get<int>()]["name"], "house");
    for (const char* name :
         {"Floor_0", "Floor_1", "Living", "Kitchen", "Bedroom", "Hall door", "Front window",
          "Living Floor", "Living Walls Wall0", "Building", "Roof", "Front window Glass"})
        EXPECT_TRUE(Has(names, name)) << name;
    EXPECT_FALSE(Has(names, "Living RoomBox")) << "picking volumes are not drawn";

    // The glass of doors and windows is its own, blended material.
    const auto& glass = g.json["nodes"][g.Node("Front window Glass")];
    // glTF links its parts by index: the node gives the mesh, the mesh's primitive gives the
    // material.
    const auto& primitive = g.json["meshes"][glass["mesh"].get<int>()]["primitives"][0];
    const auto& material = g.json["materials"][primitive["material"].get<int>()];
    EXPECT_EQ(material["alphaMode"], "BLEND");
    // The fourth factor is alpha; BLEND with an alpha of 1 would still look solid.
    EXPECT_LT(material["pbrMetallicRoughness"]["baseColorFactor"][3].get<double>(), 1.0);
    EXPECT_FALSE(g.json["images"].empty()) << "the surfaces' pictures come along";

    // The same building as `vexlo stats` describes it.
    CliResult stats = RunVexlo({"stats", plan_});
    ASSERT_EQ(stats.status, 0) << stats.err;
    const json drawn = json::parse(stats.out)["drawn"];
    int meshNodes = 0;
    // contains yields a bool, so a node with a mesh adds 1 and a node that only groups others adds
    // 0.
    for (const auto& n : g.json["nodes"]) meshNodes += n.contains("mesh");
    EXPECT_EQ(meshNodes, drawn["meshes"].get<int>());
}

TEST_F(ExportCommandTest, EveryFormatAndOneFloor) {
    struct Row {
        std::vector<std::string> args;
        std::vector<std::string> files;
    };
    // The file lists are compared whole, order included. An OBJ brings its material library, hence
    // two names for b.obj, and C.GLB shows that an extension in capitals is accepted.
    const Row rows[] = {
        {{"-o", Out("a.gltf")}, {"a.gltf"}},
        {{"-o", Out("b.obj")}, {"b.mtl", "b.obj"}},
        {{"-o", Out("C.GLB"), "--floor", "1"}, {"C.GLB"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[1]);
        // Starting from an empty folder keeps the previous row's files out of this row's list.
        // After the loop only the last row's C.GLB is left, which the checks below read.
        fs::remove_all(dir_ / "out");
        fs::create_directories(dir_ / "out");
        std::vector<std::string> args = {"export", plan_};
        args.insert(args.end(), row.args.begin(), row.args.end());
        CliResult r = RunVexlo(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(OutFiles(), row.files) << "the asked files and nothing else";
    }
    Glb upper = ReadGlb(Out("C.GLB"));
    ASSERT_TRUE(upper.ok) << upper.error;
    EXPECT_TRUE(Has(NodeNames(upper.json), "Bedroom"));
    EXPECT_FALSE(Has(NodeNames(upper.json), "Living")) << "floor 1 alone";
}

TEST_F(ExportCommandTest, TheJsonAndObjFormsAreComplete) {
    ASSERT_EQ(RunVexlo({"export", plan_, "-o", Out("m.gltf")}).status, 0);
    const json doc = json::parse(Read(Out("m.gltf")));
    EXPECT_EQ(doc["buffers"][0]["uri"].get<std::string>().rfind("data:", 0), 0u)
        << "buffers embedded: one file";
    EXPECT_TRUE(Has(NodeNames(doc), "Kitchen"));

    ASSERT_EQ(RunVexlo({"export", plan_, "-o", Out("m.obj")}).status, 0);
    const std::string obj = Read(Out("m.obj")), mtl = Read(Out("m.mtl"));
    EXPECT_NE(obj.find("mtllib m.mtl\n"), std::string::npos);
    EXPECT_NE(obj.find("\no Kitchen Floor\n"), std::string::npos);
    EXPECT_NE(mtl.find("\nnewmtl Glass\n"), std::string::npos);
    // Every material the model uses is in the library.
    size_t at = 0;
    // Seven is the length of "usemtl ". For the line "usemtl Glass" the cut gives "Glass", and
    // "newmtl Glass" must stand in the library; the newline at its end keeps a longer name with
    // the same beginning from matching.
    while ((at = obj.find("usemtl ", at)) != std::string::npos) {
        const size_t end = obj.find('\n', at);
        EXPECT_NE(mtl.find("newmtl " + obj.substr(at + 7, end - at - 7) + "\n"), std::string::npos);
        // Going on from the line's end keeps the search from finding the same usemtl again.
        at = end;
    }
}

TEST_F(ExportCommandTest, ThePlanDrawingNamesRoomsAndMeasuresWalls) {
    // Two rooms that form an L: 4 by 3 m gives the 12.00 m2 below, and x 4 to 7 by z 0 to 6 gives
    // 18.00 m2. The first name holds the characters that must turn up escaped in the XML.
    const std::string named =
        File("named.json",
             Plan({Floor(Rect("Tom & Jerry's <den>", 0, 0, 4, 3) + "," + Rect("Wing", 4, 0, 7, 6) +
                         "," + Opening("Door", "", 4, 1.5f, "{\"x\": 0, \"y\": 0, \"z\": 1}"))},
                  Settings(2.5f, 1)));
    ASSERT_EQ(RunVexlo({"export", named, "-o", Out("plan.svg")}).status, 0);
    // The wall lengths expected below follow from the 0.1 m offset. Between two outward corners it
    // adds twice: 7 + 0.2 = 7.20 and 6 + 0.2 = 6.20. At the L's inner corner it cancels out: the
    // top of the first room runs from x -0.1 to 3.9, which is 4.00, and the wing's left side from
    // z 3.1 to 6.1, which is 3.00.
    const std::string svg = Read(Out("plan.svg"));
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find(">Tom &amp; Jerry&apos;s &lt;den&gt;</text>"), std::string::npos);
    EXPECT_NE(svg.find(">12.00 m2</text>"), std::string::npos);
    EXPECT_NE(svg.find(">18.00 m2</text>"), std::string::npos);
    // The outer walls of the L, 0.1 m outside the rooms, and its overall sizes.
    for (const char* length : {">7.20m<", ">3.20m<", ">4.00m<", ">3.00m<", ">6.20m<"})
        EXPECT_NE(svg.find(length), std::string::npos) << length;
    // One swing arc per door; 1:100 on paper.
    size_t arcs = 0;
    // The dash pattern serves as the mark of a swing arc. ++at moves past the start of the last
    // match, without which the search would find it forever.
    for (size_t at = 0; (at = svg.find("stroke-dasharray=\"6 4\"", at)) != std::string::npos; ++at)
        ++arcs;
    EXPECT_EQ(arcs, 1u);
    // At 1:100 the 7.2 m become 72 mm, which leaves 64 mm for the margins, 32 mm on either side.
    EXPECT_NE(svg.find("width=\"136mm\""), std::string::npos) << "7.2 m and margins at 1:100";

    // Floors count from 0, so 1 picks the bedroom's floor.
    ASSERT_EQ(RunVexlo({"export", plan_, "-o", Out("upper.svg"), "--floor", "1"}).status, 0);
    const std::string upper = Read(Out("upper.svg"));
    EXPECT_NE(upper.find(">Bedroom<"), std::string::npos);
    EXPECT_EQ(upper.find(">Living<"), std::string::npos);
}

TEST_F(ExportCommandTest, AnExistingFileIsReplacedWhole) {
    const std::string target = Out("house.glb");
    // 10 << 20 is 10 MiB of filler. Writing a shorter model over it without cutting the file would
    // leave a tail of x behind. The stream is a temporary, so it is flushed and closed before the
    // command runs.
    std::ofstream(target) << std::string(10 << 20, 'x');
    ASSERT_EQ(RunVexlo({"export", plan_, "-o", target}).status, 0);
    EXPECT_TRUE(ReadGlb(target).ok);
    // The exact list also shows that no helper file stays beside the target.
    EXPECT_EQ(OutFiles(), std::vector<std::string>{"house.glb"});
}

TEST_F(ExportCommandTest, BadArgumentsAndInputsGiveOneLineAndNoFile) {
    // A room of two points encloses no area, so the plan can be read but yields nothing to draw.
    // That counts as a failed job with status 1, not as a wrong argument.
    const std::string nothing =
        File("nothing.json", Plan({Floor(Item("Room", {Point(0, 0), Point(1, 0)}, "Line"))}));
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* mentions;
    };
    const std::string out = Out("out.glb");
    // Status 2 goes with wrong arguments, status 1 with a well-formed command whose job fails. The
    // house has floors 0 and 1, so 2 is the first number out of range.
    const Row rows[] = {
        {"no output", {plan_}, 2, "usage"},
        {"no plan", {"-o", out}, 2, "usage"},
        {"-o without a name", {plan_, "-o"}, 2, "-o needs a value"},
        {"unknown format", {plan_, "-o", Out("out.fbx")}, 2, ".glb, .gltf, .obj or .svg"},
        {"no extension", {plan_, "-o", Out("out")}, 2, ".glb, .gltf, .obj or .svg"},
        {"floor out of range", {plan_, "-o", out, "--floor", "2"}, 2, "has 2 floors (0..1)"},
        {"floor not a number", {plan_, "-o", out, "--floor", "top"}, 2, "'top'"},
        {"unknown option", {plan_, "-o", out, "--binary"}, 2, "--binary"},
        {"two plans", {plan_, plan_, "-o", out}, 2, "one plan"},
        {"nothing to draw", {nothing, "-o", out}, 1, "nothing to draw"},
        {"nothing to draw on the plan", {nothing, "-o", Out("out.svg")}, 1, "nothing to draw"},
        {"missing folder", {plan_, "-o", Out("missing/out.glb")}, 1, "No such file"},
        {"missing folder for the library",
         {plan_, "-o", Out("missing/out.obj")},
         1,
         "No such file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = {"export"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        CliResult r = RunVexlo(args);
        EXPECT_EQ(r.status, row.status);
        EXPECT_TRUE(r.out.empty()) << r.out;
        // Exactly one newline means one finished line, for the usage message as well.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(row.mentions), std::string::npos) << r.err;
    }
    // Looked at after the whole loop, so a file left by any of the rows shows up here.
    EXPECT_TRUE(OutFiles().empty());
    // Help that was asked for goes to standard output, unlike the usage line that answers a wrong
    // call.
    EXPECT_NE(RunVexlo({"--help"}).out.find("vexlo export PLAN.json -o OUT.glb"),
              std::string::npos);
}
