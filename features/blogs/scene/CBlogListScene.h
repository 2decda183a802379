#pragma once

#include "features/blogs/records/CBlogParam.h"
#include "ui/scene/CMultiViewScene.h"

#include <memory>
#include <string>

// The blog app's screen: channels of recommended, newest and followed blogs and the user's own, each a
// blog list page; or one list filtered to a writer, a class, a school, an area or one blog, taken from
// "Blog_Param" or the dispatcher's "special_*" parameters while the screen is made.
class CBlogListScene : public CMultiViewScene {
public:
    static constexpr const char* kParamName = "Blog_Param";
    enum PageType { kRecommendedPage = 1, kNewestPage = 2, kOwnPage = 3, kFollowedPage = 5 };

    static CBlogListScene* create();
    static cocos2d::CCScene* scene();
    // The screen of that query, made while "Blog_Param" names it.
    static cocos2d::CCScene* sceneFor(const CBlogParam& param);

    bool init() override;
    void onEnter() override;
    cocos2d::CCNode* CreatePage(int index, int type, vqJson* param) override;
    void OnSearchButton(cocos2d::CCObject* sender, int event) override;
    void OnShareButton(cocos2d::CCObject* sender, int event) override;

    const CBlogParam* GetRecord() const { return record.get(); }
    // The share links of the screen's writer or class filter: the web page and the in-app link.
    static bool ShareLinks(const CBlogParam& param, const std::string& webHost, std::string* page,
                           std::string* appLink);
    // A public query of the dispatcher's launching values: one item, or a writer, class, school and the area
    // with its upper levels.
    static void FillRecordFromLink(CBlogParam* record, int area, int school, int classId, int user, int item,
                                   const std::string& uri);
    // The name of the record's narrowest area (county, else city, else province); "" when none is known.
    static std::string NarrowestAreaName(const CBlogParam& param);

private:
    CBlogListScene() = default;
    void TakeRecord();
    std::string BuildTitle() const;
    void AddChannelPages();

    std::unique_ptr<CBlogParam> record;
    bool pagesAdded = false;
};
