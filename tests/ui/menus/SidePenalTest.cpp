/*
 * Exercises the side panel's rating and link actions through real sockets and processes, without
 * leaving the machine. A loopback port, named in an environment variable, plays the network, and a
 * small script called xdg-open plays the system's opener and writes down each URL. The panel tests
 * the connection on its own thread, so the tests keep running frames until the alert or the URL
 * appears. The environment is changed for the whole process, which is why TearDown has to put it
 * back.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "../UiTestUtil.h"
#include "core/RCLogger.h"
#include "ui/menus/SidePenal.h"
#include "ui/projects/AlertPopup.h"

using Corvane::Designer::AlertPopup;
using Corvane::Designer::RCLogger;
using engine::GameObject;
using Tovrin::SidePenal;
namespace fs = std::filesystem;

namespace {

// A local TCP socket; listening, it stands for a working network, and once closed its port
// refuses connections like a network that is down.
class LocalPort {
  public:
    explicit LocalPort(bool listening) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port number is left at 0, which asks the system for a free one, so test runs side by
        // side do not collide.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // The chosen port is known only after the bind and is read back here.
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // A closed socket keeps its number in port_, so the address stays valid to try but is
        // refused at once instead of timing out.
        if (listening) {
            ::listen(fd_, 8);
        } else {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~LocalPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

  private:
    int fd_ = -1;
    int port_ = 0;
};

class SidePenalTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The process id keeps parallel runs apart; the directory is cleared first in case an
        // earlier process with the same id left one behind.
        dir = fs::temp_directory_path() / ("vexlo_sidepenal_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The system's opener, replaced by one that writes down what it was asked to open.
        fs::path opener = dir / "xdg-open";
        // Appends one line per call, so a URL opened twice would show. It uses only /bin/sh by its
        // full path and the shell's own printf, as PATH will hold nothing but this directory.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Opened().string()
                              << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // has run.
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        ::setenv("PATH", dir.c_str(), 1);
        logToken = RCLogger::OnLog.Add([this](const std::string& m, RCLogger::LogCategory,
                                              RCLogger::LogType) { logs.push_back(m); });
        panel = engine::ui::CreateUIObject("SidePenal", root())->AddComponent<SidePenal>();
    }
    // The listener goes first, as it captures this fixture. The directory is removed last, after
    // the scene has been torn down.
    void TearDown() override {
        RCLogger::OnLog.Remove(logToken);
        ::setenv("PATH", savedPath.c_str(), 1);
        ::unsetenv("VEXLO_CONNECTIVITY_HOST");
        UiTest::TearDown();
        fs::remove_all(dir);
    }
    static void Connectivity(const LocalPort& port) {
        ::setenv("VEXLO_CONNECTIVITY_HOST", port.Address().c_str(), 1);
    }
    fs::path Opened() const { return dir / "opened"; }
    // If nothing was opened the file does not exist, and the result is an empty string, which the
    // tests use as "not yet".
    std::string OpenedUrls() const {
        std::ifstream in(Opened());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Returns null while no alert is in the scene, so it can be polled; OkButton needs one that
    // exists.
    static AlertPopup* NetworkAlert() {
        GameObject* go = GameObject::Find("AlertPopup_network");
        return go ? go->GetComponent<AlertPopup>() : nullptr;
    }
    static GameObject* OkButton(AlertPopup* alert) {
        return alert->transform()->Find("OkBtn")->gameObject();
    }
    // The connectivity test runs on its own thread: frames go on until it has answered.
    static bool WaitFor(const std::function<bool()>& done) {
        // Gives up after five seconds and returns false. The short sleep in the loop leaves time
        // for the connection thread, and the steady clock is not disturbed by changes to the
        // system time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    fs::path dir;
    std::string savedPath;
    std::vector<std::string> logs;
    engine::EventToken logToken = 0;
    SidePenal* panel = nullptr;
};

}  // namespace

TEST_F(SidePenalTest, WithoutNetworkTheRatingShowsTheAlertAndEachConfirmationRetries) {
    LocalPort down(false);
    Connectivity(down);
    panel->OpenRateUs();
    ASSERT_TRUE(WaitFor([] { return NetworkAlert() != nullptr; }));
    // Watches the alert without keeping it alive, so the test can tell whether the same object is
    // still there after each confirmation.
    engine::Ref<AlertPopup> alert(NetworkAlert());
    EXPECT_EQ(alert->TitleText(), "connection error");
    EXPECT_EQ(alert->ContentText(), "plz check you internet connect.");
    EXPECT_FALSE(alert->CancelShown());

    // Still offline: the retry fails at once and the same alert comes back, to stay.
    Click(OkButton(alert.get()));
    ASSERT_TRUE(alert);
    ASSERT_TRUE(WaitFor([&] { return alert && !alert->IsClosing(); }));
    // Long enough for the close begun by the first confirmation to finish. If it were not
    // cancelled, it would remove the alert now.
    RunFor(1.0f);
    ASSERT_TRUE(alert) << "the alert of the retry is not removed by the first one's close";
    EXPECT_EQ(OpenedUrls(), "");

    // The address changes between two tries, so the retry has to read the variable again rather
    // than keep the first value.
    LocalPort up(true);
    Connectivity(up);
    Click(OkButton(alert.get()));
    ASSERT_TRUE(WaitFor([&] { return !OpenedUrls().empty(); }));
    // The line break is added by the script. Exactly one line also shows that the failed tries
    // opened nothing.
    EXPECT_EQ(OpenedUrls(), panel->androidStoreUrl + "\n");
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Rate Using URL"), logs.end());
    // After a successful retry nothing brings the alert back, so this time its closing runs to the
    // end and destroys it.
    RunFor(0.6f);
    EXPECT_FALSE(alert);
}

TEST_F(SidePenalTest, ALinkOpensWithTheSystemWhenOnline) {
    LocalPort up(true);
    Connectivity(up);
    panel->OpenLink("https://example.org/help");
    // Waiting for the URL first means the connection test has answered, so the missing alert below
    // is a result and not just too early a look.
    ASSERT_TRUE(WaitFor([&] { return !OpenedUrls().empty(); }));
    EXPECT_EQ(OpenedUrls(), "https://example.org/help\n");
    EXPECT_EQ(NetworkAlert(), nullptr);
}
