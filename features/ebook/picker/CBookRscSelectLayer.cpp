/*
 * Holds the teacher's choice while the picker is open: a working copy of the page's resources and
 * the favourites, shown beside lists queried from the server, one list per tab. Ticks and stars
 * are looked up by path, change the working lists and redraw the current tab. Nothing of the
 * selection reaches the book's own set until Confirm, which first uploads the files that need it,
 * then saves what has changed and fires one result when the last save has answered. The layer also
 * registers itself as a global parameter, and its downloader reports back here so that the list
 * and the preview are drawn afresh.
 */
#include "features/ebook/picker/CBookRscSelectLayer.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqUploadBatchRun.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/vqEbookApi.h"
#include "features/ebook/picker/CBookRscSelectListView.h"
#include "features/ebook/picker/vqTabRows.h"
#include "features/ebook/preview/CClassRscPreview.h"
#include "features/ebook/rsc/CBookKPRscFromBeike.h"
#include "features/ebook/rsc/CBookKPRscFromKV.h"
#include "features/ebook/rsc/CBookKPRscFromRsc.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CBookRscDownloader.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CLabelTextList.h"

#include <algorithm>

using namespace cocos2d;

namespace {

const ccColor3B kTextColour{33, 33, 33};
const ccColor3B kCurrentColour{0, 191, 243};
const ccColor3B kLineColour{241, 242, 244};
const ccColor3B kWhite{255, 255, 255};
const ccColor3B kBoxColour{3, 157, 149};
constexpr int kTouchPriority = -80;
// In cocos2d-x the lower number is asked first, so the lists get a touch before the layer beneath
// them.
constexpr int kListTouchPriority = -86;

float Font(float points) {
    return points * GetScreenStateServices().GetFontScale();
}

// Looked up at each use, because the preview is made apart from this layer and may not be there;
// callers check for null.
CClassRscPreview* Preview() {
    return static_cast<CClassRscPreview*>(GetGlobalParam(CClassRscPreview::kParamName));
}

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

const char* TabText(int tab) {
    switch (tab) {
        case CBookRscSelectLayer::kTabSelected:
            return "@ctb_rsc_selected";
        case CBookRscSelectLayer::kTabFavourites:
            return "@btntxt_common_favorite";
        case CBookRscSelectLayer::kTabRecommended:
            return "@ctb_rsc_recommand";
        case CBookRscSelectLayer::kTabOwn:
            return "@ctb_rsc_self";
        case CBookRscSelectLayer::kTabSchool:
            return "@ctb_rsc_school";
        case CBookRscSelectLayer::kTabCounty:
            return "@ctb_rsc_county";
        case CBookRscSelectLayer::kTabCity:
            return "@ctb_rsc_city";
        case CBookRscSelectLayer::kTabProvince:
            return "@ctb_rsc_province";
        case CBookRscSelectLayer::kTabOwnPreparation:
            return "@ctb_rsc_selfbeike";
        case CBookRscSelectLayer::kTabSchoolPreparation:
            return "@ctb_rsc_schoolbeike";
        default:
            return "";
    }
}

// Compares a range, so the area tabs must keep consecutive values from kTabOwn to kTabProvince in
// the enum.
bool IsAreaTab(int tab) {
    return tab >= CBookRscSelectLayer::kTabOwn && tab <= CBookRscSelectLayer::kTabProvince;
}

bool IsPreparationTab(int tab) {
    return tab == CBookRscSelectLayer::kTabOwnPreparation ||
           tab == CBookRscSelectLayer::kTabSchoolPreparation;
}

CBookKPRscFromRsc* AreaSource(uint64_t indexId, int owner, int areaType, int areaId, int sortType) {
    CBookKPRscFromRsc* source = CBookKPRscFromRsc::create();
    source->SetQuery(indexId, owner, areaType, areaId, sortType, 1);
    return source;
}

CBookKPRscFromBeike* PreparationSource(uint64_t indexId, int teacherId, int schoolId) {
    CBookKPRscFromBeike* source = CBookKPRscFromBeike::create();
    source->SetQuery(indexId, teacherId, schoolId);
    return source;
}

}  // namespace

CBookRscSelectLayer* CBookRscSelectLayer::create() {
    auto* layer = new CBookRscSelectLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    // Registered on creation, before InitWithBook has run; code that finds the layer this early
    // meets null lists, which IsSelected and IsFavourite allow for.
    SetGlobalParam(kParamName, layer);
    return layer;
}

