/*
 * Builds a panel of SKU buttons and a quantity row from layout templates, and reports the user's
 * choice to the detail scene that opened it. scene() stores the product, the selection and the
 * quantity, and the first onEnter turns them into rows. Taps then update selectedSku and quantity,
 * and tell() passes them to the owner. The selection is a pointer into product->Skus, compared by
 * address, so that vector must not be reallocated while the panel is open.
 */
#include "features/mall/goods/vqMallSelectSkuScene.h"

#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mall/goods/vqMallCommodityDetailScene.h"
#include "features/mall/goods/vqMallPriceTexts.h"
#include "features/mall/goods/vqMallScreen.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kExclamationIcon = 0x4000;
// The steps are intptr_t because they travel to onQuantityStep inside the handler's void* user
// data.
constexpr intptr_t kMinus = -1;
constexpr intptr_t kPlus = 1;

// Pairs a layout root's name with the insets that bindLayout copies into capInsets when the loaded
// root has that name.
struct Insets {
    const char* root;
    CCRect rect;
};
// The SKU buttons' nine-slice insets by the layout variant's root name.
const Insets kInsets[] = {{"choice_course_win32", CCRect(20, 15, 60, 15)},
                          {"choice_course_9x16", CCRect(30, 25, 90, 10)},
                          {"choice_course_3x2", CCRect(35, 30, 100, 10)},
                          {"choice_course_4x3", CCRect(35, 30, 100, 10)},
                          {"choice_course_16x9", CCRect(45, 40, 130, 10)}};

}  // namespace

vqMallSelectSkuScene::~vqMallSelectSkuScene() {
    // The button template was taken out of its row template, so it holds a reference of its own.
    // Any of these can be null after a failed bindLayout.
    for (CLCBase* kept : {titleTemplate, buttonRowTemplate, gapTemplate, quantityTemplate, endTemplate, buttonTemplate})
        if (kept)
            kept->release();
    if (owner)
        owner->release();
}

CCScene* vqMallSelectSkuScene::scene(int mode, vqMallCommodityDetailScene* owner, vqMallProductInfo* product,
                                     const vqMallSkuInfo* selectedSku, int quantity) {
    // create() runs init before the fields below are set, so bindLayout can't depend on the mode,
    // product or selection. Work that needs them waits for onEnter.
    vqMallSelectSkuScene* panel = product ? create() : nullptr;
    if (!panel)
        return nullptr;
    panel->mode = mode;
    panel->owner = owner;
    // Keeps the detail alive for the callbacks in tell(); the destructor releases it. The product
    // is held as a plain pointer.
    if (owner)
        owner->retain();
    panel->product = product;
    panel->selectedSku = selectedSku;
    panel->quantity = quantity;
    return SceneHolding(panel);
}

bool vqMallSelectSkuScene::init() {
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqMallSelectSkuScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_99");
    if (!list || !list->listView)
        return false;
    listView = list->listView;
    titleTemplate = CLCBase::TakeOut(root->FindByName("Panel_95_0"));
    buttonRowTemplate = CLCBase::TakeOut(root->FindByName("Panel_95_0_0"));
    gapTemplate = CLCBase::TakeOut(root->FindByName("Panel_38"));
    quantityTemplate = CLCBase::TakeOut(root->FindByName("Panel_260"));
    endTemplate = CLCBase::TakeOut(root->FindByName("Panel_23_0_0"));
    if (CLCBase* unused = CLCBase::TakeOut(root->FindByName("Panel_23_0")))
        unused->release();
    // The layout shows a button in both states. CheckBox_107 becomes the template, while
    // CheckBox_107_0 stays in the row and just supplies the chosen text colour.
    CLCBase* chosen = buttonRowTemplate ? buttonRowTemplate->FindByName("CheckBox_107_0") : nullptr;
    buttonTemplate = buttonRowTemplate ? CLCBase::TakeOut(buttonRowTemplate->FindByName("CheckBox_107")) : nullptr;
    // Templates already taken out when this fails are released by the destructor.
    if (!titleTemplate || !gapTemplate || !quantityTemplate || !endTemplate || !buttonTemplate || !chosen)
        return false;
    chosen->setVisible(false);
    // The sample button's x serves as the margin at the row's start and as the gap between
    // buttons.
    buttonGap = buttonTemplate->getPositionX();
    if (auto* label = FindChildAs<CLCText>(buttonTemplate, "Label_108"))
        normalColour = label->textColor;
    if (auto* label = FindChildAs<CLCText>(chosen, "Label_108"))
        chosenColour = label->textColor;
    // A root with another name leaves m_bHasCapInsets false, and the buttons keep the insets they
    // were cloned with.
    for (const Insets& entry : kInsets)
        if (root->name == entry.root) {
            capInsets = entry.rect;
            m_bHasCapInsets = true;
        }
    // The templates have been taken out by now, so emptying the list can't take them with it.
    listView->RemoveAllCells();
    if (CLCBase* kong = root->FindByName("kong"))
        root->AddTouchNode(kong, this, touchnode_selector(vqMallSelectSkuScene::OnPanelTouch), false);
    if (auto* close = FindChildAs<CLCButton>(root, "Button_21"))
        close->event.SetHandler(this, event_selector(vqMallSelectSkuScene::OnClose), nullptr);
    return true;
}

