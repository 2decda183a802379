#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "runtime/vqGlobalParams.h"
#include "base/vqJson.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "ui/layers/CTouchClearMsg.h"

#include <string>
#include <vector>

namespace vqtest {

// A screen of the older library that is not built here: it notes the named parameters it was made with.
class RecordingOlderScreen : public cocos2d::CCLayer {
public:
    static constexpr const char* kParams[] = {"RscInfo",  "LimitType",      "HistroyList",  "RscHistroyType",
                                              "CurBeiKe", "RscShowType",    "RscShowIsEnd", "special_user_id",
                                              "RscRef",   "RscSaveSection", "RscTypeName"};
    // A parameter that carries a number.
    int number(const char* wanted) const {
        return static_cast<int>(reinterpret_cast<intptr_t>(param(wanted)));
    }

    static RecordingOlderScreen* create(const char* name) {
        auto* screen = new RecordingOlderScreen();
        screen->init();
        screen->autorelease();
        screen->name = name;
        for (const char* param : kParams)
            screen->params.push_back(GetGlobalParam(param));
        screen->curClass = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("CurClass")));
        return screen;
    }
    void* param(const char* wanted) const {
        for (size_t i = 0; i < params.size(); ++i) {
            if (std::string(kParams[i]) == wanted)
                return params[i];
        }
        return nullptr;
    }

    std::string name;
    std::vector<void*> params;
    int curClass = 0;
};

// Every screen factory of the older library made recording while the test runs.
class RecordingOlderScreens {
public:
    RecordingOlderScreens() {
        vqOlderRscScreens& screens = vqOlderRscScreens::Get();
        saved = screens;
        const std::pair<vqOlderRscScreens::Factory*, const char*> factories[] = {
            {&screens.testShow, "test"},
            {&screens.weikeShow, "weike"},
            {&screens.surveyTemplateShow, "survey"},
            {&screens.campaignShow, "campaign"},
            {&screens.resourceViewer, "viewer"},
            {&screens.centre, "centre"},
            {&screens.resourceEditor, "editor"},
            {&screens.packEditor, "packEditor"},
            {&screens.history, "history"},
            {&screens.packRunner, "runner"},
            {&screens.homeworkComposer, "homework"}};
        for (const auto& [factory, name] : factories)
            *factory = [name = std::string(name)] { return RecordingOlderScreen::create(name.c_str()); };
    }
    ~RecordingOlderScreens() { vqOlderRscScreens::Get() = saved; }

    // The recording screen on top, or null.
    static RecordingOlderScreen* top() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        for (unsigned i = 0; scene && i < scene->getChildrenCount(); ++i) {
            if (auto* screen = dynamic_cast<RecordingOlderScreen*>(scene->getChildren()->objectAtIndex(i)))
                return screen;
        }
        return nullptr;
    }

private:
    vqOlderRscScreens saved;
};

// The screen (null stays null) pushed in a new scene and entered.
template <typename Screen>
Screen* PushInScene(Screen* screen, EngineHarness& harness) {
    if (!screen)
        return nullptr;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(screen);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.step();
    return screen;
}

// Whether the screen is the one the running scene shows.
inline bool IsShowing(cocos2d::CCNode* screen) {
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    return running && running->getChildrenCount() > 0 && running->getChildren()->objectAtIndex(0) == screen;
}

// An editor of the older library made over a base scene with "RscInfo" (edited, null for a new one) and
// "ForceUpdate" (flag, null for none), pushed and entered; null when it cannot be made.
template <typename Editor>
Editor* OpenOlderEditor(EngineHarness& harness, void* edited, unsigned char* flag) {
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    if (edited)
        SetGlobalParam("RscInfo", edited);
    if (flag)
        SetGlobalParam("ForceUpdate", flag);
    Editor* editor = Editor::create();
    RemoveGlobalParam("RscInfo");
    RemoveGlobalParam("ForceUpdate");
    return PushInScene(editor, harness);
}

// The touch-to-close message on the running scene, or null.
inline CTouchClearMsg* ShownMessageBox() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
            return box;
    }
    return nullptr;
}

// The texts of every touch-to-close message on the running scene, bottom first.
inline std::vector<std::string> ShownMessages() {
    std::vector<std::string> texts;
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
            texts.push_back(box->GetText() ? box->GetText() : "");
    }
    return texts;
}

// The text of the touch-to-close message on the running scene, "" without one.
inline std::string ShownMessage() {
    CTouchClearMsg* box = ShownMessageBox();
    return box && box->GetText() ? box->GetText() : "";
}

// The key-value store's answer to a read of the key.
inline CannedReply StoredValueReply(const std::string& key, const std::string& value) {
    vqJson body;
    body.setInt("result", 0);
    body.setStdString("Id", key);
    body.setStdString("value", value);
    std::string text;
    body.toString(&text);
    return jsonReply(text);
}

inline CannedReply JsonReply(const std::string& body) {
    CannedReply reply;
    reply.contentType = "application/json";
    reply.body = body;
    return reply;
}

}  // namespace vqtest