CBookRscSelectLayer::~CBookRscSelectLayer() {
    // A newer picker may have registered itself under the same name in the meantime; its entry
    // must stay.
    if (GetGlobalParam(kParamName) == this)
        RemoveGlobalParam(kParamName);
    for (CBookRscSelectListView* list : m_lists)
        list->release();
    // The batch calls back into this layer, so it is cancelled before the reference is given up.
    if (m_pUploads) {
        m_pUploads->CancelAll();
        m_pUploads->release();
    }
    if (m_pDownloader) {
        m_pDownloader->ClearHandler();
        m_pDownloader->release();
    }
    // These lists can outlive the layer, the page's set above all, since the book hands it out as
    // well. A handler left on them would call a destroyed object when a load or save answers. The
    // entries are null if InitWithBook never got that far.
    for (CBookKPRscFromKV* list : {m_pBookSet, m_pSelection, m_pFavourites}) {
        if (list) {
            list->ClearHandler();
            list->release();
        }
    }
    if (m_pPage)
        m_pPage->release();
    if (m_pBook)
        m_pBook->release();
}

bool CBookRscSelectLayer::InitWithBook(CBookInfo* book, CBookPageInfo* page, CCSize size) {
    // The page's set must exist; without it nothing is retained and the picker does not open.
    CBookKPRscFromKV* bookSet = book && page ? book->GetKPResourceOfPage(page) : nullptr;
    if (!bookSet)
        return false;
    book->retain();
    page->retain();
    bookSet->retain();
    m_pBook = book;
    m_pPage = page;
    m_pBookSet = bookSet;
    CBookKPInfo* chapter = book->FindChapterByPage(page->no);
    // A page outside the chapters gets the index 0, and the queries below are then made with 0.
    m_nIndexId = chapter ? chapter->index_id : 0;
    // The selection is a separate list, so ticks can be dropped by closing the picker without a
    // trace in the book's set.
    m_pSelection = CBookKPRscFromKV::create();
    m_pSelection->retain();
    // A page set not read yet is read by the copy: a copy of nothing would save over the server's list.
    if (bookSet->loaded) {
        m_pSelection->CopyFrom(bookSet);
    } else {
        // Read at once: Confirm can save only a list that was read, whichever tabs the teacher looked at.
        m_pSelection->SetKPId(bookSet->id, CBookKPRscFromKV::kSelection, bookSet->owner);
        m_pSelection->Load();
    }
    // Ticks shown before the page's selection arrived are drawn again once it has.
    m_pSelection->SetHandler(this, event_selector(CBookRscSelectLayer::OnSelectionLoaded), nullptr);
    m_pFavourites = CBookKPRscFromKV::create();
    m_pFavourites->retain();
    // Favourites go by the chapter's index, not by the page's set, so they are the same on the
    // chapter's other pages.
    m_pFavourites->SetKPId(m_nIndexId, CBookKPRscFromKV::kFavourites, 0);
    m_pFavourites->Load();
    m_pDownloader = CBookRscDownloader::create(book, bookSet->id);
    m_pDownloader->retain();
    m_pDownloader->SetHandler(this, event_selector(CBookRscSelectLayer::OnDownloadEvent), nullptr);

    setContentSize(size);
    setColor(kWhite);
    setOpacity(255);
    EnsureTouchPriority(kTouchPriority);
    // Room for four lines of the tab font: 120 at font scale 1. The tab names are fitted into this
    // height, and the lists get what is left below the separator.
    m_fTabBarHeight = 4 * Font(30);
    const float line = std::max(1.0f, 2 * GetScreenStateServices().GetDesignScale());
    MakeLists(CCSize(size.width, size.height - m_fTabBarHeight - line));
    if (CCLayerColor* separator =
            CCLayerColor::create(ccc4(kLineColour.r, kLineColour.g, kLineColour.b, 255), size.width, line)) {
        separator->setPosition(ccp(0, size.height - m_fTabBarHeight - line));
        addChild(separator);
    }
    // The tab is switched first, because the headers take their colour and underline from the
    // current tab.
    SwitchTab(kTabRecommended);
    BuildTabBar();
    return true;
}

