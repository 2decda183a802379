#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <memory>
#include <string>

class CShowContentInfo;

// The feature object that can fill a shown record again when its screen is shown once more.
class CShowContentInfoBase {
public:
    CShowContentInfoBase() : m_self(std::make_shared<CShowContentInfoBase*>(this)) {}
    CShowContentInfoBase(const CShowContentInfoBase&) = delete;
    CShowContentInfoBase& operator=(const CShowContentInfoBase&) = delete;
    virtual ~CShowContentInfoBase() = default;

    virtual void Reload(CShowContentInfo* /*record*/) {}
    virtual bool NeedsReload() { return false; }

    std::weak_ptr<CShowContentInfoBase*> GetWeakRef() const { return m_self; }

private:
    std::shared_ptr<CShowContentInfoBase*> m_self;
};

// One piece of user content as the show-content screen and its author header show it.
class CShowContentInfo : public cocos2d::CCObject {
public:
    static constexpr const char* kParamName = "ShowContentInfo";
    enum Part { kPartAuthor = 0x1, kPartText = 0x2, kPartContent = 0x4 };

    static CShowContentInfo* create();

    // Held weakly: a refresher that went away is never called.
    void SetRefresher(CShowContentInfoBase* refresher);
    CShowContentInfoBase* GetRefresher() const;

    std::string title;
    int parts = -1;
    int uid = 0;
    int groupId = 0;
    int groupId2 = 0;
    int areaId = 0;
    std::string badge;
    int order = 0;
    int64_t time = 0;
    std::string text;
    int readCount = 0;
    bool recommended = false;
    bool redFlower = false;
    bool deleted = false;
    bool autoPlay = false;
    bool canInterest = false;
    bool interested = false;
    std::string contentJson;
    bool copyOnLongPress = false;

private:
    std::weak_ptr<CShowContentInfoBase*> m_refresher;
};
