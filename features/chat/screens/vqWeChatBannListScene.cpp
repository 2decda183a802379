/*
 * Shows the muted members of the current zone under letter headers, with a letter bar for jumping
 * and a swipe that uncovers an unmute button. init takes the header and row templates out of the
 * layout, and rebuild fills the list and the bar from the zone each time the scene is entered. The
 * list calls back for cell heights and nodes, which are cloned from those templates. Touches on
 * rows go through m_rows, which tells a tap from a press on an opened row; the first leads to the
 * mute screen, the second may end in unmute.
 */
#include "features/chat/screens/vqWeChatBannListScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqWeChatBannaUseInfo.h"
#include "base/vqClock.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqChatSearchLine.h"
#include "features/chat/screens/vqChatTexts.h"
#include "features/chat/screens/vqWeChatBannedScene.h"
#include "features/chat/screens/vqWeChatSearchBannScene.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <utility>

using namespace cocos2d;

namespace {

constexpr const char* kSlider = "button_personal";
constexpr const char* kUnmute = "button_delete_friends";
constexpr float kSwipeThreshold = 50;
constexpr float kEntryHeight = 60;
constexpr int kBarPriority = -1000;
constexpr ccColor3B kAvatarGround{211, 211, 211};
constexpr ccColor3B kUnmuteColour{255, 0, 0};

// User ids and letters travel as the pointer value itself, so nothing is allocated or freed.
// DataOf reads them back, and unset user data reads as 0, which the touch code takes as no user.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int DataOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// The list mixes two kinds of cells: an object cell is a muted member, an id cell is a letter
// header. MutedOf and HeaderOf give null or 0 for the other kind.
vqWeChatBannaUseInfo* MutedOf(vqListViewCellNodeData* data) {
    return data && data->GetKind() == vqListViewCellNodeData::kObject
               ? dynamic_cast<vqWeChatBannaUseInfo*>(data->GetObject())
               : nullptr;
}

char HeaderOf(vqListViewCellNodeData* data) {
    return data && data->GetKind() == vqListViewCellNodeData::kId ? static_cast<char>(data->GetId()) : 0;
}

// The letter a name's initials file it under; 0 for none.
char LetterOf(const vqWeChatBannaUseInfo& muted) {
    // toupper needs a value in the unsigned char range, hence the cast. Initials "zhang" give 'Z';
    // "9x" or empty initials give 0.
    const int first = muted.m_strInitials.empty() ? 0 : static_cast<unsigned char>(muted.m_strInitials[0]);
    const int upper = std::toupper(first);
    return upper >= 'A' && upper <= 'Z' ? static_cast<char>(upper) : 0;
}

// The muted list has to be built before MutedMembers is read, so a zone whose build fails counts
// as no zone.
CGroupInfo* MutedZone() {
    CGroupInfo* zone = vqChatEntry::CurrentZone();
    return zone && zone->BuildMutedList() ? zone : nullptr;
}

}  // namespace

CCScene* vqWeChatBannListScene::scene() {
    return SceneHolding(create());
}

// Rows are found again by user id whenever m_rows asks, because the list's nodes are replaced on a
// rebuild.
vqWeChatBannListScene::vqWeChatBannListScene()
    : m_rows(kSlider, kSwipeThreshold, [this](int key) -> CCNode* { return rowOf(key); }) {}

vqWeChatBannListScene::~vqWeChatBannListScene() {
    CC_SAFE_RELEASE(m_pHeader);
    CC_SAFE_RELEASE(m_pRow);
    CC_SAFE_RELEASE(m_pSpare);
}

bool vqWeChatBannListScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    const std::pair<const char*, SEL_EventHandler> buttons[] = {
        {"return", event_selector(vqWeChatBannListScene::OnBack)},
        {"Button_add", event_selector(vqWeChatBannListScene::OnAddTouched)},
        {"search", event_selector(vqWeChatBannListScene::OnSearchTouched)}};
    for (const auto& [name, handler] : buttons) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, handler, nullptr);
    }
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_17"));
    // The templates are taken out so that they do not appear on the screen themselves. The
    // destructor releases them, also when init fails further down, and accepts those that were not
    // found.
    m_pSpare = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_51")));
    m_pHeader = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_42")));
    m_pRow = CLCBase::TakeOut(CLCBase::AsControl(FindControl("delete")));
    if (!m_pList || !m_pList->listView || !m_pHeader || !m_pHeader->FindByName("Image_67") || !m_pRow ||
        !m_pRow->FindByName(kSlider) || !m_pRow->FindByName(kUnmute))
        return false;
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(vqWeChatBannListScene::OnListTouch), m_pList);
    m_pRow->setColor(kRowTint);
    m_pBar = CLCBase::AsControl(FindControl("Panel_10"));
    if (m_pBar) {
        const float height = getContentSize().height;
        // Two thirds of the height, starting at one sixth: on a scene 720 high the bar is 480 high
        // from y 120. rebuild sizes it anew once there are letters.
        m_pBar->setContentSize(CCSize(m_pBar->getContentSize().width, height / 3 * 2));
        m_pBar->setPositionY(height / 3 * 0.5f);
        m_pBar->EnsureTouchPriority(kBarPriority);
        m_pBar->AddTouchNode(m_pBar, this, touchnode_selector(vqWeChatBannListScene::OnIndexBarTouch), false);
        if (CLCBase* a = m_pBar->FindByName("A")) {
            auto* image = dynamic_cast<CLCImage*>(a);
            const std::string file = image ? image->GetTypeText() : std::string();
            // The letter "A" only tells where the letter pictures lie: "x/y/a.png" gives "x/y/".
            // Without a slash, npos + 1 wraps to 0 and the folder is empty.
            m_strLetterFolder = file.substr(0, file.find_last_of('/') + 1);
            a->removeFromParent();
        }
        for (const char* name : {"enlarge", "Image_19"})
            if (CLCBase* part = m_pBar->FindByName(name))
                part->removeFromParent();
    }
    return true;
}