// Makes a list only for the tabs that apply to the user. A tab without a list gets no header and
// cannot be shown, so a user without a school sees neither the school's resources nor its lesson
// preparations. The numbers 3, 1, 7 and 6 for the recommended, school, county and city lists match
// the area types used in the upload address; the user's own list goes by owner instead.
void CBookRscSelectLayer::MakeLists(CCSize listSize) {
    const int user = SignedInUserId();
    CGroupInfo* school = GetSchoolZone();
    const int schoolId = school ? school->m_nZoneId : 0;
    const int countyId = school ? school->m_nCounty : 0;
    const int cityId = school ? school->m_nCity : 0;
    AddList(kTabSelected, m_pSelection, listSize);
    AddList(kTabFavourites, m_pFavourites, listSize);
    AddList(kTabRecommended, AreaSource(m_nIndexId, 0, 3, 0, 1), listSize);
    AddList(kTabOwn, AreaSource(m_nIndexId, user, 0, 0, 0), listSize);
    if (schoolId)
        AddList(kTabSchool, AreaSource(m_nIndexId, 0, 1, schoolId, 0), listSize);
    if (countyId)
        AddList(kTabCounty, AreaSource(m_nIndexId, 0, 7, countyId, 0), listSize);
    if (cityId)
        AddList(kTabCity, AreaSource(m_nIndexId, 0, 6, cityId, 0), listSize);
    AddList(kTabOwnPreparation, PreparationSource(m_nIndexId, user, 0), listSize);
    if (schoolId)
        AddList(kTabSchoolPreparation, PreparationSource(m_nIndexId, 0, schoolId), listSize);
}

void CBookRscSelectLayer::AddList(int tab, CBookKPRsc* source, CCSize size) {
    CBookRscSelectListView* list = CBookRscSelectListView::create();
    if (!list || !list->InitWithViewSize(size, CListView::kDirectionVertical,
                                         40 * GetScreenStateServices().GetDesignScale()))
        return;
    // The last argument is true for the selected tab alone.
    list->Setup(source, m_pBook, tab, tab == kTabSelected);
    list->setPosition(CCPointZero);
    list->setTouchPriority(kListTouchPriority);
    // The layer keeps its own reference, because a list leaves its parent whenever another tab is
    // shown and would otherwise be freed.
    list->retain();
    m_lists.push_back(list);
}

CGroupInfo* CBookRscSelectLayer::GetSchoolZone() {
    // A school record with a zone id of 0 counts as no school.
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    return school && school->m_nZoneId ? school : nullptr;
}

CBookRscSelectListView* CBookRscSelectLayer::FindTabList(int tab) const {
    for (CBookRscSelectListView* list : m_lists) {
        if (list->GetTab() == tab)
            return list;
    }
    return nullptr;
}

bool CBookRscSelectLayer::SwitchTab(int tab) {
    // The former list comes off before the current tab changes, since it is found by that number.
    if (CBookRscSelectListView* shown = FindTabList(m_nCurrentTab); shown && shown->getParent())
        shown->removeFromParent();
    m_nCurrentTab = tab;
    CBookRscSelectListView* list = FindTabList(tab);
    if (!list)
        return false;
    addChild(list, kListZOrder);
    list->Reload();
    // Fired after the new list is in place, so a handler that asks for the current tab gets the
    // new one. The headers are not redrawn here; callers follow with BuildTabBar.
    Fire(kTabSwitched, reinterpret_cast<void*>(static_cast<intptr_t>(tab)), nullptr);
    return true;
}