void vqMallSelectSkuScene::onEnter() {
    CEasyScene::onEnter();
    // Entering again must not append the rows and register the touch nodes a second time.
    if (m_bEntered)
        return;
    m_bEntered = true;
    updateSkuInfo();
    buildRows();
    auto* root = static_cast<CLCBase*>(rootControl);
    // kChoose keeps the part with two buttons, the other modes the single confirm button. The
    // touch nodes registered below match the part that stays.
    const char* removed = mode == kChoose ? "Panel_126_0" : "Panel_98";
    if (CLCBase* part = root->FindByName(removed))
        part->removeFromParent();
    for (const char* button : mode == kChoose ? std::vector<const char*>{"Panel_66", "Panel_66_0"}
                                              : std::vector<const char*>{"Panel_126_0"})
        if (CLCBase* part = root->FindByName(button))
            root->AddTouchNode(part, this, touchnode_selector(vqMallSelectSkuScene::OnPanelTouch), false);
}

void vqMallSelectSkuScene::updateSkuInfo() {
    auto* root = static_cast<CLCBase*>(rootControl);
    std::string url;
    if (selectedSku) {
        std::string price;
        FormatMallSkuPrice(&price, selectedSku->PayCurrencys, 1);
        SetChildText(root, "Label_19", price);
        std::string stock;
        FormatRscString(&stock, "@qz_msg_kucun", selectedSku->Stock);
        SetChildText(root, "Label_20", stock);
        if (!selectedSku->Pics.empty())
            url = selectedSku->Pics.front().PicUrl;
    }
    // The picture falls back from the SKU's first one to the product's first one. If neither
    // exists, the image is left as it is.
    if (url.empty() && !product->Pics.empty())
        url = product->Pics.front().PicUrl;
    if (auto* image = FindChildAs<CLCImage>(root, "Image_18"); image && !url.empty())
        image->SetImageURL(url.c_str());
}

// Returns the new row, already in the list, for the caller to fill, or null when cloning failed.
// Positions are settled by the single Relayout at the end of buildRows.
CLCBase* vqMallSelectSkuScene::append(CLCBase* templateRow) {
    CLCBase* row = vqMallShown(CLCBase::Clone(templateRow));
    if (row)
        listView->AddNode(row);
    return row;
}

