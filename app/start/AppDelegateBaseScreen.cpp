// The window's shape: the application object answers for its window shape.
#include "app/AppDelegateBase.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"

using namespace cocos2d;

void AppDelegateBase::SetupDesignResolution(CCEGLView* view) {
    if (view)
        m_windowShape.SetupDesignResolution(view);
}

void AppDelegateBase::CalcDesignScale(float designWidth, float designHeight) {
    m_pScreenState->CalcDesignScale(CCSize(designWidth, designHeight));
}

int AppDelegateBase::SetScreenRatioKind(int kind) {
    return m_windowShape.SetScreenRatioKind(kind);
}

void AppDelegateBase::ApplyOrientation(CCEGLView* view, bool resize) {
    m_windowShape.ApplyOrientation(view, resize);
}

void AppDelegateBase::OnSurfaceSizeChanged(int width, int height) {
    m_windowShape.OnSurfaceSizeChanged(width, height);
}

void AppDelegateBase::applicationSurfaceViewChanged() {
    m_windowShape.ApplySurfaceChange();
}

void AppDelegateBase::RestoreSavedSceneSize() {
    m_windowShape.RestoreSavedSceneSize();
}

void AppDelegateBase::OffsetAllScenes(float dx, float dy) {
    CCDirector* director = CCDirector::sharedDirector();
    for (int level = 0; level < director->getSceneStackCount(); ++level) {
        CCScene* scene = director->getSceneStackLevelScene(level);
        const CCPoint& at = scene->getPosition();
        scene->setPosition(at.x + dx, at.y + dy);
    }
}

void AppDelegateBase::SetPendingRotation(int angle) {
    m_windowShape.SetPendingRotation(angle);
}

void AppDelegateBase::PromptPendingRotation() {
    m_windowShape.PromptPendingRotation();
}

void AppDelegateBase::OnRotatePromptAnswer(int eventId, int buttonId, void*, void*) {
    m_windowShape.OnRotatePromptButton(eventId, buttonId);
}

bool AppDelegateBase::OnRotatePromptButton(int event, int button) {
    return m_windowShape.OnRotatePromptButton(event, button);
}
