/*
 * Builds one page of a column's news cells, adverts mixed in, and gives the owner the whole page
 * in a single OnNewsPage call. LoadPage asks for the id list, OnListReply asks for the info of
 * each id, and OnInfoReply fills that article's slot in m_cells until the counted replies match
 * the ids. Answer then hands the cells over and clears the page's state. Tickets carry m_nRequest,
 * so replies to an earlier page are dropped, while the caller's generation is passed back
 * unchanged for the owner to compare.
 */
#include "features/news/public/vqNewsVqzoLayout.h"

#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppLaunch.h"
#include "app/public/vqContentReferences.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/news/public/vqNewsReadList.h"
#include "features/news/vqNewsAdRows.h"
#include "features/news/vqNewsArticleCell.h"
#include "features/news/vqNewsRecords.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreens.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqAdServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

#include <cstdint>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr const char* kLayout = "ui/NewsVqzoScene/zxpd_home.json";
// The block's adverts: the column's one-picture and three-picture ad positions.
constexpr int kOnePictureAds = 300;
constexpr int kThreePictureAds = 400;
constexpr int kAdvertOrder = -2;
constexpr int kSeparatorZ = 10000;

// Packs the request number above the low 16 bits and the article's slot into them: request 3, slot
// 2 gives 0x30002, which OnInfoReply splits again with >> 16 and & 0xffff. The slot must therefore
// stay below 65536. The list request uses slot 0 too; its separate callback keeps it apart from
// the first article.
void* Ticket(int request, size_t index) {
    return reinterpret_cast<void*>((static_cast<intptr_t>(request) << 16) | static_cast<intptr_t>(index));
}

// An advert among the block's cells, in the design a random number picks, with the template's
// separator at its foot; null when the ad system has none.
CLCBase* MakeAdvert(int columnId, int random, CLCBase* onePicture, CLCBase* threePictures) {
    // An even number picks the three-picture design: for column 5, random 4 asks for position 405
    // and random 7 for 305.
    const bool three = random % 2 == 0;
    CCNode* view = nullptr;
    CLCBase* cell = vqNewsAdRows::MakeAdvertRow(columnId + (three ? kThreePictureAds : kOnePictureAds),
                                                three ? threePictures : onePicture, &view);
    if (!cell)
        return nullptr;
    vqJson style;
    if (vqNewsAdRows::HomeStyle(onePicture, threePictures, &style))
        vqNewsAdRows::StyleZone(view, style);
    // Both designs take the one-picture template's size, so the advert's height does not depend on
    // the random pick.
    const CCSize size = onePicture->getContentSize();
    cell->setContentSize(size);
    view->setContentSize(size);
    cell->SetLayoutOrder(kAdvertOrder, 0, 0);
    if (CLCBase* line = FindChildAs<CLCBase>(onePicture, "Panel_82")) {
        if (CLCBase* copy = CLCBase::Clone(line)) {
            copy->setVisible(true);
            // With the anchor ignored, the position is the copy's lower left corner. A 560 wide
            // line in a 600 wide cell then starts at x = 20, leaving equal margins.
            copy->ignoreAnchorPointForPosition(true);
            copy->setPosition(ccp((size.width - copy->getContentSize().width) / 2, 0));
            cell->addChild(copy, kSeparatorZ);
        }
    }
    return cell;
}

}  // namespace

vqNewsVqzoLayout::vqNewsVqzoLayout(int columnId, vqNewsVqzoLayoutOwner* owner)
    : m_nColumnId(columnId), m_pOwner(owner) {}

vqNewsVqzoLayout::~vqNewsVqzoLayout() {
    DropCells();
    CC_SAFE_RELEASE(m_pOnePicture);
    CC_SAFE_RELEASE(m_pThreePictures);
}

// Null when a template is missing. The block is already autoreleased by then, so the failed one is
// freed by the pool and needs no delete here.
vqNewsVqzoLayout* vqNewsVqzoLayout::create(int columnId, vqNewsVqzoLayoutOwner* owner) {
    auto* block = new vqNewsVqzoLayout(columnId, owner);
    block->autorelease();
    return block->Init() ? block : nullptr;
}

