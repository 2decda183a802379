/*
 * Shows a class's pupils as a grid above a footer with the count, the reason and the buttons, and
 * sends a gift to the chosen ones. init takes over the opener's parameter and builds a first
 * footer; onEnter reads the pupils and builds the grid. Later changes go into pupils, count,
 * teamMode or selectAllNext, and BuildGrid and BuildFooter make the nodes anew from them. Since
 * that replaces the nodes, a handler called by a grid row or the button bar puts the rebuild off
 * to the next frame. Give checks the input and sends, and OnGiven resets or closes the screen.
 */
#include "features/classtools/CGiveRedFlower.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCallBackParam.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/classtools/CGiveRedFlowerParent.h"
#include "features/classtools/CReasonMng.h"
#include "features/classtools/CRedFlowerGift.h"
#include "features/classtools/CRedFlowerReasons.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqScrollView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/vqItemFaces.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kParamName = "RedFlower_Param";
constexpr int kClassForm = 201;
constexpr int kPupilRoles = 1 | 4;
constexpr int kCountChars = 5;
constexpr int kReasonChars = 18;
constexpr int kQuickReasonLines = 2;
constexpr int kReasonItem = 1;
constexpr size_t kNameChars = 5;
constexpr int kListOrder = 100;
constexpr ccColor3B kNameColour = {33, 33, 33};
constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr ccColor3B kSeparator = {245, 245, 245};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kChoiceGround = {51, 51, 51};
constexpr ccColor3B kLetterColour = {64, 64, 255};
constexpr ccColor3B kIndexColour = {65, 65, 255};
constexpr ccColor3B kPoemColour = {80, 80, 80};
// The list's nodes before the first row of pupils: the header and its spacer.
constexpr int kRowsFrom = 2;
constexpr int kKeyUpMessage = 257;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 0.7f;

// The platform marks a class's parents with edu role 2, so that bit alone names no pupil.
bool IsPupil(const CGroupUserInfo& member) {
    // The mask is 5: role 2 gives 0 and is left out, while role 3 gives 1 and counts as a pupil.
    return (member.m_nEduRole & kPupilRoles) != 0;
}

float HeightScale() {
    return GetScreenStateServices().GetDesignScales().y;
}

// The first characters of a name, whole UTF-8 characters only.
std::string FirstChars(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t chars = 0; at < text.size() && chars < count; ++chars) {
        // The lead byte is taken, then the continuation bytes that belong to it, so a three-byte
        // character moves at by 3 but counts once. A text with fewer characters than asked for
        // comes back whole.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return text.substr(0, at);
}

// The picture as wide as the list with the poem under it; the picture's height goes to pictureHeight.
CCNode* MakeHeader(float width, float margin, float* pictureHeight) {
    CCSprite* picture = CCSprite::create("ui/RedFlower/logo.png");
    // A picture that cannot be loaded leaves own at 0, which makes its height 0 and avoids the
    // division; the header then holds the poem alone. A picture of 600 x 300 on a width of 900
    // becomes 450 high.
    const float own = picture ? picture->getContentSize().width : 0;
    *pictureHeight = own > 0 ? picture->getContentSize().height * width / own : 0;
    CCLabelTTF* poem = CCLabelTTF::create(GetRscString("@redflower_poem", ""), CLCBase::kControlFont,
                                          static_cast<float>(StdFontSize(40)), CCSize(width - 2 * margin, 0),
                                          kCCTextAlignmentCenter, false, false, CLCBase::kControlFontWeight);
    const float poemHeight = poem ? poem->getContentSize().height : 0;
    // One margin lies below the poem and one between poem and picture. With a margin of 40, a poem
    // 100 high and a picture 450 high the header is 630: the poem spans 40 to 140 and the picture
    // 180 to 630.
    const float height = poemHeight + *pictureHeight + 2 * margin;
    CCLayerColor* header = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    if (picture) {
        picture->setScale(width / own);
        picture->setPosition(CCPoint(width / 2, height - *pictureHeight / 2));
        header->addChild(picture);
    }
    if (poem) {
        poem->setColor(kPoemColour);
        poem->setPosition(CCPoint(width / 2, margin + poemHeight / 2));
        header->addChild(poem);
    }
    return header;
}

// The pupil's picture in a circle, its top a margin below the cell's top.
void AddAvatar(CCNode* cell, int userId, float margin) {
    const CCSize cellSize = cell->getContentSize();
    // A cell 200 high with a margin of 20 gives (200 - 60) * 0.67, about 94. A cell no higher than
    // three margins gives no positive side, and the picture is left out.
    const float side = (cellSize.height - 3 * margin) * 0.67f;
    CLCImage* logo = side > 0 ? CLCImage::create() : nullptr;
    if (!logo)
        return;
    logo->InitWithRect(CCSize(side, side), CCPointZero, ccc3(255, 255, 255));
    logo->SetUserLogo(userId, false);
    if (CCClippingNode* round = CreateCircleClipNode(logo)) {
        round->setAnchorPoint(ccp(0.5f, 0.5f));
        round->setPosition(CCPoint(cellSize.width / 2, cellSize.height - margin - side / 2));
        cell->addChild(round);
    }
}

}  // namespace