void vqWeChatBannListScene::onEnter() {
    CEasyScene::onEnter();
    // Entering happens again on the return from a pushed screen, so mutes changed there show up in
    // the list.
    rebuild();
}

void vqWeChatBannListScene::keyBackClicked() {
    vqChatEntry::PopScreen(this);
}

bool vqWeChatBannListScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        vqChatEntry::PopScreen(this);
    return true;
}

// The largest possible limit means that a mute with an end is shown in minutes however long it is.
std::string vqWeChatBannListScene::TimeLeftText(int64_t until, int64_t now) {
    return vqChatTexts::MuteLeftText(until, now, std::numeric_limits<int64_t>::max());
}

// The height is in design units: at a vertical scale of 1.5 an entry takes 90. rebuild and
// selectIndexAt must both use this value, or a touch would pick the wrong letter.
float vqWeChatBannListScene::entryHeight() const {
    return kEntryHeight * GetScreenStateServices().GetDesignScales().y;
}

void vqWeChatBannListScene::rebuild() {
    CGroupInfo* zone = MutedZone();
    if (zone == nullptr)
        return;
    CListView* list = m_pList->listView;
    list->RemoveAllCells();
    // The cells are gone, so a row that m_rows still remembers would no longer exist.
    m_rows.forget();
    for (CLCBase* entry : m_entries)
        entry->removeFromParent();
    m_entries.clear();
    m_strLetters.clear();
    char last = 0;
    for (vqWeChatBannaUseInfo* muted : zone->MutedMembers()) {
        const char letter = LetterOf(*muted);
        // A header is added where the letter changes, so members with the same letter must follow
        // one another in the muted list. Letters A, A, none, B give the headers A and B; a member
        // without a letter gets no header and leaves last as it was.
        if (letter != 0 && letter != last) {
            AddIndexLetter(letter);
            last = letter;
            list->AddCell(vqListViewCellNodeData::createWithId(letter));
        }
        list->AddCell(vqListViewCellNodeData::createWithObject(muted));
    }
    if (m_pBar && !m_entries.empty()) {
        const float step = entryHeight();
        const float width = m_pBar->getContentSize().width;
        // One step more than there are letters: three letters at step 60 make a bar 240 high, with
        // their feet at 180, 120 and 60.
        const float height = step * static_cast<float>(m_entries.size() + 1);
        m_pBar->setContentSize(CCSize(width, height));
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_entries[i]->setPosition((width - m_entries[i]->getContentSize().width) / 2,
                                      height - step * static_cast<float>(i + 1));
        m_pBar->setPositionY((getContentSize().height - height) / 2);
    }
    list->Reload();
}

// Makes the picture for both a header and a bar entry by cloning the header's image and changing
// its file: 'B' loads "b.png" from the folder found in init. Null when the clone fails.
CLCBase* vqWeChatBannListScene::letterImage(char letter) const {
    CLCBase* image = CLCBase::Clone(CLCBase::AsControl(m_pHeader->FindByName("Image_67")));
    if (auto* picture = dynamic_cast<CLCImage*>(image)) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        picture->SetImageFile((m_strLetterFolder + lower + ".png").c_str());
    }
    if (image)
        image->setVisible(true);
    return image;
}

// m_entries and m_strLetters grow together, so the same index means the same letter in both.
// Without a bar or a picture neither grows, and the header in the list stands alone.
void vqWeChatBannListScene::AddIndexLetter(char letter) {
    CLCBase* entry = m_pBar ? letterImage(letter) : nullptr;
    if (entry == nullptr)
        return;
    entry->setAnchorPoint(CCPointZero);
    entry->setUserData(AsData(letter));
    m_pBar->addChild(entry);
    m_entries.push_back(entry);
    m_strLetters += letter;
}

