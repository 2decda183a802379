#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}
class CURI;
struct vqNewsArticle;

// The news screens that the portal opens and that come with later news work: the article details, the
// editor and the "my" page. Each gives a new autoreleased scene, not pushed; null while it is not built.
class vqNewsScreenServices {
public:
    static constexpr const char* kServiceName = "vqNewsScreenServices";
    virtual ~vqNewsScreenServices() = default;

    // The details of an article named by an app link's parameters ("newsid", "title", "customurl",
    // "showflag").
    virtual cocos2d::CCScene* CreateDetailsFromLink(const CURI* /*params*/) { return nullptr; }
    // The details of an article the portal fetched, in read mode.
    virtual cocos2d::CCScene* CreateDetailsToRead(const vqNewsArticle& /*article*/) { return nullptr; }
    // The article editor: a new article for null, else that article (its content text loaded) in editor
    // mode 0 (the author's own) or 1 (from the details screen).
    virtual cocos2d::CCScene* CreateEditor(const vqNewsArticle* /*articleOrNull*/, int /*mode*/) {
        return nullptr;
    }
    // Page mode 0 the user's own news, 1 the audit view.
    virtual cocos2d::CCScene* CreateMyPage(int /*pageMode*/) { return nullptr; }
    // Shares the article as the details screen does; false while that screen is not built.
    virtual bool ShareArticle(const vqNewsArticle& /*article*/) { return false; }
};

inline vqNewsScreenServices& GetNewsScreenServices() {
    return vqServiceSlot<vqNewsScreenServices>::get();
}