// Gives back the references this screen took itself with retain. listView and page are absent
// because init adds them as children and takes no further reference.
CGiveRedFlower::~CGiveRedFlower() {
    CC_SAFE_RELEASE(countEdit);
    CC_SAFE_RELEASE(reasonEdit);
    CC_SAFE_RELEASE(reasonList);
    CC_SAFE_RELEASE(actionBar);
    CC_SAFE_RELEASE(letterBar);
    CC_SAFE_RELEASE(teamTabs);
    CC_SAFE_RELEASE(gift);
}

CCScene* CGiveRedFlower::scene() {
    // The parameter's presence picks the path: without it the kept screen for this user, class and
    // window size is asked for, with it a new screen is made whose init reads the parameter.
    if (!GetGlobalParam(kParamName)) {
        if (!vqApp::IsLoggedIn())
            return nullptr;
        const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        // The class id is stored in the pointer value itself, so it is cast back to a number and
        // not dereferenced.
        const int current = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("classtool_classid")));
        CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
        return CGiveRedFlowerParent::SceneOfKeptScreen(user ? user->m_nUserID : 0, current,
                                                       view ? view->getFrameSize() : CCSize());
    }
    // A caller's receivers always get a screen of their own, never the kept one.
    CGiveRedFlower* screen = create();
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    holder->setUserData(screen);
    return holder;
}

CCScene* CGiveRedFlower::SceneWithParam(int classId, const std::vector<int>& receivers, const char* reason) {
    if (receivers.empty())
        return nullptr;
    CRedFlowerParam param;
    param.appId = kPresetSubId;
    param.classId = classId;
    param.receiverIds = receivers;
    param.reasonText = reason ? reason : "";
    // The parameter is a local, and the global table is given its address. This holds because
    // scene runs init before it returns, init copies the fields, and the entry is removed straight
    // afterwards. Leaving it in place would keep a dangling pointer and make the next call of
    // scene take the parameter path.
    SetGlobalParam(kParamName, &param);
    CCScene* made = scene();
    RemoveGlobalParam(kParamName);
    return made;
}

bool CGiveRedFlower::OpenGiveRedFlowerWithParam(int classId, const std::vector<int>& receivers, const char* reason) {
    if (receivers.empty())
        return false;
    if (CCScene* made = SceneWithParam(classId, receivers, reason))
        CCDirector::sharedDirector()->pushScene(made);
    return true;
}

bool CGiveRedFlower::init() {
    subId = CRedFlowerGift::kDefaultSubId;
    if (const auto* param = static_cast<const CRedFlowerParam*>(GetGlobalParam(kParamName))) {
        // An appId of 0 means that the opener named none, and the default sub id stays.
        if (param->appId != 0)
            subId = param->appId;
        // The reason is passed both as the key and as the fallback, so a resource key is replaced
        // by its text and a plain sentence stays as it is.
        lastReason = GetRscString(param->reasonText.c_str(), param->reasonText.c_str());
        classId = param->classId;
        receiverIds = param->receiverIds;
    }
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@redflower_give", ""));
    listView = CLCListView::create();
    gift = CRedFlowerGift::create();
    gift->retain();
    // The footer has to come before the list: placing it settles mainPosition and mainSize, and
    // the list and the white page below are made with those values.
    BuildFooter();
    if (!listView || !listView->InitList(CListView::kDirectionVertical, 0, "pupils", mainPosition, mainSize))
        return false;
    page = CCLayerColor::create(ccc4(255, 255, 255, 255), mainSize.width, mainSize.height);
    page->setPosition(mainPosition);
    // One step below the list in drawing order, so the white ground shows behind the rows.
    // BuildFooter moves and resizes it together with the list.
    addChild(page, kListOrder - 1);
    addChild(listView, kListOrder);
    return true;
}

std::string CGiveRedFlower::CountText(int value) {
    std::string text;
    // The sign is carried by the choice of text and the number is passed without it: -3 takes the
    // minus text with 3. A value of 0 also takes the minus text.
    FormatRscString(&text, value > 0 ? "@redflower_count" : "@redflower_minus_count", value > 0 ? value : -value);
    return text;
}

// A count typed with the other sign switches the quick reasons to that sign's list.
void CGiveRedFlower::OnCountTimer(float) {
    const int typed = CRedFlowerGift::ParseCount(countEdit && countEdit->GetText() ? countEdit->GetText() : "");
    // The product is negative only for opposite signs. From a count of 2, typing -3 gives -6 and
    // switches the list; typing 5 gives 10 and changes nothing, so count stays 2 until Give reads
    // the field. A field that parses to 0 is passed over.
    if (typed * count >= 0)
        return;
    count = typed;
    BuildFooter();
}

void CGiveRedFlower::SetCount(int value) {
    // Compared before count is overwritten. The new text goes into the field in the same call, so
    // the next run of OnCountTimer finds field and count with the same sign.
    const bool signChanged = (value > 0) != (count > 0);
    count = value;
    if (countEdit)
        countEdit->SetPlainText(CountText(value));
    if (signChanged)
        scheduleOnce(schedule_selector(CGiveRedFlower::RebuildFooterLater), 0);
}