CCNode* CBookRscSelectLayer::CreateTabHeader(int tab) {
    if (!FindTabList(tab))
        return nullptr;
    std::string text = GetRscString(TabText(tab));
    // The triangle marks the tabs that open a choice when tapped again; the fallback is the same
    // sign as text.
    if (IsAreaTab(tab) || IsPreparationTab(tab))
        text += std::string(" ") + GetRscString("@common_down_triangle", "\u25bc");
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "宋体", Font(30));
    if (!label)
        return nullptr;
    const bool current = tab == m_nCurrentTab;
    label->setColor(current ? kCurrentColour : kTextColour);
    CCSprite* underline = current ? CCSprite::create("ui/teachtool/ico/selectbar.png") : nullptr;
    // The underline takes the name's width, so the tabs keep their places whichever is current.
    const float width = label->getContentSize().width;
    // Only the width is stretched: a bar picture 50 wide under a name 150 wide gets a factor of 3.
    if (underline && underline->getContentSize().width > 0)
        underline->setScaleX(width / underline->getContentSize().width);
    CCLayer* header = CCLayer::create();
    // The name just above the underline's place, so that rows of tabs stack closely.
    const float underlineRoom = Font(30) / 2;
    header->setContentSize(CCSize(width, label->getContentSize().height + underlineRoom));
    label->setPosition(ccp(width / 2, label->getContentSize().height / 2 + underlineRoom));
    header->addChild(label);
    if (underline) {
        underline->setAnchorPoint(ccp(0.5f, 0));
        underline->setPosition(ccp(width / 2, 0));
        header->addChild(underline);
    }
    // The tab number travels in the tag; OnTabNode and GetTabHeader read it back.
    header->setTag(tab);
    return header;
}

void CBookRscSelectLayer::BuildTabBar() {
    // The old headers leave the touch list before their bar goes, as removing the bar may free
    // them.
    for (CCNode* header : m_tabHeaders)
        RemoveTouchNode(header);
    m_tabHeaders.clear();
    if (m_pTabBar)
        m_pTabBar->removeFromParent();
    m_pTabBar = CCLayer::create();
    const CCSize size = getContentSize();
    m_pTabBar->setContentSize(CCSize(size.width, m_fTabBarHeight));
    m_pTabBar->setPosition(ccp(0, size.height - m_fTabBarHeight));
    addChild(m_pTabBar);
    // Five places at most: three fixed tabs, one for the area last chosen and one for the lesson
    // preparation last chosen. A place whose tab has no list is left out.
    for (int tab : {int(kTabSelected), int(kTabFavourites), int(kTabRecommended), m_nAreaChoice,
                    m_nPreparationChoice}) {
        if (CCNode* header = CreateTabHeader(tab))
            m_tabHeaders.push_back(header);
    }
    if (m_tabHeaders.empty())
        return;
    std::vector<float> widths;
    float height = 0;
    for (CCNode* header : m_tabHeaders) {
        widths.push_back(header->getContentSize().width);
        height = std::max(height, header->getContentSize().height);
    }
    // Tabs that do not fit one row take more rows before they shrink, so that their names stay readable
    // in a narrow picker.
    const float gap = 30 * GetScreenStateServices().GetDesignScale();
    const float margin = Font(30) / 2;
    const vqTabRows rows = vqTabRows::Fit(widths, gap, size.width - 2 * margin, m_fTabBarHeight, height);
    // The rows share the bar evenly, so two rows in a bar of 120 get 60 each.
    const float rowHeight = m_fTabBarHeight / static_cast<float>(rows.rowStarts.size());
    for (size_t row = 0; row < rows.rowStarts.size(); ++row) {
        const size_t first = rows.rowStarts[row];
        // A row ends where the next one starts; the last one ends with the headers.
        const size_t end = row + 1 < rows.rowStarts.size() ? rows.rowStarts[row + 1] : m_tabHeaders.size();
        float width = 0;
        // A gap counts only between tabs: widths of 100 and 80 with a gap of 30 make 210, and in a
        // layer 400 wide the row starts at 95.
        for (size_t i = first; i < end; ++i)
            width += (i > first ? gap : 0) + widths[i];
        float x = (size.width - width * rows.scale) / 2;
        // Centres the tallest header in its row, counted from the top: in a bar of 120 with two
        // rows and a height of 40 at scale 1, the rows sit at 70 and 10.
        const float y =
            m_fTabBarHeight - (static_cast<float>(row) + 0.5f) * rowHeight - height * rows.scale / 2;
        for (size_t i = first; i < end; ++i) {
            CCNode* header = m_tabHeaders[i];
            header->setAnchorPoint(CCPointZero);
            header->setScale(rows.scale);
            header->setPosition(ccp(x, y));
            m_pTabBar->addChild(header);
            AddTouchNode(header, this, touchnode_selector(CBookRscSelectLayer::OnTabNode), false);
            x += (widths[i] + gap) * rows.scale;
        }
    }
}

CCNode* CBookRscSelectLayer::GetTabHeader(int tab) const {
    for (CCNode* header : m_tabHeaders) {
        if (header->getTag() == tab)
            return header;
    }
    return nullptr;
}

