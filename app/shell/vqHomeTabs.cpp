#include "app/public/vqHomeTabs.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextureCache.h"

#include <utility>

using cocos2d::CCDirector;
using cocos2d::CCScene;

namespace {

constexpr const char* kClickTexts[vqHomeTabs::kTabCount] = {"@msg_homepage_main", "@msg_homepage_tolmo",
                                                             "@msg_homepage_friendlist", "@msg_homepage_mysetup"};

bool isTab(int tab) {
    return tab >= 0 && tab < vqHomeTabs::kTabCount;
}

}  // namespace

vqHomeTabs::vqHomeTabs(SceneMaker maker, ClickReporter reporter)
    : m_maker(std::move(maker)), m_reporter(std::move(reporter)) {}

vqHomeTabs::~vqHomeTabs() {
    ReleaseAll();
}

const char* vqHomeTabs::ClickTextOf(int tab) {
    return isTab(tab) ? kClickTexts[tab] : nullptr;
}

bool vqHomeTabs::Switch(int tab) {
    if (!isTab(tab))
        return false;
    if (!m_scenes[tab]) {
        m_scenes[tab] = m_maker ? m_maker(tab) : nullptr;
        if (m_scenes[tab])
            m_scenes[tab]->retain();
    }
    if (m_reporter)
        m_reporter(kClickTexts[tab]);
    if (!m_scenes[tab])
        return false;
    m_nCurrent = tab;
    CCDirector* director = CCDirector::sharedDirector();
    if (!director->getRunningScene() && director->getSceneStackCount() == 0) {
        director->runWithScene(m_scenes[tab]);
        return true;
    }
    if (director->getSceneStackCount() > 1)
        director->popToRootScene();
    director->replaceScene(m_scenes[tab]);
    return true;
}

CCScene* vqHomeTabs::GetScene(int tab) const {
    return isTab(tab) ? m_scenes[tab] : nullptr;
}

cocos2d::CCNode* vqHomeTabs::GetLayer(int tab) const {
    CCScene* scene = GetScene(tab);
    return scene ? static_cast<cocos2d::CCNode*>(scene->getUserData()) : nullptr;
}

void vqHomeTabs::ReleaseInactive() {
    for (int tab = 0; tab < kTabCount; ++tab) {
        if (tab != m_nCurrent && m_scenes[tab])
            std::exchange(m_scenes[tab], nullptr)->release();
    }
    cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void vqHomeTabs::ReleaseAll() {
    m_nCurrent = kNoTab;
    for (CCScene*& scene : m_scenes) {
        if (scene)
            std::exchange(scene, nullptr)->release();
    }
}