bool CGiveRedFlower::OnCountFieldEvent(int id, void*, void*, void*) {
    if (id != CLCBase::kEventNotify || !countEdit)
        return false;
    CLabelSelect* select = CLabelSelect::create();
    // The labels go in in the array's order, and OnCountPicked relies on it: the selected position
    // is used as an index into kOfferedCounts.
    for (int offered : kOfferedCounts)
        select->AddLabel(CountText(offered).c_str(), offered);
    select->SetHandlerRetained(this, event_selector(CGiveRedFlower::OnCountPicked), nullptr);
    select->Show(countEdit, kChoiceGround, 255);
    return true;
}

bool CGiveRedFlower::OnCountPicked(int id, void* p1, void*, void*) {
    auto* select = static_cast<CLabelSelect*>(p1);
    const int index = select ? select->GetSelectedIndex() : -1;
    // A list closed without a choice, or a position outside the offered counts, leaves count and
    // field as they were.
    if (id != CNodeSelect::kChosen || index < 0 || index >= static_cast<int>(std::size(kOfferedCounts)))
        return true;
    SetCount(kOfferedCounts[index]);
    return true;
}

int CGiveRedFlower::ClassId() const {
    // A class id from the opener wins; 0 falls back to the class chosen in the class tools, read
    // at the time of the call.
    return classId != 0 ? classId : static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("classtool_classid")));
}

bool CGiveRedFlower::MayGive() const {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && user->m_nUserRole != 1 && user->m_nUserRole != 2 &&
           !GetSessionDataServices().FindZonesOfForm(kClassForm).empty();
}

void CGiveRedFlower::onEnter() {
    SetGlobalParam("curlistview", listView ? listView->listView : nullptr);
    // Set on entering and cleared in onExit, so keys reach this screen only while it is on stage.
    WheelScrollKeyEvent.SetHandler(this, event_selector(CGiveRedFlower::OnKeyEvent), nullptr);
    // Here rather than in init: a kept screen's timers go when the scene that showed it is popped.
    schedule(schedule_selector(CGiveRedFlower::OnCountTimer), kCountTimerSeconds);
    CCommonScene::onEnter();
    // onEnter runs again when a scene pushed on top is popped. From the second time on the grid
    // stays, with the pupils already chosen, and only what changed meanwhile is made anew.
    if (built) {
        // The manager saved the reasons: the quick list shows them.
        if (reasonsChanged) {
            reasonsChanged = 0;
            scheduleOnce(schedule_selector(CGiveRedFlower::RebuildFooterLater), 0);
        }
        // Back from the team editor: team mode with the teams as they are now.
        if (teamsEdited) {
            teamsEdited = false;
            // Set to false so that the toggle on the next frame lands in team mode, whichever mode
            // the screen was in when the editor opened.
            teamMode = false;
            scheduleOnce(schedule_selector(CGiveRedFlower::ToggleTeamLater), 0);
        }
        return;
    }
    built = true;
    // Made again now that the screen has its window's scales, so that it looks as every later rebuild.
    CC_SAFE_RELEASE_NULL(countEdit);
    BuildFooter();
    if (!MayGive()) {
        // Told at every opening: a kept screen never stands empty without a word.
        built = false;
        ShowMessageAndClose(GetRscString("@class_tool_no_class", ""), kMsgBoxExclamationIcon);
        return;
    }
    // The footer shows the letter index once the pupils are known.
    if (ReadPupils(true) && letterIndex)
        BuildFooter();
    // Built even when ReadPupils has just asked the platform: pupils is empty then, so the header
    // stands alone until OnMembersRead builds the grid again with its rows.
    BuildGrid();
    // Once a run, how to find a pupil by the first letter of the name.
    static bool searchHintShown = false;
    if (receiverIds.empty() && !searchHintShown) {
        searchHintShown = true;
        GetDialogServices().ShowAutoClearToast(GetRscString("@redflower_search", ""), 0, kToastSeconds, kWhite,
                                               kBlack);
    }
}

void CGiveRedFlower::onExit() {
    WheelScrollKeyEvent.ClearHandler();
    CCommonScene::onExit();
}

