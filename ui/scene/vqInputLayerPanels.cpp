/*
 * Builds and runs the panels that open from the message bar: the emoticon page, the "+" items and
 * the gift list. The emoticon page is made on demand and edits the text field directly, while the
 * "+" items hand over to the owner scene's pickers, which answer through the insert delegate.
 * Gifts take a longer path: a request brings a reply, the reply is cloned into m_giftList, tiles
 * are built from it, and a tap on a tile turns its gift into a kEventGift record. The tiles point
 * into m_giftList, so the list and the tiles must be kept in step.
 */
#include "ui/scene/vqInputLayer.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/views/CEmote.h"
#include "ui/widgets/views/CEmoteListView.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kGiftPicture = "ui/controls/input/liwu.png";
constexpr int kEmoteCell = 100;
constexpr ccColor3B kEmoteBackground{245, 245, 245};
constexpr ccColor3B kEmoteSeparator{166, 166, 166};
constexpr ccColor3B kGiftBackground{232, 232, 232};
constexpr ccColor3B kGiftText{51, 51, 51};
// In cocos2d a lower priority number is offered a touch earlier.
constexpr int kGiftTouchPriority = -1000;
constexpr int kHorizontal = 0;

// The gift elements of a reply's "data".
std::vector<vqJson*> GiftsOf(vqJson* reply) {
    // The pointers are borrowed from the reply and last as long as it does. A null reply or a
    // missing "data" array gives an empty vector, and elements that are not objects are skipped.
    std::vector<vqJson*> gifts;
    if (std::vector<vqJsonNode*>* nodes = reply ? reply->getArray("data") : nullptr) {
        for (vqJsonNode* node : *nodes) {
            if (node->kind == vqJsonNode::kObject)
                gifts.push_back(node->value.object);
        }
    }
    return gifts;
}

CCLabelTTF* GiftLabel(const std::string& text, float fontSize, const CCSize& box, float y) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), CLCBase::kControlFont, fontSize, box, kCCTextAlignmentCenter,
                                           kCCVerticalTextAlignmentCenter);
    label->setColor(kGiftText);
    // With the anchor at the bottom left, y is the lower edge of the box, which lets the tile
    // stack its lines by adding heights; the text itself is centred within the box.
    label->setAnchorPoint(CCPointZero);
    label->setPosition(ccp(0, y));
    return label;
}

}  // namespace

bool vqInputLayer::BuildEmoticonPage() {
    if (m_pEmotes || !m_pEmoticonPanel)
        return true;
    // The pointer is set before loading and kept when loading fails, so a later call stops at the
    // check above instead of trying and logging again.
    m_pEmotes = new CEmote();
    if (!m_pEmotes->Load(kEmoteCell, kEmoteCell)) {
        // The panel stays as an empty page; the log says so once, at the first opening.
        CCLog("can not load normal emote");
        return false;
    }
    const CCSize panel = m_pEmoticonPanel->getContentSize();
    // The page is shorter than the panel by the height of the bar row.
    const CCSize size(panel.width, panel.height - m_barSize.height);
    CCLayerColor* background = CCLayerColor::create(ccc4(kEmoteBackground.r, kEmoteBackground.g, kEmoteBackground.b, 255),
                                                    size.width, size.height);
    // The line is two design units thick, cut to whole pixels but at least one: a scale of 0.4
    // gives 0.8, which is cut to 0 and raised to 1.
    const float line = std::max(1, static_cast<int>(2 * GetScreenStateServices().GetDesignScales().y));
    CCLayerColor* separator =
        CCLayerColor::create(ccc4(kEmoteSeparator.r, kEmoteSeparator.g, kEmoteSeparator.b, 255), size.width, line);
    separator->setPosition(ccp(0, size.height - line));
    background->addChild(separator);
    CEmoteListView* view = CEmoteListView::create();
    if (view && view->Init(CCSize(size.width, size.height - line), m_pEmotes)) {
        view->setPosition(CCPointZero);
        view->SetHandler(this, event_selector(vqInputLayer::OnEmoticonEvent), nullptr);
        background->addChild(view);
    }
    SetPanelTouchable(m_pEmoticonPanel, m_openPanel == Panel::Emoticons);
    m_pEmoticonPanel->addChild(background);
    return true;
}

