/*
 * Shows one resource source as a list, a header row per group followed by rows of tiles, and
 * passes taps on to the picker layer. Reload is the centre: it asks an unloaded source to load,
 * the source's event comes back through OnSourceEvent, and Reload then builds the rows. New
 * content takes another path: a pop-up gives a kind, some kinds need a second pop-up, and an
 * editor is polled until its result becomes resources in the source. Setup has to come first,
 * since the list has no source or book without it.
 */
#include "features/ebook/picker/CBookRscSelectListView.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/picker/CBookRscActionIcon.h"
#include "features/ebook/picker/CBookRscKindPopup.h"
#include "features/ebook/picker/CBookRscSelectLayer.h"
#include "features/ebook/picker/CLCBookRscCell.h"
#include "features/ebook/preview/CClassRscPreview.h"
#include "features/ebook/rsc/CBookKPRscFromRsc.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CBookRscMainInfo.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CCommonEditParamInfo.h"

#include <algorithm>
#include <cstddef>

using namespace cocos2d;

namespace {

const ccColor3B kTextColour{33, 33, 33};
const ccColor3B kHeaderColour{242, 242, 242};
const ccColor3B kPreviewColour{0, 191, 243};
// Upper bound for one editor result; elements after the first 1000 are ignored.
constexpr size_t kMaxEditedElements = 1000;

// Scales a point size to the screen: 30 points at a font scale of 1.5 give 45.
float Font(float points) {
    return points * GetScreenStateServices().GetFontScale();
}

// Null while no picker is registered, so callers check the result before using it.
CBookRscSelectLayer* Picker() {
    return static_cast<CBookRscSelectLayer*>(GetGlobalParam(CBookRscSelectLayer::kParamName));
}

// The county of the uploader's school zone; without one that of the first area where the user holds the
// power of app 11.
int UploaderCountyId() {
    if (CGroupInfo* school = CBookRscSelectLayer::GetSchoolZone())
        return school->m_nCounty;
    vqSessionDataServices& session = GetSessionDataServices();
    const int zone = session.GetFirstPowerZone(11, true);
    // A negative zone means that no such power was found; the county is then 0, as it is when the
    // zone has no area.
    CAreaInfo* area = zone >= 0 ? session.GetArea(zone) : nullptr;
    return area ? area->GetCountyId() : 0;
}

// Makes a resource of that medium from the element, which the editor wrote.
CBookRscBase* FromEdited(vqJson& element, int medtype) {
    // The medium is written into the caller's element because the factory receives nothing but the
    // JSON and a flag.
    element.setInt("medtype", medtype);
    return CBookRscBase::CreateFromJson(element, true);
}

}  // namespace

// Gives the key of a text, not the text itself: ShowEmptyLabel looks it up. Codes without a case,
// such as 10, share the default key.
const char* vqRscEmptyText(int sourceCode) {
    switch (sourceCode) {
        case 4:
            return "@ctb_rscempty1";
        case 5:
            return "@ctb_rscempty2";
        case 6:
            return "@ctb_rscempty3";
        case 7:
            return "@ctb_rscempty4";
        case 8:
        case 9:
            return "@ctb_rscempty5";
        case 12:
        case 13:
            return "@ctb_rscempty7";
        default:
            return "@ctb_rscempty6";
    }
}

