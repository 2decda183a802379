#pragma once

#include "features/mall/goods/vqMallGoodsScreen.h"
#include "features/mall/goods/vqMallProductInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class vqHttpResponse;
class vqJson;

// The goods mall's entry page (app 1154): every goods channel as a section of the products the server
// gives for it, then a section of the first phone-recharge products, as two-column grids in one list; a
// section's "more" opens the whole channel.
class vqMallHomeScene : public vqMallGoodsScreen {
public:
    static constexpr int kAppId = 1154;
    static constexpr int kProductsPerChannel = 4;
    static constexpr int kRechargeSection = 1000;
    static constexpr int kRechargePageSize = 4;
    // Most channels one reply makes sections of.
    static constexpr size_t kMaxChannels = 100;

    CREATE_FUNC(vqMallHomeScene);
    static cocos2d::CCScene* scene();
    void onEnter() override;

    const std::vector<vqMallChannelInfo>& GetChannels() const { return channels; }
    const std::vector<vqMallProductInfo>& GetProducts() const { return products; }
    const std::vector<vqMallRechargeProductInfo>& GetRechargeProducts() const { return rechargeProducts; }
    void onChannelsReply(int status, vqHttpResponse* response, void* userData);
    void onRechargeReply(int status, vqHttpResponse* response, void* userData);

private:
    void addChannel(int section, vqJson& channel);
    void addSection(const std::string& title, int order, intptr_t more);
    void placeCell(int order, int j, int count, const vqMallCellView& view, int mode, int productId);
    bool OnMoreTapped(int id, void* p1, void* p2, void* userData);

    std::vector<vqMallChannelInfo> channels;
    std::vector<vqMallProductInfo> products;
    std::vector<vqMallRechargeProductInfo> rechargeProducts;
    bool m_bEntered = false;
};
