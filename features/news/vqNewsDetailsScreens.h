#pragma once

#include "features/news/vqNewsScreenServices.h"

// The article details for the portal and the lists: opened from a link or an article, and their sharing.
class vqNewsDetailsScreens : public vqNewsScreenServices {
public:
    cocos2d::CCScene* CreateDetailsFromLink(const CURI* params) override;
    cocos2d::CCScene* CreateDetailsToRead(const vqNewsArticle& article) override;
    bool ShareArticle(const vqNewsArticle& article) override;
};