// The list comes back autoreleased, so the caller must retain it or add it to a parent; null when
// init fails.
CBookRscSelectListView* CBookRscSelectListView::create() {
    auto* list = new CBookRscSelectListView();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

// The source may outlive this list through other owners, so its handler is cleared before the
// reference is given up; otherwise a late load event would reach a deleted object. The label hangs
// in the parent, not in the list, and has to be removed separately.
CBookRscSelectListView::~CBookRscSelectListView() {
    if (m_pSource) {
        m_pSource->ClearHandler();
        m_pSource->release();
    }
    if (m_pBook)
        m_pBook->release();
    if (m_pEdit)
        m_pEdit->release();
    RemoveEmptyLabel();
}

// To be called once, with a non-null source and book: both are retained here and released in the
// destructor, and earlier ones would not be released.
void CBookRscSelectListView::Setup(CBookKPRsc* source, CBookInfo* book, int tab, bool selectionList) {
    source->retain();
    book->retain();
    m_pSource = source;
    m_pBook = book;
    m_nTab = tab;
    m_bSelectionList = selectionList;
    // A few rows per group: all measured, so that a reload can keep the content's top where it was.
    measureAll = true;
    SetHandler(this, event_selector(CBookRscSelectListView::OnListEvent), nullptr);
}

void CBookRscSelectListView::Reload() {
    if (!m_pSource)
        return CListView::Reload();
    // Both values describe the old content and have to be read before the cells go. The top edge
    // is the offset plus the height: -300 and 1000 give 700.
    const bool hadRows = GetCellCount() > 0;
    const float topEdge = getContentOffset().y + getContentSize().height;
    RemoveAllCells();
    if (!m_pSource->loaded) {
        // Handler and label are set before Load because the event can arrive inside that call.
        // OnSourceEvent has then already run a nested Reload, and a label set afterwards would
        // cover its result.
        m_pSource->SetHandler(this, event_selector(CBookRscSelectListView::OnSourceEvent), nullptr);
        ShowEmptyLabel("@ctb_readingrsc");
        // A source that cannot ask reports at once; the label then says it is empty.
        m_pSource->Load();
        return;
    }
    // Loaded but empty: the base class still lays out the list without rows, and the label names
    // the reason by source code.
    if (m_pSource->CountResources() == 0) {
        CListView::Reload();
        return ShowEmptyLabel(vqRscEmptyText(m_pSource->GetSourceCode()));
    }
    RemoveEmptyLabel();
    // A copy is sorted, so the source keeps its own order; the stable sort leaves groups of equal
    // type in the order the source gave.
    std::vector<CBookKPRscGroup*> groups = m_pSource->GetGroups();
    std::stable_sort(groups.begin(), groups.end(), [](const CBookKPRscGroup* a, const CBookKPRscGroup* b) {
        return a->GetType() < b->GetType();
    });
    // Groups of sources 4 and 5 get a header without a tick.
    const int code = m_pSource->GetSourceCode();
    for (CBookKPRscGroup* group : groups)
        AddGroupRows(group, code != 4 && code != 5);
    CListView::Reload();
    // After a load the rows were already removed by the earlier call, so the list starts at its
    // beginning; only a reload over existing rows keeps the place.
    if (!hadRows) {
        ScrollToBeginning(false);
    } else {
        // Keeps the top edge still when the height changes: with a top edge of 700 and a new
        // height of 1200 the offset becomes -500. With a new height of 600 it would be 100, which
        // is not negative, so the list scrolls to its end instead.
        const float offset = topEdge - getContentSize().height;
        if (offset < 0)
            setContentOffset(ccp(getContentOffset().x, offset));
        else
            ScrollToEnd(false);
    }
    // The tiles have just been built, so visit looks only for counters newer than this. A value
    // other than zero also switches that check on.
    m_nLastCheckMs = vq_now_milliseconds();
}

// An empty group adds nothing, not even its header.
void CBookRscSelectListView::AddGroupRows(CBookKPRscGroup* group, bool selectable) {
    if (group->GetResources().empty())
        return;
    const float width = getViewSize().width;
    if (CCNode* header = MakeGroupHeader(group, selectable))
        AddNode(header);
    const int type = group->GetType();
    const bool wide = type == CBookKPRscGroup::kExtra || type == CBookKPRscGroup::kPreparation;
    const std::vector<CBookRscBase*>& all = group->GetResources();
    // At least one column, or the loop below would never advance. With 3 columns, 7 resources give
    // rows of 3, 3 and 1.
    const size_t columns = static_cast<size_t>(std::max(1, CLCBookRscCell::ColumnsFor(width)));
    // A cell a row of tiles: the list draws and hit-tests only the rows in view.
    for (size_t first = 0; first < all.size(); first += columns) {
        const auto end = all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), first + columns));
        const std::vector<CBookRscBase*> row(all.begin() + static_cast<std::ptrdiff_t>(first), end);
        CLCBookRscCell* cell = CLCBookRscCell::create();
        if (cell && cell->InitWithResources(row, wide, m_bSelectionList, width)) {
            cell->setUserData(group);
            AddNode(cell);
        }
    }
}

