/*
 * Runs the first step of a new work, from the choice of a content kind to the screen that takes
 * the finished item. ShowSheet offers the kinds the campaign's type bits allow, and a tapped
 * picture goes through OnSheetEvent to Choose, which prepares an item and opens its editor. The
 * editor's end is not reported here, so the owner has to call CheckPending, which hands a done
 * item to the factory's screen. At most one sheet and one pending item are held at a time, each
 * with a reference that is given back when the next replaces it.
 */
#include "features/newcampaign/content/vqCampaignSubmitStart.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CPopLayer.h"

using namespace cocos2d;

namespace {

constexpr int kCancelKind = 0;
constexpr int kSheetPriority = -203;
constexpr int kMaxDocuments = 5;

// A local static is built at its first use, so a factory can be set even while other statics are
// still being initialised.
vqCampaignSubmitStart::NewWorkFactory& NewWorkScreens() {
    static vqCampaignSubmitStart::NewWorkFactory factory;
    return factory;
}

}  // namespace

void vqCampaignSubmitStart::SetNewWorkFactory(NewWorkFactory factory) {
    NewWorkScreens() = std::move(factory);
}

// Walks the table in row order and appends the kinds of each bit that is set. A value of 5 has
// bits 0x1 and 0x4 and gives 23, 10 and 11; 0 or unlisted bits add nothing.
std::vector<std::pair<int, const char*>> vqCampaignSubmitStart::KindsOf(int worksType) {
    static const struct {
        int bit;
        std::vector<std::pair<int, const char*>> kinds;
    } kTable[] = {
        {0x1, {{23, "images/multicontent/word.png"}}},
        {0x2,
         {{1, "images/multicontent/photo.png"},
          {2, "images/multicontent/pickphoto.png"},
          {3, "images/multicontent/capture.png"}}},
        {0x4, {{10, "images/multicontent/audio.png"}, {11, "images/multicontent/pickaudio.png"}}},
        {0x8, {{15, "images/multicontent/long-video.png"}, {16, "images/multicontent/pickvideo.png"}}},
        {0x10, {{20, "images/multicontent/document.png"}}},
    };
    std::vector<std::pair<int, const char*>> kinds;
    for (const auto& row : kTable) {
        if (worksType & row.bit)
            kinds.insert(kinds.end(), row.kinds.begin(), row.kinds.end());
    }
    return kinds;
}

// The kinds here must match those in the KindsOf table: one missing here gives 0, and Choose then
// refuses it.
int vqCampaignSubmitStart::ContentTypeOf(int kind) {
    switch (kind) {
        case 1:
        case 2:
        case 3:
            return CCommonEditParamInfo::kImageList;
        case 10:
        case 11:
            return CCommonEditParamInfo::kAudio;
        case 15:
        case 16:
            return CCommonEditParamInfo::kVideo;
        case 20:
            return CCommonEditParamInfo::kDocuments;
        case 23:
            return CCommonEditParamInfo::kText;
        default:
            return 0;
    }
}

// The result is autoreleased, so a caller that wants to keep it must retain it.
vqCampaignSubmitStart* vqCampaignSubmitStart::create(CampaignData* campaign) {
    if (!campaign)
        return nullptr;
    auto* start = new vqCampaignSubmitStart(campaign);
    start->autorelease();
    return start;
}

vqCampaignSubmitStart::vqCampaignSubmitStart(CampaignData* campaign) : m_pCampaign(campaign) {
    m_pCampaign->retain();
}

// The sheet's handler points at this object, so CloseSheet has to clear it before the object is
// gone.
vqCampaignSubmitStart::~vqCampaignSubmitStart() {
    CloseSheet();
    DropPending();
    m_pCampaign->release();
}

