/*
 * Shows two lists of coupons as cards on two tabs and reports a pick by writing the coupon's id
 * through a pointer from the caller, then popping itself. Both lists are held by reference and
 * read again on each change of tab, so they and the id must outlive the screen. Showing a tab
 * first marks it and empties the list, then clones one card per coupon from the template for its
 * type. The two show methods share these steps and differ in how they set up the check boxes and
 * the reason.
 */
#include "features/bookmall/settlement/vqBookMallCouponScene.h"

#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// The two coupon types that have a card; a coupon of another type gets no cell.
constexpr int kDiscount = 1;
constexpr int kCash = 2;
const ccColor3B kShownColour = ccc3(68, 68, 68);
const ccColor3B kOtherColour = ccc3(160, 160, 160);

// The formatter takes a pointer to a 64-bit time, hence the widened copy. The buffer starts as an
// empty string, so the result is valid even if nothing is written to it.
std::string DayText(int seconds) {
    char text[kVqDateTextSize] = "";
    const int64_t time = seconds;
    vq_format_date_time(text, &time, false);
    return text;
}

// Accepts null, so a lookup's result can be passed straight in. The state is updated last, once
// the new check value is set.
void SetBox(CLCCheckButton* box, bool checked) {
    if (box == nullptr)
        return;
    box->manualCheck = true;
    box->SetChecked(checked);
    box->UpdateState();
}

}  // namespace

// A discount of 85 gives 8.5 through the float text and one of 80 gives 8 through the integer
// text, so whole values show no decimal. Cash is divided as an integer: 2550 gives "25".
std::string vqBookMallCouponCardValue(const vqBookMallCouponInfo& coupon) {
    std::string text;
    if (coupon.couponType == kDiscount && coupon.couponValue % 10 != 0)
        FormatRscString(&text, "@bookmall_discount_float_ex", coupon.couponValue / 10.0);
    else if (coupon.couponType == kDiscount)
        FormatRscString(&text, "@bookmall_discount_int_ex", coupon.couponValue / 10);
    else if (coupon.couponType == kCash)
        text = std::to_string(coupon.couponValue / 100);
    return text;
}

// Copies neither list; temporaries passed here would leave the references dangling.
vqBookMallCouponScene::vqBookMallCouponScene(const std::vector<vqBookMallCouponInfo>& usable,
                                             const std::vector<vqBookMallCouponInfo>& unusable, int* chosenId)
    : m_usable(usable), m_unusable(unusable), m_pChosenId(chosenId) {}

vqBookMallCouponScene::~vqBookMallCouponScene() {
    CC_SAFE_RELEASE(m_pDiscountCell);
    CC_SAFE_RELEASE(m_pCashCell);
}

// Returns null without a place for the pick or when the layout cannot be bound. The screen is
// built by hand because its constructor takes arguments.
CCScene* vqBookMallCouponScene::scene(const std::vector<vqBookMallCouponInfo>& usable,
                                      const std::vector<vqBookMallCouponInfo>& unusable, int* chosenId) {
    if (chosenId == nullptr)
        return nullptr;
    auto* screen = new vqBookMallCouponScene(usable, unusable, chosenId);
    if (!screen->init()) {
        // Not yet autoreleased, so it is deleted directly; the destructor releases whichever
        // templates were already taken.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    CCScene* scene = CCScene::create(true);
    // The scene retains the screen from here on, which keeps it alive past the autorelease.
    scene->addChild(screen);
    scene->setUserData(screen);
    scene->setUserObject(screen);
    return scene;
}

bool vqBookMallCouponScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_30");
    auto* close = FindChildAs<CLCButton>(root, "Button_4");
    // Both card templates are held until the destructor, since each change of tab clones them
    // again.
    m_pDiscountCell = CLCBase::TakeTemplate(root, "Panel_9");
    m_pCashCell = CLCBase::TakeTemplate(root, "Panel_8");
    if (!list || !list->listView || !close || !m_pDiscountCell || !m_pCashCell)
        return false;
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    close->event.SetHandler(this, event_selector(vqBookMallCouponScene::OnClose), nullptr);
    return true;
}

void vqBookMallCouponScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bEntered)
        return;
    m_bEntered = true;
    auto* root = static_cast<CLCBase*>(rootControl);
    // The order matters: a button's position here is the value OnTab receives, so the first must
    // match kUsable and the second kUnusable.
    const std::pair<const char*, std::pair<const char*, size_t>> tabs[] = {
        {"Button_6", {"@bookmall_coupon_useful_count", m_usable.size()}},
        {"Button_7", {"@bookmall_coupon_useless_count", m_unusable.size()}}};
    int index = 0;
    for (const auto& [name, caption] : tabs) {
        if (auto* tab = FindChildAs<CLCButton>(root, name)) {
            std::string text;
            FormatRscString(&text, caption.first, static_cast<int>(caption.second));
            tab->SetText(text.c_str());
            tab->event.SetHandler(this, event_selector(vqBookMallCouponScene::OnTab),
                                  reinterpret_cast<void*>(static_cast<intptr_t>(index)));
        }
        // Counted even when a button is missing, so that the other one keeps its number.
        ++index;
    }
    // Opens on the usable coupons if there are any, otherwise on the unusable ones, even when that
    // list is empty as well.
    if (!m_usable.empty())
        showUsable();
    else
        showUnusable();
}

