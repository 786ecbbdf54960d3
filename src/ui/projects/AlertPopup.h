#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace Corvane::Designer {

// The application's one message box: a title, a text, an OK button and an optional cancel
// button. Popups are found again by name, so a second alert of the same kind reuses the first.
class AlertPopup : public engine::Behaviour {
public:
    // Listeners run when OK is pressed; replaced by an empty event at every initialisation.
    engine::Event<> OnClickOKEvent;
    // Listeners run when cancel is pressed; replaced only when the cancel button is shown.
    engine::Event<> OnClickCancelEvent;
    bool showCancel = false;

    // Finds "AlertPopup_" + name or makes it from the "AlertPopup" template under `container`
    // (else under "PopupsContainer"), activates and initialises it.
    static AlertPopup* ShowAlert(const std::string& name, const std::string& title,
                                 const std::string& content, bool showCancel = false,
                                 const std::string& cancelText = "",
                                 engine::Transform* container = nullptr);
    // Closes the popup "AlertPopup_" + name if there is one.
    static void ClosePopup(const std::string& name);

    void InitTextValues(const std::string& pTitle, const std::string& pContent, bool showCancelBtn,
                        const std::string& cancelText, const std::string& okText);
    void OnClickOk();
    void OnClickCancel();
    void Open();
    // Fades out and destroys the popup 0.5 s later.
    void Close();
    void Center();

    // What the popup shows now.
    std::string TitleText() const;
    std::string ContentText() const;
    bool CancelShown() const;

private:
    std::string title_, content_;
};

}  // namespace Corvane::Designer
