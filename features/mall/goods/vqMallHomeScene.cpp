/*
 * Fills the mall's entry page through two chained requests. Entering asks for the channels; the
 * reply handler makes a section of each one and then asks for the phone-recharge products, whose
 * reply adds the last section. Rows carry an order and a sub-order, and each reply handler ends
 * its additions with a sort. Cells go in pairs: an even one makes a row that the base class
 * remembers as current, and the odd one after it joins that row.
 */
#include "features/mall/goods/vqMallHomeScene.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mall/goods/vqMallChannelScene.h"
#include "features/mall/goods/vqMallRequests.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// The "more" of the phone-recharge section; a channel's carries its id, which is a 32-bit value.
constexpr intptr_t kRechargeMore = INTPTR_MIN;

std::vector<vqJsonNode*>* ArrayOf(vqJson* json, const char* key) {
    return json ? json->getArray(key) : nullptr;
}

}  // namespace

CCScene* vqMallHomeScene::scene() {
    vqMallHomeScene* home = create();
    return home ? SceneHolding(home) : nullptr;
}

void vqMallHomeScene::onEnter() {
    vqMallGoodsScreen::onEnter();
    // A node's onEnter runs again when a scene pushed over it, such as a channel, is popped.
    // Without this flag the requests would go out again and their sections would be added a second
    // time.
    if (m_bEntered)
        return;
    m_bEntered = true;
    vqHttpParams params;
    params.addInt("productNum", kProductsPerChannel);
    vqMallRequests::PostForm("/mall/Channel/GetAllChannelProduct", this,
                             httpresponse_selector(vqMallHomeScene::onChannelsReply), nullptr, &params);
}

void vqMallHomeScene::onChannelsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqMallRequests::Checked(status, response);
    // A reply that fails the check ends the chain, so the recharge request is not sent. A reply
    // that passes but has no channel list still goes on to it.
    if (!reply)
        return;
    if (std::vector<vqJsonNode*>* list = ArrayOf(reply, "data")) {
        // Sections are numbered from 1, so with at most 100 channels they stay well below the
        // recharge section's 1000. A skipped element leaves its number unused.
        for (size_t i = 0; i < list->size() && i < kMaxChannels; ++i)
            if (vqJson* channel = vqMallObjectAt(*list, i))
                addChannel(static_cast<int>(i) + 1, *channel);
    }
    sortAndShowFromTop();
    vqMallRequests::PostForm("/phrecharge/Product/GetProductList?" + vqMallRequests::Query("pageSize", kRechargePageSize) +
                                 "&" + vqMallRequests::Query("pageIndex", 1),
                             this, httpresponse_selector(vqMallHomeScene::onRechargeReply),
                             reinterpret_cast<void*>(static_cast<intptr_t>(kRechargeSection)));
}

void vqMallHomeScene::addChannel(int section, vqJson& channel) {
    std::vector<vqJsonNode*>* list = channel.getArray("Products");
    // A channel without this array gets neither a record nor a header; one with an empty array
    // gets both but no cells.
    if (!list)
        return;
    vqMallChannelInfo info;
    info.ChannelId = channel.getInt("ChannelId", -1);
    info.ChannelName = channel.getString("ChannelName", "");
    channels.push_back(info);
    addSection(info.ChannelName, section, info.ChannelId);
    const int count = static_cast<int>(std::min<size_t>(list->size(), vqMallProductInfo::kMaxListed));
    for (int j = 0; j < count; ++j) {
        vqMallProductInfo product;
        if (!ParseMallProductInfo(vqMallObjectAt(*list, j), &product))
            continue;
        products.push_back(product);
        placeCell(section, j, count, vqMallCellView::Of(product), kGoodsMode, product.Id);
    }
}

void vqMallHomeScene::onRechargeReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqMallRequests::Checked(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* list = ArrayOf(data, "data");
    if (!list || list->empty())
        return;
    addSection(GetRscString("@mall_phrecharge_channel"), kRechargeSection, kRechargeMore);
    const int count = static_cast<int>(std::min<size_t>(list->size(), vqMallProductInfo::kMaxListed));
    for (int f = 0; f < count; ++f) {
        vqMallRechargeProductInfo product;
        if (!ParseMallRechargeProductInfo(vqMallObjectAt(*list, f), &product))
            continue;
        rechargeProducts.push_back(product);
        // These cells sort one order after their header, 1001 after 1000. A channel's cells share
        // their header's order instead and follow it by sub-order, 0 and up against -1.
        placeCell(kRechargeSection + 1, f, count, vqMallCellView::Of(product), kRechargeMode, product.Id);
    }
    sortAndShowFromTop();
}

void vqMallHomeScene::addSection(const std::string& title, int order, intptr_t more) {
    CLCBase* header = addHeader(title, order, kHeaderOrder);
    if (!header)
        return;
    for (const char* toggle : {"CheckBox_51", "CheckBox_51_0"})
        if (CLCBase* part = header->FindByName(toggle))
            part->removeFromParent();
    // The value travels in the pointer itself, so there is nothing to allocate or free;
    // OnMoreTapped casts it back.
    if (auto* button = FindChildAs<CLCButton>(header, "Button_14"))
        button->event.SetHandler(this, event_selector(vqMallHomeScene::OnMoreTapped), reinterpret_cast<void*>(more));
}

// Two cells a row: an even j starts a row (with a gap after it unless it is the section's last full row),
// an odd j goes right of it in place of the row's gap.
void vqMallHomeScene::placeCell(int order, int j, int count, const vqMallCellView& view, int mode, int productId) {
    if (j % 2 == 0) {
        fillGridCell(addGridRow(order, j), view, mode, productId);
        // With count 4, j 0 gives 1 < 2 and a separator at sub-order 1, between the rows at 0 and
        // 2; j 2 gives 2 < 2 and none. Odd sub-orders are free for this because an odd j adds no
        // row.
        if (j / 2 + 1 < count / 2)
            addSeparator(order, j + 1);
        return;
    }
    CLCBase* cell = addRightCell();
    if (CLCBase* gap = m_pCurrentRow ? m_pCurrentRow->FindByName("Panel_17") : nullptr)
        gap->removeFromParent();
    fillGridCell(cell, view, mode, productId);
}

bool vqMallHomeScene::OnMoreTapped(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    const auto channel = reinterpret_cast<intptr_t>(userData);
    vqMallChannelScene* screen = vqMallChannelScene::create();
    if (!screen)
        return true;
    // Both fields are set before the push, so they are in place when the channel page enters.
    screen->rechargeMode = channel == kRechargeMore;
    screen->channelId = channel == kRechargeMore ? 0 : static_cast<int>(channel);
    CCDirector::sharedDirector()->pushScene(SceneHolding(screen));
    return true;
}
