/*
 * Reads one cart line from JSON and bounds what a reply can bring in: texts are cut to a maximum
 * length, amounts do not go below zero and the price list has a limit. Missing keys become empty
 * texts or zeros. Every field is written anew, so an item can be used again for another line.
 */
#include "features/mall/goods/vqMallCartItem.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>

namespace {

std::string Text(vqJson& json, const char* key) {
    std::string text = json.getString(key, "");
    // The limit counts bytes, not characters.
    if (text.size() > vqMallProductInfo::kMaxText)
        text.resize(vqMallProductInfo::kMaxText);
    return text;
}

}  // namespace

bool ParseMallCartItem(vqJson* json, vqMallCartItem* out) {
    if (!json || !out)
        return false;
    vqJson& line = *json;
    out->ProductName = Text(line, "ProductName");
    out->SkuName = Text(line, "SkuName");
    out->SkuPic = Text(line, "SkuPic");
    out->ProductPic = Text(line, "ProductPic");
    out->MarketPrice = std::max(0, line.getInt("MarketPrice", 0));
    out->ProductId = line.getInt("ProductId", 0);
    out->SkuId = line.getInt("SkuId", 0);
    out->Quantity = std::max(0, line.getInt("Quantity", 0));
    out->Context = Text(line, "Context");
    out->PayCurrency.clear();
    const std::vector<vqJsonNode*>* prices = line.getArray("PayCurrency");
    // The limit applies to the prices kept: entries that are not objects are skipped without using
    // it up. A missing list leaves the prices empty.
    for (size_t i = 0; prices && i < prices->size() && out->PayCurrency.size() < vqMallProductInfo::kMaxListed; ++i) {
        vqJson* entry = vqMallObjectAt(*prices, i);
        if (!entry)
            continue;
        vqMallSkuPayCurrency price;
        price.Id = entry->getInt("Id", 0);
        price.SkuId = entry->getInt("SkuId", 0);
        price.CurrencyType = entry->getInt("CurrencyType", 0);
        price.PayMoney = std::max(0, entry->getInt("PayMoney", 0));
        price.State = entry->getInt("State", 0);
        out->PayCurrency.push_back(price);
    }
    // Reading drops the user's selection; a caller that reloads the cart and wants to keep it must
    // carry it over by key.
    out->selected = false;
    return true;
}
