#include "engine/platform/Share.h"

#include "engine/platform/SystemOpener.h"

namespace engine {

bool Share::IsAvailable() {
    return SystemOpener::Find().has_value();
}

bool Share::ShareFile(const std::string& path, const std::string&, const std::string&) {
    return SystemOpener::Open(path);
}

}  // namespace engine