// Builds the row from both ends: the name on the left, the icons from the right edge inwards. The
// group in the user data and the tags on the icons are what OnRowTap uses to recognise a tap.
CCNode* CBookRscSelectListView::MakeGroupHeader(CBookKPRscGroup* group, bool selectable) {
    const float width = getViewSize().width;
    const float font = Font(30);
    const float height = 2 * font;
    CCLayerColor* header =
        CCLayerColor::create(ccc4(kHeaderColour.r, kHeaderColour.g, kHeaderColour.b, 255), width, height);
    if (!header)
        return nullptr;
    header->setUserData(group);
    if (CCLabelTTF* label = CCLabelTTF::create(group->name.c_str(), "宋体", font)) {
        label->setColor(kTextColour);
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setPosition(ccp(font / 2, height / 2));
        header->addChild(label);
    }
    float right = width - font / 2;
    // The height check protects the division below. If the picture is missing, the tick moves to
    // the right edge.
    if (CCSprite* download = CCSprite::create("ui/teachtool/ico/dlfolder.png");
        download && download->getContentSize().height > 0) {
        download->setScale(0.8f * font / download->getContentSize().height);
        download->setAnchorPoint(ccp(1, 0.5f));
        download->setPosition(ccp(right, height / 2));
        download->setTag(kHeaderDownload);
        header->addChild(download);
        // Leaves one font size between the icons: with a width of 600 and a font of 30, right
        // starts at 585, and a square icon scaled to 24 moves it to 531.
        right -= download->getContentSize().width * download->getScale() + font;
    }
    if (selectable) {
        CBookRscSelectLayer* picker = Picker();
        CBookRscActionIcon* tick = CBookRscActionIcon::create();
        // The tick shows the picker's state at the moment the row is built; without a picker the
        // group counts as not selected.
        if (tick &&
            tick->SetState(picker && picker->IsGroupSelected(group) ? CBookRscActionIcon::kSelected
                                                                    : CBookRscActionIcon::kNotSelected)) {
            tick->setScale(height / std::max(1.0f, tick->getContentSize().height) * 0.8f);
            tick->setPosition(ccp(right - tick->getContentSize().width * tick->getScale(), 0.1f * height));
            tick->setTag(kHeaderSelect);
            header->addChild(tick);
        }
    }
    return header;
}

// Takes a text key and replaces any earlier label. The label is a sibling of the list, so it stays
// in place while the content scrolls; if the list has no parent yet, onEnter attaches it.
void CBookRscSelectListView::ShowEmptyLabel(const char* text) {
    RemoveEmptyLabel();
    CCLabelTTF* label = CCLabelTTF::create(GetMsgString(text), "宋体", Font(30));
    if (!label)
        return;
    label->setColor(kTextColour);
    // Our own reference keeps the label alive while onExit has it detached from the parent.
    label->retain();
    m_pEmptyLabel = label;
    if (CCNode* parent = getParent()) {
        label->setPosition(getPosition() + ccp(getViewSize().width / 2, getViewSize().height / 2));
        parent->addChild(label, kLabelZOrder);
    }
}

void CBookRscSelectListView::RemoveEmptyLabel() {
    if (!m_pEmptyLabel)
        return;
    // Two references end here: the parent's through the removal, ours through the release.
    m_pEmptyLabel->removeFromParent();
    m_pEmptyLabel->release();
    m_pEmptyLabel = nullptr;
}

