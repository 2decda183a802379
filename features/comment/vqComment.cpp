/*
 * Runs the outer part of a comment block: it loads and caches the widget template, builds the
 * action bar, routes taps and answers the delegate's questions about settings. create sorts the
 * feature mask into bar buttons and menu entries before init. The first onEnter then supplies a
 * delegate, builds list and bar, and sends the first requests. A tap travels from onActionClicked
 * to runAction, which offers favourite, like, share and report to the owner through event before
 * using the delegate or a built-in action. Panels belong to one shared template, so they are
 * cloned before use. relayout runs last and tells the surroundings about the new height.
 */
#include "features/comment/vqComment.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/comment/CPrizeInfo.h"
#include "features/comment/vqCommentController.h"
#include "features/comment/vqPrizeVorinScene.h"
#include "features/comment/vqReportBox.h"
#include "features/comment/vqShareWxWbScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqPopupScene.h"
#include "ui/common/vqSmallPopMenu.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/scene/vqWidgetControls.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace cocos2d;

namespace {

// Panel names of the template by role, for panel groups 1 and 2.
struct PanelName {
    int role;
    const char* group1;
    const char* group2;
};
// nullptr means the group has no panel for that role, and panel() then returns null. Role 2, the
// action bar, is "Panel_20" in the compact layout (group 1) and "Panel_2_1_2" in the others.
constexpr PanelName kPanels[] = {
    {2, "Panel_20", "Panel_2_1_2"},    {4, "Panel_2", nullptr},       {8, "Panel_2_0", "Panel_41"},
    {16, "Panel_2_0_0", nullptr},      {32, "Panel_2_1", "Panel_4"},  {64, nullptr, "Panel_41_0"},
    {128, nullptr, "Panel_41_0_1"},    {512, nullptr, "Panel_2_0_1"}, {1024, nullptr, "Panel_41_0_2_0"},
    {2048, nullptr, "Panel_41_1_2_0"}, {4096, nullptr, "Panel_26"},   {8192, "Panel_30", nullptr},
    {16384, nullptr, "shen"},
};

struct ActionLook {
    int bit;
    const char* normal;
    const char* pressed;
};
// Used in two ways: buildActionBar sets both pictures here as button states 1 and 2, while
// setActionState later replaces state 1 alone.
constexpr ActionLook kLooks[] = {
    {vqComment::kDeleteContent, "ui/widgets/comment/chanshu01.png", "ui/widgets/comment/chanchu02.png"},
    {vqComment::kReward, "ui/widgets/comment/dashang01.png", "ui/widgets/comment/dashang02.png"},
    {vqComment::kCommentAction, "ui/widgets/comment/pinglun01.png", "ui/widgets/comment/pinglun02.png"},
    {vqComment::kFavourite, "ui/widgets/comment/shouchang01.png", "ui/widgets/comment/shouchang02.png"},
    {vqComment::kLike, "ui/widgets/comment/zan01.png", "ui/widgets/comment/zan02.png"},
    {vqComment::kShare, "ui/widgets/comment/fenxiang01.png", "ui/widgets/comment/fenxiang02.png"},
    {vqComment::kReport, "ui/widgets/comment/jubao01.png", "ui/widgets/comment/jubao02.png"},
    {vqComment::kMore, "ui/widgets/comment/gengduo01.png", "ui/widgets/comment/gengduo02.png"},
};

// Action kinds by the method names of the platform's comment configuration; the kinds the block never
// requests are kept all the same.
struct MethodKind {
    const char* method;
    int kind;
};
// The kind is the key under which handleActionList stores a request path in actionUrls, and
// getActionUrl looks it up by the same number. Changing a number here therefore changes which path
// a request finds.
constexpr MethodKind kMethods[] = {
    {"GetThumbs", 0},        {"AddThumb", 1},          {"DelThumb", 2},     {"GetComments", 3},
    {"AddComment", 4},       {"DelComment", 5},        {"DelContent", 6},   {"GetContentCntBat", 7},
    {"GetCommentCntBat", 8}, {"AddThumbCmt", 9},       {"DelThumbCmt", 10}, {"GetCommentByThumb", 11},
    {"GetConfig", 12},
};

// The more menu's entries: text key and icon.
struct MoreEntry {
    int bit;
    const char* text;
    const char* icon;
};
// Entries are looked up by bit, so the order of this table has no effect on the menu. The order on
// screen comes from m_moreBits.
constexpr MoreEntry kMoreEntries[] = {
    {vqComment::kDeleteContent, "@comment_button_delete", "ui/widgets/comment/chanshu06.png"},
    {vqComment::kFavourite, "@comment_button_favorite", "ui/widgets/comment/shouchang06.png"},
    {vqComment::kShare, "@comment_button_share", "ui/widgets/comment/fenxiang06.png"},
    {vqComment::kReport, "@comment_button_report", "ui/widgets/comment/jubao06.png"},
};
constexpr int kShareAppId = 104;
constexpr int kPupilRole = 1;
constexpr int kClassZoneForm = 201;
// A choice in the more menu runs once the menu has gone.
constexpr float kMoreChoiceDelay = 0.1f;

// The template is read once per run and kept: every widget clones its panels.
CLCBase* g_pTemplate = nullptr;

// Returns null when the layout cannot be read. A failure is not remembered, so the next widget
// tries the file again.
CLCBase* LoadTemplate() {
    if (g_pTemplate)
        return g_pTemplate;
    vqScreenStateServices& app = GetScreenStateServices();
    // The switch is app-wide, so it is turned off for this one load and back on before the result
    // is checked. A failed read then cannot leave it off for later layouts.
    app.SetLayoutVariantsOff(true);
    ui::Widget* tree = LoadLayoutWidget(vqComment::kTemplate);
    app.SetLayoutVariantsOff(false);
    CLCBase* root =
        tree ? CLCBase::AsControl(vqWidgetControls::CreateFromWidget(tree, CCPointZero)) : nullptr;
    if (!root) {
        CCLog("comments: %s cannot be read", vqComment::kTemplate);
        return nullptr;
    }
    // This reference is what keeps the tree alive between widgets; nothing here releases it.
    root->retain();
    g_pTemplate = root;
    return root;
}

// The delegate's kind for an owner event that was not handled.
bool ExecuteUnhandled(vqCommentDelegate* delegate, vqCommentManager* listener, int kind) {
    // A missing delegate counts as not handled, so share and report go on to their built-in
    // action.
    return delegate && delegate->execute(listener, kind, vqCommentController::kToggleLike, 0);
}

}  // namespace