bool CGiveRedFlower::OnKeyEvent(int message, void* p1, void*, void*) {
    if (message != kKeyUpMessage || (CCEGLView::sharedOpenGLView()->getKeyModifiers() & CCEGLView::kModifierControl))
        return false;
    // The key code is held in the pointer value. Letters of either case go on, since
    // FindPupilOfLetter raises them; other keys released without Ctrl do nothing but still return
    // true.
    const int key = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if ((key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'))
        JumpToLetter(static_cast<char>(key));
    return true;
}

CCNode* CGiveRedFlower::GetPupilCell(size_t index) const {
    // Uses the column count of the last BuildGrid, the one the rows were made with. With 3
    // columns, index 7 is row 2, item 1. A row past the end gives null.
    const size_t row = index / static_cast<size_t>(columns);
    return row < rows.size() ? rows[row]->GetItem(static_cast<int>(index % static_cast<size_t>(columns))) : nullptr;
}

bool CGiveRedFlower::JumpToLetter(char letter) {
    const int found = letterIndex ? FindPupilOfLetter(pupils, letter) : -1;
    CCNode* cell = found >= 0 ? GetPupilCell(static_cast<size_t>(found)) : nullptr;
    CListView* list = listView ? listView->listView : nullptr;
    if (!cell || !list)
        return false;
    const int row = found / columns;
    // The row above is brought into view first, then the row itself, so that the second call
    // decides if both do not fit. Row 4 asks for list entries 5 and 6; row 0 has nothing above it
    // and asks for entry 2 twice.
    list->EnsureIndexVisible(kRowsFrom + std::max(0, row - 1));
    list->EnsureIndexVisible(kRowsFrom + row);
    // A jump during an earlier pulse would find the cell somewhere between 0.7 and full size, with
    // that pulse still running. Stopping it and resetting the scale makes the new one start clean.
    cell->stopAllActions();
    cell->setScale(1);
    cell->runAction(CCSequence::create(CCScaleTo::create(kPulseSeconds, kPulseScale),
                                       CCScaleTo::create(kPulseSeconds, 1.0f), nullptr));
    return true;
}

// One row of cells, one per initial shown, sharing the list's width.
CTouchLayerColor* CGiveRedFlower::MakeLetterIndex() {
    // No letters means no bar, which also keeps the width below from being divided by 0. Ten
    // letters on a list 900 wide get 90 each.
    const std::string letters = LettersShown(pupils);
    if (letters.empty())
        return nullptr;
    const float fontSize = static_cast<float>(StdFontSize(30));
    const float height = static_cast<float>(StdFontSize(45));
    const float width = mainSize.width / static_cast<float>(letters.size());
    CTouchLayerColor* bar = CTouchLayerColor::create();
    // This reference belongs to the caller: BuildFooter keeps the bar in letterBar and releases it
    // at the next rebuild, or the destructor does.
    bar->retain();
    bar->setColor(kWhite);
    bar->setOpacity(255);
    bar->setContentSize(CCSize(mainSize.width, height));
    for (size_t i = 0; i < letters.size(); ++i) {
        CCLayer* cell = CCLayer::create();
        cell->ignoreAnchorPointForPosition(false);
        cell->setAnchorPoint(CCPointZero);
        cell->setContentSize(CCSize(width, height));
        cell->setPosition(CCPoint(width * static_cast<float>(i), 0));
        // The tag carries the letter to OnLetterTouched, which needs no other link between a cell
        // and its initial.
        cell->setTag(letters[i]);
        const char text[2] = {letters[i], 0};
        if (CCLabelTTF* label = CCLabelTTF::create(text, CLCBase::kControlFont, fontSize, false, false,
                                                   CLCBase::kControlFontWeight)) {
            label->setColor(kIndexColour);
            label->setPosition(CCPoint(width / 2, height / 2));
            cell->addChild(label);
        }
        bar->addChild(cell);
        bar->AddTouchNode(cell, this, touchnode_selector(CGiveRedFlower::OnLetterTouched), false);
    }
    return bar;
}

void CGiveRedFlower::OnLetterTouched(CCNode* cell, int phase) {
    if (cell && phase == kTouchNodeTapped)
        JumpToLetter(static_cast<char>(cell->getTag()));
}

void CGiveRedFlower::OnMembersRead(int result, int) {
    // Read once: a class whose members still cannot be had is said so rather than asked for again.
    if (result != 0 || !ReadPupils(false)) {
        GetDialogServices().ShowMsgBox("@readclassfail", nullptr, kMsgBoxFailIcon, nullptr, nullptr);
        return;
    }
    if (letterIndex)
        BuildFooter();
    BuildGrid();
}

bool CGiveRedFlower::ReadPupils(bool mayRead) {
    // Emptied before the first possible return, so a failed read leaves no pupils of an earlier
    // class or team in the grid. Choices made so far go with them.
    pupils.clear();
    CGroupInfo* zone = GetSessionDataServices().FindZone(ClassId());
    if (!zone)
        return false;
    // Members not cached yet are read from the platform: the grid is built again when they arrive.
    if (!zone->MembersLoaded() && !zone->LoadMembersFromCache()) {
        if (!mayRead)
            return false;
        // JoinMembersRead is the fallback when ReadMembers does not take the request. In both
        // cases the answer comes to OnMembersRead, and false tells the caller that there are no
        // pupils yet.
        if (!zone->ReadMembers(this, static_cast<SEL_vqCallBack>(&CGiveRedFlower::OnMembersRead), 0, 0, true, true))
            zone->JoinMembersRead(this, static_cast<SEL_vqCallBack>(&CGiveRedFlower::OnMembersRead), 0);
        return false;
    }
    // The pupils to show: the opener's, the chosen team's, or every pupil of the class.
    const std::vector<int> ids = !receiverIds.empty() ? receiverIds : TeamMemberIds();
    // Given receivers take precedence over a team. The role test applies to the whole class only:
    // a member named by the opener or by the team is shown whatever the role, and starts out
    // selected.
    const bool everyPupil = receiverIds.empty() && !teamMode;
    for (CGroupUserInfo* member : zone->Members()) {
        if (!member || member->m_nUserId == 0)
            continue;
        const bool preset = std::find(ids.begin(), ids.end(), member->m_nUserId) != ids.end();
        if (everyPupil ? !IsPupil(*member) : !preset)
            continue;
        // The card name comes before the display name. The choice made here decides both the text
        // on the cell and the place in the sorted grid.
        const std::string name = !member->m_strCardName.empty() ? member->m_strCardName : member->GetDisplayName();
        CGBKNameID pupil;
        pupil.userId = member->m_nUserId;
        pupil.displayName = name;
        pupil.selected = preset;
        pupils.push_back(pupil);
    }
    letterIndex = false;
    // An opener's receivers are not sorted: they stand in the order of the zone's member list,
    // without letters, so letterIndex stays false and JumpToLetter finds nothing.
    if (receiverIds.empty()) {
        letterIndex = SortPupilsByReading(pupils) && !teamMode;
        // A team's pupils are sorted the same way but show no letters.
        for (CGBKNameID& pupil : pupils)
            pupil.letter = letterIndex ? pupil.letter : 0;
    }
    return true;
}

void CGiveRedFlower::BuildGrid() {
    CListView* list = listView ? listView->listView : nullptr;
    if (!list)
        return;
    list->RemoveAllCells();
    // rows points at cells of the list, so it is emptied together with them; GetPupilCell would
    // otherwise reach rows that are gone.
    rows.clear();
    const float s = HeightScale();
    const float margin = 40 * s;
    const float fontSize = static_cast<float>(StdFontSize(30));
    // With a font size of 30 and a margin of 40 a cell is 170 wide. A list 900 wide then holds
    // (900 - 40) / (170 + 40) = 4.09, so 4 columns.
    const float cellWidth = 5 * fontSize + margin / 2;
    // At least one column: a narrow window shows the pupils one under another.
    columns = std::max(1, static_cast<int>((mainSize.width - margin) / (cellWidth + margin)));
    float pictureHeight = 0;
    // The header and the spacer after it are the two entries kRowsFrom counts. Another node added
    // ahead of the pupils has to be counted there too, or JumpToLetter scrolls to the wrong row.
    list->AddNode(MakeHeader(mainSize.width, margin, &pictureHeight));
    list->AddNode(CCLayerColor::create(ccc4(kSeparator.r, kSeparator.g, kSeparator.b, 255), mainSize.width, 8 * s));
    for (size_t first = 0; first < pupils.size(); first += static_cast<size_t>(columns)) {
        CLCMultiNodeButton* row = CLCMultiNodeButton::create();
        row->layoutWidth = mainSize.width;
        row->tbBorderGap /= 2;
        // The cells of a row share the width left between its side margins; one column stands centred.
        row->centreRow = columns == 1;
        row->edgeMargins = false;
        // For 4 cells of 170 on a width of 900 with side gaps of 20 this is (900 - 40 - 680) / 3 -
        // 0.1 = 59.9. The 0.1 keeps the row slightly under the full width, so rounding cannot make
        // it too wide. Cells that already fill the row get 0, not a negative gap.
        row->itemSpacing =
            columns > 1 ? std::max(0.0f, (mainSize.width - 2 * row->lrBorderGap - columns * cellWidth) / (columns - 1) - 0.1f)
                        : 0;
        // Ten pupils in 4 columns make rows of 4, 4 and 2. The value stored with a cell is the
        // pupil's index in pupils, which OnPupilTouched reads back, so the order of pupils must
        // not change without a new grid.
        for (size_t i = first; i < pupils.size() && i < first + static_cast<size_t>(columns); ++i) {
            const CGBKNameID& pupil = pupils[i];
            row->AddNode(MakePupilCell(pupil, cellWidth, fontSize, s), static_cast<int>(i));
        }
        row->Build();
        row->event.SetHandler(this, event_selector(CGiveRedFlower::OnPupilTouched), nullptr);
        list->AddNode(row);
        rows.push_back(row);
    }
    // Has to come before the offset is worked out, which needs the content's final height.
    list->Relayout(0);
    // The list opens with the picture just above the view, as far as the rows below let it scroll; the
    // header is the first row, below the list's margin.
    const float top = list->getViewSize().height - list->getContentSize().height;
    // top is the offset that shows the list's start: a view of 600 and content of 1000 give -400.
    // Leaving the margins aside, a picture 300 high makes wanted -100. Content of 700 gives top
    // -100 and wanted 200, which is held at 0, the end of the list. Content of 500 gives top 100,
    // which is then both limits, so a short list stays at its start.
    const float wanted = top + list->topMargin + list->margin + pictureHeight;
    list->setContentOffset(CCPoint(0, std::clamp(wanted, top, std::max(top, 0.0f))), false);
}

// The flower picture (the selected one when chosen) as wide as the cell, the first characters of the name
// near its foot.
CCNode* CGiveRedFlower::MakePupilCell(const CGBKNameID& pupil, float width, float fontSize, float scale) {
    CCSprite* flower = CCSprite::create(pupil.selected ? "ui/teachtool/logo2.png" : "ui/teachtool/logo1.png");
    CCLayer* cell = CCLayer::create();
    const float own = flower ? flower->getContentSize().width : 0;
    // Without the flower picture the cell becomes a square, so the pupil's picture and name still
    // have their place and the cell can be tapped.
    const float height = own > 0 ? flower->getContentSize().height * width / own : width;
    cell->ignoreAnchorPointForPosition(false);
    cell->setAnchorPoint(CCPointZero);
    cell->setContentSize(CCSize(width, height));
    if (flower) {
        flower->setScale(width / own);
        flower->setPosition(CCPoint(width / 2, height / 2));
        cell->addChild(flower);
    }
    AddAvatar(cell, pupil.userId, 20 * scale);
    const std::string name = FirstChars(pupil.displayName, kNameChars);
    if (CCLabelTTF* label = CCLabelTTF::create(name.c_str(), CLCBase::kControlFont, fontSize, false, false,
                                               CLCBase::kControlFontWeight)) {
        label->setColor(kNameColour);
        label->setPosition(CCPoint(width / 2, 20 * scale + label->getContentSize().height / 2));
        cell->addChild(label);
    }
    const char letter[2] = {pupil.letter, 0};
    // A letter of 0 marks a pupil who is not the first of a group, or a grid without letters, and
    // gets no label.
    if (pupil.letter != 0) {
        if (CCLabelTTF* mark = CCLabelTTF::create(letter, CLCBase::kControlFont, fontSize, false, false,
                                                  CLCBase::kControlFontWeight)) {
            const CCSize size = mark->getContentSize();
            mark->setColor(kLetterColour);
            // The label's centre is two of its widths from the left and one height below the top:
            // a letter of 20 x 30 in a cell 200 high stands at 40, 170.
            mark->setPosition(CCPoint(2 * size.width, height - size.height));
            cell->addChild(mark);
        }
    }
    return cell;
}

CLCEdit* CGiveRedFlower::MakeField(const char* caption, int maxChars, const std::string& text) {
    const float fontSize = static_cast<float>(StdFontSize(30));
    CLCEdit* field = CLCEdit::create();
    // The reference is handed to the caller, which keeps the field in countEdit or reasonEdit and
    // has to release it.
    field->retain();
    field->editable = true;
    field->caption = GetRscString(caption, "");
    field->captionFontSize = fontSize;
    field->captionColor = kCaptionColour;
    field->captionSepLine = false;
    field->fontSize = field->baseFontSize = fontSize;
    field->textColor = kNameColour;
    field->height = 1.2f * fontSize;
    field->maxLines = 1;
    field->SetMaxTextCount(maxChars);
    field->InitWithContent(nullptr, mainSize.width);
    field->SetPlainText(text);
    field->Build();
    return field;
}

// The reasons of the count's sign that fit in two lines, each a tap that puts it into the reason field.
CLCClickList* CGiveRedFlower::MakeQuickReasons() {
    const std::vector<std::string> reasons = CRedFlowerReasons::ReadForDisplay(count);
    // Starts from the case that all fit. The lists tried grow by one reason at a time until one
    // needs a third line: if the sixth reason does that, five are kept. A first reason too long
    // for two lines leaves an empty list. The list for the footer is then made separately, since
    // the last one tried holds a reason too many.
    size_t fits = reasons.size();
    for (size_t shown = 1; shown <= reasons.size(); ++shown) {
        CLCClickList* trial =
            MakeReasonList(std::vector<std::string>(reasons.begin(), reasons.begin() + static_cast<long>(shown)));
        if (trial->lineCount > kQuickReasonLines) {
            fits = shown - 1;
            break;
        }
    }
    CLCClickList* list =
        MakeReasonList(std::vector<std::string>(reasons.begin(), reasons.begin() + static_cast<long>(fits)));
    // Retained for the caller, unlike the lists that were only measured.
    list->retain();
    list->event.SetHandler(this, event_selector(CGiveRedFlower::OnReasonPicked), nullptr);
    return list;
}

bool CGiveRedFlower::OnReasonPicked(int id, void* p1, void*, void*) {
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    // The position is checked against the list now in the footer, since a rebuild may have put in
    // one with fewer reasons.
    if (id != CLCClickList::kEventRowTapped || !reasonList || !reasonEdit || index < 0 ||
        index >= reasonList->GetItemCount())
        return false;
    reasonEdit->SetPlainText(reasonList->GetItemText(index) ? reasonList->GetItemText(index) : "");
    return true;
}

void CGiveRedFlower::OpenReasonManager() {
    // Kept in a member because its address is handed out and must outlive this call, as a local's
    // would not. Being a copy, it also keeps the manager from being given the address of count
    // itself.
    managerCount = count;
    SetGlobalParam("redflower_needupdate", &reasonsChanged);
    SetGlobalParam("redflower_cnt", &managerCount);
    // The two parameters are there just while the manager is created, so that no later screen
    // finds them. What is written to reasonsChanged is looked at in onEnter, when this screen
    // comes back.
    CReasonMng* manager = CReasonMng::create();
    RemoveGlobalParam("redflower_needupdate");
    RemoveGlobalParam("redflower_cnt");
    if (!manager)
        return;
    CCScene* holder = CCScene::create();
    holder->addChild(manager);
    holder->setUserData(manager);
    CCDirector::sharedDirector()->pushScene(holder);
}

void CGiveRedFlower::BuildFooter() {
    const float s = HeightScale();
    // Made once, so that a count typed stays across rebuilds.
    if (!countEdit) {
        countEdit = MakeField("@redflower_count_title", kCountChars, CountText(count));
        if (CCSprite* arrow = MakeSideArrow(s)) {
            countEdit->SetBackgroundSprite(arrow, false, false);
            // MakeField has already built the field without the arrow, so it is built once more to
            // take it in.
            countEdit->Build();
        }
        countEdit->event.SetHandler(this, event_selector(CGiveRedFlower::OnCountFieldEvent), nullptr);
    }
    CC_SAFE_RELEASE_NULL(reasonEdit);
    reasonEdit = MakeField("@redflower_reason", kReasonChars, lastReason);
    if (CCSprite* arrow = MakeSideArrow(s)) {
        reasonEdit->SetBackgroundSprite(arrow, false, false);
        reasonEdit->Build();
    }
    reasonEdit->event.SetHandler(this, event_selector(CGiveRedFlower::OnReasonFieldEvent), nullptr);
    CC_SAFE_RELEASE_NULL(reasonList);
    reasonList = MakeQuickReasons();
    CC_SAFE_RELEASE_NULL(actionBar);
    actionBar = CLCMultiNodeButton::create();
    actionBar->retain();
    actionBar->layoutWidth = mainSize.width;
    actionBar->tbBorderGap = 40 * s;
    actionBar->AddBackArrow(kBack, kCaptionColour, s);
    // An opener's receivers leave no teams to pick: the toggle's place stays, empty, so that the other
    // buttons stand where they always do.
    const bool freeChoice = receiverIds.empty();
    // When the opener chose the receivers the item gets kNoTeam, which has no case of its own in
    // OnActionBar.
    actionBar->AddFrameText(teamMode ? "@rf_group_off" : "@rf_group", kNameColour,
                            static_cast<float>(StdFontSize(35)), freeChoice ? kTeam : kNoTeam, 1.2f);
    if (!freeChoice)
        actionBar->GetItem(actionBar->GetItemCount() - 1)->setVisible(false);
    actionBar->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn1.png", "@btntxt_ok", s), kGive);
    // The caption names what the next tap will do, not the present state; SelectAll flips the flag
    // and has the footer built again.
    actionBar->AddFrameText(selectAllNext ? "@classspace_btn_select_all" : "@rf_clear_all", kNameColour,
                            static_cast<float>(StdFontSize(35)), kSelectAll, 1.2f);
    actionBar->Build();
    actionBar->event.SetHandler(this, event_selector(CGiveRedFlower::OnActionBar), nullptr);
    CC_SAFE_RELEASE_NULL(letterBar);
    // The letters and the team tabs exclude each other: the first need teamMode off, the second
    // need it on.
    letterBar = letterIndex && !teamMode ? MakeLetterIndex() : nullptr;
    CC_SAFE_RELEASE_NULL(teamTabs);
    teamTabs = teamMode && !teams.empty() ? MakeTeamTabs() : nullptr;
    CCArray* nodes = CCArray::create();
    for (CCNode* node : {static_cast<CCNode*>(teamTabs), static_cast<CCNode*>(letterBar),
                         static_cast<CCNode*>(countEdit),
                         static_cast<CCNode*>(reasonEdit), static_cast<CCNode*>(reasonList),
                         static_cast<CCNode*>(actionBar)}) {
        if (!node)
            continue;
        // countEdit outlives a rebuild and may still hang in the old footer, and cocos2d-x does
        // not let a node that has a parent be added to another. The reference this screen holds
        // keeps it alive while it is taken out.
        node->removeFromParent();
        nodes->addObject(node);
    }
    SetFooterNodes(8 * s, nodes, kSeparator, nullptr);
    // A footer of another height changes mainPosition and mainSize, so list and page have to
    // follow. In the call from init neither is set up yet, hence the tests.
    if (listView && listView->listView) {
        listView->setPosition(mainPosition);
        listView->SetViewSize(mainSize);
    }
    if (page) {
        page->setPosition(mainPosition);
        page->setContentSize(mainSize);
    }
}

bool CGiveRedFlower::OnPupilTouched(int id, void* p1, void* p2, void*) {
    auto* row = static_cast<CLCMultiNodeButton*>(p1);
    if (id != CLCMultiNodeButton::kEventTapped || !row)
        return false;
    // p2 carries the position within the row; the value stored there by BuildGrid is the index in
    // the whole class.
    const int index = row->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
    if (index < 0 || static_cast<size_t>(index) >= pupils.size())
        return true;
    TogglePupil(static_cast<size_t>(index));
    return true;
}

void CGiveRedFlower::TogglePupil(size_t index) {
    if (index >= pupils.size())
        return;
    pupils[index].selected = !pupils[index].selected;
    // The tapped row is still reporting its tap: the rows are made anew on the next frame.
    unschedule(schedule_selector(CGiveRedFlower::RebuildGrid));
    // The earlier request is dropped first, so two taps before the next frame lead to one rebuild
    // that shows both.
    scheduleOnce(schedule_selector(CGiveRedFlower::RebuildGrid), 0);
    // Counted after the flip, so the message includes the pupil just tapped. Unselecting the last
    // one gives 0 and shows no message.
    const auto chosen = std::count_if(pupils.begin(), pupils.end(), [](const CGBKNameID& p) { return p.selected; });
    if (chosen > 0) {
        std::string text;
        FormatMsgString(&text, "@rf_selectedcnt", static_cast<int>(chosen));
        GetDialogServices().ShowAutoClearToast(text.c_str(), 0, kToastSeconds, kWhite, kBlack);
    }
}

void CGiveRedFlower::RebuildGrid(float) {
    BuildGrid();
}

void CGiveRedFlower::RebuildFooterLater(float) {
    BuildFooter();
}

void CGiveRedFlower::ToggleTeamLater(float) {
    ToggleTeamMode();
}

void CGiveRedFlower::SelectAllLater(float) {
    SelectAll();
}

void CGiveRedFlower::SelectAll() {
    // Applies the flag first and flips it afterwards: with it true all pupils shown become
    // selected and the button then offers to clear them. The grid is rebuilt for the flower
    // pictures, the footer for the caption.
    for (CGBKNameID& pupil : pupils)
        pupil.selected = selectAllNext;
    selectAllNext = !selectAllNext;
    BuildGrid();
    BuildFooter();
}

bool CGiveRedFlower::OnActionBar(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !actionBar)
        return false;
    switch (actionBar->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)))) {
        case kBack:
            CCDirector::sharedDirector()->popScene();
            return true;
        case kGive:
            // Can run while the bar reports its tap, because Give puts its own footer rebuild off
            // to the next frame.
            Give();
            return true;
        case kSelectAll:
            // The bar is still reporting its tap: it is made anew on the next frame.
            scheduleOnce(schedule_selector(CGiveRedFlower::SelectAllLater), 0);
            return true;
        case kTeam:
            scheduleOnce(schedule_selector(CGiveRedFlower::ToggleTeamLater), 0);
            return true;
        default:
            return false;
    }
}

