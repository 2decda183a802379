#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One book as the mall services describe it; prices in whole cents.
struct vqBookMallProductInfo {
    // Longest "ProductPics" text read and most pictures kept: a larger text is outside input gone wrong.
    static constexpr size_t kMaxPicsText = 64 * 1024;
    static constexpr size_t kMaxPics = 50;
    // The most copies one add or one settlement offers when stock allows more and no limit is set.
    static constexpr int kMaxBuyAtOnce = 50;

    int Id = 0;
    std::string ProductName;
    std::string MainPicUrl;
    std::vector<std::string> PicUrls;
    int OriginalPrice = 0;
    int RealPrice = 0;
    int ShareOriginalPrice = 0;
    int ShareRealPrice = 0;
    int ShareReduce = 0;
    int Stock = 0;
    int Sales = 0;
    int Type = 0;
    bool IsRecommended = false;
    int ChannelId = 0;
    int64_t StartDate = 0;
    int64_t EndDate = 0;
    int64_t NowDate = 0;
    int CountInCart = 0;
    int LimitBuyNumber = 0;

    // Fills every field from the product object; a null object leaves the record unchanged.
    void parse(vqJson* product);
    // The main picture, or the first of the others when there is none.
    const std::string& ShownPicUrl() const;
};

// An amount or count of outside input as a value of 0 to INT32_MAX: a negative or overflowing number
// never reaches a price, a stock or a total.
int vqBookMallReadAmount(vqJson* object, const char* key);
