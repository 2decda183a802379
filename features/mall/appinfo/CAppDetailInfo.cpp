/*
 * Turns two JSON replies into the values an app's page shows and works out star figures from them.
 * ReadIntroduction and ReadSummary each fill fields of their own, so they can run in either order,
 * and the star methods draw only on what ReadSummary stored.
 */
#include "features/mall/appinfo/CAppDetailInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "ui/common/CImageRscInfo.h"

#include <algorithm>
#include <new>
#include <string>

using namespace cocos2d;

CAppDetailInfo* CAppDetailInfo::create(int appId) {
    auto* info = new (std::nothrow) CAppDetailInfo(appId);
    if (info)
        info->autorelease();
    return info;
}

CAppDetailInfo::CAppDetailInfo(int id) : appId(id), pictures(CCArray::create()) {
    // CCArray::create hands out an autoreleased array; without this reference it would be gone
    // once the pool drains. The destructor gives it back.
    pictures->retain();
}

CAppDetailInfo::~CAppDetailInfo() {
    CC_SAFE_RELEASE(pictures);
}

void CAppDetailInfo::ReadIntroduction(vqJson* data) {
    if (!data)
        return;
    version = data->getInt("app_version", 0);
    name = data->getString("app_name", "");
    provider = data->getString("app_provider", "");
    introduction = data->getString("app_produce", "");
    news = data->getString("app_news", "");
    // Runs before the list is looked up, so a second read replaces the pictures, and a reply
    // without a list leaves none.
    pictures->removeAllObjects();
    std::vector<vqJsonNode*>* list = data->getArray("app_imagelist");
    if (!list)
        return;
    for (vqJsonNode* node : *list) {
        if (static_cast<int>(pictures->count()) >= kMaxPictures)
            break;
        // Entries that are not objects, or that InitFromJson refuses, are skipped and do not count
        // towards kMaxPictures.
        CImageRscInfo* picture = node && node->kind == vqJsonNode::kObject ? CImageRscInfo::create() : nullptr;
        if (picture && picture->InitFromJson(node->value.object))
            pictures->addObject(picture);
    }
}

void CAppDetailInfo::ReadSummary(vqJson* data) {
    score = data ? data->getInt("score", 0) : 0;
    count = data ? data->getInt("cnt_score", 0) : 0;
    // "level_1" to "level_5" land in levels[0] to levels[4].
    for (int stars = 1; stars <= kMaxStars; ++stars)
        levels[stars - 1] = data ? data->getInt(("level_" + std::to_string(stars)).c_str(), 0) : 0;
}

int CAppDetailInfo::AverageStars() const {
    if (count <= 0 || score <= 0)
        return 0;
    // The score is a sum over all assessments. With score 47 and count 6, 47 / 6 gives 7 and 7 / 2
    // gives 3 stars, as both divisions drop the remainder.
    return std::min(kMaxStars, score / count / 2);
}

float CAppDetailInfo::LevelShare(int stars) const {
    if (stars < 1 || stars > kMaxStars || count <= 0 || levels[stars - 1] <= 0)
        return 0;
    // 3 of 12 assessments give 0.25; the cap matters when a level's number exceeds the total
    // count.
    return std::min(1.0f, static_cast<float>(levels[stars - 1]) / static_cast<float>(count));
}