// The margin applies to both sides. Returns an autoreleased widget, or null when init fails.
vqComment* vqComment::create(int featureMask, int layoutType, float width, int authorId, float margin) {
    vqComment* widget = new vqComment();
    widget->width = width;
    widget->leftMargin = margin;
    widget->rightMargin = margin;
    widget->authorId = authorId;
    widget->featureMask = featureMask;
    widget->layoutType = layoutType;
    // Must follow featureMask and layoutType, which it reads. Those fields are also set before
    // init because init picks the panel group by layoutType and takes its size from width.
    widget->distributeBits();
    if (!widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

// Splits the mask between the bar and the more menu. A mask of 60 (comment 4, favourite 8, like
// 16, share 32) gives the full layout the bar 4, 8, 16, 32. The compact layout gets the bar 4, 16,
// 128 and the menu 32, 8. Other layouts get no buttons.
void vqComment::distributeBits() {
    // The loop ends at kReport (64), so a kMore bit in the mask itself is ignored; the more button
    // appears only when the menu has entries.
    for (int bit = 1; bit <= kReport; bit <<= 1) {
        if (!(featureMask & bit))
            continue;
        if (layoutType == kFull)
            m_barBits.push_back(bit);
        else if (layoutType == kCompact && (bit == kReward || bit == kCommentAction || bit == kLike))
            m_barBits.push_back(bit);
    }
    if (layoutType != kCompact)
        return;
    // This order is the order of the menu entries, and onMoreChosen maps a chosen index back
    // through the same vector.
    for (int bit : {kShare, kReport, kFavourite, kDeleteContent}) {
        if (featureMask & bit)
            m_moreBits.push_back(bit);
    }
    if (!m_moreBits.empty())
        m_barBits.push_back(kMore);
    // Created this early, the prize info already receives the request paths when handleActionList
    // runs before the widget enters. Other layouts create it in prepareReward.
    if (featureMask & kReward)
        m_pPrizeInfo = new CPrizeInfo();
}

vqComment::~vqComment() {
    // Only the current listener is detached: a borrowed controller may already serve another widget.
    if (auto* controller = dynamic_cast<vqCommentController*>(m_pDelegate))
        controller->ClearListener(this);
    // The list may have been given another handler since enableLoadMore, so it is cleared only
    // while it still points here. Left in place, it would call into a destroyed widget.
    if (m_pOwnerList && m_pOwnerList->GetTarget() == this)
        m_pOwnerList->ClearHandler();
    if (m_pOwnerList)
        m_pOwnerList->release();
    for (CCObject* kept : {static_cast<CCObject*>(m_pOwnController), static_cast<CCObject*>(m_pPrizeInfo),
                           static_cast<CCObject*>(m_pInputPanel)}) {
        if (kept)
            kept->release();
    }
    GetDialogServices().CloseMsgBoxOf(this);
}

// Succeeds even when the template could not be read: the panels are then missing,
// m_fBasePanelHeight stays 0 and buildActionBar adds nothing.
bool vqComment::init() {
    if (!CLCLayout::init())
        return false;
    if (layoutType == kCompact)
        replyOwnAllowed = false;
    setTag(1);
    setAnchorPoint(CCPointZero);
    setPosition(CCPointZero);
    setOpacity(0);
    EnableTouchWithPriority(touchPriority);
    // Has to run before panel(2) is asked for, as it fills the map that panel() reads.
    findPanels();
    if (CLCBase* base = panel(2))
        m_fBasePanelHeight = base->getContentSize().height;
    // The height is unknown until the children exist; relayout sets it.
    setContentSize(CCSize(width, 0));
    return true;
}

void vqComment::findPanels() {
    CLCBase* root = LoadTemplate();
    CLCBase* holder = root ? root->FindByName("Panel_14") : nullptr;
    if (!holder)
        return;
    // Roles without a name or without a matching node are left out of the map, so callers of
    // panel() must expect null.
    for (const PanelName& entry : kPanels) {
        const char* name = panelGroup() == 1 ? entry.group1 : entry.group2;
        if (CLCBase* found = name ? holder->FindByName(name) : nullptr)
            m_panels[entry.role] = found;
    }
}

CLCBase* vqComment::panel(int role) const {
    auto found = m_panels.find(role);
    return found == m_panels.end() ? nullptr : found->second;
}

// The first entry builds everything; later entries, such as the return from a pushed scene, go to
// enterAgain, so list and bar are not built twice.
void vqComment::onEnter() {
    CLCLayout::onEnter();
    if (m_bEntered) {
        enterAgain();
        return;
    }
    // The delegate has to exist before buildActionBar, which reads the button counts from it. A
    // borrowed one is used without taking a reference; one made here is kept in m_pOwnController
    // and released by the destructor.
    if (!m_pDelegate) {
        vqCommentController* controller = vqCommentController::create();
        controller->retain();
        m_pOwnController = controller;
        m_pDelegate = controller;
    }
    // Set before the list and bar are built, since both innerWidth and the bar's position depend
    // on the margins.
    if (layoutType == kFull) {
        leftMargin = 0;
        rightMargin = 0;
    }
    if (layoutType == kCompact)
        thumbSorted = false;
    buildList();
    buildActionBar();
    // A thread skips the counts and loads the replies of its comment, passing that comment's id.
    // Without a thread comment no page is requested at all.
    if (layoutType != kThread)
        m_pDelegate->execute(this, 0, vqCommentController::kFetchCounts, 0);
    if (featureMask & kLike)
        m_pDelegate->execute(this, 2, vqCommentController::kLoadPage, 0);
    if (featureMask & kFavourite)
        m_pDelegate->execute(this, 1, vqCommentController::kLoadPage, 0);
    if (layoutType != kThread)
        m_pDelegate->execute(this, 0, vqCommentController::kLoadPage, 0);
    else if (m_threadComment)
        m_pDelegate->execute(this, 0, vqCommentController::kLoadPage, m_threadComment->getInt("id", 0));
    if (layoutType == kThread) {
        resetReplyTemplate();
        showInput(false);
        if (contextUserId > 0)
            setInputHint("@comment_label_reply", nameOf(contextUserId) + ":");
    }
    relayout();
    m_bEntered = true;
    // Pupils of the province's class zones may read comments but not write them.
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (user && user->m_nUserRole == kPupilRole &&
        GetSessionDataServices().HasZoneIn(kClassZoneForm, vqApp::GetRegionRuleProvince())) {
        // The inline field chose its hint while the bar was being built, before this flag changed,
        // so the input state is refreshed afterwards.
        commentAllowed = false;
        refreshInputState();
        foldable = false;
    }
}

// A thread reads the user id on entry to name the person in its reply hint, so the context has to
// be set before the widget enters.
void vqComment::SetContext(int id, int subId, int userId, const std::string& content) {
    contextId = id;
    contextSubId = subId;
    contextUserId = userId;
    contextContent = content;
}

// The comparison is exact and case-sensitive: "AddThumb" gives 1, "addthumb" gives -1.
int vqComment::ActionKindOf(const std::string& method) {
    for (const MethodKind& entry : kMethods) {
        if (method == entry.method)
            return entry.kind;
    }
    return -1;
}

// Null nodes and nodes that are not objects are skipped. When a method appears twice, the later
// path replaces the earlier one.
void vqComment::handleActionList(const std::vector<vqJsonNode*>& items) {
    for (vqJsonNode* node : items) {
        vqJson* item = node ? node->getObject() : nullptr;
        if (!item)
            continue;
        const std::string method = item->getString("method", "");
        const std::string url = item->getString("url", "");
        if (const int kind = ActionKindOf(method); kind >= 0)
            actionUrls[kind] = url;
        // Called for unknown method names too, because the reward paths are not part of kMethods.
        if (m_pPrizeInfo)
            m_pPrizeInfo->SetModuleUrl(method, url);
    }
}

void vqComment::setOwnerList(CListView* list) {
    // The new list is retained before the old one is released, so passing the same list again
    // cannot drop its last reference. Null just lets go of the current list.
    if (list)
        list->retain();
    if (m_pOwnerList)
        m_pOwnerList->release();
    m_pOwnerList = list;
}

void vqComment::enableLoadMore() {
    if (!m_pOwnerList)
        return;
    m_pOwnerList->EnableShowNext(true);
    // In the compact layout the list may show its next-page control, but this widget does not take
    // over the list's handler.
    if (layoutType != kCompact)
        m_pOwnerList->SetHandler(this, event_selector(vqComment::onOwnerListEvent), nullptr);
}

void vqComment::setPublishTimeText(const std::string& text) {
    if (layoutType != kCompact)
        return;
    // Stored before the label is looked up, so a text set before the bar exists is shown once
    // buildActionBar calls this again. That call passes publishTime itself, which makes this a
    // harmless self-assignment.
    publishTime = text;
    if (auto* label = dynamic_cast<CLCText*>(m_pBar ? m_pBar->FindByName("Label_13") : nullptr)) {
        label->SetText(text.c_str());
        label->setVisible(!text.empty());
    }
}

void vqComment::setTouchPriority(int priority) {
    // Kept as well as passed on, because the buttons and the inline field derive their own
    // priorities from this value when the bar is built.
    touchPriority = priority;
    CLCLayout::setTouchPriority(priority);
}

// Zero and negative counts give an empty text. The compact layout shows 99 as "99" and 100 as
// "99+"; the others show 999 as "999" and 1000 as "999+".
std::string vqComment::formatCount(int count, int layoutType) {
    if (count <= 0)
        return "";
    if (layoutType == kCompact)
        return count > 99 ? "99+" : std::to_string(count);
    return count < 1000 ? std::to_string(count) : "999+";
}

// The text is compared with the local calendar day of now, without any time zone conversion. Hours
// and minutes are padded, so 9:5 becomes "09:05", and anything after the minutes, such as seconds,
// is dropped.
std::string vqComment::formatTime(const char* text, std::time_t now) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // All five numbers must be read; otherwise the text is returned unchanged, and null gives an
    // empty string.
    if (!text || std::sscanf(text, "%d-%d-%d %d:%d", &year, &month, &day, &hour, &minute) != 5)
        return text ? text : "";
    std::tm local{};
    localtime_r(&now, &local);
    char shown[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    if (year == local.tm_year + 1900 && month == local.tm_mon + 1 && day == local.tm_mday)
        std::snprintf(shown, sizeof shown, "%02d:%02d", hour, minute);
    else if (year == local.tm_year + 1900)
        std::snprintf(shown, sizeof shown, "%02d-%02d %02d:%02d", month, day, hour, minute);
    else
        std::snprintf(shown, sizeof shown, "%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
    return shown;
}

// Threads and the all-comments layout use a fixed page of 20 and ignore the pageSize setting.
int vqComment::getPageSize() {
    return layoutType == kThread || layoutType == kAllComments ? 20 : pageSize;
}

int vqComment::getShownCount(int) {
    return m_nShown;
}

int vqComment::getAscending() {
    return layoutType == kThread ? 1 : ascending;
}

int vqComment::getCalValue(bool forSending) {
    // The all-comments layout reads with 0 but still sends new comments with the configured value.
    return layoutType == kAllComments && !forSending ? 0 : calValue;
}

std::string vqComment::getActionUrl(int kind) {
    auto found = actionUrls.find(kind);
    return found == actionUrls.end() ? "" : found->second;
}

// The action bar: one button cell per bar bit, right-aligned, with its count.
void vqComment::buildActionBar() {
    CLCBase* base = panel(2);
    m_pBar = base ? CLCBase::Clone(base) : nullptr;
    if (!m_pBar)
        return;
    // The two sample cells are taken out of the bar so that only their clones show. They are still
    // needed as clone sources in the loop below and are released after it.
    CLCBase* cellTemplate = CLCBase::TakeOut(m_pBar->FindByName("Panel_42"));
    CLCBase* lastTemplate = CLCBase::TakeOut(m_pBar->FindByName("Panel_42_0"));
    m_pBar->setVisible(true);
    if (layoutType == kCompact)
        setPublishTimeText(publishTime);
    // A block narrower than the layout's bar keeps its bar inside its own margins.
    const float room = innerWidth();
    // With a width of 750 and margins of 20 the room is 710; a wider bar is cut to 710 and, placed
    // below by its right edge, starts at x 20.
    if (room > 0 && m_pBar->getContentSize().width > room)
        m_pBar->setContentSize(CCSize(room, m_pBar->getContentSize().height));
    float right = m_pBar->getContentSize().width;
    // Cells are placed from the last bit to the first, moving left. With a bar of 400 and three
    // cells of 80 they land at 320, 240 and 160, and the final 160 is the room passed to
    // buildInlineField.
    for (size_t i = m_barBits.size(); i-- > 0;) {
        const int bit = m_barBits[i];
        const bool last = i + 1 == m_barBits.size();
        const bool lastKind = bit == kDeleteContent || bit == kShare || bit == kReport || bit == kMore;
        // The special end cell is used just for the rightmost button, and then only if it is
        // delete, share, report or more.
        CLCBase* source = last && lastKind && lastTemplate ? lastTemplate : cellTemplate;
        CLCBase* cell = source ? CLCBase::Clone(source) : nullptr;
        if (!cell)
            continue;
        cell->setVisible(true);
        right -= cell->getContentSize().width;
        cell->setPosition(CCPoint(right, 0));
        m_pBar->addChild(cell);
        // Recorded before setActionCount is called, which finds the cell through this map.
        m_actionCells[bit] = cell;
        if (auto* button = dynamic_cast<CLCButton*>(cell->FindByName("Button_12"))) {
            for (const ActionLook& look : kLooks) {
                if (look.bit != bit)
                    continue;
                button->SetStateImage(1, look.normal);
                button->SetStateImage(2, look.pressed);
            }
            // In cocos2d-x a lower number receives touches first, so the button comes before the
            // widget around it.
            button->EnsureTouchPriority(touchPriority - 1);
            // The action bit itself travels in the user data pointer; nothing is allocated, and
            // onActionClicked casts it back.
            button->event.SetHandler(this, event_selector(vqComment::onActionClicked),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(bit)));
        }
        setActionCount(bit, m_pDelegate ? m_pDelegate->getCount(bit) : 0);
    }
    for (CLCBase* kept : {cellTemplate, lastTemplate}) {
        if (kept)
            kept->release();
    }
    if (layoutType != kCompact)
        buildInlineField(right);
    m_pBar->setPositionX(width - rightMargin - m_pBar->getContentSize().width);
    m_pBar->SetLayoutOrder(1, 0, 0);
    addChild(m_pBar);
    if (featureMask & kReward)
        prepareReward();
}

// Sets up the reward data once. While ids or title are missing it returns without setting
// m_bRewardPrepared, so a later call, such as a tap on the compact reward button, tries again.
void vqComment::prepareReward() {
    if (!m_pPrizeInfo)
        m_pPrizeInfo = new CPrizeInfo();
    if (m_bRewardPrepared)
        return;
    if (appId <= 0 || authorId <= 0 || tweetId.empty()) {
        CCLog("AppId/AuthorId/TweetId may not specified");
        return;
    }
    if (rewardTitle.empty()) {
        CCLog("Reward title is empty.");
        return;
    }
    m_bRewardPrepared = true;
    m_pPrizeInfo->Set(appId, tweetId, authorId, rewardTitle, this,
                      callfunc_selector(vqComment::onRewardChanged));
    m_pPrizeInfo->Refresh();
}

void vqComment::onRewardChanged() {
    setActionCount(kReward, m_pPrizeInfo->GetTotal());
}

// The field keeps its left offset on both sides of the room the buttons leave, inside a rounded border; with
// too little room it goes.
void vqComment::buildInlineField(float buttonsLeft) {
    m_pInlineField = m_pBar->FindByName("TextField_6");
    auto* field = dynamic_cast<CLCEdit*>(m_pInlineField);
    if (!field)
        return;
    const float scale = GetScreenStateServices().GetDesignScale();
    const float left = field->getPositionX();
    // With a scale of 1, buttons starting at 400 and a field at x 20, the room is 360. The border
    // takes x 20 and the full 360, while the text starts at 32 and is 336 wide.
    const float room = buttonsLeft - 2 * left;
    if (room < 50 * scale) {
        field->removeFromParent();
        // Cleared because the bar may have held the last reference to the field.
        m_pInlineField = nullptr;
        return;
    }
    const float inset = 12 * scale;
    const CCSize size = field->getContentSize();
    field->SetEditSize(CCSize(room - 2 * inset, size.height));
    field->setPositionX(left + inset);
    CCLayerRound* border = CCLayerRound::create();
    border->m_fRadius = 8 * scale;
    border->m_nLineWidth = static_cast<int>(std::ceil(2 * scale));
    if (CLCBase* colour = m_pBar->FindByName("Panel_32"))
        border->setColor(colour->getColor());
    border->setOpacity(255);
    // A cocos2d-x layer ignores its anchor point by default. With this off and the field's anchor
    // copied, the border's position is measured the same way as the field's.
    border->ignoreAnchorPointForPosition(false);
    border->setAnchorPoint(field->getAnchorPoint());
    border->setContentSize(CCSize(room, size.height));
    border->setPosition(CCPoint(left, field->getPositionY()));
    // One z-order below the field, so the border is drawn underneath the text.
    m_pBar->addChild(border, field->getZOrder() - 1);
    // The field only opens the input; its own editing stays off.
    field->editable = false;
    field->inputEnabled = false;
    // Behind the widget's own touch node, which opens the input.
    field->SetTouchPriority(touchPriority + 1);
    field->EnsureTouchPriority(touchPriority + 1);
    field->SetHint(GetRscString(commentAllowed ? "@comment_label_placeholder" : "@comment_label_forbidden"));
    AddTouchNode(field, this, touchnode_selector(vqComment::onInlineFieldTouched), false);
}

CLCBase* vqComment::GetActionCell(int bit) const {
    auto found = m_actionCells.find(bit);
    return found == m_actionCells.end() ? nullptr : found->second;
}

// A bit without a button on the bar is ignored, so callers need not check the layout. The
// temporary string from formatCount lives until SetText returns.
void vqComment::setActionCount(int bit, int count) {
    CLCBase* cell = GetActionCell(bit);
    if (auto* label = dynamic_cast<CLCText*>(cell ? cell->FindByName("Label_13") : nullptr))
        label->SetText(layoutType == kCompact && !showCounts ? "" : formatCount(count, layoutType).c_str());
}

// Only favourite and like have a picture for the on state; other bits change nothing. The pressed
// picture, state 2, stays as it was.
void vqComment::setActionState(int bit, bool on) {
    CLCBase* cell = GetActionCell(bit);
    auto* button = dynamic_cast<CLCButton*>(cell ? cell->FindByName("Button_12") : nullptr);
    if (!button)
        return;
    if (bit == kFavourite)
        button->SetStateImage(
            1, on ? "ui/widgets/comment/shoucang05.png" : "ui/widgets/comment/shouchang01.png");
    else if (bit == kLike)
        button->SetStateImage(1, on ? "ui/widgets/comment/zan04.png" : "ui/widgets/comment/zan01.png");
}

// Events other than a click are reported as handled too, but start nothing.
bool vqComment::onActionClicked(int id, void*, void*, void* userData) {
    if (id == CLCButton::kEventClicked)
        runAction(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqComment::runAction(int bit) {
    // Gives true when the owner handled the event; the cases below continue with the delegate or
    // built-in action only on false.
    auto fire = [this](int eventId) {
        return event.Fire(eventId, reinterpret_cast<void*>(static_cast<intptr_t>(-95)), nullptr);
    };
    switch (bit) {
        case kDeleteContent:
            event.Fire(kEventDeleteContent, nullptr, nullptr);
            break;
        case kReward:
            if (layoutType == kCompact) {
                // Called again on the tap, since ids or title may have been set after the bar was
                // built. The reward scene opens only once the preparation has succeeded.
                prepareReward();
                if (CCScene* reward = m_bRewardPrepared ? vqPrizeVorinScene::scene(m_pPrizeInfo) : nullptr)
                    CCDirector::sharedDirector()->pushScene(reward);
            }
            break;
        case kCommentAction:
            // The button has three outcomes: the compact layout opens an empty reply input, a
            // block inside the owner's list scrolls to or from the comments, and any other block
            // leaves it to the owner.
            if (layoutType == kCompact) {
                m_replyTemplate.clear(true);
                showInput(true);
            } else if (inOwnerList()) {
                toggleScroll();
            } else {
                event.Fire(kEventComment, nullptr, nullptr);
            }
            break;
        case kFavourite:
            if (!fire(kEventFavourite))
                ExecuteUnhandled(m_pDelegate, this, 1);
            break;
        case kLike:
            runLike();
            break;
        case kShare:
            // Share and report try three steps in order, owner, delegate, built-in action, and
            // stop at the first that handles them.
            if (!fire(kEventShare) && !ExecuteUnhandled(m_pDelegate, this, 4))
                runShare();
            break;
        case kReport:
            if (!fire(kEventReport) && !ExecuteUnhandled(m_pDelegate, this, 5))
                runReport();
            break;
        case kMore:
            openMoreMenu();
            break;
        default:
            break;
    }
}

// The more menu of the compact layout: one entry per more bit, in a row ending at the more button.
void vqComment::openMoreMenu() {
    CLCBase* entryPanel = panel(8192);
    CLCBase* entryTemplate = entryPanel ? entryPanel->FindByName("Panel_42_2") : nullptr;
    CLCBase* more = GetActionCell(kMore);
    CLCBase* button = more ? more->FindByName("Button_12") : nullptr;
    if (!entryTemplate || !button || m_moreBits.empty())
        return;
    vqHMorePopMenu* menu = vqHMorePopMenu::create(entryTemplate->getContentSize().height);
    for (size_t i = 0; i < m_moreBits.size(); ++i) {
        CLCBase* entry = CLCBase::Clone(entryTemplate);
        for (const MoreEntry& known : kMoreEntries) {
            if (known.bit != m_moreBits[i])
                continue;
            if (auto* icon = dynamic_cast<CLCImage*>(entry->FindByName("Image_29")))
                icon->SetImageFile(known.icon);
            if (auto* text = dynamic_cast<CLCText*>(entry->FindByName("Label_13")))
                text->SetText(GetRscString(known.text));
        }
        if (CLCBase* separator = entry->FindByName("Image_31"))
            separator->setVisible(i + 1 < m_moreBits.size());
        entry->setVisible(true);
        // An entry is added for each bit, in order, so the index given to onMoreChosen matches
        // m_moreBits.
        menu->AddNode(entry);
    }
    menu->SetResult(this, menuchosen_selector(vqComment::onMoreChosen), nullptr);
    const CCSize& size = button->getContentSize();
    // Centres the row on the button's height: with a button 40 high and entries 60 high it starts
    // 10 below the button's lower edge.
    menu->showHorizontal(button->convertToWorldSpace(CCPoint(0, size.height / 2)) -
                         CCPoint(0, entryTemplate->getContentSize().height / 2));
    vqPushPopup(menu);
}

void vqComment::onMoreChosen(int index, void*) {
    if (index < 0 || index >= static_cast<int>(m_moreBits.size()))
        return;
    // The scheduled callback receives only a time step, so the chosen bit waits in this field
    // until runMoreChoice reads it.
    m_nMenuChoice = m_moreBits[index];
    scheduleOnce(schedule_selector(vqComment::runMoreChoice), kMoreChoiceDelay);
}

void vqComment::runMoreChoice(float) {
    runAction(m_nMenuChoice);
    m_nMenuChoice = -1;
}

// Like and unlike share one toggle request. When the item is already liked and unliking is not
// allowed, a message is shown and neither owner nor delegate hears of the tap.
void vqComment::runLike() {
    if (m_bLiked && !unlikeAllowed) {
        GetDialogServices().ShowMsgBox(GetRscString("@comment_label_liked"), "", 0x20000, nullptr, nullptr);
        return;
    }
    if (!event.Fire(kEventLike, reinterpret_cast<void*>(static_cast<intptr_t>(-95)), nullptr))
        m_pDelegate->execute(this, 2, vqCommentController::kToggleLike, 0);
}

void vqComment::runShare() {
    // The comment service's own app files the share; the content's app goes as its second id.
    if (shareKind >= 0)
        vqShareWxWbScene::open(kShareAppId, appId, shareKind, shareLink.c_str(), shareTitle.c_str(),
                               shareText.c_str(), shareImage.c_str(), false, nullptr, 0);
}

void vqComment::runReport() {
    // Created on the first report and kept for later ones; the content is set anew each time.
    // Without a login the user id is passed as 0.
    if (!m_pReportBox)
        m_pReportBox = std::make_unique<vqReportBox>();
    m_pReportBox->SetReportedContent(appId, tweetId, authorId);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (scene)
        m_pReportBox->ShowReportPopup(scene, appId, user ? user->m_nUserID : 0, 0);
}

// Inside the owner's list the comment button brings the comments to the top, and back again.
void vqComment::toggleScroll() {
    if (!inOwnerList())
        return;
    const CCPoint low = m_pOwnerList->minContainerOffset();
    const CCPoint high = m_pOwnerList->maxContainerOffset();
    // The second press returns to the offset saved by the first, whatever scrolling happened in
    // between.
    CCPoint offset = m_savedOffset;
    if (m_bScrollToTop) {
        m_savedOffset = m_pOwnerList->getContentOffset();
        // The list's top moves to the view's top, as far as the content lets it.
        const float viewTop =
            m_pOwnerList->convertToWorldSpace(CCPoint(0, m_pOwnerList->getViewSize().height)).y;
        const float listTop = m_pList->convertToWorldSpace(CCPoint(0, m_pList->getContentSize().height)).y;
        // If the view's top is at 800 and the list's top at 500, the offset grows by 300. The
        // clamp below then keeps it within the range the owner's list allows.
        offset = m_savedOffset + CCPoint(0, viewTop - listTop);
    }
    m_pOwnerList->setContentOffset(
        CCPoint(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)));
    m_bScrollToTop = !m_bScrollToTop;
}

// Works from the inside out: the comment list is laid out first, because the widget's height
// follows from its children. Whatever contains the widget is told last, when the final height is
// known.
void vqComment::relayout() {
    if (m_pList)
        m_pList->LayoutChildren(false);
    LayoutChildren(false);
    // Restores the configured width and keeps just the height that the layout produced.
    setContentSize(CCSize(width, getContentSize().height));
    if (inOwnerList()) {
        m_pOwnerList->Relayout(0);
        return;
    }
    // Here the delegate is asked before the owner, the reverse of the order in runAction; the
    // owner's event fires only when the delegate does not handle the change.
    if (!m_pDelegate || !m_pDelegate->execute(this, 11, 0, 0))
        event.Fire(kEventRelaid, nullptr, nullptr);
}
