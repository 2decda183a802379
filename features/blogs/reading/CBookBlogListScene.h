#pragma once

#include "features/blogs/reading/CBookBlogParam.h"
#include "ui/scene/CMultiViewScene.h"

#include <memory>
#include <string>

// The reading blogs' screen: the tutor-recommended, recommended and newest channels, each a reading-blog
// list page limited to the record's book or class; or one newest list filtered to a writer, a school, an
// area or one reading blog. The record comes from "BookBlog_Param" or the dispatcher's "special_*"
// parameters while the screen is made.
class CBookBlogListScene : public CMultiViewScene {
public:
    static constexpr const char* kParamName = "BookBlog_Param";
    static constexpr int kStatisticsAppId = 1094;
    enum PageType { kRecommendedPage = 1, kNewestPage = 2, kTutorPage = 3 };

    static CBookBlogListScene* create();
    static cocos2d::CCScene* scene();
    // The screen of that query, made while "BookBlog_Param" names it.
    static cocos2d::CCScene* sceneFor(const CBookBlogParam& param);
    // Unlike the blogs' query, a class list alone is no filter: its channels stay.
    static bool HasFilter(const CBookBlogParam& param);

    bool init() override;
    void onEnter() override;
    cocos2d::CCNode* CreatePage(int index, int type, vqJson* param) override;

    const CBookBlogParam* GetRecord() const { return record.get(); }
    std::string BuildTitle() const;

private:
    CBookBlogListScene() = default;
    void TakeRecord();
    void AddChannelPages();

    std::unique_ptr<CBookBlogParam> record;
    bool pagesAdded = false;
};
