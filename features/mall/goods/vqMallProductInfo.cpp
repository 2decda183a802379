/*
 * Turns the server's JSON objects into plain records and adds up the stock and sales of a
 * product's SKUs. The two Parse functions read the single fields themselves and hand each nested
 * list to ReadList, which calls one reader per element; the SKU reader uses ReadList again for its
 * own lists. The limits sit in the small helpers, so a new field keeps them by being read through
 * Text, Amount or ReadList rather than straight from the JSON. A missing field does not fail a
 * parse but takes the default given at its read.
 */
#include "features/mall/goods/vqMallProductInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The limit counts bytes, not characters. Callers that pass none get 4096; the product
// descriptions pass their own larger one.
std::string Text(vqJson& json, const char* key, size_t most = vqMallProductInfo::kMaxText) {
    std::string text = json.getString(key, "");
    if (text.size() > most)
        text.resize(most);
    return text;
}

// Prices, stocks and sales of outside input never go below 0.
int Amount(vqJson& json, const char* key) {
    // A missing key and a value of -5 both give 0. Ids and states are read without this, so their
    // -1 defaults survive.
    return std::max(0, json.getInt(key, 0));
}

// Only the number 1 is true; 0, 2 or a missing key is false.
bool Flag(vqJson& json, const char* key) {
    return json.getInt(key, 0) == 1;
}

// Reads each object element of the array into a new record; other elements are skipped.
template <typename Record, typename Read>
void ReadList(vqJson& json, const char* key, std::vector<Record>* out, Read read) {
    const std::vector<vqJsonNode*>* list = json.getArray(key);
    // The limit is on records kept, not on elements looked at: 250 elements of which 100 are not
    // objects give 150 records. A missing array ends the loop at once. Records are appended and
    // out is not cleared first, so it should come in empty.
    for (size_t i = 0; list && i < list->size() && out->size() < vqMallProductInfo::kMaxListed; ++i) {
        vqJson* element = vqMallObjectAt(*list, i);
        if (!element)
            continue;
        // A new record each time, so a field one element lacks gets its default and not the value
        // of the element before.
        Record record;
        read(*element, &record);
        out->push_back(std::move(record));
    }
}

void ReadPic(vqJson& json, vqMallPicInfo* pic) {
    pic->Id = json.getInt("Id", 0);
    pic->SourceId = json.getInt("SourceId", 0);
    pic->PicUrl = Text(json, "PicUrl");
    pic->Index = json.getInt("Index", 0);
    pic->PicType = json.getInt("PicType", 0);
    pic->PicSource = json.getInt("PicSource", 0);
}

void ReadProperty(vqJson& json, vqMallPropertyInfo* property) {
    property->PropertyId = json.getInt("PropertyId", 0);
    property->PropertyName = Text(json, "PropertyName");
    property->Index = json.getInt("Index", 0);
    property->PropertyValue = Text(json, "PropertyValue");
    property->Unit = json.getInt("Unit", 0);
}

void ReadPayCurrency(vqJson& json, vqMallSkuPayCurrency* price) {
    price->Id = json.getInt("Id", 0);
    price->SkuId = json.getInt("SkuId", 0);
    price->CurrencyType = json.getInt("CurrencyType", 0);
    price->PayMoney = Amount(json, "PayMoney");
    // Without a State the entry reads as 0, which is not in force, and the price texts leave it
    // out.
    price->State = json.getInt("State", 0);
}

void ReadDeduction(vqJson& json, vqMallDeductionCurrency* deduction) {
    deduction->Id = json.getInt("Id", 0);
    deduction->SkuId = json.getInt("SkuId", 0);
    deduction->CurrencyType = json.getInt("CurrencyType", 0);
    deduction->MaxValue = Amount(json, "MaxValue");
    deduction->MinValue = Amount(json, "MinValue");
    deduction->State = json.getInt("State", 0);
}

void ReadSku(vqJson& json, vqMallSkuInfo* sku) {
    sku->Id = json.getInt("Id", 0);
    sku->ProductId = json.getInt("ProductId", 0);
    sku->SkuName = Text(json, "SkuName");
    sku->SkuCode = Text(json, "SkuCode");
    sku->MarketPrice = Amount(json, "MarketPrice");
    sku->Stock = Amount(json, "Stock");
    // Unlike the price entries, a SKU without a State counts as 1.
    sku->State = json.getInt("State", 1);
    sku->Sales = Amount(json, "Sales");
    sku->RealSales = Amount(json, "RealSales");
    // The list limit holds for each SKU on its own, so a product of 200 SKUs can still carry 200 x
    // 200 = 40000 pictures.
    ReadList(json, "SkuPics", &sku->Pics, ReadPic);
    ReadList(json, "PayCurrencys", &sku->PayCurrencys, ReadPayCurrency);
    ReadList(json, "DeductionCurrencys", &sku->DeductionCurrencys, ReadDeduction);
}

void ReadVisible(vqJson& json, vqMallVisibleInfo* visible) {
    visible->Id = json.getInt("Id", 0);
    visible->ProductId = json.getInt("ProductId", 0);
    visible->AreaType = json.getInt("AreaType", 0);
    visible->AreaId = json.getInt("AreaId", 0);
    json.getIntVector("Roles", &visible->Roles);
    // Roles are plain integers and do not go through ReadList, so the same limit is applied here
    // after reading.
    if (visible->Roles.size() > vqMallProductInfo::kMaxListed)
        visible->Roles.resize(vqMallProductInfo::kMaxListed);
}

