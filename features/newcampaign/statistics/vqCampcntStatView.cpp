/*
 * Shows a campaign's statistics as a table that the user walks through from wide areas down to
 * classes. m_stack holds the way taken; ShowLevel takes its top entry, empties the table and
 * reloads the grid. The grid's extra last cell asks for the next page, the reply goes through
 * ReadRows into m_rows, and RefreshAfterLoad lets the grid lay the new rows out. m_nLoad numbers
 * the tables, so that a reply for an earlier one is dropped. Tapping a count opens a deeper table,
 * a class view or the list of works, and the download menu saves the shown rows or starts an
 * export for the current place.
 */
#include "features/newcampaign/statistics/vqCampcntStatView.h"

#include "app/public/AreaName.h"
#include "app/public/CAreaInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqCsvField.h"
#include "base/vqExportWriter.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "ui/scene/vqLayoutVariant.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/export/vqCampaignExport.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/kit/vqLayoutParts.h"
#include "features/newcampaign/kit/vqWaitingNode.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/statistics/vqClassStatView.h"
#include "features/newcampaign/works/vqCapWorkListScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqPopupScene.h"
#include "ui/common/vqSmallPopMenu.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kLayout = "ui/NewCampaign/statistics.json";
constexpr const char* kAdminModeParam = "admin_mode";
constexpr int kLowerSchoolType = 10;
constexpr float kMenuFontSize = 36;
constexpr int kClassViewZ = 250;

// Indexed by the level and child of an entry and sent as "level" and "group" of the request, so
// the order must follow the column enum.
constexpr const char* kLevelWords[] = {"", "province", "city", "county", "school_id", "class_id"};
// Indexed by column number. The same titles head the name column, through m_entry.child, and the
// CSV file.
constexpr const char* kTitleKeys[vqCampcntStatView::kColumnCount] = {
    "@hw_full_country", "@common_province", "@common_city",         "@common_county",
    "@common_school",   "@common_class",    "@campaign_stat_count", "@campaign_stat_works"};

struct AwardEntry {
    int bit;
    const char* text;
};
// An entry reaches the menu just when its bit is set in the campaign's award_role. The order here
// is the order in the menu, and the bit itself is handed to the export as its mode.
constexpr AwardEntry kAwardEntries[] = {
    {0x100, "@campaign_stat_download_classaward"},   {0x200, "@campaign_stat_download_schoolaward"},
    {0x4000, "@campaign_stat_download_centerschoolaward"}, {0x400, "@campaign_stat_download_countyaward"},
    {0x800, "@campaign_stat_download_cityaward"},    {0x1000, "@campaign_stat_download_provinceaward"},
    {0x2000, "@campaign_stat_download_countryaward"}};
// The number of texts init puts before the awards. It must change together with that list, or the
// award entries would start the wrong export.
constexpr int kFixedMenuEntries = 3;

int ReadInt(vqJson& element, const char* key) {
    return static_cast<int>(element.getInt(key, 0));
}

std::string ZoneName(int zoneId) {
    return GetNameServices().GetDisplayName(zoneId, true, true, nullptr);
}

// Packs the number of a load into the user data of a request. The pointer is compared and not
// followed.
void* LoadTicket(int load) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(load));
}

}  // namespace

// A count missing from the element reads as 0. The row is autoreleased, so whoever keeps it must
// retain it.
vqCampcntStatView::StatData* vqCampcntStatView::StatData::create(vqJson& element) {
    auto* row = new StatData();
    row->objId = ReadInt(element, "obj_id");
    row->amount = ReadInt(element, "amount");
    row->members = ReadInt(element, "members");
    row->cntClass = ReadInt(element, "cnt_class");
    row->cntSchool = ReadInt(element, "cnt_school");
    row->cntCounty = ReadInt(element, "cnt_county");
    row->cntCity = ReadInt(element, "cnt_city");
    row->autorelease();
    return row;
}

// The count shown in a column. Nation and province have no count of their own and give 0.
int vqCampcntStatView::StatData::Value(int column) const {
    switch (column) {
        case kCity:
            return cntCity;
        case kCounty:
            return cntCounty;
        case kSchool:
            return cntSchool;
        case kClass:
            return cntClass;
        case kMembers:
            return members;
        case kWorks:
            return amount;
        default:
            return 0;
    }
}

