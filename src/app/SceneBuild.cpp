#include "app/SceneBuild.h"

namespace Tovrin {

void SceneBuild::Awake() {
    // Once: a builder that is woken again must not build a second screen.
    auto todo = std::move(build);
    build = nullptr;
    if (todo) todo();
}

}  // namespace Tovrin
