/*
 * Runs the import screen: the user picks a text file, its path is kept and shown, and the import
 * button reads and parses it into the survey. The clicks share one handler, OnButton, which tells
 * the buttons apart by the number registered with each. A picked path arrives through
 * SetReturnFileName and stays in chosenPath until ImportFile uses it. Success pops the scene,
 * while a failure leaves it open under a message.
 */
#include "features/surveys/NewResearchImport.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchFiles.h"
#include "features/surveys/NewResearchImportParser.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

enum Button { kLeft, kImport, kDownloadTemplate, kChoose };
constexpr int kOk = 1000;

// Goes through intptr_t so that the integer has the width of a pointer; OnButton casts back the
// same way to get the value.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

CCScene* NewResearchImport::scene() {
    return SceneHolding(create());
}

bool NewResearchImport::init() {
    if (!InitOnSurvey(kLayout))
        return false;
    for (auto [name, button] : {std::pair{"left", kLeft}, std::pair{"Button_48", kImport}}) {
        if (CLCBase* control = CLCBase::AsControl(FindControl(name)))
            control->event.SetHandler(this, event_selector(NewResearchImport::OnButton), AsData(button));
    }
    return true;
}

// The panel buttons are wired on the first enter only, so coming back to the screen does not
// register them again.
void NewResearchImport::onEnter() {
    if (IsFirstEnter())
        InitControls();
    CEasyScene::onEnter();
}

void NewResearchImport::InitControls() {
    // Both panels name their button "Button_37", so it is looked up inside its own panel rather
    // than in the whole scene.
    for (auto [panel, button] : {std::pair{"first", kDownloadTemplate}, std::pair{"second", kChoose}}) {
        CLCBase* holder = CLCBase::AsControl(FindControl(panel));
        if (CLCBase* control = holder ? holder->FindByName("Button_37") : nullptr)
            control->event.SetHandler(this, event_selector(NewResearchImport::OnButton), AsData(button));
    }
    if (auto* label = FindChildAs<CLCText>(CLCBase::AsControl(FindControl("second")), "Label_46"))
        label->SetOverflowEllipsis(true, "..");
}

// The picked file is read where it lies: it is not copied among the uploads.
bool NewResearchImport::SetReturnFileName(const char* path) {
    // A null or empty path keeps the file chosen earlier.
    if (path && *path)
        ChooseFile(path);
    return true;
}

void NewResearchImport::ChooseFile(const std::string& path) {
    chosenPath = path;
    if (auto* label = FindChildAs<CLCText>(CLCBase::AsControl(FindControl("second")), "Label_46"))
        label->SetText(path.c_str());
}

bool NewResearchImport::ImportFile() {
    std::string text;
    // Parsing runs only if the file was read, so a read failure adds no questions. Either failure
    // gives the same message in OnButton.
    return NewResearchFiles::ReadText(chosenPath, kMaxBytes, &text) &&
           NewResearchImportParser::Parse(text, survey);
}

bool NewResearchImport::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (static_cast<int>(reinterpret_cast<intptr_t>(userData))) {
        case kLeft:
            CCDirector::sharedDirector()->popScene();
            break;
        case kImport:
            if (ImportFile()) {
                CCDirector::sharedDirector()->popScene();
            } else {
                // The current popup is closed before the message box is shown; in the other order
                // this call could close the message itself.
                GetDialogServices().CloseCurrentPopup();
                GetDialogServices().ShowMessageBox("@error_research_import", {{"@btntxt_ok", kOk}});
            }
            break;
        case kDownloadTemplate:
            CDownloadDocs::Get()->DownloadOne({kTemplate, kTemplate, false}, true);
            break;
        case kChoose:
            PickFile(".txt");
            break;
        default:
            break;
    }
    return true;
}
