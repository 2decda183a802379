/*
 * Runs the giving screen from choosing pupils to the server's reply. init takes the layout apart
 * into templates and binds the widgets; the first onEnter fetches the parameter record from the
 * opener, and each onEnter rebuilds the tiles. The chosen ids are a vector shared by pointer with
 * the opener and the picker, so a choice made in the picker shows up on return without a callback.
 * Send checks the input and starts the request, and OnGiveReply unlocks the screen and leaves it
 * on success.
 */
#include "features/rewards/present/vqPresentFlowerScene.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/rewards/common/vqRewardsUser.h"
#include "features/rewards/gift/vqGiftService.h"
#include "features/rewards/pickers/vqSelectUserScene.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

// Pupil tiles are tagged with their user id and only positive tags remove a pupil, so a negative
// tag can mark the add tile.
constexpr int kAddTileTag = -1;
constexpr int kTilesZ = 100;
enum Button { kEdit = 1, kReturn, kSend };

// Packs a small number into the handler's user pointer itself, so nothing is allocated or freed;
// FromData reverses it.
void* Data(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromData(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

// Strips spaces and tabs only, so line breaks stay. For "  hi " the first kept index is 2 and the
// last 3, giving 3 - 2 + 1 = 2 bytes.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

vqPresentFlowerScene::vqPresentFlowerScene() = default;

vqPresentFlowerScene::~vqPresentFlowerScene() {
    // Requests aimed at this screen are cancelled first, as a late reply would call OnGiveReply on
    // a destroyed object.
    GetApiServerServices().CancelRequestsOf(this);
    // These may be null when init failed partway.
    for (CLCBase* kept : {m_pTile, m_pAddTile, m_pDelete})
        if (kept)
            kept->release();
    if (m_pOpener)
        m_pOpener->release();
}

CCScene* vqPresentFlowerScene::sceneFor(CCObject* opener) {
    vqPresentFlowerScene* screen = opener ? create() : nullptr;
    if (screen == nullptr)
        return nullptr;
    opener->retain();
    screen->m_pOpener = opener;
    return SceneHolding(screen);
}

std::string vqPresentFlowerScene::TileName(const std::string& name) {
    // The limit is in bytes but the cut is in characters: "Robert" has 6 bytes and becomes "Rob",
    // while two Chinese characters also have 6 bytes and stay whole.
    if (name.size() < kLongNameBytes)
        return name;
    return name.substr(0, static_cast<size_t>(vq_utf8_prefix_bytes(name.c_str(), kShortNameChars)));
}

bool vqPresentFlowerScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pContent = CLCBase::AsControl(FindControl("Layer"));
    if (m_pContent == nullptr || !takeTemplates()) {
        CCLog("giving flowers: %s lacks its widgets", kLayout);
        return false;
    }
    bindButtons();
    GetSessionDataServices().LoadPresentWords();
    // This is the screen's own copy; changes to it are written back through SavePresentWords.
    m_words = GetSessionDataServices().PresentWords();
    // The field takes more than a remark may hold, so that a preset word fills it whole and the length
    // check tells the user instead of the field cutting silently.
    m_pRemark->SetMaxLength(kRemarkInputChars);
    if (!m_words.empty())
        m_pRemark->SetText(m_words.front().c_str());
    return true;
}

bool vqPresentFlowerScene::takeTemplates() {
    CLCBase* strip = m_pContent->FindByName("_imageList");
    m_pPanel = m_pContent->FindByName("Panel_Label");
    m_pNumber = m_pContent->FindByName("number");
    m_pRemark = FindChildAs<CLCEdit>(m_pContent, "I am");
    if (!strip || !m_pPanel || !m_pNumber || !m_pRemark)
        return false;
    // The templates are taken out before the strip is removed below, and the delete mark before
    // measureChips, which reads its position.
    m_pTile = CLCBase::TakeTemplate(strip, "_userlayer");
    m_pAddTile = CLCBase::TakeTemplate(strip, "_Adduserlayer");
    m_pDelete = CLCBase::TakeTemplate(m_pPanel, "Delete");
    if (!m_pTile || !m_pAddTile || !m_pDelete)
        return false;
    measureChips(m_pPanel);
    // The list takes over the strip's position, size and anchor, so the strip may go only after
    // these have been read.
    m_pTiles = CLCListView::create();
    if (!m_pTiles || !m_pTiles->InitList(0, 0, "_imageList", strip->getPosition(), strip->getContentSize()) ||
        !m_pTiles->listView)
        return false;
    m_pTiles->setAnchorPoint(strip->getAnchorPoint());
    m_pContent->addChild(m_pTiles, kTilesZ);
    m_pTiles->event.SetHandler(this, event_selector(vqPresentFlowerScene::OnTileEvent), nullptr);
    strip->removeFromParent();
    return true;
}

void vqPresentFlowerScene::bindButtons() {
    for (int n = 1; n <= 3; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Flower0%d", n);
        if (auto* flower = FindChildAs<CLCButton>(m_pContent, name))
            flower->event.SetHandler(this, event_selector(vqPresentFlowerScene::OnFlowerTouched), Data(n));
        std::snprintf(name, sizeof name, "Choice%d", n);
        // A missing mark leaves a null slot, which SetFlowerCount skips.
        m_pChoices[n - 1] = m_pContent->FindByName(name);
        if (m_pChoices[n - 1])
            m_pChoices[n - 1]->touchEnabledAfterBuild = false;
    }
    // Ticks the first mark, so it must follow the loop that finds the marks.
    SetFlowerCount(1);
    // The layout's "Rule" button is the one that sends.
    const std::pair<const char*, int> buttons[] = {{"Edit", kEdit}, {"Return", kReturn}, {"Rule", kSend}};
    for (const auto& [name, id] : buttons)
        if (auto* button = dynamic_cast<CLCButton*>(FindControl(name)))
            button->event.SetHandler(this, event_selector(vqPresentFlowerScene::OnButton), Data(id));
    m_pRemark->event.SetHandler(this, event_selector(vqPresentFlowerScene::OnRemarkEvent), nullptr);
}

// Runs again whenever the picker above is closed. The record and the chips are made only on the
// first entry, while the tiles are rebuilt every time because the picker may have changed the
// choice. An opener of the wrong type leaves the record null, which the other methods check for.
void vqPresentFlowerScene::onEnter() {
    const bool first = !m_bEntered;
    m_bEntered = true;
    if (first) {
        if (auto* opener = dynamic_cast<vqPresentFlowerOpener*>(m_pOpener))
            m_param = opener->CreatePresentParam();
        RebuildChips();
    }
    RebuildTiles();
    CEasyScene::onEnter();
}

void vqPresentFlowerScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

// Hands the picker the same vectors and changed flag that this screen uses, not copies. No
// callback is set: onEnter reads the result from the shared ids.
std::unique_ptr<vqSelectUserParam> vqPresentFlowerScene::CreatePickerParam(int kind) {
    if (kind != 0 || !m_param)
        return nullptr;
    auto param = std::make_unique<vqSelectUserParam>();
    param->zoneId = m_param->classId;
    param->title = GetMsgString("@select_present_flower_users", "");
    param->selectedIds = m_param->selectedIds;
    param->candidates = m_param->candidates;
    param->changed = m_param->changed;
    return param;
}

void vqPresentFlowerScene::SetFlowerCount(int count) {
    // Out-of-range counts are pulled in, 0 to 1 and 5 to 3, so exactly one of the three marks
    // matches.
    m_nFlowerCount = std::clamp(count, 1, 3);
    for (int n = 0; n < 3; ++n)
        if (auto* mark = dynamic_cast<CLCCheckButton*>(m_pChoices[n]))
            mark->SetChecked(n + 1 == m_nFlowerCount);
}

CLCBase* vqPresentFlowerScene::makeTile(int userId) const {
    CLCBase* tile = CLCBase::Clone(m_pTile);
    if (tile == nullptr)
        return nullptr;
    tile->setVisible(true);
    bool stale = false;
    const std::string name = GetNameServices().GetDisplayName(userId, false, true, &stale);
    // The fetch gets no callback, so this tile keeps the name it has; a later rebuild asks for the
    // name again.
    if (stale)
        GetNameServices().FetchIdInfo(userId, false, nullptr, nullptr, nullptr);
    if (auto* label = FindChildAs<CLCText>(tile, "_UserNickName"))
        label->SetText(TileName(name).c_str());
    if (auto* picture = FindChildAs<CLCImage>(tile, "_userImage"))
        picture->SetUserLogo(userId, false);
    // OnTileEvent reads the user id back from the tag.
    tile->setTag(userId);
    return tile;
}

void vqPresentFlowerScene::RebuildTiles() {
    CListView* view = m_pTiles->listView;
    view->RemoveAllCells();
    // A missing record or list counts as an empty choice, so the add tile still appears.
    const std::vector<int> chosen = m_param && m_param->selectedIds ? *m_param->selectedIds : std::vector<int>();
    for (int userId : chosen)
        if (CLCBase* tile = makeTile(userId))
            view->AddNode(tile);
    std::string number;
    if (chosen.empty())
        number = GetMsgString("@mygift_sign_noselectuser", "");
    else
        FormatMsgString(&number, "@mygift_sign_selectusercount", static_cast<int>(chosen.size()));
    if (auto* label = dynamic_cast<CLCText*>(m_pNumber))
        label->SetText(number.c_str());
    // Added after the pupils, so it stands at the end of the row.
    if (CLCBase* add = CLCBase::Clone(m_pAddTile)) {
        add->setVisible(true);
        add->setTag(kAddTileTag);
        view->AddNode(add);
    }
    view->Relayout(0);
}

void vqPresentFlowerScene::removeUser(int userId) {
    if (!m_param || !m_param->selectedIds)
        return;
    std::vector<int>& chosen = *m_param->selectedIds;
    chosen.erase(std::remove(chosen.begin(), chosen.end(), userId), chosen.end());
    // Each candidate also has its own selected flag; it is cleared too, so that the picker's items
    // agree with the id list.
    if (m_param->candidates)
        for (vqSelectUserItem& item : *m_param->candidates)
            if (item.userId == userId)
                item.selected = false;
    RebuildTiles();
}

bool vqPresentFlowerScene::OnTileEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kRowTapped)
        return false;
    // A tap outside the chips ends the deleting of words; the other handlers do the same.
    SetEditMode(false);
    CLCBase* tile = CLCBase::AsControl(static_cast<CCObject*>(p1));
    if (tile == nullptr)
        return true;
    if (tile->getTag() == kAddTileTag) {
        if (CCScene* picker = vqSelectUserScene::sceneFor(this))
            CCDirector::sharedDirector()->pushScene(picker);
    } else if (tile->getTag() > 0) {
        removeUser(tile->getTag());
    }
    return true;
}

