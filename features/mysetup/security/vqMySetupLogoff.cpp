#include "features/mysetup/security/vqMySetupLogoff.h"

#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCScene.h"
#include "features/mysetup/storage/vqDataRootFolders.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kTipColour{33, 33, 33};

void removeWidget(CLCBase* panel, const char* name) {
    if (CLCBase* child = panel->FindByName(name))
        child->removeFromParent();
}

}  // namespace

vqMySetupLogoff* vqMySetupLogoff::create() {
    auto* page = new vqMySetupLogoff();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMySetupLogoff::scene() {
    vqMySetupLogoff* page = create();
    return page ? SceneHolding(page) : nullptr;
}

bool vqMySetupLogoff::init() {
    if (!InitPage(kLayout))
        return false;
    reshapeHeader();
    reshapePasswordPanel();
    AddEdit(CodeEdit());
    SortList();
    return true;
}

void vqMySetupLogoff::reshapeHeader() {
    CLCBase* header = AddHeader();
    if (!header)
        return;
    for (const char* name : {"Image_27_0", "Image_27"})
        if (CLCBase* image = header->FindByName(name))
            image->setVisible(false);
    if (auto* tip = FindChildAs<CLCText>(header, "zzz")) {
        tip->SetTextColor(kTipColour);
        tip->SetText(GetRscString("@mysetup_logoff_user_tips", ""));
    }
}

// Only the phone the code goes to stays: the panel ends where its password part began.
void vqMySetupLogoff::reshapePasswordPanel() {
    CLCBase* panel = PasswordPanel();
    for (const char* name : {"TextField_17", "TextField_27", "Image_156_4_0_1", "Image_156_4_0_1_2"})
        removeWidget(panel, name);
    if (CLCBase* cut = panel->FindByName("Panel_27_0")) {
        panel->setContentSize(CCSize(panel->getContentSize().width, cut->getPositionY()));
        cut->removeFromParent();
    }
}

void vqMySetupLogoff::OnFirstEnter() {
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Top_z")))
        title->SetText(GetRscString("@mysetup_logoff_user", ""));
}

void vqMySetupLogoff::Submit() {
    const std::string code = Typed(CodeEdit());
    if (code.empty()) {
        Refuse("@msg_mysetup_input_verify");
        return;
    }
    vqHttpParams params;
    params.add("sms_code", code.c_str());
    PostSubmission("/platform/accountmanage/unregister", &params);
}

void vqMySetupLogoff::OnSubmitted() {
    GetDialogServices().ShowMessageBoxFor("@msg_mysetup_logoff_success", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqMySetupLogoff::onClosedBoxClosed));
}

// The sign-out still writes the user's settings and stores into the two folders, so they go after it.
void vqMySetupLogoff::onClosedBoxClosed(int, int, void*, void*) {
    const std::string shareFolder = vqApp::GetUserShareDir();
    const std::string loginFolder = vqApp::GetLoginUserDir();
    const std::string root = vqApp::GetRootDir();
    retain();
    vqApp::Logout(false, false, false);
    // A folder that cannot go stops nothing: the user is signed out all the same.
    for (const std::string& folder : {shareFolder, loginFolder})
        vqDataRootFolders::RemoveInside(folder, root);
    vqApp::ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
    release();
}
