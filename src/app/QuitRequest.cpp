/*
 * Settles what happens to unsaved work before the app ends. OnCloseRequested tries its routes in a
 * fixed order: quit at once, ask about an open plan file, hand over to the project browser, or
 * simply quit. Quit brings the recovery file in line with the user's answer before it stops the
 * application. The popup's callbacks run after AskForPlanFile has returned and lead back into
 * Quit.
 */
#include "app/QuitRequest.h"

#include "app/EditorPlanFile.h"
#include "app/EditorRecovery.h"
#include "core/RCLogger.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/UISaving.h"

namespace Tovrin {

using Corvane::Designer::AlertPopup;
using Corvane::Designer::RCLogger;
using Corvane::Designer::UI::UISaving;

namespace {

constexpr const char* kQuestionName = "save";

EditorRecovery* Recovery() {
    return engine::FindObjectOfType<EditorRecovery>();
}

// The object name alone is not enough, since another alert could be shown under the same name. The
// popup must also be active, not closing, and carry the exit question's own text.
bool ExitQuestionShown() {
    engine::GameObject* go = engine::GameObject::Find(std::string("AlertPopup_") + kQuestionName);
    if (!go || !go->activeInHierarchy()) return false;
    const auto* popup = go->GetComponent<AlertPopup>();
    return popup && !popup->IsClosing() && popup->ContentText() == UISaving::kExitQuestion;
}

// The editor opened on a plan file: the same question, answered by saving to that file.
void AskForPlanFile(EditorPlanFile& file) {
    EditorRecovery* recovery = Recovery();
    if (!recovery || !recovery->HasUnsavedChanges()) {
        QuitRequest::Quit(true);
        return;
    }
    AlertPopup* popup = AlertPopup::ShowAlert(kQuestionName, "Save " + file.planName + "?",
                                              UISaving::kExitQuestion, true, "No thanks!");
    if (!popup) {
        QuitRequest::Quit(true);
        return;
    }
    popup->OnClickCancelEvent.Add([] { QuitRequest::Quit(false); }, popup);
    // A save that fails says so in its own alert, and the app stays open.
    popup->OnClickOKEvent.Add(
        [planFile = engine::Ref<EditorPlanFile>(&file)] {
            // The answer comes later, so the file is held through a Ref and checked again before
            // it is saved.
            if (planFile && planFile->Save()) QuitRequest::Quit(false);
        },
        popup);
}

}  // namespace

void QuitRequest::OnCloseRequested(bool byUser) {
    if (!byUser || ExitQuestionShown()) {
        RCLogger::Log(byUser ? "[QuitRequest] Closed again while asked: quitting"
                             : "[QuitRequest] Ended by the system: quitting");
        Quit(true);
        return;
    }
    if (auto* file = engine::FindObjectOfType<EditorPlanFile>()) {
        AskForPlanFile(*file);
        return;
    }
    if (UISaving* browser = UISaving::instance) {
        browser->SaveAndQuitApp();
        return;
    }
    Quit(true);
}

void QuitRequest::Quit(bool keepUnsaved) {
    if (EditorRecovery* recovery = Recovery()) {
        if (keepUnsaved)
            recovery->WriteNow();
        else
            recovery->Discard();
    }
    engine::Application::Quit();
}

bool QuitRequest::KeepUnsaved() {
    EditorRecovery* recovery = Recovery();
    if (!recovery) return false;
    // Written before the answer is worked out, so the work is on file whatever this returns.
    recovery->WriteNow();
    // The project browser knows best whether leaving its project needs a question.
    if (UISaving* browser = UISaving::instance) return !browser->NoNeedToSave();
    return recovery->HasUnsavedChanges();
}

}  // namespace Tovrin
