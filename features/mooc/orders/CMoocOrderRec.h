#pragma once

#include "engine/core/CCRetained.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>

class CMoocOrderInfo;

// One order of a course in the header's columns: when it was made (to the minute), the buyer's name and the
// amount paid. A name the client does not know yet is fetched and the row built again when it arrives. A tap
// fires kEventItemTouch.
class CMoocOrderRec : public CLCBase {
public:
    CREATE_FUNC(CMoocOrderRec);

    void SetData(CMoocOrderInfo* order, float width, const cocos2d::ccColor3B& background);
    bool BuildContent() override;
    void OnRowTouch(cocos2d::CCNode* node, int phase);
    void OnNameFetched(int status, cocos2d::CCObject* userData);

    CMoocOrderInfo* GetOrder() const { return order.get(); }
    const std::string& GetBuyerName() const { return buyerName; }
    // "yyyy-mm-dd hh:mm" of the local seconds.
    static std::string TimeText(int64_t time);
    // The cents as a whole amount, or with two decimals.
    static std::string PriceText(int cents);

private:
    cocos2d::CCRetained<CMoocOrderInfo> order;
    std::string buyerName;
    cocos2d::ccColor3B background = {255, 255, 255};
};