// The flag drops first, so one mark causes one reload. A source that is not loaded is left alone.
void CBookRscSelectListView::ReloadIfDirty() {
    if (!m_bDirty)
        return;
    m_bDirty = false;
    if (m_pSource && m_pSource->loaded) {
        // The rows hold plain pointers to groups, so they go before the source is cleared.
        RemoveAllCells();
        m_pSource->Clear();
        Reload();
    }
}

void CBookRscSelectListView::onEnter() {
    // Comes first because a reload can replace or remove the label handled below.
    ReloadIfDirty();
    if (m_pEmptyLabel) {
        m_pEmptyLabel->setVisible(true);
        if (!m_pEmptyLabel->getParent() && getParent()) {
            m_pEmptyLabel->setPosition(getPosition() +
                                       ccp(getViewSize().width / 2, getViewSize().height / 2));
            getParent()->addChild(m_pEmptyLabel, kLabelZOrder);
        }
    }
    CListView::onEnter();
}

// As a sibling, the label would stay on screen after the list has left; it is detached here and
// put back by onEnter.
void CBookRscSelectListView::onExit() {
    if (m_pEmptyLabel) {
        m_pEmptyLabel->setVisible(false);
        m_pEmptyLabel->removeFromParent();
    }
    CListView::onExit();
}

// Needs a source, which visit has checked. Resources without a counter are passed over, and the
// first newer counter ends the search.
bool CBookRscSelectListView::CountersChangedSince(int64_t time) {
    CRscCountMsg* counters = CRscCountMsg::Get();
    for (const CBookKPRscGroup* group : m_pSource->GetGroups()) {
        for (const CBookRscBase* rsc : group->GetResources()) {
            const CRscCountInfo* counter = counters->GetCounter(rsc->GetPath());
            if (counter && counter->updateTime > time)
                return true;
        }
    }
    return false;
}

// Runs with each drawing of the list, so the walk over all resources is limited to once per
// kCountCheckMs. Until rows have been built the last time is 0 and nothing is checked.
void CBookRscSelectListView::visit() {
    const int64_t now = vq_now_milliseconds();
    if (m_pSource && m_nLastCheckMs && now - m_nLastCheckMs >= kCountCheckMs) {
        // Compares against the previous check time, so it must run before that time is
        // overwritten.
        const bool changed = CountersChangedSince(m_nLastCheckMs);
        m_nLastCheckMs = now;
        if (changed)
            RefreshTiles();
    }
    CListView::visit();
}

void CBookRscSelectListView::RefreshTiles() {
    // Only the rows drawn again take the counts; the list and its place stay as they are.
    for (int i = 0; i < GetCellCount(); ++i) {
        // Header rows fail the cast and are skipped.
        if (auto* cell = dynamic_cast<CLCBookRscCell*>(GetNodeAt(i)))
            cell->RefreshCounts();
    }
}

// Replaces an empty chapter by its parent entry and returns true once that load has been started.
// Each further empty result climbs one level: in unit, chapter, section, point, an empty point
// tries the section, then the chapter, and stops there because the unit has no parent.
bool CBookRscSelectListView::LoadEnclosingSection() {
    auto* area = dynamic_cast<CBookKPRscFromRsc*>(m_pSource);
    CBookKPInfo* entry = area ? m_pBook->FindChapterById(area->id) : nullptr;
    CBookKPInfo* parent = entry ? entry->parent : nullptr;
    // A top-level entry covers a whole unit: too wide to stand for an empty point.
    if (!parent || !parent->parent || !parent->index_id)
        return false;
    area->Clear();
    area->id = parent->index_id;
    // OnSourceEvent has just cleared the handler, so it is set again, and before Load for the same
    // reason as in Reload.
    area->SetHandler(this, event_selector(CBookRscSelectListView::OnSourceEvent), nullptr);
    area->Load();
    return true;
}

