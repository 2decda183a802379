#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <string>

class vqJson;

namespace AD {

class vqADSlotStatistics;
class vqADViewItemInfo;

// One provider entry of a zone: its place in the zone's order and the query of its ads. The answer goes
// to onAnswer with the item's result set.
class vqADProviderInfo : public cocos2d::CCObject {
public:
    using AnswerHandler = std::function<void(vqADViewItemInfo*)>;

    // The provider of the entry's type; null for a type that has no provider (yet).
    static vqADProviderInfo* createByType(int providerType);
    // Reads the entry; false when it cannot be used.
    virtual bool init(unsigned zoneId, vqJson* entry);
    // Starts the item's query; false when none could be sent (the item stays pending).
    virtual bool queryAD(vqADViewItemInfo* item) = 0;
    // The order value from today's counts of the entry: 100 a click when clicks count, 100 for every step
    // of shows (the entry's "view_changepriority" when above 0, else the zone's). No statistics count as none.
    virtual void updatePriority(int clickChange, int zoneViewChange, vqADSlotStatistics* statistics);
    // Non-guaranteed entries first, each group by order value plus "OrderID": -1, 0 or 1.
    static int compare(const vqADProviderInfo* a, const vqADProviderInfo* b);
    int64_t orderValue() const { return m_orderValue; }

    void setAnswerHandler(AnswerHandler handler) { m_onAnswer = std::move(handler); }
    int providerId() const { return m_providerId; }
    unsigned zoneId() const { return m_zoneId; }
    const std::string& queryUrl() const { return m_queryUrl; }

protected:
    void answer(vqADViewItemInfo* item, int result);

private:
    unsigned m_zoneId = 0;
    int m_providerId = 0;
    int64_t m_orderId = 0;
    int64_t m_orderValue = 0;
    int m_viewChangePriority = 0;
    bool m_guaranteed = false;
    std::string m_queryUrl;
    AnswerHandler m_onAnswer;
};

}  // namespace AD
