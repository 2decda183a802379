#pragma once

#include "features/news/vqNewsScreenServices.h"

// The news screens other screens open: the article details (from a link or an article) with their sharing,
// the article editor and the "my" page.
class vqNewsDetailsScreens : public vqNewsScreenServices {
public:
    cocos2d::CCScene* CreateDetailsFromLink(const CURI* params) override;
    cocos2d::CCScene* CreateDetailsToRead(const vqNewsArticle& article) override;
    bool ShareArticle(const vqNewsArticle& article) override;
    cocos2d::CCScene* CreateEditor(const vqNewsArticle* articleOrNull, int mode) override;
    cocos2d::CCScene* CreateMyPage(int pageMode) override;
};
