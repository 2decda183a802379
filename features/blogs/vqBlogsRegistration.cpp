/*
 * Connects two app ids with functions that compare the entry's text and open the matching list
 * screen. The constructor sets up both connections as members, so they live as long as the
 * registration object.
 */
#include "features/blogs/vqBlogsRegistration.h"

#include "features/blogs/reading/CBookBlogListScene.h"
#include "features/blogs/records/CBlogInfo.h"
#include "features/blogs/scene/CBlogListScene.h"

namespace {

cocos2d::CCScene* OpenBlogsEntry(const vqAppEntry& entry) {
    if (entry.entry == "CBlogListScene::scene")
        return CBlogListScene::scene();
    // An entry text not matched above is passed on to the placeholder.
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

cocos2d::CCScene* OpenReadingBlogsEntry(const vqAppEntry& entry) {
    if (entry.entry == "CBookBlogListScene::scene")
        return CBookBlogListScene::scene();
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

}  // namespace

vqBlogsRegistration::vqBlogsRegistration()
    : vqFeatureRegistration("blogs"), m_entry(CBlogInfo::kAppId, OpenBlogsEntry),
      m_readingEntry(CBookBlogListScene::kStatisticsAppId, OpenReadingBlogsEntry) {}
