#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>

class vqIMCmdInfo;
class vqIMSessionItemInfo;
class vqImLocalStorage;
class vqImServiceObject;

// The base of every chat item: the service, the session list, sessions, record lists, records and
// contents form one tree, and an item reaches the service, the store and the connection by asking its
// parent. A parent is not retained: it outlives its children.
class vqIMItemBaseObject : public cocos2d::CCObject {
public:
    enum Kind { kService = 1, kSessionList = 2, kSession = 3, kRecordList = 4, kRecord = 5, kContent = 6 };

    vqIMItemBaseObject(vqIMItemBaseObject* parent, int kind) : m_parent(parent), m_nKind(kind) {}

    int kind() const { return m_nKind; }
    void setParent(vqIMItemBaseObject* parent) { m_parent = parent; }

    virtual vqIMItemBaseObject* getParent() { return m_parent; }
    virtual vqImLocalStorage* getLocalStorage();
    virtual vqImServiceObject* getService();
    virtual vqIMSessionItemInfo* getSessionItem();
    virtual bool sendCmd(vqIMCmdInfo* cmd);
    // The user whose chat this is: the service's, else the signed-in user's; 0 without one.
    int signedInUserId();

private:
    vqIMItemBaseObject* m_parent;
    int m_nKind;
};