void ReadSupplement(vqJson& json, vqMallSupplementInfo* supplement) {
    supplement->Id = json.getInt("Id", 0);
    supplement->ProductId = json.getInt("ProductId", 0);
    supplement->Message = Text(json, "Message");
    supplement->Type = json.getInt("Type", 0);
}

void ReadRechargePic(vqJson& json, vqMallRechargePicInfo* pic) {
    pic->ProductId = json.getInt("ProductId", 0);
    pic->Index = json.getInt("Index", 0);
    pic->PicUrl = Text(json, "PicUrl");
}

// These entries carry no State, so the recharge price adds up all of them.
void ReadRechargePrice(vqJson& json, vqMallPayCurrency* price) {
    price->ProductId = json.getInt("ProductId", 0);
    price->CurrencyType = json.getInt("CurrencyType", 0);
    price->PayMoney = Amount(json, "PayMoney");
}

// Bounds only the top, which is enough for sums of amounts read as 0 or more. Two stocks of
// 2000000000 add up to 4000000000 and come back as 2147483647.
int Clamped(int64_t sum) {
    return static_cast<int>(std::min<int64_t>(sum, INT_MAX));
}

}  // namespace

vqJson* vqMallObjectAt(const std::vector<vqJsonNode*>& list, size_t index) {
    // An index past the end and a null element both end up as a null node. The kind is checked
    // before value.object is read, and the result points to the object the node refers to, not to
    // a copy.
    const vqJsonNode* node = index < list.size() ? list[index] : nullptr;
    return node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
}

// Expects a fresh record: single fields are overwritten, but the lists are added to, so a reused
// one would keep the elements of the product before.
bool ParseMallProductInfo(vqJson* json, vqMallProductInfo* out) {
    if (!json || !out)
        return false;
    vqJson& product = *json;
    // A product without an Id still parses and returns true, with -1 as its Id.
    out->Id = product.getInt("Id", -1);
    out->ProductName = Text(product, "ProductName");
    out->ProductCode = Text(product, "ProductCode");
    out->ProductDes = Text(product, "ProductDes", vqMallProductInfo::kMaxDescription);
    out->SupplierId = product.getInt("SupplierId", -1);
    out->CategoryId = product.getInt("CategoryId", -1);
    out->State = product.getInt("State", -1);
    out->BrandId = product.getInt("BrandId", -1);
    out->IsOrderAudit = Flag(product, "IsOrderAudit");
    out->IsShow = Flag(product, "IsShow");
    out->IsLogistics = Flag(product, "IsLogistics");
    out->IsRefund = Flag(product, "IsRefund");
    out->CreateDate = Text(product, "CreateDate");
    out->OnSaleDate = Text(product, "OnSaleDate");
    out->OffSaleDate = Text(product, "OffSaleDate");
    ReadList(product, "properties", &out->Properties, ReadProperty);
    ReadList(product, "ProductSkus", &out->Skus, ReadSku);
    ReadList(product, "ProductPics", &out->Pics, ReadPic);
    ReadList(product, "ProductVisibles", &out->Visibles, ReadVisible);
    ReadList(product, "ProductSupplements", &out->Supplements, ReadSupplement);
    return true;
}

bool ParseMallRechargeProductInfo(vqJson* json, vqMallRechargeProductInfo* out) {
    if (!json || !out)
        return false;
    vqJson& product = *json;
    // The default here is 0, not the -1 of a goods product, so a missing Id looks different in the
    // two records.
    out->Id = product.getInt("Id", 0);
    out->ProductName = Text(product, "ProductName");
    out->ProductDes = Text(product, "ProductDes", vqMallProductInfo::kMaxDescription);
    out->MarketPrice = Amount(product, "MarketPrice");
    out->Amount = Amount(product, "Amount");
    out->Index = product.getInt("Index", 0);
    out->Stock = Amount(product, "Stock");
    out->OutwardSales = Amount(product, "OutwardSales");
    out->RealSales = Amount(product, "RealSales");
    out->State = product.getInt("State", 0);
    out->CreateDate = Text(product, "CreateDate");
    out->OnSaleDate = Text(product, "OnSaleDate");
    out->OffSaleDate = Text(product, "OffSaleDate");
    ReadList(product, "ProductPics", &out->Pics, ReadRechargePic);
    ReadList(product, "PayCurrencys", &out->PayCurrencys, ReadRechargePrice);
    return true;
}

int SumMallSkuStock(const std::vector<vqMallSkuInfo>& skus) {
    int64_t sum = 0;
    // Each SKU counts whatever its State. The sum is kept in 64 bits because two int stocks can
    // already exceed an int.
    for (const vqMallSkuInfo& sku : skus)
        sum += sku.Stock;
    return Clamped(sum);
}

int SumMallSkuSales(const vqMallProductInfo& product) {
    int64_t sum = 0;
    // Adds up Sales; RealSales is read into the record but does not enter this figure.
    for (const vqMallSkuInfo& sku : product.Skus)
        sum += sku.Sales;
    return Clamped(sum);
}