void CBookRscSelectLayer::OnTabNode(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped)
        OnTabTapped(node->getTag());
}

void CBookRscSelectLayer::OnTabTapped(int tab) {
    // A tap on another tab only switches to it. Only a second tap on the current tab goes on to
    // the choices, and only for the tabs that stand for several lists.
    if (tab != m_nCurrentTab) {
        SwitchTab(tab);
        BuildTabBar();
        return;
    }
    const bool area = IsAreaTab(tab);
    if (!area && !IsPreparationTab(tab))
        return;
    CLabelTextList* choices = CLabelTextList::create();
    const std::vector<int> members = area ? std::vector<int>{kTabOwn, kTabSchool, kTabCounty, kTabCity}
                                          : std::vector<int>{kTabOwnPreparation, kTabSchoolPreparation};
    for (int member : members)
        choices->AddItem(TabText(member), member);
    // Anchored to the tapped header, which BuildTabBar replaces once a choice is made.
    choices->ShowSelect(GetTabHeader(tab), this, event_selector(CBookRscSelectLayer::OnTabChoice), nullptr,
                        nullptr, kWhite, kTextColour, ccc3(211, 211, 211), Font(30));
}

bool CBookRscSelectLayer::OnTabChoice(int id, void*, void* p2, void*) {
    // Events other than a choice, or one without its node, are left alone. The chosen node carries
    // the tab number in its user data, as given to AddItem.
    if (id != CNodeSelect::kChosen || !p2)
        return false;
    ChooseTab(static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData())));
    return true;
}

// Remembers the choice before the bar is built again, since BuildTabBar shows the remembered tab
// in the group's place. A tab outside both groups changes nothing.
void CBookRscSelectLayer::ChooseTab(int tab) {
    if (IsAreaTab(tab))
        m_nAreaChoice = tab;
    else if (IsPreparationTab(tab))
        m_nPreparationChoice = tab;
    else
        return;
    SwitchTab(tab);
    BuildTabBar();
}

void CBookRscSelectLayer::ReloadCurrentList() {
    if (CBookRscSelectListView* list = FindTabList(m_nCurrentTab))
        list->Reload();
}

CBookRscBase* CBookRscSelectLayer::FindInLists(const char* path, int* groupType) const {
    // Searches in the order the lists were made, so the selection and the favourites come before
    // the server's lists, and the first hit decides both the resource and its group type.
    for (CBookRscSelectListView* list : m_lists) {
        if (CBookRscBase* rsc = list->GetSource()->FindResourceByPath(path, groupType))
            return rsc;
    }
    return nullptr;
}

bool CBookRscSelectLayer::IsSelected(const char* path) const {
    // Two objects with the same path count as the same resource, so a tick shows on every tab that
    // lists it.
    return m_pSelection && m_pSelection->FindResourceByPath(path, nullptr);
}

bool CBookRscSelectLayer::IsFavourite(const char* path) const {
    return m_pFavourites && m_pFavourites->FindResourceByPath(path, nullptr);
}

void CBookRscSelectLayer::ToggleSelect(const char* path) {
    int type = 0;
    CBookRscBase* found = FindInLists(path, &type);
    // A path that no list holds has neither a resource to copy nor a group type to file it under.
    if (!found)
        return;
    if (CBookRscBase* chosen = m_pSelection->FindResourceByPath(path, nullptr)) {
        m_pSelection->RemoveResource(chosen);
    } else {
        // The selection gets its own copy, so it does not share the object with the list in which
        // it was ticked.
        CBookRscBase* clone = found->Clone();
        if (!clone)
            return;
        m_pSelection->FindGroup(type, true)->AddUnique(clone);
        GetDialogServices().ShowAutoClearToast(GetMsgString("@ctb_selected"), 0, 2.0f, kWhite, kBoxColour);
    }
    // Marks the selection as changed; without the mark SaveSelection would pass over it.
    m_pSelection->Touch();
    ReloadCurrentList();
}

// True only when each resource is ticked; a group without resources therefore counts as selected.
bool CBookRscSelectLayer::IsGroupSelected(const CBookKPRscGroup* group) const {
    for (const CBookRscBase* rsc : group->GetResources()) {
        if (!IsSelected(rsc->GetPath()))
            return false;
    }
    return true;
}

