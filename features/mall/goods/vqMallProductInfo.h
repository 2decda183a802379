#pragma once

#include <string>
#include <vector>

class vqJson;
struct vqJsonNode;

// The goods mall's records as its server describes them: plain values, prices in whole cents of money or
// whole coins. Lists are bounded when read, texts cut, amounts and stocks never negative.

struct vqMallPicInfo {
    int Id = 0;
    int SourceId = 0;
    std::string PicUrl;
    int Index = 0;
    int PicType = 0;
    int PicSource = 0;
};

struct vqMallPropertyInfo {
    int PropertyId = 0;
    std::string PropertyName;
    int Index = 0;
    std::string PropertyValue;
    int Unit = 0;
};

struct vqMallSkuPayCurrency {
    int Id = 0;
    int SkuId = 0;
    int CurrencyType = 0;
    int PayMoney = 0;
    // 1: the part is in force.
    int State = 0;
};

struct vqMallDeductionCurrency {
    int Id = 0;
    int SkuId = 0;
    int CurrencyType = 0;
    int MaxValue = 0;
    int MinValue = 0;
    int State = 0;
};

struct vqMallVisibleInfo {
    int Id = 0;
    int ProductId = 0;
    int AreaType = 0;
    int AreaId = 0;
    std::vector<int> Roles;
};

struct vqMallSupplementInfo {
    int Id = 0;
    int ProductId = 0;
    std::string Message;
    int Type = 0;
};

struct vqMallSkuInfo {
    int Id = 0;
    int ProductId = 0;
    std::string SkuName;
    std::string SkuCode;
    int MarketPrice = 0;
    int Stock = 0;
    int State = 1;
    int Sales = 0;
    int RealSales = 0;
    std::vector<vqMallPicInfo> Pics;
    std::vector<vqMallSkuPayCurrency> PayCurrencys;
    std::vector<vqMallDeductionCurrency> DeductionCurrencys;
};

struct vqMallProductInfo {
    // The most elements of one list kept and the longest text kept: more is outside input gone wrong.
    static constexpr size_t kMaxListed = 200;
    static constexpr size_t kMaxText = 4096;
    static constexpr size_t kMaxDescription = 256 * 1024;

    int Id = -1;
    std::string ProductName;
    std::string ProductCode;
    std::string ProductDes;
    int SupplierId = -1;
    int CategoryId = -1;
    int State = -1;
    int BrandId = -1;
    bool IsOrderAudit = false;
    bool IsShow = false;
    bool IsLogistics = false;
    bool IsRefund = false;
    std::string CreateDate;
    std::string OnSaleDate;
    std::string OffSaleDate;
    std::vector<vqMallPropertyInfo> Properties;
    std::vector<vqMallSkuInfo> Skus;
    std::vector<vqMallPicInfo> Pics;
    std::vector<vqMallVisibleInfo> Visibles;
    std::vector<vqMallSupplementInfo> Supplements;
};

struct vqMallRechargePicInfo {
    int ProductId = 0;
    int Index = 0;
    std::string PicUrl;
};

// A part of a phone-recharge price: every entry counts.
struct vqMallPayCurrency {
    int ProductId = 0;
    int CurrencyType = 0;
    int PayMoney = 0;
};

struct vqMallRechargeProductInfo {
    int Id = 0;
    std::string ProductName;
    std::string ProductDes;
    int MarketPrice = 0;
    int Amount = 0;
    int Index = 0;
    int Stock = 0;
    int OutwardSales = 0;
    int RealSales = 0;
    int State = 0;
    std::string CreateDate;
    std::string OnSaleDate;
    std::string OffSaleDate;
    std::vector<vqMallRechargePicInfo> Pics;
    std::vector<vqMallPayCurrency> PayCurrencys;
};

struct vqMallChannelInfo {
    int ChannelId = -1;
    std::string ChannelName;
};

// The element when it is an object; null otherwise.
vqJson* vqMallObjectAt(const std::vector<vqJsonNode*>& list, size_t index);
// False only for a null object; elements of a list that are not objects are skipped.
bool ParseMallProductInfo(vqJson* json, vqMallProductInfo* out);
bool ParseMallRechargeProductInfo(vqJson* json, vqMallRechargeProductInfo* out);
// The stock of all SKUs; below 1 the product is sold out.
int SumMallSkuStock(const std::vector<vqMallSkuInfo>& skus);
int SumMallSkuSales(const vqMallProductInfo& product);
