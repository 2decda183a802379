/*
 * Shows one comment in full on one of two panels of a shared layout. SetUp hides all the panels,
 * and the first onEnter settles the user id and lets ShowComment reveal the panel that panelFlag
 * selects.
 */
#include "features/evaluation/second/comments/vqNewCommentDetailScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCScene.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

vqNewCommentDetailScene::vqNewCommentDetailScene(const std::string& given, int user, int flag)
    : text(given), userId(user), panelFlag(flag) {}

CCScene* vqNewCommentDetailScene::scene(const std::string& text, int userId, int panelFlag) {
    auto* screen = new vqNewCommentDetailScene(text, userId, panelFlag);
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

bool vqNewCommentDetailScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    CLCBase* back = root->FindByName("back");
    // ShowComment uses these two panels without checking the layout again, so a layout lacking
    // either is refused here.
    if (!back || !root->FindByName("xs_xq") || !root->FindByName("jz_xq"))
        return false;
    BindPopSceneOnClick(back);
    for (const char* name : {"xues", "jiaz", "laos", "xiugai", "xs_xq", "jz_xq"})
        ShowPanel(root->FindByName(name), false);
    return true;
}

void vqNewCommentDetailScene::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    if (!first)
        return;
    // An id of 0 stands for the signed-in user; it stays 0 when nobody is signed in.
    if (userId == 0) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        userId = user ? user->m_nUserID : 0;
    }
    ShowComment();
}

void vqNewCommentDetailScene::ShowComment() {
    // Flag 0 selects "xs_xq", which also gets the user's logo and name; any other flag selects
    // "jz_xq", where only the text is set.
    CLCBase* panel = Root()->FindByName(panelFlag == 0 ? "xs_xq" : "jz_xq");
    ShowPanel(panel, true);
    if (panelFlag == 0) {
        if (auto* logo = FindChildAs<CLCImage>(panel, "toux02"))
            logo->SetUserLogo(userId, false);
        if (auto* name = FindChildAs<CLCText>(panel, "nm02"))
            name->SetNickName(userId, false, "%s");
    }
    // Both panels name their text label "t3", so one lookup within the chosen panel serves both.
    if (auto* label = FindChildAs<CLCText>(panel, "t3"))
        label->SetText(text.c_str());
}