bool vqPresentFlowerScene::OnFlowerTouched(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    SetEditMode(false);
    SetFlowerCount(FromData(userData));
    return true;
}

bool vqPresentFlowerScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    switch (FromData(userData)) {
    case kEdit:
        SetEditMode(!m_bEditMode);
        break;
    case kReturn:
        keyBackClicked();
        break;
    case kSend:
        SetEditMode(false);
        Send();
        break;
    }
    return true;
}

bool vqPresentFlowerScene::OnRemarkEvent(int, void*, void*, void*) {
    SetEditMode(false);
    // The field's events only end edit mode here and are reported as not handled.
    return false;
}

void vqPresentFlowerScene::tell(const char* key) {
    GetDialogServices().ShowMsgBox(GetMsgString(key, ""), "", kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

std::string vqPresentFlowerScene::remarkText() const {
    const char* text = m_pRemark->GetText();
    return Trimmed(text ? text : "");
}

// The checks run from pupils to empty remark to length, and the first failure is the only one
// told. While a request is under way further taps do nothing.
void vqPresentFlowerScene::Send() {
    if (!m_param || m_bSending)
        return;
    const std::vector<int> chosen = m_param->selectedIds ? *m_param->selectedIds : std::vector<int>();
    if (chosen.empty()) {
        tell("@mygift_sign_noselectusertopresent");
        return;
    }
    const std::string remark = remarkText();
    if (remark.empty()) {
        tell("@mygift_showmsg_remarknotnull");
        return;
    }
    // Characters are counted, not bytes: 32 Chinese characters pass although they take 96 bytes,
    // and 33 characters of any kind fail.
    if (vq_utf8_char_count(remark.c_str()) > kMaxRemarkChars) {
        tell("@mygift_sign_remarktoolong");
        return;
    }
    char link[128];
    // The fixed text takes 45 characters and two 32-bit numbers at most 10 digits each, so the
    // link fits the buffer.
    std::snprintf(link, sizeof link, "vqshell://signIn?type=0&usercount=%u&presentid=%u",
                  static_cast<unsigned>(chosen.size()), static_cast<unsigned>(vqRewardsUser::Id()));
    // The trimmed remark is kept before the request starts, so it survives a failed sending.
    RememberPresentWord(remark);
    // When no request starts, the sending flag stays clear and the user can try again.
    if (!vqGiftService::GiveFlowers(m_nFlowerCount, GetMsgString("@mygift_showmsg_SendReason", ""), remark, link,
                                    chosen, {this, httpresponse_selector(vqPresentFlowerScene::OnGiveReply), nullptr}))
        return;
    m_bSending = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void vqPresentFlowerScene::OnGiveReply(int status, vqHttpResponse* response, void*) {
    // The box and the flag are cleared before the reply is checked, so a failed gift leaves the
    // screen usable with its choice and remark intact.
    GetDialogServices().HideWaitingBox();
    m_bSending = false;
    if (CheckHttpResultC200(status, response, 0, 0, 0) == nullptr)
        return;
    // Set before the pop, so the flag is ready when the list screen comes back.
    if (m_param && m_param->changed)
        *m_param->changed = true;
    CCDirector::sharedDirector()->popScene();
}
