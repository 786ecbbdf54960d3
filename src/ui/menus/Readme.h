#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Tovrin {

// Notes for the project's authors, attached to a scene object; read by no code.
class Readme : public engine::Component {
  public:
    struct Section {
        std::string heading, text, linkText, url;
    };

    std::string icon;
    std::string title;
    std::vector<Section> sections;
};

}  // namespace Tovrin