bool vqNewsVqzoLayout::Init() {
    CCNode* root = nullptr;
    CLCListView* templates = vqNewsScreens::LoadTemplateList(kLayout, &root);
    m_pOnePicture = CLCBase::TakeTemplate(templates, vqNewsArticleCell::kOnePictureTemplate);
    m_pThreePictures = CLCBase::TakeTemplate(templates, vqNewsArticleCell::kThreePictureTemplate);
    if (!m_pOnePicture || !m_pThreePictures)
        return false;
    PlanAdverts();
    return true;
}

// The column's feed zone places the adverts; a launch mode without adverts, or a zone that names no
// start, gives none.
void vqNewsVqzoLayout::PlanAdverts() {
    if (AppLaunchDelegate* mode = vqApp::GetLaunchDelegate(); mode && !mode->UsesLaunchAd())
        return;
    int start = 0;
    int interval = 0;
    if (!GetAdServices().GetSlotInterval(kNewsAppId, m_nColumnId, 0, 0, &start, &interval) || start == 0)
        return;
    m_bAdverts = true;
    // The zone counts its start from one, and zero means no adverts, so a start of 3 is kept as 2.
    m_nFirstAdvert = start - 1;
    m_nAdvertInterval = interval;
}

// Gives back the retain OnInfoReply took on each cell. Slots whose article has not come, or
// failed, are null and are skipped.
void vqNewsVqzoLayout::DropCells() {
    for (CLCBase* cell : m_cells)
        CC_SAFE_RELEASE(cell);
    m_cells.clear();
}

bool vqNewsVqzoLayout::LoadPage(int page, int generation) {
    // The new number makes the tickets of an unfinished earlier page stale, so its late replies
    // cannot fill slots of this one.
    ++m_nRequest;
    m_nGeneration = generation;
    m_ids.clear();
    DropCells();
    m_nAnswered = 0;
    vqNewsRequest request(vqNewsPaths::kDetail, "GetInformationList");
    request.Number("columnid", m_nColumnId).Number("begin", page * kPageSize).Number("count", kPageSize);
    // A negative page, a column id below 1 or a null owner counts as a failed send. An existing
    // owner then hears kPageFailed from inside this call, before LoadPage returns false.
    const bool sent = page >= 0 && m_nColumnId > 0 && m_pOwner &&
                      request.Send(this, static_cast<SEL_HttpResponse>(&vqNewsVqzoLayout::OnListReply),
                                   Ticket(m_nRequest, 0));
    if (!sent)
        Answer(vqNewsVqzoLayoutOwner::kPageFailed);
    return sent;
}

void vqNewsVqzoLayout::OnListReply(int status, vqHttpResponse* response, void* userData) {
    if (userData != Ticket(m_nRequest, 0))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    if (!reply || (reply->getInt64("total", 0) > 0 && !reply->getArray("data"))) {
        // A reply that names articles but lists none would leave the home page waiting for ever.
        Answer(vqNewsVqzoLayoutOwner::kPageFailed);
        return;
    }
    m_ids = reply->getInt64("total", 0) > 0 ? vqNewsParseIdList(reply) : std::vector<std::string>();
    if (m_ids.size() > kMaxIdsPerPage)
        m_ids.resize(kMaxIdsPerPage);
    if (m_ids.empty()) {
        Answer(vqNewsVqzoLayoutOwner::kColumnEmpty);
        return;
    }
    // All slots exist before the first article is asked for, because OnInfoReply rejects an index
    // beyond the size of m_cells.
    m_cells.assign(m_ids.size(), nullptr);
    for (size_t i = 0; i < m_ids.size(); ++i) {
        vqNewsRequest request(vqNewsPaths::kDetail, "GetInformationInfo");
        request.Text("informationid", m_ids[i]);
        // A request that could not be sent will bring no reply, so it is counted as answered here;
        // otherwise the page would never reach its full count.
        if (!request.Send(this, static_cast<SEL_HttpResponse>(&vqNewsVqzoLayout::OnInfoReply),
                          Ticket(m_nRequest, i)))
            ++m_nAnswered;
    }
    if (m_nAnswered == m_ids.size())
        Answer(vqNewsVqzoLayoutOwner::kPageFailed);
}