// Any cell that is not a member is measured as a header.
float vqWeChatBannListScene::GetCellHeight(vqListViewCellNodeData* data) {
    return (MutedOf(data) ? m_pRow : m_pHeader)->getContentSize().height;
}

CCNode* vqWeChatBannListScene::CreateCellNode(vqListViewCellNodeData* data) {
    if (vqWeChatBannaUseInfo* muted = MutedOf(data))
        return CreateMemberRow(*muted);
    const char letter = HeaderOf(data);
    return letter ? createHeader(letter) : nullptr;
}

// Rows keep the order they were added in, the muted list's.
int vqWeChatBannListScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

CLCBase* vqWeChatBannListScene::createHeader(char letter) const {
    CLCBase* header = CLCBase::Clone(m_pHeader);
    if (header == nullptr)
        return nullptr;
    header->setVisible(true);
    header->setUserData(AsData(letter));
    // The cloned image is replaced by the letter's own at the same position, so that position has
    // to be read before the old image goes.
    if (CLCBase* old = header->FindByName("Image_67")) {
        CLCBase* image = letterImage(letter);
        if (image) {
            image->setPosition(old->getPosition());
            header->addChild(image);
        }
        old->removeFromParent();
    }
    return header;
}

CLCBase* vqWeChatBannListScene::CreateMemberRow(const vqWeChatBannaUseInfo& muted) const {
    CLCBase* row = CLCBase::Clone(m_pRow);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    // rowOf compares this id to find the row again; OnListTouch reads the same id from the unmute
    // button.
    row->setUserData(AsData(muted.m_nUserId));
    if (CLCBase* place = row->FindByName("_userImage")) {
        CLCImage* avatar = CLCImage::create();
        avatar->InitWithRect(place->getContentSize(), CCPoint(0, 0), kAvatarGround);
        avatar->SetUserLogo(muted.m_nUserId, false);
        place->addChild(avatar);
    }
    if (auto* name = dynamic_cast<CLCText*>(row->FindByName("_UserNickName"))) {
        CGroupInfo* zone = vqChatEntry::CurrentZone();
        CGroupUserInfo* member = zone ? zone->FindMember(muted.m_nUserId) : nullptr;
        const std::string shown = member ? member->GetDisplayName() : std::string();
        // The name the zone knows comes first. For someone who is not a member, or has no name
        // there, the label is given the user id to show the nickname.
        if (shown.empty())
            name->SetNickName(muted.m_nUserId, false, "%s");
        else
            name->SetText(
                vqChatSearchLine::Fit(vqChatTexts::ShownText(shown, vqChatTexts::LineBreaks::Drop), name)
                    .c_str());
    }
    if (auto* left = dynamic_cast<CLCText*>(row->FindByName("_UserSchool")))
        left->SetText(TimeLeftText(muted.m_nBlockTime, vq_now()).c_str());
    if (CLCBase* unmute = row->FindByName(kUnmute)) {
        unmute->setUserData(AsData(muted.m_nUserId));
        unmute->setColor(kUnmuteColour);
        // The list's touch handling presses it: a tap is never taken twice.
        unmute->setTouchEnabled(false);
    }
    return row;
}

// Walks the cells for the row that carries the user id; null when the list, the cell's node or the
// user is absent. The MutedOf test matters because headers keep their letter in the same place:
// without it header 'A' (65) would pass for user 65.
CLCBase* vqWeChatBannListScene::rowOf(int userId) const {
    CListView* list = m_pList ? m_pList->listView : nullptr;
    for (int i = 0; list && i < list->GetCellCount(); ++i) {
        auto* row = CLCBase::AsControl(list->GetNodeAt(i));
        if (row && MutedOf(list->GetCellAt(i)->GetData()) && DataOf(row->getUserData()) == userId)
            return row;
    }
    return nullptr;
}

bool vqWeChatBannListScene::OnListTouch(int id, void* p1, void* p2, void*) {
    if (id != CListView::kOwnerTouchBegan && id != CListView::kOwnerTouchMoved &&
        id != CListView::kOwnerTouchEnded)
        return false;
    // A touch outside a row with an unmute button leaves userId at 0 and is handed back as not
    // handled.
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    CLCBase* button = row ? row->FindByName(kUnmute) : nullptr;
    auto* touch = static_cast<CCTouch*>(p2);
    const int userId = button ? DataOf(button->getUserData()) : 0;
    if (userId == 0 || touch == nullptr)
        return false;
    const CCPoint at = touch->getLocation();
    switch (m_rows.feed(row, userId, button->getContentSize().width, at, id)) {
        case vqSlidingRows::Touch::OnOpenRow:
            // Remembers whether the press began on the button; the touch's end decides whether it
            // counts.
            m_bUnmutePressed = vqSlidingRows::Hits(button, at);
            break;
        case vqSlidingRows::Touch::ClosingEnded:
            // Unmuting needs both the press and the release on the button, so sliding off it
            // cancels. exchange clears the flag in either case, and no later touch can inherit it.
            if (std::exchange(m_bUnmutePressed, false) && vqSlidingRows::Hits(button, at))
                unmute(userId);
            break;
        case vqSlidingRows::Touch::Tap:
            onSearchResultPicked(static_cast<uint32_t>(userId), true);
            break;
        case vqSlidingRows::Touch::None:
            break;
    }
    return true;
}