void CBookRscSelectLayer::ToggleSelectGroup(CBookKPRscGroup* group) {
    if (IsGroupSelected(group)) {
        for (CBookRscBase* rsc : group->GetResources()) {
            if (CBookRscBase* chosen = m_pSelection->FindResourceByPath(rsc->GetPath(), nullptr))
                m_pSelection->RemoveResource(chosen);
        }
    } else {
        // A partly ticked group is completed, not cleared: with 2 of 5 ticked the other 3 are
        // added, and only the next tap takes all 5 out.
        CBookKPRscGroup* into = m_pSelection->FindGroup(group->GetType(), true);
        for (CBookRscBase* rsc : group->GetResources()) {
            if (!IsSelected(rsc->GetPath()))
                into->AddUnique(rsc);
        }
    }
    m_pSelection->Touch();
    ReloadCurrentList();
}

bool CBookRscSelectLayer::ToggleFavorite(CBookRscBase* rsc) {
    if (!rsc || !rsc->GetPath() || !*rsc->GetPath())
        return false;
    // A copy of the text, because the path is still needed after the favourite that held it may
    // have been removed.
    const std::string path = rsc->GetPath();
    // The type to file the resource under if no list knows its path.
    int type = CBookKPRscGroup::kImage;
    FindInLists(path.c_str(), &type);
    int opt = 1;
    if (IsFavourite(path.c_str())) {
        // The caller's object may be the favourite that goes.
        rsc->retain();
        // Removes until none is found, so the same path stored twice does not leave the star lit.
        while (CBookRscBase* favourite = m_pFavourites->FindResourceByPath(path.c_str(), nullptr))
            m_pFavourites->RemoveResource(favourite);
        // Released later rather than at once, because the preview below is still given this
        // object.
        rsc->autorelease();
        opt = 0;
    } else {
        CBookRscBase* clone = rsc->Clone();
        if (!clone)
            return false;
        m_pFavourites->FindGroup(type, true)->AddUnique(clone);
    }
    m_pFavourites->Touch();
    if (CClassRscPreview* preview = Preview())
        preview->UpdatePageFavorite(rsc);
    // Keeps the count on display in step without asking the server: one more for a new favourite,
    // one less for a removed one.
    if (CRscCountInfo* counter = CRscCountMsg::Get()->GetCounter(path.c_str()))
        counter->AddFavourite(opt ? 1 : -1);
    ReloadCurrentList();
    vqJson body;
    body.setInt64("index_id", static_cast<int64_t>(m_nIndexId));
    // 1 adds the favourite and 0 takes it away. The request's outcome is not waited for, and
    // without a client the change stays in the local list, which Confirm saves.
    body.setInt("opt", opt);
    body.setStdString("res", path);
    if (CVQHttpClient* client = EbookApiClient())
        client->RequestJsonBody("/ebook/res_favorite", nullptr, nullptr, nullptr, false, &body);
    return true;
}

bool CBookRscSelectLayer::DownloadRsc(CBookRscBase* rsc, bool chooseFolder) {
    return rsc && m_pDownloader->DownloadRsc(rsc, chooseFolder);
}

bool CBookRscSelectLayer::DownloadGroup(CBookKPRscGroup* group) {
    return group && m_pDownloader->DownloadGroup(group);
}

bool CBookRscSelectLayer::DownloadAddress(const std::string& url) {
    return m_pDownloader->DownloadAddress(url);
}

bool CBookRscSelectLayer::OnSelectionLoaded(int id, void*, void*, void*) {
    if (id != CBookKPRsc::kLoaded)
        return false;
    // Needed for the first arrival only; later redraws come from the toggles themselves.
    m_pSelection->ClearHandler();
    ReloadCurrentList();
    return true;
}

bool CBookRscSelectLayer::OnDownloadEvent(int id, void*, void*, void*) {
    if (id != CBookRscDownloader::kFinished)
        return false;
    ReloadCurrentList();
    // A file now downloaded opens from the preview's header instead of offering the folder download.
    if (CClassRscPreview* preview = Preview())
        preview->BuildHeader();
    return true;
}

void CBookRscSelectLayer::ClearPreviewMarks() {
    for (CBookRscSelectListView* list : m_lists)
        list->ClearPreviewMark();
}

