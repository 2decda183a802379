#include "app/public/vqCallBackParam.h"

#include "runtime/vqDialogServices.h"

#include <cstdlib>

using cocos2d::CCObject;

namespace {

void replaceObject(CCObject** slot, CCObject* object) {
    if (object)
        object->retain();
    if (*slot)
        (*slot)->release();
    *slot = object;
}

void replaceText(char** slot, char* text) {
    std::free(*slot);
    *slot = text;
}

// Whether someone besides the record still holds the target.
bool stillWanted(CCObject* target) {
    return target && !target->isSingleReference();
}

}  // namespace

_vqCallBackParam::~_vqCallBackParam() {
    if (m_pTarget)
        m_pTarget->release();
    if (m_pExtraObject)
        m_pExtraObject->release();
    std::free(m_pExtraText);
}

void _vqCallBackParam::Set(CCObject* target, SEL_vqCallBack callback, int userData, bool showWaiting) {
    replaceObject(&m_pTarget, target);
    m_pCallback = callback;
    m_nUserData = userData;
    m_bShowWaiting = showWaiting;
    if (showWaiting)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                         cocos2d::ccc3(0, 0, 0));
}

void _vqCallBackParam::Fire(int result) {
    if (m_bShowWaiting)
        GetDialogServices().HideWaitingBox();
    if (m_pCallback && stillWanted(m_pTarget))
        (m_pTarget->*m_pCallback)(result, m_nUserData);
    delete this;
}

void _vqCallBackParam::SetExtraText(char* text) {
    replaceText(&m_pExtraText, text);
}

void _vqCallBackParam::SetExtraObject(CCObject* object) {
    replaceObject(&m_pExtraObject, object);
}

_vqCallBackParam2::~_vqCallBackParam2() {
    if (m_pTarget)
        m_pTarget->release();
    if (m_pExtraObject)
        m_pExtraObject->release();
    std::free(m_pExtraText);
}

void _vqCallBackParam2::Set(CCObject* target, SEL_vqCallBack2 callback, void* userData, int flag) {
    replaceObject(&m_pTarget, target);
    m_pCallback = callback;
    m_pUserData = userData;
    m_nFlag = flag;
}

void _vqCallBackParam2::Fire(int status, int value) {
    if (m_pCallback && stillWanted(m_pTarget))
        (m_pTarget->*m_pCallback)(status, m_pUserData, value);
    delete this;
}

void _vqCallBackParam2::SetExtraText(char* text) {
    replaceText(&m_pExtraText, text);
}

void _vqCallBackParam2::SetExtraObject(CCObject* object) {
    replaceObject(&m_pExtraObject, object);
}