bool CGiveRedFlower::Give() {
    // The field is read again here because count follows typing only when the sign changes, so it
    // may still hold an older number.
    const int typed = CRedFlowerGift::ParseCount(countEdit && countEdit->GetText() ? countEdit->GetText() : "");
    if (const char* problem = CRedFlowerGift::CountProblem(typed)) {
        GetDialogServices().ShowAutoClearToast(GetMsgString(problem, ""), 0, kToastSeconds, kWhite, kBlack);
        return false;
    }
    // A refused count is not taken: a count of 0 would stop the field's sign from ever being followed.
    if (typed * count < 0)
        scheduleOnce(schedule_selector(CGiveRedFlower::RebuildFooterLater), 0);
    // Taken over only after the check, and after the comparison above, which needs the old sign:
    // with a count of 2 a typed -3 gives -6 and asks for the other list of reasons.
    count = typed;
    const std::string reason = reasonEdit && reasonEdit->GetText() ? reasonEdit->GetText() : "";
    if (reason.empty()) {
        GetDialogServices().ShowMsgBox(count >= 1 ? "@mygift_showmsg_noreason" : "@mygift_showmsg_negnoreason",
                                       nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
        return false;
    }
    CRedFlowerGift::Record record;
    for (const CGBKNameID& pupil : pupils) {
        if (pupil.selected)
            record.receiverIds.push_back(pupil.userId);
    }
    if (record.receiverIds.empty()) {
        GetDialogServices().ShowMsgBox("@select_present_flower_users", nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return false;
    }
    record.classId = ClassId();
    record.count = count;
    record.reason = reason;
    record.subId = subId;
    // Needs team mode and a full choice: with 5 pupils shown, 5 selected count as the whole team
    // and 4 do not.
    record.wholeTeam = teamMode && record.receiverIds.size() == pupils.size();
    retain();  // the reply finds the screen
    // The callback uses this screen, which may be popped before the reply comes. The reference
    // taken above must be given back exactly once: by the callback after a send that started, or
    // below when Send returns false. In the callback release comes last, since it may destroy the
    // screen.
    if (!gift->Send(record, [this](bool given) {
            OnGiven(given);
            release();
        })) {
        release();
        return false;
    }
    return true;
}

void CGiveRedFlower::OnGiven(bool given) {
    // After a failure the chosen pupils, the count and the reason stay, so the user can try again.
    if (!given)
        return;
    // Taken from the record that was sent and not from count, which the field may have changed
    // while the reply was under way.
    const int sent = gift->Sent().count;
    const char* text = sent >= 1 ? "@redflower_show_add_success" : "@redflower_show_dec_success";
    // A screen opened for given receivers has done its work and closes. Otherwise it stays open
    // with nobody selected, ready for the next gift.
    if (!receiverIds.empty()) {
        ShowMessageAndClose(text, kMsgBoxSuccessIcon);
        return;
    }
    for (CGBKNameID& pupil : pupils)
        pupil.selected = false;
    selectAllNext = true;
    // Stored before BuildFooter, which makes the reason field anew and fills it from lastReason,
    // so the reason just used is offered again.
    lastReason = gift->Sent().reason;
    BuildGrid();
    BuildFooter();
    GetDialogServices().ShowAutoClearToast(GetMsgString(text, ""), 0, kToastSeconds, kWhite, kBlack);
}