void CBookRscSelectLayer::MarkAreaListsDirty() {
    for (CBookRscSelectListView* list : m_lists) {
        // The selection and the favourites are left out: they hold the teacher's unsaved changes,
        // not an answer to a query of an area.
        if (list->GetTab() != kTabSelected && list->GetTab() != kTabFavourites)
            list->SetDirty();
    }
}

// Gathers the uploads of both lists into one batch. With nothing to upload the save starts at
// once; with a running batch it waits for OnUploadBox.
void CBookRscSelectLayer::Confirm() {
    m_pUploads = vqUploadBatchRun::RenewBatch(m_pUploads);
    for (CBookKPRscFromKV* list : {m_pSelection, m_pFavourites}) {
        for (CBookKPRscGroup* group : list->GetGroups()) {
            for (CBookRscBase* rsc : group->GetResources())
                rsc->AddUploads(m_pUploads);
        }
    }
    // Refused (the user told) keeps the picker open with nothing saved.
    if (vqUploadBatchRun::StartBatch(m_pUploads, true, this,
                                     uploadbox_selector(CBookRscSelectLayer::OnUploadBox)) ==
        vqUploadBatchRun::Start::Nothing)
        SaveSelection();
}

void CBookRscSelectLayer::OnUploadBox(int code, void*) {
    // Goes on only when the batch reports itself done; for other codes nothing is saved.
    if (vqUploadBatchRun::UploadsDone(m_pUploads, code))
        FinishUpload();
}

void CBookRscSelectLayer::FinishUpload() {
    for (CBookKPRscFromKV* list : {m_pSelection, m_pFavourites}) {
        for (CBookKPRscGroup* group : list->GetGroups()) {
            // Cleared before saving, so that confirming again after a failed save does not start
            // from files still marked for upload.
            for (CBookRscBase* rsc : group->GetResources())
                rsc->needsUpload = false;
        }
    }
    SaveSelection();
}

bool CBookRscSelectLayer::StartSave(CBookKPRscFromKV* list) {
    // The handler is set before the save starts, so its answer finds a receiver. A save that does
    // not start will not answer, so the handler is taken off again and the whole run counts as
    // failed.
    list->SetHandler(this, event_selector(CBookRscSelectLayer::OnSaveDone), nullptr);
    if (list->Save(true)) {
        ++m_nPendingSaves;
        return true;
    }
    list->ClearHandler();
    m_nResult = kSaveFailed;
    return false;
}

void CBookRscSelectLayer::SaveSelection() {
    // Starts at 1 for this method itself, so the result cannot fire while saves are still being
    // started. With both lists changed the count goes to 3, EndSaveStep below makes it 2, and the
    // two answers bring it to 0. With neither changed it drops to 0 here and kSaved is fired at
    // once.
    m_nPendingSaves = 1;
    // Set anew for each run, so an earlier failure does not colour this one.
    m_nResult = kSaved;
    if (m_pSelection->changed) {
        // From here on the book's own set holds the new choice, before the server has answered.
        m_pBookSet->CopyFrom(m_pSelection);
        // Still changed until the server has it, so that the book's flush tries again after a failure.
        m_pBookSet->Touch();
        StartSave(m_pBookSet);
    }
    if (m_pFavourites->changed)
        StartSave(m_pFavourites);
    EndSaveStep();
}

bool CBookRscSelectLayer::OnSaveDone(int id, void* p1, void*, void*) {
    if (id != CBookKPRsc::kSaved && id != CBookKPRsc::kSaveFailed)
        return false;
    // One failure is enough: a later success of the other list does not set the result back.
    if (id == CBookKPRsc::kSaveFailed)
        m_nResult = kSaveFailed;
    if (auto* list = static_cast<CBookKPRsc*>(p1)) {
        // The opener may close the picker on the result, while the list is still answering its reply.
        list->retain();
        list->autorelease();
        list->ClearHandler();
    }
    EndSaveStep();
    return true;
}

void CBookRscSelectLayer::EndSaveStep() {
    // Fires once per run, with the result of both saves together.
    if (--m_nPendingSaves > 0)
        return;
    // The handler may close the picker and drop its last reference, so the layer is kept until the
    // autorelease pool is emptied.
    retain();
    autorelease();
    Fire(m_nResult, this, nullptr);
}