bool vqInputLayer::OnEmoticonEvent(int id, void* p1, void*, void*) {
    if (id != CEmoteListView::kEventEmote)
        return false;
    CRichEdit* editor = m_pTextField->GetEditor();
    // The list reports an emoticon through p1; a null p1 stands for its delete key and removes
    // what is before the cursor.
    if (const auto* emote = static_cast<const CEmoteItem*>(p1))
        editor->InsertText(emote->text.c_str());
    else
        editor->DeleteBackward();
    return true;
}

void vqInputLayer::RunAddItem(int item) {
    if (item == 0) {
        ClosePanels();
        return;
    }
    // Closing and gifts are handled before the owner scene is looked up, as neither needs a
    // CEasyScene.
    if (item == kGiftItem) {
        OpenGifts();
        return;
    }
    // The owner screen's pickers answer through InsertImage and InsertDocument.
    auto* screen = dynamic_cast<CEasyScene*>(GetOwnerScene());
    if (!screen)
        return;
    // The delegate is set before an action starts, so that the picker's answer comes to this
    // layer.
    screen->SetInsertDelegate(this);
    using Action = vqInsertTargetScene::Action;
    switch (item) {
    case 1:
        AllowMultiImageSelect();
        screen->SetPickMode(1);
        screen->OnInsertAction(Action::InsertImage, GetItemButton(item), nullptr);
        break;
    case 2:
        screen->OnInsertAction(Action::TakePhoto, GetItemButton(item), nullptr);
        break;
    case 3:
        screen->CopyFromScreen(1);
        break;
    case 4:
        screen->OnInsertAction(Action::PickAnyFile, GetItemButton(item), nullptr);
        break;
    case 5:
        screen->OnInsertAction(Action::ShareLink, GetItemButton(item), nullptr);
        break;
    default:
        break;
    }
}

// The picker the bar opens takes one picture; the setting keeps the platform's picker usable for it.
void vqInputLayer::AllowMultiImageSelect() {
    vqSettingsDocumentServices& app = GetSettingsDocumentServices();
    if (vqJson* settings = app.GetSettingsDocument()) {
        settings->setInt("MultiImageSelect", 1);
        app.SaveSettingsDocument();
    }
}

// The button and the label may each be null. Without a gift panel the item still gets its picture
// and text, but no list is requested.
void vqInputLayer::MakeGiftItem(CLCButton* button, CLCBase* label) {
    if (button) {
        button->SetStateImage(0, kGiftPicture);
        button->SetStateImage(1, kGiftPicture);
    }
    if (auto* text = dynamic_cast<CLCText*>(label))
        text->SetText(GetRscString("@livevideo_living_gift"));
    if (!m_pGiftPanel)
        return;
    // Under the bar row, which it must not cover.
    m_pInputPanel->addChild(m_pGiftPanel, -1);
    RequestGifts();
}

void vqInputLayer::RequestGifts() {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (client)
        client->PostForm(kGiftListPath, this, httpresponse_selector(vqInputLayer::OnGiftReply), nullptr, true);
}

void vqInputLayer::OnGiftReply(int status, vqHttpResponse* response, void*) {
    // A failed check returns null, and the list and panel then stay as they were.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    if (!reply)
        return;
    // The layer keeps its own copy, since FindGift and the tiles read the gifts long after this
    // call.
    m_giftList.reset(reply->clone());
    FillGiftPanel();
}

vqJson* vqInputLayer::FindGift(int giftId) const {
    for (vqJson* gift : GiftsOf(m_giftList.get())) {
        if (gift->getInt("gift_id", 0) == giftId)
            return gift;
    }
    return nullptr;
}

