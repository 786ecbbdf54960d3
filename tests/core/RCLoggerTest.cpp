/*
 * Runs RCLogger::Log through a table of switch settings and checks two outputs: what reaches the
 * engine's debug sink, and the OnLog event. The event must fire once for each call whatever the
 * switches say, while printing depends on the switches, the category and the type. Switches, sink
 * and listeners are global, so the test puts its own in place and takes them out at the end.
 */
#include <gtest/gtest.h>

#include "core/BuildOptions.h"
#include "core/RCLogger.h"

using namespace Corvane::Designer;
using Cat = RCLogger::LogCategory;
using Type = RCLogger::LogType;

namespace {
// Rows fill this by position: {true} is debug, {false, true} the file system switch and {false,
// false, true} the floor map switch.
struct Switches {
    bool debug = false, fileSystem = false, floormap = false;
};

// Sets the switches no row uses to false as well, so nothing carries over from one row to the
// next.
void Apply(Switches s) {
    BuildOptions::DEBUG_MODE = s.debug;
    BuildOptions::LOG_FILE_SYSTEM = s.fileSystem;
    BuildOptions::LOG_SCREENSHOTS = false;
    BuildOptions::LOG_FLOORMAP = s.floormap;
    BuildOptions::LOG_INTERIOR = false;
    BuildOptions::LOG_BUILDING = false;
}
}  // namespace

TEST(RCLoggerTest, SwitchesDecideWhatIsPrintedAndOnLogAlwaysFires) {
    struct Row {
        const char* name;
        Switches switches;
        Cat category;
        Type type;
        const char* printed;  // null: nothing printed
        engine::Debug::LogType printedAs;
    };
    // Debug mode prints general logs and, for other categories, errors and exceptions, but not a
    // plain floor map log. A category's own switch prints its messages without debug mode. The
    // printed type can differ from the one passed in: Exception comes out as Error and Assert as
    // Log.
    const Row rows[] = {
        {"all off", {}, Cat::General, Type::Error, nullptr, Type::Log},
        {"debug: general log", {true}, Cat::General, Type::Log, "[General] m", Type::Log},
        {"debug: floormap log", {true}, Cat::Floormap, Type::Log, nullptr, Type::Log},
        {"debug: floormap error", {true}, Cat::Floormap, Type::Error, "[Floormap] m", Type::Error},
        {"debug: exception", {true}, Cat::Building, Type::Exception, "[Building] m", Type::Error},
        {"file system switch",
         {false, true},
         Cat::FileSystem,
         Type::Log,
         "[FileSystem] m",
         Type::Log},
        {"file system switch, warning",
         {false, true},
         Cat::FileSystem,
         Type::Warning,
         "[FileSystem] m",
         Type::Warning},
        {"file system switch, other category",
         {false, true},
         Cat::Floormap,
         Type::Log,
         nullptr,
         Type::Log},
        {"floormap switch",
         {false, false, true},
         Cat::Floormap,
         Type::Assert,
         "[Floormap] m",
         Type::Log},
    };
    std::vector<std::pair<std::string, Type>> printed;
    // The sink refers to a local list, so it must be unset before that list goes away.
    engine::Debug::sink = [&](const std::string& s, Type t) { printed.emplace_back(s, t); };
    bool savedEnabled = engine::Debug::logEnabled;
    // Printing is forced on so that the switches under test alone decide the outcome.
    engine::Debug::logEnabled = true;
    int events = 0;
    auto token = RCLogger::OnLog.Add([&](const std::string& msg, Cat, Type) {
        EXPECT_EQ(msg, "m");
        ++events;
    });
    for (const Row& r : rows) {
        printed.clear();
        events = 0;
        Apply(r.switches);
        RCLogger::Log("m", r.category, r.type);
        // Checked for silent rows too: a listener hears messages that are not printed.
        EXPECT_EQ(events, 1) << r.name;
        if (r.printed) {
            ASSERT_EQ(printed.size(), 1u) << r.name;
            EXPECT_EQ(printed[0].first, r.printed) << r.name;
            EXPECT_EQ(printed[0].second, r.printedAs) << r.name;
        } else {
            EXPECT_TRUE(printed.empty()) << r.name;
        }
    }
    RCLogger::OnLog.Remove(token);
    engine::Debug::sink = nullptr;
    engine::Debug::logEnabled = savedEnabled;
    Apply({});
}