// Lifts the mute through the session's record list, then updates the screen at once: the member's
// cell is removed without a full rebuild, and the zone's own entry is set to not muted.
void vqWeChatBannListScene::unmute(int userId) {
    vqIMSessionItemInfo* session = vqChatEntry::FindChatSession(vqChatEntry::GetCurrentSessionKey());
    if (vqIMRecordList* records = session ? session->getRecordList() : nullptr)
        records->banUsers({userId}, 0);
    CListView* list = m_pList->listView;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = list->GetCellAt(i)->GetData();
        if (vqWeChatBannaUseInfo* muted = MutedOf(data); muted && muted->m_nUserId == userId) {
            // Removing a cell shifts the indexes after it, so the loop ends here.
            list->RemoveCell(data);
            break;
        }
    }
    // The removed row was the open one, so m_rows must let go of it before the list is laid out
    // again.
    m_rows.forget();
    list->Relayout(0);
    CGroupInfo* zone = vqChatEntry::CurrentZone();
    if (CGroupUserInfo* member = zone ? zone->FindMember(userId) : nullptr)
        member->m_nBlockTime = 0;
}

// A tap on a row and a pick in the search both end here; id is taken as a user id and the flag is
// not read.
void vqWeChatBannListScene::onSearchResultPicked(uint32_t id, bool) {
    openMuteScreen(static_cast<int>(id));
}

bool vqWeChatBannListScene::OnAddTouched(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        openMuteScreen(0);
    return true;
}

// Opens the mute screen for one user, or with nobody chosen when userId is 0. The choice is passed
// as the global "banneduser", which is cleared first in the second case so that an older value
// cannot slip in.
void vqWeChatBannListScene::openMuteScreen(int userId) {
    if (userId != 0)
        SetGlobalParam("banneduser", AsData(userId));
    else
        RemoveGlobalParam("banneduser");
    if (CCScene* mute = vqWeChatBannedScene::scene())
        CCDirector::sharedDirector()->pushScene(mute);
    // Removed once the screen is built and pushed, so that the next opening starts without this
    // user.
    RemoveGlobalParam("banneduser");
}

bool vqWeChatBannListScene::OnSearchTouched(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    CCScene* holder = vqWeChatSearchBannScene::scene();
    auto* search = holder ? static_cast<vqWeChatSearchBannScene*>(holder->getUserData()) : nullptr;
    if (search == nullptr)
        return true;
    // The pick comes back through onSearchResultPicked. This scene stays below the search on the
    // director's stack, so the target is still there then.
    search->setTarget(this);
    CCDirector::sharedDirector()->pushScene(holder);
    return true;
}

void vqWeChatBannListScene::OnIndexBarTouch(CCNode*, int phase) {
    if (phase == kTouchNodeBegan || phase == kTouchNodeMovedInside) {
        // The list takes no touches while a finger is on the bar, so it cannot scroll along; both
        // end phases below switch it on again.
        m_pList->listView->setTouchEnabled(false);
        selectIndexAt(g_lastTouchLocation);
    } else if (phase == kTouchNodeTapped || phase == kTouchNodeReleased) {
        m_pList->listView->setTouchEnabled(true);
    }
}

void vqWeChatBannListScene::selectIndexAt(CCPoint world) {
    const CCPoint local = m_pBar->convertToNodeSpace(world);
    const CCSize size = m_pBar->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height)
        return;
    const float step = entryHeight();
    // The half step centres each band on the foot of its letter. With a height of 240 and step 60,
    // y 100 gives (240 - 100 - 30) / 60 = 1, the second letter; y 20 gives 3, which is past three
    // letters and ignored.
    const int index = static_cast<int>((size.height - local.y - step / 2) / step);
    if (index < 0 || index >= static_cast<int>(m_strLetters.size()))
        return;
    CListView* list = m_pList->listView;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = list->GetCellAt(i)->GetData();
        // Member cells give 0 here and stored letters are never 0, so only a header can match.
        if (HeaderOf(data) == m_strLetters[index])
            list->ScrollCellToTop(data);
    }
}
