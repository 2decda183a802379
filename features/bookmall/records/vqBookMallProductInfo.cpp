/*
 * Reads a product object into a book record, including the picture list that arrives as JSON text
 * inside a string member. Amounts pass through one clamping reader that the cart, coupon and
 * detail records share. The purchase limit is settled last, because it depends on the stock read
 * before it.
 */
#include "features/bookmall/records/vqBookMallProductInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Adds to the product's pictures without clearing them, so the caller empties both members first.
// Text that is empty, too long or not valid JSON leaves them as they are.
void ReadPictures(const char* text, vqBookMallProductInfo* product) {
    if (text == nullptr || *text == '\0' || std::strlen(text) > vqBookMallProductInfo::kMaxPicsText)
        return;
    std::unique_ptr<vqJson> pics(new vqJson());
    if (!pics->parse(text))
        return;
    // A top-level array is read as the one key-less member.
    std::vector<vqJsonNode*>* items = pics->getArray("");
    if (items == nullptr)
        return;
    for (vqJsonNode* item : *items) {
        vqJson* pic = item ? item->getObject() : nullptr;
        if (pic == nullptr)
            continue;
        // The url belongs to the local document; both branches copy it into a std::string before
        // that document is destroyed. If several pictures are marked "main", the last one wins.
        const char* url = pic->getString("PicUrl", "");
        if (std::strcmp(pic->getString("imagetype", ""), "main") == 0)
            product->MainPicUrl = url;
        else if (product->PicUrls.size() < vqBookMallProductInfo::kMaxPics)
            product->PicUrls.emplace_back(url);
    }
}

}  // namespace

int vqBookMallReadAmount(vqJson* object, const char* key) {
    // Reading 64 bits first lets a large number be clamped instead of wrapped: -5 gives 0 and
    // 3000000000 gives 2147483647.
    return static_cast<int>(std::clamp<int64_t>(object->getInt64(key, 0), 0, INT32_MAX));
}

void vqBookMallProductInfo::parse(vqJson* product) {
    if (product == nullptr)
        return;
    Id = product->getInt("Id", 0);
    ProductName = product->getString("ProductName", "");
    MainPicUrl.clear();
    PicUrls.clear();
    ReadPictures(product->getString("ProductPics", ""), this);
    if (MainPicUrl.empty() && !PicUrls.empty())
        MainPicUrl = PicUrls.front();
    OriginalPrice = vqBookMallReadAmount(product, "OriginalPrice");
    RealPrice = vqBookMallReadAmount(product, "RealPrice");
    ShareOriginalPrice = vqBookMallReadAmount(product, "ShareOriginalPrice");
    ShareRealPrice = vqBookMallReadAmount(product, "ShareRealPrice");
    ShareReduce = vqBookMallReadAmount(product, "ShareReduce");
    Stock = vqBookMallReadAmount(product, "Stock");
    Sales = vqBookMallReadAmount(product, "Sales");
    Type = product->getInt("Type", 0);
    IsRecommended = product->getInt("IsRecommended", 0) == 1;
    ChannelId = product->getInt("ChannelId", 0);
    StartDate = vq_parse_date_time(product->getString("StartDate", ""));
    EndDate = vq_parse_date_time(product->getString("EndDate", ""));
    NowDate = vq_parse_date_time(product->getString("NowDate", ""));
    CountInCart = vqBookMallReadAmount(product, "CountInCart");
    LimitBuyNumber = vqBookMallReadAmount(product, "LimitBuyNumber");
    // Stock 80 without a limit gives 50, and stock 3 with limit 5 gives 3. Stock 80 with limit 60
    // keeps 60, and stock 0 leaves the limit as it was read.
    if (Stock != 0 && (LimitBuyNumber == 0 || Stock < LimitBuyNumber))
        LimitBuyNumber = std::min(Stock, kMaxBuyAtOnce);
}

const std::string& vqBookMallProductInfo::ShownPicUrl() const {
    return MainPicUrl.empty() && !PicUrls.empty() ? PicUrls.front() : MainPicUrl;
}