void vqMallSelectSkuScene::buildRows() {
    // With one SKU or none there are no buttons, so the selection given to scene() can't change
    // here. A product with a single SKU needs it passed in, or askedForChoice will keep prompting.
    if (product->Skus.size() > 1) {
        append(titleTemplate);
        const float rowWidth = buttonRowTemplate->getContentSize().width;
        // cursor is the right edge of the last button in the row. Starting it at the full width
        // makes the first button open a row.
        float cursor = rowWidth;
        // Taken by reference because the address is needed below, for the index and for the
        // comparison with selectedSku. Trimming therefore changes the product's own name.
        for (vqMallSkuInfo& sku : product->Skus) {
            auto* button = dynamic_cast<CLCCheckButton*>(vqMallShown(CLCBase::Clone(buttonTemplate)));
            auto* label = button ? FindChildAs<CLCText>(button, "Label_108") : nullptr;
            if (!label)
                continue;
            vq_trim(&sku.SkuName, true, true);
            label->SetText(sku.SkuName.c_str());
            // The label as wide as the name, the button as wide as the label with its margins.
            const float textWidth = vqMallTextWidth(label);
            label->setContentSize(CCSize(textWidth, label->getContentSize().height));
            label->SetText(sku.SkuName.c_str());
            const float width = 2 * label->getPositionX() + textWidth;
            if (m_bHasCapInsets)
                button->SetCapInsets(&capInsets);
            button->SetButtonSize(CCSize(width, button->getContentSize().height));
            // onSkuTapped reads checked as the state before the tap and sets the new one through
            // paint, so the button must not switch itself.
            button->manualCheck = true;
            // The tag is the index in product->Skus. The position in skuButtons won't do, as a SKU
            // whose button couldn't be made is skipped: without SKU 1, entry 1 of skuButtons
            // carries tag 2.
            button->setTag(static_cast<int>(&sku - product->Skus.data()));
            button->event.SetHandler(this, event_selector(vqMallSelectSkuScene::onSkuTapped), nullptr);
            paint(button, &sku == selectedSku);
            skuButtons.push_back(button);
            // For a row of 400, a gap of 20 and buttons of 150, 180 and 90: the first sits at 20
            // and ends at 170; the second needs 40 + 170 + 180 = 390, fits at 190 and ends at 370;
            // the third needs 500 and starts a new row at 20.
            if (2 * buttonGap + cursor + width > rowWidth) {
                currentRow = append(buttonRowTemplate);
                if (!currentRow)
                    continue;
                // Done before the button joins the row, so the lookup by name meets just the parts
                // cloned from the row template.
                for (const char* hidden : {"CheckBox_107", "CheckBox_107_0"})
                    if (CLCBase* part = currentRow->FindByName(hidden))
                        part->setVisible(false);
                button->setPositionX(buttonGap);
                cursor = buttonGap + width;
            } else {
                button->setPositionX(buttonGap + cursor);
                cursor += buttonGap + width;
            }
            currentRow->addChild(button);
        }
        append(gapTemplate);
        append(endTemplate);
        quantity = std::max(quantity, 1);
    }
    CLCBase* row = append(quantityTemplate);
    quantityLabel = FindChildAs<CLCText>(row, "Label_65");
    if (quantityLabel)
        quantityLabel->SetText(std::to_string(quantity).c_str());
    minusButton = FindChildAs<CLCCheckButton>(row, "CheckBox_53");
    for (auto [name, step] : {std::pair{"CheckBox_53", kMinus}, std::pair{"CheckBox_54", kPlus}}) {
        auto* button = FindChildAs<CLCCheckButton>(row, name);
        if (!button)
            continue;
        button->manualCheck = true;
        button->event.SetHandler(this, event_selector(vqMallSelectSkuScene::onQuantityStep),
                                 reinterpret_cast<void*>(step));
    }
    // Checked is the look of a minus button that can act, which holds from 2 upwards. The plus
    // button has no such limit and stays checked.
    if (minusButton)
        minusButton->SetChecked(quantity >= 2);
    if (auto* plus = FindChildAs<CLCCheckButton>(row, "CheckBox_54"))
        plus->SetChecked(true);
    append(endTemplate);
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
}

// The check state and the text colour are set together, so that a button can't show one without
// the other.
void vqMallSelectSkuScene::paint(CLCCheckButton* button, bool chosen) {
    button->SetChecked(chosen);
    if (auto* label = FindChildAs<CLCText>(button, "Label_108"))
        label->SetTextColor(chosen ? chosenColour : normalColour);
}