bool CBookRscSelectListView::OnSourceEvent(int id, void*, void*, void*) {
    if (id != CBookKPRsc::kLoaded && id != CBookKPRsc::kLoadedEmpty)
        return false;
    // Cleared before the enclosing section is tried, since that call sets the handler anew and a
    // later clearing would lose its event.
    m_pSource->ClearHandler();
    if (id == CBookKPRsc::kLoadedEmpty && LoadEnclosingSection())
        return true;
    Reload();
    return true;
}

bool CBookRscSelectListView::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id != kRowTapped || !p1 || !p2)
        return false;
    OnRowTap(static_cast<CCNode*>(p1), *static_cast<CCPoint*>(p2));
    return true;
}

// Tells tile rows from headers by the cast. On a tile, an icon goes to the picker and the rest
// opens the preview; tapping the tile already previewed does nothing. Without a picker, a tap on
// an icon previews as well.
void CBookRscSelectListView::OnRowTap(CCNode* row, const CCPoint& location) {
    CBookRscSelectLayer* picker = Picker();
    if (auto* cell = dynamic_cast<CLCBookRscCell*>(row)) {
        CLCBookRscCell::Part part = CLCBookRscCell::kTile;
        CBookRscBase* rsc = cell->ResourceAt(location, &part);
        if (rsc && picker && part != CLCBookRscCell::kTile)
            OnTilePart(picker, rsc, part);
        else if (rsc && rsc != m_pPreviewed)
            PreviewRsc(rsc);
        return;
    }
    auto* group = static_cast<CBookKPRscGroup*>(row->getUserData());
    if (!picker || !group)
        return;
    if (vqNodeCovers(row->getChildByTag(kHeaderDownload), location))
        picker->DownloadGroup(group);
    else if (vqNodeCovers(row->getChildByTag(kHeaderSelect), location))
        picker->ToggleSelectGroup(group);
}

void CBookRscSelectListView::OnTilePart(CBookRscSelectLayer* picker, CBookRscBase* rsc, int part) {
    switch (part) {
        case CLCBookRscCell::kActionIcon:
            picker->ToggleSelect(rsc->GetPath());
            break;
        case CLCBookRscCell::kFavouriteButton:
            picker->ToggleFavorite(rsc);
            break;
        case CLCBookRscCell::kDownloadButton:
            picker->DownloadRsc(rsc, false);
            break;
        default:
            break;
    }
}

// Old marks are cleared before the new one is set, so that the clearing cannot wipe it.
void CBookRscSelectListView::PreviewRsc(CBookRscBase* rsc) {
    if (CBookRscSelectLayer* picker = Picker())
        picker->ClearPreviewMarks();
    rsc->highlighted = true;
    rsc->highlightColour = kPreviewColour;
    m_pPreviewed = rsc;
    // Draws the highlight, but drops every cell, the tapped one included; callers must not touch
    // the row after this, and OnRowTap returns at once.
    Reload();
    if (auto* preview = static_cast<CClassRscPreview*>(GetGlobalParam(CClassRscPreview::kParamName)))
        preview->SetResource(rsc);
}

// Changes only the flag; the tile shows it when its row is next built. The same resource can then
// be previewed again by a tap.
void CBookRscSelectListView::ClearPreviewMark() {
    if (m_pPreviewed)
        m_pPreviewed->highlighted = false;
    m_pPreviewed = nullptr;
}