vqCampcntStatView* vqCampcntStatView::create(vqCampaignContentScene* scene) {
    auto* view = new vqCampcntStatView(scene);
    if (!view->init()) {
        // A view whose init failed still runs the destructor, which is why the destructor tests
        // the panels and the campaign for null.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

vqCampcntStatView::~vqCampcntStatView() {
    ClearRows();
    for (CLCBase* panel : {m_pHeader, m_pColumnHeader, m_pRowTemplate, m_pEndTemplate})
        if (panel)
            panel->release();
    if (m_pCampaign)
        m_pCampaign->release();
    // Balances retainTemplates, which init calls before its first test.
    vqCampaignMgr::getInstance()->releaseTemplates();
}

bool vqCampcntStatView::init() {
    // Stands before the checks that can fail, because the destructor releases the templates
    // whether or not init succeeded.
    vqCampaignMgr::getInstance()->retainTemplates();
    if (!CCLayer::init() || !m_pScene || !m_pScene->campaign() || !TakePanels())
        return false;
    m_pCampaign = m_pScene->campaign();
    m_pCampaign->retain();
    // The clones go on screen and the originals stay as templates; UpdateColumnTitles, for one,
    // clones its titles from the untouched m_pColumnHeader.
    m_pHeaderCtl = CLCBase::Clone(m_pHeader);
    m_pColumnsCtl = CLCBase::Clone(m_pColumnHeader);
    addChild(m_pHeaderCtl, 1);
    addChild(m_pColumnsCtl, 1);
    FindStartEntry();
    if (auto* up = FindChildAs<CLCButton>(m_pHeaderCtl, "Button_c"))
        up->event.SetHandler(this, event_selector(vqCampcntStatView::OnUpClicked), nullptr);
    if (auto* download = FindChildAs<CLCButton>(m_pHeaderCtl, "Button_download"))
        download->event.SetHandler(this, event_selector(vqCampcntStatView::ShowDownloadMenu), nullptr);
    auto* name = FindChildAs<CLCText>(m_pRowTemplate, "Label_a");
    auto* value = FindChildAs<CLCText>(m_pRowTemplate, "Label_f");
    if (!name || !value)
        return false;
    // Both positions come from the row template and are used for the titles too, so that headings
    // and values stand in line.
    m_fNameX = name->getPositionX();
    m_fValueX = value->getPositionX();
    if (auto* title = FindChildAs<CLCText>(m_pColumnsCtl, "Label_a"))
        title->setPositionX(m_fNameX);
    for (const char* key : kTitleKeys)
        m_titles.emplace_back(GetRscString(key));
    for (const char* key : {"@campaign_stat_download_table", "@campaign_stat_download_works",
                            "@campaign_stat_download_worksdetail"})
        m_menuTexts.emplace_back(GetRscString(key));
    // m_menuTexts and m_menuAwards grow together, so menu entry 3 + i belongs to m_menuAwards[i].
    // An award_role of 0x600 adds the school and county awards as entries 3 and 4, and entry 4
    // leads to m_menuAwards[1] = 0x400.
    for (const AwardEntry& award : kAwardEntries) {
        if (m_pCampaign->award_role & award.bit) {
            m_menuTexts.emplace_back(GetRscString(award.text));
            m_menuAwards.push_back(award.bit);
        }
    }
    return true;
}

bool vqCampcntStatView::TakePanels() {
    ui::Widget* list = LayoutChild(LoadLayoutWidget(kLayout), "ListView_44");
    // An empty label shrinks as its control is made: the value column's width is the layout's.
    m_fValueWidth = LayoutPartSize(list, "Panel_48", "Label_f").width;
    // Stops at the first missing panel. Those taken before it stay in their members and the
    // destructor releases them.
    return TakeLayoutPart(list, "Panel_33", &m_pHeader) && TakeLayoutPart(list, "Panel_36", &m_pColumnHeader) &&
           TakeLayoutPart(list, "Panel_48", &m_pRowTemplate) && TakeLayoutPart(list, "Panel_95", &m_pEndTemplate);
}

// Picks the first table by what the user manages: an area, else the nation in admin mode, else the
// own school. Nothing is pushed while the level is negative, and ShowLevel then does nothing
// because the stack is empty.
void vqCampcntStatView::FindStartEntry() {
    vqSessionDataServices& data = GetSessionDataServices();
    const int powerZone = data.GetFirstPowerZone(CampaignData::kAppId, false);
    CAreaInfo* area = powerZone >= 0 ? data.GetArea(powerZone) : nullptr;
    CSchoolInfo* school = data.GetSchoolRecord();
    if (area) {
        // An entry is node, its level, and the level of the rows. An area with id 40 and level 2
        // gives {40, 2, 3}: the counties of a city. The nation's node is written as 0. An area
        // below county level gives no entry, and the school is not tried instead.
        if (area->m_nLevel >= kNation && area->m_nLevel <= kCounty)
            m_entry = {area->m_nLevel == kNation ? 0 : area->m_nId, area->m_nLevel, area->m_nLevel + 1};
    } else if (GetGlobalParam(kAdminModeParam)) {
        m_entry = {0, kNation, kProvince};
    } else if (school) {
        for (const CSchoolZone* lower : school->LowerLevelSchools())
            if (lower && lower->m_nType == kLowerSchoolType)
                m_lowerSchools.push_back(lower->m_nId);
        // A school with lower schools starts one level higher, so that its rows are schools. The
        // node is then a school id although the level says county; the other methods recognise
        // this case by kCounty together with HasLowerSchools.
        const int level = school->LowerLevelSchools().empty() ? kSchool : kCounty;
        m_entry = {school->m_nZoneId, level, level + 1};
    }
    if (m_entry.level >= 0)
        m_stack.push_back(m_entry);
}

void vqCampcntStatView::onEnter() {
    CCLayer::onEnter();
    // onEnter runs again when the view comes back, for example after a pushed scene is closed. The
    // grid is then kept with its rows.
    if (m_pGrid)
        return;
    const CCSize size = getContentSize();
    const float headerHeight = m_pHeaderCtl->getContentSize().height;
    const float columnsHeight = m_pColumnsCtl->getContentSize().height;
    m_pHeaderCtl->setPosition(CCPoint(0, size.height - headerHeight));
    m_pColumnsCtl->setPosition(CCPoint(0, size.height - headerHeight - columnsHeight));
    // A view lower than its two headers gets a grid of height 0 instead of a negative one.
    const CCSize rest(size.width, std::max(0.0f, size.height - headerHeight - columnsHeight));
    CCLayerColor* background = CCLayerColor::create(ccc4(240, 240, 240, 255), rest.width, rest.height);
    addChild(background);
    m_pGrid = vqWaterFlowView::create(this, rest, size.width);
    if (!m_pGrid)
        return;
    m_pGrid->setAnchorPoint(CCPointZero);
    m_pGrid->setPosition(CCPointZero);
    addChild(m_pGrid);
    GetPlatformInterface().RegisterWheelScrollView(m_pGrid, 1);
    // Waits until here because loading is started by the grid, which does not exist during init.
    ShowLevel();
}

// Starts the table of the top entry from nothing. Raising m_nLoad turns away replies still under
// way, the rows are emptied before the grid asks for cells, and equal request counters allow the
// first page to be sent. Call it after each change of m_stack.
void vqCampcntStatView::ShowLevel() {
    if (m_stack.empty())
        return;
    m_entry = m_stack.back();
    m_nLaidOut = 0;
    // Columns reads these two flags, so they must be set before UpdateHeader.
    m_bSchoolFlag = m_entry.child == kSchool;
    m_bClassFlag = m_entry.child == kClass;
    m_nRequested = m_nLoaded = 0;
    ++m_nLoad;
    ClearRows();
    UpdateHeader();
    m_state = 0;
    if (!m_pGrid)
        return;
    const float rowHeight = m_pRowTemplate->getContentSize().height;
    // The waiting sign stays in the footer until RefreshAfterLoad replaces it at the end of the
    // list.
    SetFooter(CreateWaitingNode(CCSize(m_pGrid->getViewSize().width, 2 * rowHeight)));
    m_pGrid->reloadData();
}

// m_state is 0 between requests, -1 while one runs, 1 when the list is complete, and -100 shows
// nothing. Until the list is complete there is one cell more than rows: 20 rows give 21 cells, and
// the cell with index 20 does the loading.
unsigned int vqCampcntStatView::numberOfCells(vqWaterFlowView*) {
    if (m_entry.level < 0 || m_state == -100)
        return 0;
    const auto count = static_cast<unsigned int>(m_rows.size());
    return m_state == 1 ? count : count + 1;
}

CCWaterFlowViewCell* vqCampcntStatView::cellAtIndex(vqWaterFlowView* view, unsigned int index) {
    CCWaterFlowViewCell* cell = CCWaterFlowViewCell::create();
    if (index < m_rows.size()) {
        CLCBase* row = MakeRowCell(m_rows[index]);
        cell->setAnchorPoint(CCPointZero);
        cell->setContentSize(row->getContentSize());
        cell->addChild(row);
        return cell;
    }
    cell->setContentSize(CCSize(view->getViewSize().width, 0));
    // Being asked for the extra cell means the user has come to the end of the rows, so this
    // starts the next page. The cell has no height and leaves no gap.
    RequestNextPage();
    return cell;
}

// m_nRequested equals m_nLoaded when no request is open. The first call raises m_nRequested to 1
// and asks for page 1; RefreshAfterLoad brings m_nLoaded to 1, and the next call asks for page 2.
// Calls in between return without a second request.
void vqCampcntStatView::RequestNextPage() {
    if (m_entry.level == kCounty && HasLowerSchools()) {
        // One table of the own school and its lower schools: asked once, all at once.
        if (m_nRequested == m_nLoaded) {
            ++m_nRequested;
            m_state = -1;
            RequestAllSchools();
        }
        return;
    }
    if (m_nRequested != m_nLoaded)
        return;
    m_state = -1;
    ++m_nRequested;
    if (!PostPage(m_entry.node, kLevelWords[m_entry.level], kLevelWords[m_entry.child], m_nRequested,
                  &vqCampcntStatView::OnReadStatPage))
        m_state = 0;
}

// Asks for the own school and then for its lower schools, one request apiece. Level and group are
// both the school word, so the rows of a reply are schools. m_nPending counts just the requests
// that were queued.
void vqCampcntStatView::RequestAllSchools() {
    m_nPending = 0;
    std::vector<int> schools{m_entry.node};
    schools.insert(schools.end(), m_lowerSchools.begin(), m_lowerSchools.end());
    for (int school : schools) {
        if (PostPage(school, kLevelWords[kSchool], kLevelWords[kSchool], 1, &vqCampcntStatView::OnSchoolStatReply))
            ++m_nPending;
    }
}

// Sends the request for one page of rows below a parent. The current load number travels as user
// data, by which the reply is matched to its table.
bool vqCampcntStatView::PostPage(int parent, const char* level, const char* group, int page,
                                 void (vqCampcntStatView::*callback)(int, vqHttpResponse*, void*)) {
    vqHttpParams params;
    params.add("active", std::to_string(m_pCampaign->active_id).c_str());
    params.add("p", std::to_string(page).c_str());
    params.add("size", std::to_string(kPageSize).c_str());
    params.add("parent_id", std::to_string(parent).c_str());
    params.add("level", level);
    params.add("group", group);
    CVQHttpClient* client = vqApp::GetApiClient();
    return client && client->PostForm(kStatPath, this, static_cast<SEL_HttpResponse>(callback), LoadTicket(m_nLoad),
                                      true, &params);
}

// Adds the rows of one reply to m_rows. False means the reply belongs to an earlier table or could
// not be read; m_rows is then unchanged and endOfList not set.
bool vqCampcntStatView::ReadRows(int status, vqHttpResponse* response, void* userData, bool* endOfList) {
    if (userData != LoadTicket(m_nLoad))
        return false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return false;
    std::vector<vqJsonNode*>* list = reply->getArray("data");
    // A page shorter than kPageSize is the last one. If the last page happens to be full, one more
    // request follows, and its empty reply ends the list.
    const size_t count = list ? list->size() : 0;
    *endOfList = count < static_cast<size_t>(kPageSize);
    for (size_t i = 0; i < count; ++i) {
        vqJsonNode* element = (*list)[i];
        vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!object)
            continue;
        StatData* row = StatData::create(*object);
        // An object already in the table is skipped, which matters when pages or school replies
        // repeat a row. The skipped row is autoreleased and needs no cleanup.
        if (std::none_of(m_rows.begin(), m_rows.end(), [row](const StatData* r) { return r->objId == row->objId; })) {
            row->retain();
            m_rows.push_back(row);
        }
    }
    // A total sent by the server is kept as it is; one is summed here just when the table has
    // none.
    const bool hasTotal =
        std::any_of(m_rows.begin(), m_rows.end(), [](const StatData* r) { return r->objId == kTotalRow; });
    if (count > 0 && !hasTotal) {
        // Keeps the reference that new gives, so unlike the rows from create it takes no retain.
        auto* total = new StatData();
        total->objId = kTotalRow;
        for (const StatData* r : m_rows) {
            total->amount += r->amount;
            total->members += r->members;
            total->cntClass += r->cntClass;
            total->cntSchool += r->cntSchool;
            total->cntCounty += r->cntCounty;
            total->cntCity += r->cntCity;
        }
        m_rows.push_back(total);
    }
    return true;
}

void vqCampcntStatView::OnReadStatPage(int status, vqHttpResponse* response, void* userData) {
    // Tested before m_state is touched, since by now the state may belong to a newer table.
    if (userData != LoadTicket(m_nLoad))
        return;
    m_state = 0;
    bool end = false;
    if (!ReadRows(status, response, userData, &end))
        return;
    if (end)
        m_state = 1;
    RefreshAfterLoad();
}

void vqCampcntStatView::OnSchoolStatReply(int status, vqHttpResponse* response, void* userData) {
    bool end = false;
    if (!ReadRows(status, response, userData, &end))
        return;
    // The table is completed by the last counted reply. With the own school and two lower schools
    // queued, the first two replies just collect rows and the third sets m_state to 1 and
    // refreshes once.
    if (--m_nPending > 0)
        return;
    m_state = 1;
    RefreshAfterLoad();
}

// Makes the grid take in the rows that ReadRows added, and puts the closing footer below a
// finished list.
void vqCampcntStatView::RefreshAfterLoad() {
    if (!m_pGrid)
        return;
    // The loading cell gives its place up before a new footer lays the grid out again, or it would keep
    // the place of the first row.
    m_pGrid->removeLastIndex(static_cast<unsigned int>(m_nLaidOut));
    // Brings the counters level again, which is what allows RequestNextPage to ask for another
    // page.
    ++m_nLoaded;
    // The rows laid out so far give the index of the loading cell: after 20 rows it is cell 20,
    // the one removed at the next refresh.
    m_nLaidOut = static_cast<int>(m_rows.size());
    if (m_state != 1)
        return;
    CCNode* footer = nullptr;
    if (!m_rows.empty()) {
        footer = CLCBase::Clone(m_pEndTemplate);
    } else {
        // An empty table gets a blank footer as high as one row, without the end mark of the
        // template.
        footer = CCLayer::create();
        footer->setContentSize(m_pRowTemplate->getContentSize());
    }
    SetFooter(footer);
}

void vqCampcntStatView::SetFooter(CCNode* footer) {
    footer->setAnchorPoint(CCPointZero);
    footer->setPosition(CCPointZero);
    m_pGrid->setFooterNode(footer);
}

// The value columns of the current table: the levels below the rows, then the works. Classes are
// counted just for school rows and members just for class rows. Rows of provinces give city,
// county, school, works; rows of schools give class, works; rows of classes give members, works.
// The works column must stay last, as the callers lay the others out to its left.
std::vector<int> vqCampcntStatView::Columns() const {
    std::vector<int> columns;
    for (int column = m_entry.child + 1; column < kWorks; ++column) {
        if ((column == kMembers && !m_bClassFlag) || (column == kClass && !m_bSchoolFlag))
            continue;
        columns.push_back(column);
    }
    columns.push_back(kWorks);
    return columns;
}

// Builds one row. The works count uses the Label_f already in the row, and the other counts are
// clones of it, placed leftwards in steps of m_fValueWidth.
CLCBase* vqCampcntStatView::MakeRowCell(StatData* row) {
    CLCBase* cell = CLCBase::Clone(m_pRowTemplate);
    cell->setAnchorPoint(CCPointZero);
    cell->setPosition(CCPointZero);
    const float height = cell->getContentSize().height;
    const std::vector<int> columns = Columns();
    const auto* value = FindChildAs<CLCText>(m_pRowTemplate, "Label_f");
    const int shown = static_cast<int>(columns.size()) - 1;
    for (int i = 0; i <= shown; ++i) {
        const int column = columns[i];
        CLCText* label = column == kWorks ? FindChildAs<CLCText>(cell, "Label_f")
                                          : static_cast<CLCText*>(CLCBase::Clone(value));
        if (!label)
            continue;
        if (column != kWorks) {
            label->setContentSize(CCSize(m_fValueWidth, height));
            // With the works at x 600, a width of 100 and three columns before it, these stand at
            // 300, 400 and 500.
            label->setPositionX(m_fValueX - static_cast<float>(shown - i) * m_fValueWidth);
            cell->addChild(label);
        }
        label->SetText(std::to_string(row->Value(column)).c_str());
        // Tag and user data tell OnValueTapped which column and row were hit. kTagBase is taken
        // off again there. The label does not retain the row.
        label->setTag(column + kTagBase);
        label->setUserData(row);
        // A count of 0, or a row without a real object behind it such as an id below 1, has
        // nothing to open: it is drawn black and gets no touch.
        if (row->Value(column) < 1 || row->objId < 1)
            label->SetTextColor(ccc3(0, 0, 0));
        else
            cell->AddTouchNodeWithScale(label, this, touchnode_selector(vqCampcntStatView::OnValueTapped), 1.02f,
                                        0.98f);
    }
    if (auto* name = FindChildAs<CLCText>(cell, "Label_a")) {
        // The name takes the room left of the first value column, so it narrows as columns are
        // added.
        name->setContentSize(CCSize(m_fValueX - static_cast<float>(shown) * m_fValueWidth - m_fNameX, height));
        // Rows of schools and classes are zones and are shown through the nickname lookup; areas
        // and the special rows take a ready text.
        if (row->objId > 0 && m_entry.child > kCounty)
            name->SetNickName(row->objId, true, "%s");
        else
            name->SetText(RowName(*row).c_str());
    }
    return cell;
}

// The special rows are sorted out first, as their ids name no area or zone.
std::string vqCampcntStatView::RowName(const StatData& row) const {
    if (row.objId == kOthersRow)
        return GetRscString("@labeltxt_stat_other");
    if (row.objId == kTotalRow)
        return GetRscString("@Vqzo_Statics_Total");
    return m_entry.child > kCounty ? ZoneName(row.objId) : GetAreaName(row.objId);
}

// The name of the current place for files. It is empty when the area is not known, and
// TableFileName then leaves the brackets out.
std::string vqCampcntStatView::NodeName() const {
    if (m_entry.level > kCounty)
        return ZoneName(m_entry.node);
    CAreaInfo* area = GetSessionDataServices().GetArea(m_entry.node);
    return area ? area->m_strName : std::string();
}

std::string vqCampcntStatView::NodeTitle() const {
    if (m_entry.level > kCounty)
        return ZoneName(m_entry.node);
    // The node is a school here, not an area, and the table covers several schools, so the heading
    // is the general word.
    if (m_entry.level == kCounty && HasLowerSchools())
        return GetRscString("@common_school");
    return GetAreaName(m_entry.node);
}

void vqCampcntStatView::UpdateHeader() {
    if (auto* title = FindChildAs<CLCText>(m_pHeaderCtl, "Label_34"))
        title->SetText(NodeTitle().c_str());
    // Going up needs an entry below the top one; the first table has nothing above it.
    if (CLCBase* up = m_pHeaderCtl->FindByName("Button_c"))
        up->setVisible(m_stack.size() >= 2);
    UpdateColumnTitles();
}

// Titles are made once per column, found again by tag and hidden when not needed, so changing
// tables does not pile up labels. They are placed by the same formula as the values in MakeRowCell
// and must change with it.
void vqCampcntStatView::UpdateColumnTitles() {
    const auto* titleTemplate = FindChildAs<CLCText>(m_pColumnHeader, "Label_f");
    for (int column = kProvince; column < kWorks; ++column) {
        if (CCNode* old = m_pColumnsCtl->getChildByTag(column + kTagBase))
            old->setVisible(false);
    }
    const std::vector<int> columns = Columns();
    const int shown = static_cast<int>(columns.size()) - 1;
    // Stops before the works column, whose title is already part of the header panel.
    for (int i = 0; i < shown && titleTemplate; ++i) {
        const int column = columns[i];
        auto* title = static_cast<CLCText*>(m_pColumnsCtl->getChildByTag(column + kTagBase));
        if (!title) {
            title = static_cast<CLCText*>(CLCBase::Clone(titleTemplate));
            title->setTag(column + kTagBase);
            title->SetText(m_titles[column].c_str());
            m_pColumnsCtl->addChild(title);
        }
        title->setContentSize(CCSize(m_fValueWidth, title->getContentSize().height));
        title->setPositionX(m_fValueX - static_cast<float>(shown - i) * m_fValueWidth);
        title->setVisible(true);
    }
    if (auto* name = FindChildAs<CLCText>(m_pColumnsCtl, "Label_a")) {
        name->setContentSize(CCSize(m_fValueX - static_cast<float>(shown) * m_fValueWidth - m_fNameX,
                                    name->getContentSize().height));
        name->SetText(m_entry.child >= 0 && m_entry.child < kColumnCount ? m_titles[m_entry.child].c_str() : "");
    }
}

void vqCampcntStatView::OnValueTapped(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    // The row may have been released since its cell was made, so the pointer is compared by
    // address with the current rows before it is read.
    const auto* row = static_cast<const StatData*>(node->getUserData());
    // A row of a table no longer shown taps nothing.
    if (std::find(m_rows.begin(), m_rows.end(), row) == m_rows.end())
        return;
    OnCellTapped(row, node->getTag() - kTagBase);
}

void vqCampcntStatView::OnCellTapped(const StatData* row, int column) {
    if (!row || row->objId < 1)
        return;
    // Opens a deeper table: the tapped row becomes the node and the tapped column the level of the
    // new rows. Tapping the county count of province 7 in the national table pushes {7, kProvince,
    // kCounty} and lists that province's counties, skipping the cities.
    if (column <= kClass || (column != kWorks && m_entry.level == kCounty && HasLowerSchools())) {
        m_stack.push_back({row->objId, m_entry.child, column});
        ShowLevel();
        return;
    }
    // The member count of a class leads to its own view; what remains is a works count and opens
    // the works.
    if (column == kMembers && m_entry.child == kClass) {
        OpenClassView(row->objId);
        return;
    }
    OpenWorks(*row);
}

// Lays the view of one class over the table, below the header. Grid and column titles are hidden
// rather than removed, so the table is still there on the way back. No entry goes on m_stack for
// it.
void vqCampcntStatView::OpenClassView(int classId) {
    CloseClassView();
    auto* view = vqClassStatView::create(m_pCampaign, classId);
    if (!view)
        return;
    m_pClassView = view;
    if (m_pGrid)
        m_pGrid->setVisible(false);
    m_pColumnsCtl->setVisible(false);
    view->setContentSize(
        CCSize(getContentSize().width, getContentSize().height - m_pHeaderCtl->getContentSize().height));
    view->setPosition(CCPointZero);
    addChild(view, kClassViewZ);
    if (auto* title = FindChildAs<CLCText>(m_pHeaderCtl, "Label_34"))
        title->SetNickName(classId, true, "%s");
    // Shown even on the first table, because the class view itself can be left.
    if (CLCBase* up = m_pHeaderCtl->FindByName("Button_c"))
        up->setVisible(true);
}

void vqCampcntStatView::CloseClassView() {
    if (!m_pClassView)
        return;
    // The child list holds the view, and m_pClassView is a plain pointer that must be cleared
    // along with the removal.
    m_pClassView->removeFromParent();
    m_pClassView = nullptr;
    if (m_pGrid)
        m_pGrid->setVisible(true);
    m_pColumnsCtl->setVisible(true);
}

void vqCampcntStatView::OpenWorks(const StatData& row) const {
    CCScene* scene = vqCapWorkListScene::scene(CampaignData::kAppId, m_pCampaign->active_id);
    vqCapWorkListScene* screen = vqCapWorkListScene::screenOf(scene);
    if (!screen)
        return;
    // Set while the works screen is being filled and pushed, then removed so that it does not
    // remain for later readers.
    SetGlobalParam(vqCapWorkListScene::kParentSchoolParam, GlobalParamInt(m_entry.node));
    // The filter follows the kind of the rows: an area id, a school id or a class id.
    if (m_entry.child < kSchool)
        screen->setAreaFilter(row.objId);
    else if (m_entry.child == kSchool)
        screen->setWorksFilter(row.objId, 0, 0);
    else
        screen->setWorksFilter(0, row.objId, 0);
    screen->setCampaign(m_pCampaign);
    CCDirector::sharedDirector()->pushScene(scene);
    RemoveGlobalParam(vqCapWorkListScene::kParentSchoolParam);
}

bool vqCampcntStatView::OnUpClicked(int event, void*, void*, void*) {
    if (event != CLCButton::kEventClicked)
        return false;
    // The class view is left first. The table beneath it was kept, so no reload is needed, and
    // UpdateHeader brings back the title the view had replaced.
    if (m_pClassView) {
        CloseClassView();
        UpdateHeader();
        if (CLCBase* up = m_pHeaderCtl->FindByName("Button_c"))
            up->setVisible(HasLowerSchools() || m_stack.size() >= 2);
        return true;
    }
    if (m_stack.size() < 2)
        return true;
    // The entry below becomes the top one and its table is loaded again from page 1.
    m_stack.pop_back();
    ShowLevel();
    return true;
}

bool vqCampcntStatView::ShowDownloadMenu(int event, void* button, void*, void*) {
    if (event != CLCButton::kEventClicked)
        return false;
    const float width = vqCampaignMgr::getInstance()->metrics().downloadMenuSize.width;
    // Without a width of its own the download menu takes that of the ordinary popup menu.
    vqSTxtPopMenu* menu = vqSTxtPopMenu::create(width > 0 ? width : vqCampaignMgr::getInstance()->metrics().popMenuSize.width);
    if (!menu)
        return true;
    // The menu holds the view while it shows.
    menu->setUserObject(this);
    menu->texts = m_menuTexts;
    menu->fontSize = kMenuFontSize;
    menu->itemHeight = 2 * kMenuFontSize;
    menu->SetResult(this, menuchosen_selector(vqCampcntStatView::OnMenuChosen), nullptr);
    auto* node = static_cast<CCNode*>(button);
    const CCSize extent = node->getContentSize();
    // In world coordinates, because the menu opens in a popup and not inside the header.
    const CCPoint centre = node->convertToWorldSpace(CCPoint(extent.width / 2, extent.height / 2));
    menu->showVertical(CCRect(centre.x, centre.y, extent.width / 2, extent.height / 2));
    vqPushPopup(menu);
    return true;
}

// Maps the menu position to an action, in the order in which init filled m_menuTexts. An index
// outside the entries, negative ones included, does nothing.
void vqCampcntStatView::OnMenuChosen(int index, void*) {
    if (index == 0)
        SaveTableCsv();
    else if (index == 1)
        ExportWorks(vqCampaignExport::kAllWorks);
    else if (index == 2)
        ExportWorks(vqCampaignExport::kWorksTable);
    else if (index >= kFixedMenuEntries && index - kFixedMenuEntries < static_cast<int>(m_menuAwards.size()))
        ExportWorks(m_menuAwards[static_cast<size_t>(index - kFixedMenuEntries)]);
}

// Writes what the table shows: the byte order mark, the name of the place, the titles, then the
// rows. It takes the columns from Columns and the rows from m_rows, so pages not loaded yet are
// not in it.
std::string vqCampcntStatView::TableCsv() const {
    std::string text = vqCsvField::kByteOrderMark;
    text += vqExportCsvRow().Text(NodeName()).Line();
    text += "\r\n";
    const std::vector<int> columns = Columns();
    vqExportCsvRow header;
    header.Text(m_entry.child >= 0 && m_entry.child < kColumnCount ? m_titles[m_entry.child] : "");
    for (int column : columns)
        header.Text(m_titles[column]);
    text += header.Line();
    for (const StatData* row : m_rows) {
        vqExportCsvRow line;
        line.Text(RowName(*row));
        for (int column : columns)
            line.Integer(row->Value(column));
        text += line.Line();
    }
    return text;
}

// A campaign "Spring" at the place "North" gives "Spring(North)_table.csv", which then passes
// through SafeFileName.
std::string vqCampcntStatView::TableFileName() const {
    std::string name = m_pCampaign->active_name;
    if (const std::string node = NodeName(); !node.empty())
        name += "(" + node + ")";
    return vqExportWriter::SafeFileName(name + "_table.csv", "table.csv");
}

// The size is passed along with the data, so the text is written by length. A save that returns 0
// without an error text shows no message.
bool vqCampcntStatView::SaveTableCsv() {
    const std::string text = TableCsv();
    std::string error;
    std::string path;
    const int saved =
        GetPlatformInterface().SaveDocumentAs(TableFileName(), text.data(), static_cast<int>(text.size()), &error, &path);
    if (saved == 0 && !error.empty())
        GetDialogServices().ShowMsgBox("", error.c_str(), kMsgBoxOk, nullptr, nullptr);
    return saved != 0;
}

void vqCampcntStatView::ExportWorks(int mode) {
    vqCampaignExport* exporter = vqCampaignExport::create(m_pCampaign);
    if (!exporter)
        return;
    vqCampaignExport::Scope scope;
    // The export covers the current node, not the rows below it one by one. A school or class is
    // given by its zone id, an area by its province, city and county ids; if no area is found the
    // scope keeps its defaults.
    if (m_entry.level == kSchool) {
        scope.schoolId = m_entry.node;
        scope.name = ZoneName(m_entry.node);
    } else if (m_entry.level == kClass) {
        scope.classId = m_entry.node;
        scope.name = ZoneName(m_entry.node);
    } else if (CAreaInfo* area = GetSessionDataServices().GetArea(m_entry.node)) {
        scope.provinceId = area->GetProvinceId();
        scope.cityId = area->GetCityId();
        scope.countyId = area->GetCountyId();
        scope.name = area->m_strName;
    }
    exporter->SetScope(scope);
    exporter->Start(mode);
}

// Gives back the one reference the list holds on a row. Labels of old cells may still carry the
// pointers, which is why OnValueTapped checks them.
void vqCampcntStatView::ClearRows() {
    for (StatData* row : m_rows)
        row->release();
    m_rows.clear();
}