// A tap on the chosen SKU clears the choice. With A chosen out of A and B, tapping B finds checked
// false and selects index 1; tapping B again finds checked true, sets selectedSku to null and
// tells the owner so.
bool vqMallSelectSkuScene::onSkuTapped(int id, void* sender, void*, void*) {
    // The sender is just compared with the known buttons, so one that isn't in skuButtons changes
    // nothing.
    auto* tapped = static_cast<CLCCheckButton*>(sender);
    if (id != CLCCheckButton::kEventClicked)
        return true;
    for (CLCCheckButton* button : skuButtons) {
        if (button != tapped)
            continue;
        const size_t index = static_cast<size_t>(button->getTag());
        // The old check state is read here, before paint overwrites it. The range test covers a
        // tag that no longer fits the product's SKUs.
        const bool chosen = !button->checked && index < product->Skus.size();
        selectedSku = chosen ? &product->Skus[index] : nullptr;
        tell(vqMallCommodityDetailScene::kChoiceChanged, selectedSku, quantity);
        updateSkuInfo();
        // All buttons are repainted, which also unchecks the one chosen before.
        for (CLCCheckButton* other : skuButtons)
            paint(other, other == button && chosen);
        break;
    }
    return true;
}

bool vqMallSelectSkuScene::onQuantityStep(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return true;
    const int step = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // Never below 1: the minus button does nothing at 1.
    if (quantity + step < 1)
        return true;
    quantity += step;
    // Without a SKU the new quantity stays in the panel and reaches the owner with the next SKU
    // tap: raise it to 3, then pick a SKU, and the detail gets both.
    if (selectedSku)
        tell(vqMallCommodityDetailScene::kChoiceChanged, selectedSku, quantity);
    if (quantityLabel)
        quantityLabel->SetText(std::to_string(quantity).c_str());
    // Going from 2 to 1 unchecks the minus button, and going back to 2 checks it again.
    if (minusButton)
        minusButton->SetChecked(quantity >= 2);
    return true;
}

// A panel opened without an owner works the same, but its choices go nowhere.
void vqMallSelectSkuScene::tell(int kind, const vqMallSkuInfo* sku, int count) {
    if (owner)
        owner->onSkuChoice(kind, sku, count);
}

// True means that no SKU is chosen and the user has just been prompted, so the caller must stop
// there.
bool vqMallSelectSkuScene::askedForChoice() {
    if (selectedSku)
        return false;
    GetDialogServices().ShowMsgBox(GetMsgString("@msg_mall_select_sku"), "", kExclamationIcon, nullptr, nullptr);
    return true;
}

// Serves both modes with the single button. In kBuy it prompts for a missing SKU and does nothing
// more.
void vqMallSelectSkuScene::onConfirm() {
    if (!askedForChoice() && mode == kAddToCart)
        tell(vqMallCommodityDetailScene::kChoiceAddToCart, nullptr, 0);
}

void vqMallSelectSkuScene::onAddToCart() {
    if (askedForChoice())
        return;
    // Null and 0 carry no choice of their own: each SKU change was already sent as kChoiceChanged.
    tell(vqMallCommodityDetailScene::kChoiceAddToCart, nullptr, 0);
    CCDirector::sharedDirector()->popScene();
}

void vqMallSelectSkuScene::onBuy() {
    askedForChoice();
}

// One handler serves the touch parts registered in bindLayout and onEnter and tells them apart by
// layout name, so a name changed there must change here too. A tap on kong closes the panel.
void vqMallSelectSkuScene::OnPanelTouch(CCNode* node, int phase) {
    auto* part = dynamic_cast<CLCBase*>(node);
    if (phase != kTouchNodeTapped || !part)
        return;
    if (part->name == "kong")
        CCDirector::sharedDirector()->popScene();
    else if (part->name == "Panel_126_0")
        onConfirm();
    else if (part->name == "Panel_66")
        onAddToCart();
    else if (part->name == "Panel_66_0")
        onBuy();
}

bool vqMallSelectSkuScene::OnClose(int id, void*, void*, void*) {
    // Closing undoes nothing, since changes were reported to the owner as they were made.
    if (id == CLCButton::kEventClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
