#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace Tovrin {

// The app's side panel with its links. Links and the rating page open only after a
// connectivity test; without network an alert offers to try again.
class SidePenal : public engine::Behaviour {
  public:
    std::string androidStoreUrl = "https://play.google.com/store/apps/details?id=com.tovrin.vexlo";
    std::string iosStoreUrl = "https://apps.apple.com/app/vexlo-home-planner/id6444000000";

    void DisplaySidePenal();
    void CloseSidePenal();
    void OpenLink(const std::string& url);
    void OpenRateUs();

  private:
    // Runs `action` once the connectivity test passes; the test runs off the main thread so
    // that the interface keeps drawing while it waits.
    engine::Coroutine WhenOnline(std::function<void()> action);
    void OpenInBrowser(const std::string& url);
    void RateUs();
};

}  // namespace Tovrin
