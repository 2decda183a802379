/*
 * Copies a book's detail object into the record, with counts held to 0 or more and date texts
 * turned into numbers that can be compared.
 */
#include "features/bookmall/records/vqBookMallDetailInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"

void vqBookMallDetailInfo::parse(vqJson* detail) {
    if (detail == nullptr)
        return;
    ShareDes = detail->getString("ShareDes", "");
    State = detail->getInt("State", 0);
    Content = detail->getString("Content", "");
    RealSales = vqBookMallReadAmount(detail, "RealSales");
    Label = detail->getString("Label", "");
    CategoryId = detail->getInt("CategoryId", 0);
    StartDate = vq_parse_date_time(detail->getString("StartDate", ""));
    EndDate = vq_parse_date_time(detail->getString("EndDate", ""));
    LimitBuyNumber = vqBookMallReadAmount(detail, "LimitBuyNumber");
    Index = detail->getInt("Index", 0);
    Freight = vqBookMallReadAmount(detail, "Freight");
    // IsOnSale takes this value as the current time and compares it with EndDate, so both must
    // come from the same reply.
    CreateDate = vq_parse_date_time(detail->getString("CreateDate", ""));
}