// Turns an editor result into resources of the group for that kind. True only if at least one was
// new; a result made up of duplicates causes no reload.
bool CBookRscSelectListView::AddEditedContent(vqJson& json, int kind) {
    CBookKPRscGroup* group = m_pSource ? m_pSource->FindGroup(kind, true) : nullptr;
    if (!group)
        return false;
    std::vector<CBookRscBase*> made;
    const int type = json.getInt("type", 0);
    // Only these two types carry lists. A type 21 without an image list falls through and becomes
    // one image-list resource; a type 51 without documents matches no medium below and makes
    // nothing.
    std::vector<vqJsonNode*>* docs = type == 51 ? json.getArray("doclist") : nullptr;
    std::vector<vqJsonNode*>* images = type == 21 ? json.getArray("imagelist") : nullptr;
    if (docs || images) {
        std::vector<vqJsonNode*>* elements = docs ? docs : images;
        for (size_t i = 0; i < elements->size() && i < kMaxEditedElements; ++i) {
            vqJson* element = (*elements)[i]->getObject();
            if (!element)
                continue;
            // Each picture of a list becomes a resource of its own, so it gets type 23, the one
            // the table below treats as a single image.
            if (images)
                element->setInt("type", 23);
            if (CBookRscBase* rsc =
                    FromEdited(*element, docs ? CBookRscBase::kDocument : CBookRscBase::kImage))
                made.push_back(rsc);
        }
    } else {
        const int medtype = type == 21   ? CBookRscBase::kImageList
                            : type == 22 ? CBookRscBase::kAudio
                            : type == 23 ? CBookRscBase::kImage
                            : type == 30 ? CBookRscBase::kVideo
                                         : 0;
        if (CBookRscBase* rsc = medtype ? FromEdited(json, medtype) : nullptr)
            made.push_back(rsc);
    }
    bool added = false;
    for (CBookRscBase* rsc : made)
        added = AddNewResource(group, rsc) || added;
    if (added)
        Reload();
    return added;
}

// Refuses a path the group already holds before anything on the resource is changed.
bool CBookRscSelectListView::AddNewResource(CBookKPRscGroup* group, CBookRscBase* rsc) {
    if (!group || !rsc || group->FindByPath(rsc->GetPath()))
        return false;
    rsc->needsUpload = true;
    CBookRscMainInfo* uploader = CBookRscMainInfo::create();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Author 0 stands for nobody signed in.
    uploader->authorId = user ? user->m_nUserID : 0;
    uploader->areaId = UploaderCountyId();
    rsc->SetOrigin(uploader);
    rsc->SetKindLabel(group->name.c_str());
    if (!group->AddUnique(rsc))
        return false;
    // Reached only after the group took the resource, so a refused one leaves the source as it
    // was.
    m_pSource->Touch();
    return true;
}

// New content can be added only on the tabs of the selection and the favourites.
bool CBookRscSelectListView::ShowUploadKindPopup() {
    if (!m_pSource || (m_nTab != 1 && m_nTab != 2))
        return false;
    CBookRscKindPopup* popup = CBookRscKindPopup::create(CBookRscKindPopup::UploadKinds());
    if (!popup)
        return false;
    popup->SetHandler(this, event_selector(CBookRscSelectListView::OnKindChosen), nullptr);
    return popup->Show();
}

bool CBookRscSelectListView::OnKindChosen(int id, void* p1, void*, void*) {
    if (id != CBookRscKindPopup::kChosen)
        return false;
    // The pop-up passes the number itself in the pointer argument, not an address.
    m_nChosenKind = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    // Without the reset, a file kind from an earlier choice would mix in: 16 left over and kind 1
    // would give 116, which FillEdit does not know.
    m_nFileKind = 0;
    // Deferred to the scheduler, so the pop-up's event handler returns before the editor or a
    // second pop-up opens.
    scheduleOnce(schedule_selector(CBookRscSelectListView::EditChosenKind), 0);
    return true;
}

// The item numbers become the last two digits of the key in FillEdit: 80 under kind 7 leads to
// case 780. Without documents, only video and audio are offered.
bool CBookRscSelectListView::ShowFileKindPopup(bool withDocuments) {
    std::vector<CBookRscKindPopup::Item> items;
    if (withDocuments) {
        items.push_back({80, "images/multicontent/pickdoc.png"});
        items.push_back({2, "images/multicontent/pickphoto.png"});
    }
    items.push_back({16, "images/multicontent/pickvideo.png"});
    items.push_back({11, "images/multicontent/pickaudio.png"});
    CBookRscKindPopup* popup = CBookRscKindPopup::create(items);
    if (!popup)
        return false;
    popup->SetHandler(this, event_selector(CBookRscSelectListView::OnFileKindChosen), nullptr);
    return popup->Show();
}

