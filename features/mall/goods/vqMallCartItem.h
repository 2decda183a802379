#pragma once

#include "features/mall/goods/vqMallProductInfo.h"

#include <string>
#include <vector>

class vqJson;

// One line of the user's goods cart: one SKU of a product and its quantity. A line is known by its
// (ProductId, SkuId) key: cells and requests carry the key, never a pointer into the lines.
struct vqMallCartItem {
    std::string ProductName;
    std::string SkuName;
    std::string SkuPic;
    std::string ProductPic;
    int MarketPrice = 0;
    int ProductId = 0;
    int SkuId = 0;
    int Quantity = 0;
    std::string Context;
    std::vector<vqMallSkuPayCurrency> PayCurrency;
    bool selected = false;

    bool Is(int productId, int skuId) const { return ProductId == productId && SkuId == skuId; }
};

// False only for a null object.
bool ParseMallCartItem(vqJson* json, vqMallCartItem* out);
