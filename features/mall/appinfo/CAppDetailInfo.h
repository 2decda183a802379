#pragma once

#include "engine/core/CCObject.h"

#include <string>

namespace cocos2d {
class CCArray;
}
class vqJson;

// One platform app as its detail page shows it: the introduction and the assessment summary. A score is
// twice the stars (1 to 10).
class CAppDetailInfo : public cocos2d::CCObject {
public:
    static constexpr int kMaxStars = 5;
    // Far more than a page shows; the rest of a longer list is not read.
    static constexpr int kMaxPictures = 50;

    static CAppDetailInfo* create(int appId);
    ~CAppDetailInfo() override;

    // The "data" of the introduction: version, name, provider, texts and the pictures that read.
    void ReadIntroduction(vqJson* data);
    // The "data" of the summary; a missing one is no assessment at all.
    void ReadSummary(vqJson* data);
    // The average stars, rounded down: 0 without assessments, at most five.
    int AverageStars() const;
    // The share of the assessments with that many stars (1 to 5), 0 to 1.
    float LevelShare(int stars) const;
    cocos2d::CCArray* GetPictures() const { return pictures; }

    int appId = 0;
    int version = 0;
    std::string name;
    std::string provider;
    std::string introduction;
    std::string news;
    int score = 0;
    int count = 0;
    int levels[kMaxStars] = {};

private:
    explicit CAppDetailInfo(int id);

    cocos2d::CCArray* pictures = nullptr;  // retained, of CImageRscInfo
};
