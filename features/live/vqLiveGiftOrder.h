#pragma once

#include "base/vqHttpResponse.h"
#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vqLiveVideoV2 {

// A gift picked in a live room, as the announcement carries it.
struct vqLiveGift {
    int32_t id = 0;
    std::string name;
    std::string gif;
};

// One gift for a lesson's owner: an order for one piece, paid from the user's balance, then given. The
// order keeps itself (and the gift) until its last reply, so a gift paid after the user left the room is
// still given; only the announcement needs the room, through a handle the room lets go of when it closes.
// A payment or a giving that fails after the money may have gone is always told, never retried. UI thread
// only.
class vqLiveGiftOrder : public cocos2d::CCObject {
public:
    static constexpr const char* kSubmitPath = "/statistic/order/SubmitOrder?gift_id=";
    static constexpr const char* kPayPath = "/statistic/order/pay";
    static constexpr const char* kGivePath = "/statistic/gift/GiveGift";
    static constexpr int kNotEnoughCoins = 8;

    using Announce = std::function<void(const vqLiveGift&)>;

    // False when no request could be sent.
    static bool Start(const vqLiveGift& gift, int32_t receiver, std::weak_ptr<Announce> announce);

    void onSubmitReply(int status, vqHttpResponse* response, void* userData);
    void onPayReply(int status, vqHttpResponse* response, void* userData);
    void onGiveReply(int status, vqHttpResponse* response, void* userData);
    void onExchangeAnswered(int eventId, int buttonId, void* box, void* sender);

private:
    vqLiveGiftOrder(const vqLiveGift& gift, int32_t receiver, std::weak_ptr<Announce> announce);
    bool post(const std::string& url, vqHttpParams* params, SEL_HttpResponse callback);
    void finish();

    vqLiveGift m_gift;
    int32_t m_nReceiver;
    std::weak_ptr<Announce> m_announce;
};

}  // namespace vqLiveVideoV2
