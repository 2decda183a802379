#include "app/names/CFetchIDInfo.h"

vqListNameWatch::vqListNameWatch(cocos2d::CCObject* list, SEL_vqListNames callback)
    : m_pList(list), m_pCallback(callback) {
    if (m_pList)
        m_pList->retain();
}

vqListNameWatch::~vqListNameWatch() {
    if (m_pList)
        m_pList->release();
}

void vqListNameWatch::Tell(int value) {
    if (m_pList && m_pCallback && !m_pList->isSingleReference())
        (m_pList->*m_pCallback)(value);
}

void vqListNameWatch::OnAnswered(int id) {
    --m_nPending;
    Tell(id);
    if (m_nPending == 0)
        Tell(0);
}

CFetchIDInfo::CFetchIDInfo(int id, cocos2d::CCObject* target, SEL_vqNameFetched callback,
                           cocos2d::CCObject* userData)
    : m_nId(id), m_pTarget(target), m_pCallback(callback), m_pUserData(userData) {
    if (m_pTarget)
        m_pTarget->retain();
}

CFetchIDInfo::CFetchIDInfo(int id, vqListNameWatch* watch) : m_nId(id), m_pWatch(watch) {
    m_pWatch->retain();
    m_pWatch->Expect();
}

CFetchIDInfo::~CFetchIDInfo() {
    if (m_pTarget)
        m_pTarget->release();
    if (m_pWatch)
        m_pWatch->release();
}

void CFetchIDInfo::Answer(int status) {
    if (m_pTarget) {
        if (m_pCallback && !m_pTarget->isSingleReference())
            (m_pTarget->*m_pCallback)(status, m_pUserData);
        m_pTarget->release();
        m_pTarget = nullptr;
    }
    if (m_pWatch) {
        m_pWatch->OnAnswered(m_nId);
        m_pWatch->release();
        m_pWatch = nullptr;
    }
}
