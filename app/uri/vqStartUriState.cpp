/*
 * Keeps the waiting scene's references balanced and maps a start URI's source to its origin.
 */
#include "app/uri/vqStartUriState.h"

#include "engine/core/CCScene.h"

vqStartUriState::~vqStartUriState() {
    SetWaitingScene(nullptr);
}

void vqStartUriState::SetWaitingScene(cocos2d::CCScene* scene) {
    // Retained before the old one is released, so setting the same scene again cannot free it.
    if (scene)
        scene->retain();
    if (m_pWaitingScene)
        m_pWaitingScene->release();
    m_pWaitingScene = scene;
}

vqUriOrigin vqStartUriOrigin(vqUriSource source) {
    switch (source) {
    case vqUriSource::LaunchingParent:
        return vqUriOrigin::LaunchingProgram;
    case vqUriSource::WebPage:
        return vqUriOrigin::WebPage;
    default:
        return vqUriOrigin::OutsideProgram;
    }
}