void vqNewsVqzoLayout::OnInfoReply(int status, vqHttpResponse* response, void* userData) {
    const auto ticket = reinterpret_cast<intptr_t>(userData);
    const auto index = static_cast<size_t>(ticket & 0xffff);
    // Drops replies of an earlier page, replies after Answer has emptied m_cells, and a second
    // reply for a slot that already holds a cell.
    if ((ticket >> 16) != m_nRequest || index >= m_cells.size() || m_cells[index])
        return;
    const std::optional<vqNewsArticle> article = vqNewsArticleOfReply(status, response);
    const vqNewsArticleCell::Look look{article && isRead(article->informationid), true, 0};
    CLCBase* cell =
        article ? vqNewsArticleCell::Make(*article, m_pOnePicture, m_pThreePictures, look) : nullptr;
    if (cell) {
        cell->name = article->informationid;
        cell->AddTouchNode(cell, this, touchnode_selector(vqNewsVqzoLayout::OnCellTapped), false);
        // Nothing displays the cell yet, so this retain keeps it alive until the page's remaining
        // replies are in.
        cell->retain();
        m_cells[index] = cell;
    }
    // Failed articles count as well: with six ids and one bad reply, the page still completes,
    // with five article cells.
    if (++m_nAnswered == m_ids.size())
        Answer(vqNewsVqzoLayoutOwner::kPageComplete);
}

// Counts article cells only, not adverts. LoadPage does not reset the count, so the advert spacing
// runs on from one page to the next.
void vqNewsVqzoLayout::AppendAdvertIfDue(CCArray* cells) {
    ++m_nBuiltCells;
    if (!m_bAdverts || !vqNewsAdRows(m_nFirstAdvert, m_nAdvertInterval).IsDue(m_nBuiltCells))
        return;
    if (CLCBase* advert = MakeAdvert(m_nColumnId, std::rand(), m_pOnePicture, m_pThreePictures))
        cells->addObject(advert);
}

// The page's cells go in the page's order, whatever order their articles came back in.
void vqNewsVqzoLayout::Answer(int status) {
    CCArray* cells = CCArray::create();
    for (CLCBase* cell : m_cells) {
        if (!cell)
            continue;
        cells->addObject(cell);
        AppendAdvertIfDue(cells);
    }
    // The array holds its own reference to each cell, so the block's can go now, but not before
    // the loop above. Clearing before the owner is called also lets it start the next LoadPage
    // from inside OnNewsPage.
    DropCells();
    m_ids.clear();
    if (m_pOwner)
        m_pOwner->OnNewsPage(status, status == vqNewsVqzoLayoutOwner::kPageComplete ? cells : nullptr,
                             m_nGeneration);
}

// Without a session read list, or for an empty id, an article counts as unread, and markRead does
// nothing.
bool vqNewsVqzoLayout::isRead(const std::string& id) const {
    const vqNewsReadList* read = vqNewsReadList::ForSession();
    return !id.empty() && read && read->isRead(id);
}

void vqNewsVqzoLayout::markRead(const std::string& id) {
    if (vqNewsReadList* read = id.empty() ? nullptr : vqNewsReadList::ForSession())
        read->markRead(id);
}

void vqNewsVqzoLayout::OnCellTapped(CCNode* node, int phase) {
    CLCBase* cell = CLCBase::AsControl(node);
    if (!cell || phase != kTouchNodeTapped || cell->name.empty())
        return;
    // The cell changes its look at once, since the read state was otherwise only looked up when
    // the cell was built. Its name holds the article id that OnInfoReply stored there.
    vqNewsArticleCell::ShowRead(cell, true);
    markRead(cell->name);
    if (!vqContentReferences::OpenContentReference(kNewsAppId, cell->name, vqUriOrigin::Program))
        vqAppEntryFactories::TellNotInThisVersion(GetMsgString("@msg_homepage_newsarticle", ""));
}