bool CBookRscSelectListView::OnFileKindChosen(int id, void* p1, void*, void*) {
    if (id != CBookRscKindPopup::kChosen)
        return false;
    m_nFileKind = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    // The file kind is no longer 0, so this call goes on to the editor instead of asking again.
    EditChosenKind(0);
    return true;
}

bool CBookRscSelectListView::FillEdit(CCommonEditParamInfo* edit, int* contentType,
                                      bool* editAfterPick) const {
    *editAfterPick = false;
    // Joins both choices into one number: kind 7 with file kind 16 gives 716. This stays
    // unambiguous while file kinds are below 100. Unlisted pairs return false, and no editor
    // opens.
    switch (m_nChosenKind * 100 + m_nFileKind) {
        case 100:
            edit->doc.rscTypes = 16;
            edit->doc.SetFileFilter(".doc;.docx;.txt");
            *contentType = CCommonEditParamInfo::kDocuments;
            return true;
        case 200:
            edit->doc.rscTypes = 32;
            edit->doc.SetFileFilter(".ppt;.pptx");
            *contentType = CCommonEditParamInfo::kDocuments;
            return true;
        case 300:
        case 702:
            edit->image.maxCount = 99;
            edit->image.sources = m_nChosenKind == 3 ? 15 : 9;
            *contentType = CCommonEditParamInfo::kImage;
            return true;
        case 411:
        case 711:
            edit->audio.sources = 2;
            *contentType = CCommonEditParamInfo::kAudio;
            return true;
        case 416:
        case 500:
        case 600:
            *contentType = CCommonEditParamInfo::kVideo;
            *editAfterPick = true;
            return true;
        case 716:
            edit->flags = CCommonEditParamInfo::kFlagNoLocalVideo;
            *contentType = CCommonEditParamInfo::kVideo;
            return true;
        case 780:
            *contentType = CCommonEditParamInfo::kDocuments;
            return true;
        case 800:
            edit->doc.SetFileFilter(".swf");
            *contentType = CCommonEditParamInfo::kDocuments;
            return true;
        default:
            return false;
    }
}

void CBookRscSelectListView::EditChosenKind(float) {
    // Kinds 4 and 7 allow several sorts of file, so the second pop-up asks first; its answer leads
    // back here.
    if (m_nFileKind == 0 && (m_nChosenKind == 4 || m_nChosenKind == 7)) {
        ShowFileKindPopup(m_nChosenKind == 7);
        return;
    }
    CCommonEditParamInfo* edit = CCommonEditParamInfo::create();
    int contentType = 0;
    bool editAfterPick = false;
    // The steps run in this order and stop at the first failure, which leaves an edit already
    // being polled untouched.
    if (!FillEdit(edit, &contentType, &editAfterPick) ||
        !edit->EditNew(contentType, reinterpret_cast<void*>(static_cast<intptr_t>(m_nChosenKind)), false,
                       editAfterPick) ||
        !edit->OpenEditor())
        return;
    // The edit has to outlive this call, as its result is read in a later frame; an earlier edit
    // is given up in its favour.
    edit->retain();
    if (m_pEdit)
        m_pEdit->release();
    m_pEdit = edit;
    schedule(schedule_selector(CBookRscSelectListView::PollEdit));
}

void CBookRscSelectListView::PollEdit(float) {
    if (!m_pEdit || !m_pEdit->done)
        return;
    // Polling stops and the member is emptied before the result is used, so this edit is handled
    // once.
    unschedule(schedule_selector(CBookRscSelectListView::PollEdit));
    CCommonEditParamInfo* edit = m_pEdit;
    m_pEdit = nullptr;
    if (edit->resultJson)
        AddEditedContent(*edit->resultJson, m_nChosenKind);
    // Released last, because the JSON passed on above is reached through the edit.
    edit->release();
}
