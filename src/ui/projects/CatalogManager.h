#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine::ui {
class InputField;
}

// Opens a sample of the built-in catalogue as the editor's project under the sample's name, or
// asks for another name first when a project of that name exists.
class CatalogManager : public engine::Behaviour {
  public:
    static inline engine::Ref<CatalogManager> instance;
    // A sample is being opened; further opens are ignored until it is cleared.
    static inline bool loading = false;

    engine::Ref<engine::GameObject> catalogRenamePenal;
    engine::Ref<engine::ui::InputField> tmp_name;
    // The sample's text and camera offset, waiting for a name.
    std::string temp;
    engine::Vector3 vectorTemp{0.0f};

    void Awake() override;
    void OnDestroy() override;

    // `t` is the sample's built-in text resource ("EmbeddedFloorMaps/Studio Flat").
    void DisplayPenalWithThisName(const std::string& name, const std::string& t,
                                  engine::Vector3 vt);
    // The rename panel's OK.
    void CheckAndLoadThisJson();
    void cancleButtonClicked();

    // Whether a project of that name is saved in the project browser's folder.
    static bool ProjectExists(const std::string& name);
    // Refuses, with an alert, a name that is empty or could not be a file name.
    static bool NameUsable(const std::string& name);

  private:
    static void Open(const std::string& text, const std::string& name, engine::Vector3 offset);
};