bool vqCampaignSubmitStart::ShowSheet() {
    CloseSheet();
    CBottomListView* sheet = CBottomListView::create();
    CLCMultiNodeButton* kinds = CLCMultiNodeButton::create();
    CLCMultiNodeButton* cancel = CLCMultiNodeButton::create();
    if (!sheet || !kinds || !cancel)
        return false;
    // Each picture carries its kind as its value, which OnSheetEvent reads back from the tapped
    // row.
    for (const auto& [kind, picture] : KindsOf(m_pCampaign->active_works_type))
        kinds->AddImage(picture, kind);
    cancel->AddImage("images/ico/delete.png", kCancelKind);
    for (CLCMultiNodeButton* row : {kinds, cancel}) {
        row->event.SetHandler(this, event_selector(vqCampaignSubmitStart::OnSheetEvent), nullptr);
        row->setTouchMode(kCCTouchesOneByOne);
        row->setTouchPriority(kSheetPriority);
        row->Build();
    }
    // A campaign whose bits match no kind still gets a sheet, with the cancel row alone.
    if (kinds->GetItemCount() > 0)
        sheet->AddItem(kinds, true);
    sheet->bottomItems->addObject(cancel);
    sheet->setKeypadEnabled(true);
    sheet->SetHandler(this, event_selector(vqCampaignSubmitStart::OnSheetEvent), nullptr);
    if (!sheet->Show())
        return false;
    // Kept only once it is showing, so after a failed Show there is no sheet for CloseSheet to
    // undo.
    sheet->retain();
    m_pSheet = sheet;
    return true;
}

void vqCampaignSubmitStart::CloseSheet() {
    if (!m_pSheet)
        return;
    // Cleared first, so that taking the sheet down cannot call back into OnSheetEvent.
    m_pSheet->SetHandler(nullptr, nullptr, nullptr);
    // It may be closing from one of its own buttons: freed at the end of the frame.
    m_pSheet->removeFromParent();
    m_pSheet->autorelease();
    m_pSheet = nullptr;
}

// Serves the sheet and both of its rows. A closed event counts only when it comes from the sheet
// now held, so a late one from a replaced sheet leaves the new sheet open.
bool vqCampaignSubmitStart::OnSheetEvent(int id, void* sender, void*, void*) {
    if (id == CPopLayer::kClosed && sender == m_pSheet) {
        CloseSheet();
        return true;
    }
    if (id != vqEvents::kClicked)
        return false;
    auto* row = dynamic_cast<CLCMultiNodeButton*>(static_cast<CCObject*>(sender));
    // Read before the sheet is closed, since the row belongs to it. A sender that is not a button
    // row counts as cancel.
    const int kind = row ? row->GetSelectedValue() : kCancelKind;
    CloseSheet();
    if (kind != kCancelKind)
        Choose(kind);
    return true;
}

bool vqCampaignSubmitStart::Choose(int kind) {
    const int type = ContentTypeOf(kind);
    if (type == 0)
        return false;
    CCommonEditParamInfo* item = CCommonEditParamInfo::create();
    if (!item || !item->EditNew(type, nullptr, false, true))
        return false;
    if (kind == 20)
        item->doc.maxCount = kMaxDocuments;
    // The earlier item is dropped only now, so an unknown kind or a failed EditNew leaves it
    // pending.
    DropPending();
    item->retain();
    m_pPending = item;
    return item->OpenEditor();
}

void vqCampaignSubmitStart::DropPending() {
    if (m_pPending)
        m_pPending->release();
    m_pPending = nullptr;
}

bool vqCampaignSubmitStart::CheckPending() {
    if (!m_pPending || !m_pPending->done)
        return false;
    // The item is taken off the pending slot before it is used, so one finished item opens at most
    // one screen. The extra retain keeps it alive once DropPending has given up the slot's
    // reference.
    CCommonEditParamInfo* item = m_pPending;
    item->retain();
    DropPending();
    bool opened = false;
    // An item that ended without a result is simply let go, and the call returns false.
    if (item->resultJson) {
        if (!NewWorkScreens()) {
            vqAppEntryFactories::TellNotInThisVersion(GetRscString("@cam_n_m_works"));
        } else if (CCScene* scene = NewWorkScreens()(m_pCampaign, item)) {
            CCDirector::sharedDirector()->pushScene(scene);
            opened = true;
        }
    }
    item->release();
    return opened;
}
