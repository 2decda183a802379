/*
 * Shows the result of a registration or a binding: the login names, and the class with its teacher
 * unless the outcome kind is 0. initScreen hides the class parts, the first onEnter fills them
 * from the stored outcome, and a teacher id above 0 starts a request whose reply adds the
 * teacher's name and login name. The back button pops this screen, while the done button pops it
 * together with the screens below that the outcome counts in its mode.
 */
#include "features/login/registration/vqRegisterSuccessScene.h"

#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "features/login/vqSideScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

using namespace cocos2d;

namespace {

constexpr const char* kUserInfoPath = "/platform/userinfo/getuserinfo";
constexpr const char* kScroll = "ScrollView_34";

}  // namespace

vqRegisterSuccessScene* vqRegisterSuccessScene::create(const Outcome& outcome) {
    auto* screen = new vqRegisterSuccessScene(outcome);
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqRegisterSuccessScene::scene(const Outcome& outcome) {
    vqRegisterSuccessScene* screen = create(outcome);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

// Walks down one child per name; once a step finds nothing, the remaining names are passed over
// and the result stays null.
ui::Widget* vqRegisterSuccessScene::Find(std::initializer_list<const char*> path) {
    ui::Widget* widget = layoutRoot;
    for (const char* name : path)
        widget = widget ? widget->getChildByName(name) : nullptr;
    return widget;
}

// A path that is missing or does not end at a label is passed over silently, so labels set through
// here need no check of their own.
void vqRegisterSuccessScene::SetLabel(std::initializer_list<const char*> path, const std::string& text) {
    if (auto* label = dynamic_cast<ui::Label*>(Find(path)))
        label->setText(text);
}

bool vqRegisterSuccessScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    ui::Widget* picture = Find({kScroll, "Panel_40", "Image_25"});
    ui::Widget* admission = Find({kScroll, "Panel_40"});
    ui::Widget* classPanel = Find({kScroll, "Panel_1"});
    // onEnter and ShowClass use several of these paths without a null test, so a layout lacking
    // one has to fail here.
    if (!picture || !admission || !classPanel || !Find({kScroll, "Panel_122", "Panel_34", "UserNickphone"}) ||
        !Find({kScroll, "Panel_122", "Panel_35", "UserNickphone"}) || !Find({kScroll, "Panel_1", "banz_0"}) ||
        !Find({kScroll, "Panel_20", "Button_76"}) || !GetWidget(nullptr, "top")) {
        CCLog("registration: %s lacks its widgets", kLayout);
        return false;
    }
    SetTouchHandler("top", "Button_back", toucheventselector(vqRegisterSuccessScene::OnReturnClicked));
    Find({kScroll, "Panel_20", "Button_76"})
        ->addTouchEventListener(this, toucheventselector(vqRegisterSuccessScene::OnDoneClicked));
    picture->setVisible(false);
    admission->setVisible(false);
    SetLabel({kScroll, "Panel_40", "Label_41"}, GetRscString("@reg_contact_headmaster3", ""));
    classPanel->setVisible(false);
    SetLabel({kScroll, "Panel_1", "t1"}, GetRscString("@reg_contact_headmaster4", ""));
    return true;
}

void vqRegisterSuccessScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    SetLabel({kScroll, "Panel_122", "Panel_34", "UserNickphone"}, m_outcome.pupilLoginName);
    SetLabel({kScroll, "Panel_122", "Panel_35", "UserNickphone"}, m_outcome.parentLoginName);
    if (m_outcome.kind == 0) {
        // Kind 0 has no class to show. The panels are removed, not just hidden, so ShowClass must
        // not run after this: it uses Panel_1 without a null test.
        Find({kScroll, "Panel_40"})->removeFromParent();
        Find({kScroll, "Panel_1"})->removeFromParent();
        return;
    }
    ShowClass();
}

void vqRegisterSuccessScene::ShowClass() {
    Find({kScroll, "Panel_1"})->setVisible(true);
    SetLabel({kScroll, "Panel_1", "Label_13"}, m_outcome.className);
    SetLabel({kScroll, "Panel_1", "UserNickphone"}, "");
    SetLabel({kScroll, "Panel_1", "UserNickName"}, "");
    // Without a teacher id there is nobody to ask about, and the teacher's card is hidden instead.
    if (m_outcome.teacherId > 0)
        RequestTeacher();
    else
        Find({kScroll, "Panel_1", "banz_0"})->setVisible(false);
    Find({kScroll, "Panel_40"})->setVisible(true);
    // Kind 2 and an admitted kind 1 get the same class text, but kind 2 also shows the picture and
    // leaves before the registration title is set. A kind 1 that is not admitted keeps the contact
    // text from initScreen.
    if (m_outcome.kind == 2) {
        SetLabel({kScroll, "Panel_40", "Label_41"}, GetRscString("@reg_joinclass_success", ""));
        Find({kScroll, "Panel_40", "Image_25"})->setVisible(true);
        return;
    }
    SetLabel({kScroll, "Panel_122", "Label_28"}, GetRscString("@reg_text_reg_success", ""));
    if (m_outcome.admitted)
        SetLabel({kScroll, "Panel_40", "Label_41"}, GetRscString("@reg_joinclass_success", ""));
}

// Asked as the new account, the platform's user who may see the teacher.
void vqRegisterSuccessScene::RequestTeacher() {
    // m_account is a member so that it outlives this call while the request is under way. With a
    // null client nothing is sent and no waiting box opens.
    CVQHttpClient* client = m_account.Open(m_outcome.sessionValue);
    vqHttpParams form;
    form.addInt("user_id", m_outcome.teacherId);
    if (client &&
        client->PostForm(kUserInfoPath, this, httpresponse_selector(vqRegisterSuccessScene::OnTeacherReply),
                         nullptr, true, &form))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqRegisterSuccessScene::OnTeacherReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* user = reply ? reply->getObjectPath("data", "user_info", false) : nullptr;
    // A failed or unreadable reply leaves the labels of the card as they are.
    if (!user)
        return;
    SetLabel({kScroll, "Panel_1", "banz_0", "UserNickphone"}, user->getString("login_name", ""));
    SetLabel({kScroll, "Panel_1", "banz_0", "UserNickName"}, user->getString("name", ""));
}

// The road below this screen ends with it: the login screen or the settings show again.
void vqRegisterSuccessScene::OnDoneClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    CCDirector* director = CCDirector::sharedDirector();
    // A touch that arrives while another scene is running is ignored. With mode 2 the argument is
    // -3: this screen and the two below it.
    if (director->getRunningScene() == getParent())
        director->popToSceneStackLevel(-(1 + m_outcome.mode));
}

void vqRegisterSuccessScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void vqRegisterSuccessScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
