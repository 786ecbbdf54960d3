#include "app/EditorOpener.h"

#include "app/EditorRequest.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/ui/InputField.h"
#include "ui/projects/UISaving.h"
#include "view/Navigation.h"

namespace Tovrin {

using Corvane::Designer::Navigation;
using Corvane::Designer::UI::UISaving;

void EditorOpener::Start() {
    UISaving* browser = UISaving::instance;
    if (!browser) return;
    const EditorRequest request = EditorRequest::Pending();
    EditorRequest::Pending() = {};
    Navigation::IsCatalog = false;
    switch (request.kind) {
        case EditorRequest::Kind::NewProject:
            browser->CreateNewScene();
            if (browser->saveNameInputField) browser->saveNameInputField->SetText(request.name);
            break;
        case EditorRequest::Kind::OpenProject:
            browser->isNotNew = true;
            browser->Load(false, request.name, true);
            break;
        case EditorRequest::Kind::OpenSample:
            if (browser->LoadThisJson(request.text, request.name)) Navigation::IsCatalog = true;
            break;
    }
    if (camera && plan) {
        // At once, before the editor frames the plan in the part of the window left free.
        camera->FocusObject(plan.get(), false);
        camera->SnapToTarget();
    }
}

}  // namespace Tovrin
