#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

namespace cocos2d {
class CCScene;
}

// The book mall while it is registered: app 1165 and the "bookstore" links, which open the home page, a
// book's detail or the screen the link names.
class vqBookMallRegistration : public vqFeatureRegistration {
public:
    vqBookMallRegistration();
    ~vqBookMallRegistration() override;
    static cocos2d::CCScene* CreateEntry(const vqAppEntry& entry);

private:
    vqAppEntryRegistration m_mall;
};
