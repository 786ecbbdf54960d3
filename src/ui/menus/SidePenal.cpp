/*
 * Shows and hides the side panel and opens its web addresses. OpenLink and OpenRateUs hand their
 * action to the coroutine WhenOnline, which waits for a connection test and then either runs the
 * action or shows an alert whose OK button starts the same wait again.
 */
#include "ui/menus/SidePenal.h"

#include <chrono>
#include <future>

#include "core/RCLogger.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SystemOpener.h"
#include "engine/platform/WebRequest.h"
#include "ui/projects/AlertPopup.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Tovrin {

using Corvane::Designer::AlertPopup;
using Corvane::Designer::RCLogger;

void SidePenal::DisplaySidePenal() {
    gameObject()->SetActive(true);
}

void SidePenal::CloseSidePenal() {
    gameObject()->SetActive(false);
}

void SidePenal::OpenLink(const std::string& url) {
    // The url is captured by value because the caller's string may be gone by the time the test
    // ends.
    StartCoroutine(WhenOnline([this, url] { OpenInBrowser(url); }));
}

void SidePenal::OpenRateUs() {
    StartCoroutine(WhenOnline([this] { RateUs(); }));
}

engine::Coroutine SidePenal::WhenOnline(std::function<void()> action) {
    auto request = engine::WebRequest::TestConnectionAsync();
    // A zero wait only asks whether the result is there, so the interface is not held up.
    co_await engine::WaitUntil{[&request] {
        return request.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }};
    if (request.get()) {
        action();
        co_return;
    }
    AlertPopup* alert = AlertPopup::ShowAlert(
        "network", "connection error", "plz check you internet connect.", false, "try again");
    // A retry runs a new test with the same action, so another failure brings the alert back.
    if (alert)
        alert->OnClickOKEvent.Add([this, action] { StartCoroutine(WhenOnline(action)); }, this);
}

void SidePenal::OpenInBrowser(const std::string& url) {
    if (!engine::OpenUrl(url)) RCLogger::LogWarning("No program could open " + url);
}

void SidePenal::RateUs() {
#if defined(__APPLE__) && TARGET_OS_IPHONE
    OpenInBrowser(iosStoreUrl);
#else
    // Android, and the desktop build, which stands in for the development tool.
    RCLogger::Log("Rate Using URL");
    OpenInBrowser(androidStoreUrl);
#endif
}

}  // namespace Tovrin