// Also empties the list, so the caller must add its cells afterwards. The array follows the
// numbering of kUsable and kUnusable.
void vqBookMallCouponScene::markTab(int tab) {
    m_nShownTab = tab;
    auto* root = static_cast<CLCBase*>(rootControl);
    const std::pair<const char*, const char*> tabs[] = {{"Button_6", "Image_7"}, {"Button_7", "Image_8"}};
    for (int i = 0; i < 2; ++i) {
        if (auto* button = FindChildAs<CLCButton>(root, tabs[i].first))
            button->SetTextColor(i == tab ? kShownColour : kOtherColour);
        if (CLCBase* mark = root->FindByName(tabs[i].second))
            mark->setVisible(i == tab);
    }
    m_pList->RemoveAllCells();
}

// Fills in what both tabs share and returns the cell for the rest. Null means that the type has no
// template or that cloning failed, and nothing was added to the list.
CLCBase* vqBookMallCouponScene::addCell(const vqBookMallCouponInfo& coupon) {
    CLCBase* source = coupon.couponType == kDiscount ? m_pDiscountCell
                      : coupon.couponType == kCash   ? m_pCashCell
                                                     : nullptr;
    CLCBase* cell = source ? CLCBase::Clone(source) : nullptr;
    if (cell == nullptr)
        return nullptr;
    cell->setVisible(true);
    SetChildText(cell, "Label_16", vqBookMallCouponCardValue(coupon));
    std::string condition;
    // Whole units again: a condition of 9900 reads as 99.
    FormatRscString(&condition, "@bookmall_coupon_condition", coupon.conditionValue / 100);
    SetChildText(cell, "Label_17", condition);
    SetChildText(cell, "Label_13", coupon.name);
    SetChildText(cell, "Label_12", DayText(coupon.startDate) + "-" + DayText(coupon.endDate));
    m_pList->AddNode(cell);
    return cell;
}

void vqBookMallCouponScene::showUsable() {
    // A tap on the tab already shown changes nothing. m_nShownTab starts at -1, so the first call
    // always gets through.
    if (m_nShownTab == kUsable)
        return;
    markTab(kUsable);
    for (const vqBookMallCouponInfo& coupon : m_usable) {
        CLCBase* cell = addCell(coupon);
        if (cell == nullptr)
            continue;
        const bool discount = coupon.couponType == kDiscount;
        // The two templates name their boxes differently, so the type decides which pair to look
        // up: 41 and 30 on a discount card, 40 and 29 on a cash card.
        SetBox(FindChildAs<CLCCheckButton>(cell, discount ? "CheckBox_41" : "CheckBox_40"), true);
        auto* pick = FindChildAs<CLCCheckButton>(cell, discount ? "CheckBox_30" : "CheckBox_29");
        // Checks the coupon chosen earlier; if the id matches none, all these boxes stay
        // unchecked.
        SetBox(pick, coupon.id == *m_pChosenId);
        if (pick)
            pick->event.SetHandler(this, event_selector(vqBookMallCouponScene::onCouponPicked),
                                   reinterpret_cast<void*>(static_cast<intptr_t>(coupon.id)));
        cell->setTag(coupon.id);
    }
    // Done once after the loop, when all cells are in.
    m_pList->Relayout(0);
}

void vqBookMallCouponScene::showUnusable() {
    if (m_nShownTab == kUnusable)
        return;
    markTab(kUnusable);
    for (const vqBookMallCouponInfo& coupon : m_unusable) {
        CLCBase* cell = addCell(coupon);
        if (cell == nullptr)
            continue;
        const bool discount = coupon.couponType == kDiscount;
        SetBox(FindChildAs<CLCCheckButton>(cell, discount ? "CheckBox_41" : "CheckBox_40"), false);
        // Without its pick box, and with no handler set on it, an unusable coupon cannot be
        // chosen.
        if (CLCBase* pick = cell->FindByName(discount ? "CheckBox_30" : "CheckBox_29"))
            pick->setVisible(false);
        if (CLCBase* mark = cell->FindByName("Image_10"))
            mark->setVisible(false);
        SetChildText(cell, "Label_reason", coupon.reason);
        cell->setTag(coupon.id);
    }
    m_pList->Relayout(0);
}

void vqBookMallCouponScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

// Leaves the chosen id as it was, so closing keeps the earlier choice.
bool vqBookMallCouponScene::OnClose(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

bool vqBookMallCouponScene::OnTab(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (reinterpret_cast<intptr_t>(userData) == kUsable)
        showUsable();
    else
        showUnusable();
    return true;
}

// Writes the id before popping, so the scene below finds it when it is entered again. Picking the
// coupon that is already chosen writes the same id and closes as well.
bool vqBookMallCouponScene::onCouponPicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return true;
    *m_pChosenId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    keyBackClicked();
    return true;
}
