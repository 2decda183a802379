#pragma once

#include <cstdint>
#include <string>

class vqJson;

// The detail of a book beside its product record: the description, the sale dates and the reply's time.
struct vqBookMallDetailInfo {
    std::string ShareDes;
    int State = 0;
    std::string Content;
    int RealSales = 0;
    std::string Label;
    int CategoryId = 0;
    int64_t StartDate = 0;
    int64_t EndDate = 0;
    int LimitBuyNumber = 0;
    int Index = 0;
    int Freight = 0;
    int64_t CreateDate = 0;

    // Null leaves the record unchanged.
    void parse(vqJson* detail);
    // A book is on sale unless it is a limited-time offer (type 0) whose end was not after the reply's time.
    bool IsOnSale(int productType) const { return productType != 0 || CreateDate < EndDate; }
};
