#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class vqJson;

// One campaign template of the campaign service: a ready-made campaign (name, content, poster, summary,
// who may join, the kinds of works) that a publisher starts a new campaign from. UI thread only.
class vqTemplateData : public cocos2d::CCObject {
public:
    // At most this many content items are read to find the poster and the summary.
    static constexpr int kMaxDerivedItems = 1000;

    // Autoreleased; null when the element cannot be read.
    static vqTemplateData* create(const vqJson& element);
    // Reads the element; the summary and poster come from the content, derived from its items when the
    // content does not give them. A content that is not JSON leaves both empty.
    bool initWithJson(const vqJson& element);

    int tmpId = 0;
    std::string tmpName;
    std::string tmpContent;
    std::string templateSummary;
    std::string posterImage;
    int joinRole = 0;
    int activeWorksType = 0;
    int64_t inTime = 0;
    int viewCount = 0;
    int useCount = 0;

private:
    void deriveFromItems(vqJson& content);
};
