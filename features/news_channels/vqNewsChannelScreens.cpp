/*
 * Keeps the replaceable makers of the channel-news screens and the small helpers those screens
 * share. A maker returns a scene, PushOrTell or Open brings it up or tells the user, and Pop takes
 * it off again from inside the screen. The other helpers serve a screen while it is up: they post
 * a form with a reply handler and copy, hide or measure layout buttons. The makers are static, so
 * the whole program shares one set.
 */
#include "features/news_channels/vqNewsChannelScreens.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/common/vqTextFit.h"
#include "ui/widgets/controls/CLCButton.h"

// A default-constructed std::function is empty and tests false; Open relies on that.
vqNewsChannelScreens::ColumnHome vqNewsChannelScreens::columnHome;
vqNewsChannelScreens::Preview vqNewsChannelScreens::preview;
vqNewsChannelScreens::Details vqNewsChannelScreens::details;
vqNewsChannelScreens::MyNews vqNewsChannelScreens::myNews;
vqNewsChannelScreens::Editor vqNewsChannelScreens::editor;
vqNewsChannelScreens::ArticleFromLink vqNewsChannelScreens::articleFromLink;
vqNewsChannelScreens::Screen vqNewsChannelScreens::myArticles;
vqNewsChannelScreens::Screen vqNewsChannelScreens::collections;
vqNewsChannelScreens::Screen vqNewsChannelScreens::myComments;
vqNewsChannelScreens::AuditList vqNewsChannelScreens::auditList;
vqNewsChannelScreens::ChannelEdit vqNewsChannelScreens::channelEdit;
vqNewsChannelScreens::StartPicture vqNewsChannelScreens::startPicture;
vqNewsChannelScreens::ColumnManage vqNewsChannelScreens::columnManage;
vqNewsChannelScreens::HomePageEditor vqNewsChannelScreens::homePageEditor;
vqNewsChannelScreens::ChannelEdit vqNewsChannelScreens::reporters;
vqNewsChannelScreens::Screen vqNewsChannelScreens::channelCreate;
vqNewsChannelScreens::EditArticle vqNewsChannelScreens::editArticle;

bool vqNewsChannelScreens::PushOrTell(cocos2d::CCScene* scene) {
    // A null scene is passed on as well, since this call is also what tells the user.
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@news_new_app_name", ""));
    return scene != nullptr;
}

bool vqNewsChannelScreens::Open(const Screen& factory) {
    // Calling an empty std::function throws, so an unset factory is turned into a null scene
    // first.
    return PushOrTell(factory ? factory() : nullptr);
}

bool vqNewsChannelScreens::PostForm(cocos2d::CCObject* target, const char* path, vqHttpParams* form,
                                    SEL_HttpResponse handler, void* userData, bool waiting) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client || !client->PostForm(path, target, handler, userData, true, form))
        return false;
    // The box comes up after the post was accepted, so a false result leaves none behind; the
    // reply handler has to hide it.
    if (waiting)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                         cocos2d::ccc3(0, 0, 0));
    return true;
}

void vqNewsChannelScreens::Pop(cocos2d::CCNode* screen) {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // The screen's parent is its scene. Once that is popped another scene is on top, so a repeated
    // call does nothing.
    if (screen && screen->getParent() && director->getSceneStackTopScene() == screen->getParent())
        director->popScene();
}

CLCBase* vqNewsChannelScreens::FloatCopy(CEasyScene* screen, const char* name, int priority) {
    auto* original = CLCBase::AsControl(screen->FindControl(name));
    cocos2d::CCNode* parent = original ? original->getParent() : nullptr;
    CLCBase* copy = parent ? CLCBase::Clone(original) : nullptr;
    if (!copy)
        return nullptr;
    // Parent and copy are taken before this, because removal can free the original. If cloning
    // fails, the layout's button is still in place.
    original->removeFromParent();
    copy->setVisible(true);
    copy->EnsureTouchPriority(priority);
    parent->addChild(copy);
    return copy;
}

void vqNewsChannelScreens::ShowButton(CLCBase* button, bool shown) {
    if (!button)
        return;
    button->setVisible(shown);
    // A control that is not a CLCButton changes its visibility and nothing else.
    if (auto* plain = dynamic_cast<CLCButton*>(button))
        plain->SetDisabled(!shown);
}

float vqNewsChannelScreens::TitleWidth(const CLCButton* button, const std::string& text) {
    cocos2d::CCSize size(0, 0);
    MeasureText(text.c_str(), CLCBase::kControlFont, button->fontSize, &size);
    return size.width;
}