void vqInputLayer::FillGiftPanel() {
    const CCSize panel = m_pGiftPanel->getContentSize();
    CLCListView* list = CLCListView::create();
    if (!list || !list->InitList(kHorizontal, 0, "gifts", CCPointZero, panel))
        return;
    // Four columns fit the panel's width, and further ones are reached by scrolling sideways. A
    // panel of 400 by 200 gives cells of 100 by 140, each split into two tiles of 100 by 70.
    const CCSize cell(0.25f * panel.width, 0.7f * panel.height);
    const std::vector<vqJson*> gifts = GiftsOf(m_giftList.get());
    // Gifts fill the columns in pairs, the first above the second. Five gifts make three columns,
    // the last with an upper tile alone.
    for (size_t i = 0; i < gifts.size(); i += 2) {
        CCLayerColor* holder = CCLayerColor::create(
            ccc4(kGiftBackground.r, kGiftBackground.g, kGiftBackground.b, 255), cell.width, cell.height);
        for (size_t k = i; k < std::min(gifts.size(), i + 2); ++k) {
            CCNode* tile = MakeGiftTile(gifts[k], CCSize(cell.width, cell.height / 2));
            tile->setPosition(ccp(0, k == i ? cell.height / 2 : 0));
            holder->addChild(tile);
        }
        list->AddItem(holder, -1);
    }
    list->Relayout(0);
    m_pGiftPanel->addChild(list);
    // The reply may come while the panel is open or closed, so touch is set from the panel that is
    // open now.
    SetPanelTouchable(m_pGiftPanel, m_openPanel == Panel::Gifts);
}

CCNode* vqInputLayer::MakeGiftTile(vqJson* gift, const CCSize& size) {
    CTouchLayerColor* tile = CTouchLayerColor::create();
    tile->initWithColor(ccc4(kGiftBackground.r, kGiftBackground.g, kGiftBackground.b, 255), size.width, size.height);
    const float ratio = GetScreenStateServices().GetDesignScales().y;
    std::string price = GetRscString("@livevideo_living_gift_price");
    // The number is put in by text replacement, so the translated string is never used as a
    // format. A gift without a price shows 0.
    vq_replace_all(&price, "%d", std::to_string(gift->getInt("gift_price", 0)).c_str());
    const CCSize line(size.width, 0.2f * size.height);
    tile->addChild(GiftLabel(price, 14 * ratio, line, 0));
    tile->addChild(GiftLabel(gift->getString("gift_name", ""), 18 * ratio, line, line.height));
    // The picture is a square above the two text lines. For a tile of 100 by 100 the lines are 20
    // high, so the side is min(100, 60) = 60, placed at x 20 and y 40.
    const float side = std::min(size.width, size.height - 2 * line.height);
    if (vqDownloadImageNode* picture = GetDownloadImageNodeServices().CreateDownloadImageNode();
        picture && picture->InitImage(CCSize(side, side), gift->getString("gift_img", ""), 0, 0, kGiftBackground)) {
        picture->setPosition(ccp((size.width - side) / 2, 2 * line.height));
        tile->addChild(picture);
        picture->StartTask();
    }
    // OnGiftTouch reads the gift back from here. The pointer is borrowed from m_giftList, which
    // must keep the element while the tile can be tapped.
    tile->setUserData(gift);
    tile->EnsureTouchPriority(kGiftTouchPriority);
    tile->AddTouchNode(tile, this, touchnode_selector(vqInputLayer::OnGiftTouch), false);
    return tile;
}

void vqInputLayer::OnGiftTouch(CCNode* node, int phase) {
    // Phases other than a completed tap are ignored, so a drag that scrolls the list sends no
    // gift.
    if (phase != kTouchNodeTapped || !node)
        return;
    vqJson* gift = static_cast<vqJson*>(node->getUserData());
    ClosePanels();
    vqJson record;
    record.setString("Type", "gift");
    record.setString("Name", gift->getString("gift_name", ""));
    record.setInt("ID", gift->getInt("gift_id", 0));
    record.setString("Gif", gift->getString("gift_gif", ""));
    record.setString("Display", gift->getString("display", ""));
    record.setInt64("TimeSend", vq_now());
    FireRecord(kEventGift, &record);
}
