/*
 * Checks how links and files are handed to the desktop's xdg-open program, and how network
 * addresses are parsed and probed. The opener tests put a small script of that name on a PATH they
 * control; it records its arguments, which the tests read back to see what was passed. The web
 * request tests need no outside network: they parse text and connect to a loopback listener. PATH
 * is changed for the whole process, so the fixture saves it and puts it back.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Share.h"
#include "engine/platform/SystemOpener.h"
#include "engine/platform/WebRequest.h"

using namespace engine;
namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

namespace {
// A missing file reads as empty, so an opener that never ran shows up as a mismatch in Args().
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class PlatformOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep the folders of different tests and runs apart.
        root = fs::temp_directory_path() /
               ("vexlo_opener_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const char* path = std::getenv("PATH");
        // An unset PATH is not the same as an empty one, so TearDown needs to know which it was.
        hadPath = path != nullptr;
        savedPath = path ? path : "";
    }
    void TearDown() override {
        if (hadPath)
            ::setenv("PATH", savedPath.c_str(), 1);
        else
            ::unsetenv("PATH");
        fs::remove_all(root);
    }
    // An opener that records its arguments (count, then one per line) and exits with `exitCode`.
    fs::path InstallOpener(const fs::path& dir, int exitCode, const std::string& extra = "") {
        fs::create_directories(dir);
        fs::path script = dir / "xdg-open";
        // printf is built into the usual shells, so the script works even when PATH holds only its
        // own folder. It repeats its format for each argument: one argument "a b" gives "1" and
        // then "a b". The record is written before `extra` runs, so it does not depend on how the
        // script ends.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '"
                              << (root / "args").string() << "'\n"
                              << extra << "exit " << exitCode << "\n";
        // Adds the execute bit, without which the search would pass the script over.
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    std::string Args() const { return ReadFile(root / "args"); }

    fs::path root;
    bool hadPath = false;
    std::string savedPath;
};
}  // namespace

TEST_F(PlatformOpenerTest, FindTakesTheFirstExecutableFileOnPath) {
    // Two decoys with the right name: a file without the execute bit and a folder. Both come
    // before the real script in the rows below.
    fs::create_directories(root / "plain");
    std::ofstream(root / "plain" / "xdg-open") << "#!/bin/sh\n";  // not executable
    fs::create_directories(root / "folder" / "xdg-open");
    fs::path first = InstallOpener(root / "first", 0);
    InstallOpener(root / "second", 0);

    struct Row {
        const char* name;
        std::optional<std::string> path;  // nullopt: PATH unset
        std::optional<fs::path> expected;
    };
    const std::string p = root.string();
    // The "::" in the first row leaves an empty entry, which shells read as the current folder;
    // the search must carry on past it. Both "first" and "second" hold a working script, so the
    // order of the entries decides.
    const Row rows[] = {
        {"skips non-executables and folders",
         p + "/plain:" + p + "/folder::" + p + "/first:" + p + "/second", first},
        {"none on path", p + "/plain:" + p + "/folder", std::nullopt},
        {"empty path", "", std::nullopt},
        {"no path", std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.path)
            ::setenv("PATH", row.path->c_str(), 1);
        else
            ::unsetenv("PATH");
        auto found = SystemOpener::Find();
        EXPECT_EQ(found.has_value(), row.expected.has_value());
        // A mismatch is already reported above; the guard only keeps an empty optional from being
        // read.
        if (found && row.expected) {
            EXPECT_EQ(*found, row.expected->string());
        }
        // Sharing is on offer exactly when an opener can be found.
        EXPECT_EQ(Share::IsAvailable(), row.expected.has_value());
    }
    ::setenv("PATH", (root / "nothing").c_str(), 1);
    // With no opener on PATH, both calls must report false.
    EXPECT_FALSE(OpenUrl("https://example.com"));
    EXPECT_FALSE(Share::ShareFile((root / "x.png").string(), "subject", "text"));
}

TEST_F(PlatformOpenerTest, TargetReachesTheOpenerAsOneArgumentWithoutAShell) {
    InstallOpener(root / "bin", 0);
    ::setenv("PATH", (root / "bin").c_str(), 1);
    const std::string pwned = (root / "pwned").string();
    // A shell would split these at spaces, run the $(...) and backtick parts, or end the command
    // at the semicolon. The last one starts with dashes and must still arrive unchanged.
    const std::string targets[] = {
        "https://example.com/a b?q=1&r=$(touch " + pwned + ")",
        (root / "My plan; touch " / "x `touch y` 'q'.png").string(),
        "-- --help",
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // Drops the previous record, so a run that never starts the script cannot pass on old
        // arguments.
        fs::remove(root / "args");
        EXPECT_TRUE(OpenUrl(target));
        // The leading 1 is the argument count: it shows that spaces did not split the target.
        EXPECT_EQ(Args(), "1\n" + target + "\n");
    }
    fs::remove(root / "args");
    // The test does not create this file, so the result comes from the opener's exit status.
    EXPECT_TRUE(Share::ShareFile("/data/Share_a_persp.png", "a subject", "a link"));
    EXPECT_EQ(Args(), "1\n/data/Share_a_persp.png\n") << "subject and text are not passed on";
    // Would exist if the command inside the first target had been run.
    EXPECT_FALSE(fs::exists(pwned));
}

TEST_F(PlatformOpenerTest, OpenerExitStatusDecidesAndALongRunningOneDoesNotBlock) {
    struct Row {
        int exitCode;
        std::string extra;
        bool expected;
    };
    // An exit status of 0 within the wait means success and any other tried here means failure.
    // The last script sleeps for a second, longer than the 200 ms wait, and still running then
    // counts as success. It sets its own PATH because the test's PATH has no folder with sleep in
    // it.
    const Row rows[] = {
        {0, "", true},
        {3, "", false},  // xdg-open: no program for the target
        {4, "", false},  // xdg-open: the program failed
        {0, "PATH=/usr/bin:/bin sleep 1\n", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.exitCode);
        InstallOpener(root / "bin", row.exitCode, row.extra);
        ::setenv("PATH", (root / "bin").c_str(), 1);
        auto start = Clock::now();
        EXPECT_EQ(SystemOpener::Open("target", milliseconds(200)), row.expected);
        // 900 ms lies between the 200 ms wait and the one second sleep, so waiting for the script
        // to finish would fail here.
        EXPECT_LT(Clock::now() - start, milliseconds(900));
    }
}

TEST(PlatformOpenerWebRequestTest, AddressesAreHostColonPort) {
    struct Row {
        const char* text;
        const char* host;  // null: refused
        int port;
    };
    // Ports run from 1 to 65535, and the eleven digit one checks that a number too big for 32 bits
    // does not wrap into range. An IPv6 host needs brackets, which are removed from the result: in
    // "::1:80" the last part could be either a port or a piece of the address.
    const Row rows[] = {
        {"example.com:80", "example.com", 80},
        {"127.0.0.1:8080", "127.0.0.1", 8080},
        {"[::1]:443", "::1", 443},
        {"host:65535", "host", 65535},
        {"host:0", nullptr, 0},
        {"host:65536", nullptr, 0},
        {"host:99999999999", nullptr, 0},
        {"host:8a", nullptr, 0},
        {"host:-1", nullptr, 0},
        {"host:", nullptr, 0},
        {":80", nullptr, 0},
        {"host", nullptr, 0},
        {"::1:80", nullptr, 0},
        {"[::1]", nullptr, 0},
        {"[::1]80", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        auto a = WebRequest::ParseAddress(row.text);
        // Ends the test on a mismatch, so row.host is not null where it is compared below.
        ASSERT_EQ(a.has_value(), row.host != nullptr);
        if (a) {
            EXPECT_EQ(a->host, row.host);
            EXPECT_EQ(a->port, row.port);
        }
    }

    ::setenv("VEXLO_CONNECTIVITY_HOST", "127.0.0.1:9", 1);
    EXPECT_EQ(WebRequest::ConnectivityAddress(), "127.0.0.1:9");
    ::setenv("VEXLO_CONNECTIVITY_HOST", "", 1);
    // An empty variable counts as unset and gives the default address.
    EXPECT_EQ(WebRequest::ConnectivityAddress(), "example.com:80");
    ::unsetenv("VEXLO_CONNECTIVITY_HOST");
    EXPECT_EQ(WebRequest::ConnectivityAddress(), "example.com:80");
}

TEST(PlatformOpenerWebRequestTest, ConnectsToAListenerAndFailsOnRefusalOrSilenceWithinTheTimeout) {
    // A loopback listener with a full backlog: further connection attempts get no answer.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The port stays zero, so bind picks a free one; getsockname reads it back below.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string open = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

    auto start = Clock::now();
    // Nothing calls accept, but the kernel completes the handshake for a queued connection, which
    // is enough to succeed.
    EXPECT_TRUE(WebRequest::TestConnection(open, milliseconds(2000)));
    EXPECT_LT(Clock::now() - start, milliseconds(1000));

    std::vector<int> fillers;
    // These fill the small queue of the listener. They are non-blocking because a later connect
    // would otherwise hang once the queue is full, and they stay open until the check is done so
    // that their places remain taken.
    for (int i = 0; i < 4; ++i) {
        int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers.push_back(c);
    }
    start = Clock::now();
    // No answer comes now, neither acceptance nor refusal, so only the caller's timeout can end
    // the attempt.
    EXPECT_FALSE(WebRequest::TestConnection(open, milliseconds(300)));
    auto waited = Clock::now() - start;
    // Leaves a slow machine plenty of room above 300 ms, yet is far below the system's own connect
    // timeout.
    EXPECT_LT(waited, milliseconds(1500));
    for (int c : fillers) ::close(c);
    ::close(listener);

    // The port is closed now: refused at once.
    start = Clock::now();
    EXPECT_FALSE(WebRequest::TestConnection(open, milliseconds(2000)));
    // Half the timeout given, so a refusal has to be reported as it arrives and not after the full
    // wait.
    EXPECT_LT(Clock::now() - start, milliseconds(1000));
    // Text without a port gives a plain false, like a failed connection.
    EXPECT_FALSE(WebRequest::TestConnection("not an address", milliseconds(100)));
}
