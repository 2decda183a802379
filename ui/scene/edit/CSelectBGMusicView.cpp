#include "ui/scene/edit/CSelectBGMusicView.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/edit/CSelectBGMusic.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCBGMusic.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kSplitterColor{235, 235, 235};
constexpr float kGapShare = 1.5f;
// A music of the list needs its title and its picture.
constexpr int kNoteAndImage = 3;

}  // namespace

CSelectBGMusicView* CSelectBGMusicView::create() {
    auto* view = new CSelectBGMusicView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool CSelectBGMusicView::InitPage(const CCSize& size, vqJson* category, CSelectBGMusic* picker) {
    m_pPicker = picker;
    return InitCategory(size, category, 0, picker);
}

CCNode* CSelectBGMusicView::MakeItem(vqJson* item) {
    CLCBGMusic* music = CLCBGMusic::create();
    const float width = getViewSize().width;
    // Read as another user's content unless the editor's own: a reference naming a file of this computer
    // is then refused.
    if (!music->InitFromJson(item, width))
        return nullptr;
    music->gap = music->borderGap = music->lrBorderGap = kGapShare * CLCBase::GetDefaultGap();
    music->tbBorderGap = music->borderRatio * music->gap;
    music->layoutWidth = width;
    music->event.SetHandler(this, event_selector(CSelectBGMusicView::OnItemEvent), nullptr);
    // The touch that opened the editor's menu does not also play the music.
    if (m_pPicker && m_pPicker->IsEditor())
        music->SetDeliverAfterLongPress(false);
    return music->Build() ? music : nullptr;
}

void CSelectBGMusicView::WriteItem(CCNode* item, vqJson* out) {
    static_cast<CLCBGMusic*>(item)->SaveToJson(out, nullptr);
}

void CSelectBGMusicView::LayOutItems() {
    RemoveAllCells();
    const float width = getViewSize().width;
    int order = 0;
    for (CCObject* object : *GetItems()) {
        auto* music = static_cast<CLCBGMusic*>(object);
        music->SetLayoutOrder(order, 0, 0);
        AddNode(music);
        // A thin line under each music, as the blog lists separate their entries.
        CLCEmpty* splitter = CLCEmpty::CreateSeparator(
            std::max(1.0f, GetScreenStateServices().GetDesignScale()), kSplitterColor);
        splitter->layoutWidth = width;
        splitter->SetLayoutOrder(order++, 1, 0);
        splitter->Build();
        AddNode(splitter);
    }
    Reload();
}

std::vector<vqStoredListPage::Action> CSelectBGMusicView::EditActions() const {
    return {Action::MoveUp, Action::MoveDown, Action::Edit, Action::Delete, Action::Insert, Action::Cut};
}

std::unique_ptr<vqJson>& CSelectBGMusicView::Clipboard() const {
    // Outlives the screens: a music cut on one visit is pasted on a later one.
    static std::unique_ptr<vqJson> clipboard;
    return clipboard;
}

int CSelectBGMusicView::EditKind() const {
    return CCommonEditParamInfo::kAudio;
}

int CSelectBGMusicView::ItemType() const {
    return CLCBGMusic::kTypeCode;
}

void CSelectBGMusicView::PrepareEdit(CCommonEditParamInfo* record, bool existing) {
    record->flags |= CCommonEditParamInfo::kFlagNoMusic;
    record->requiredParts = kNoteAndImage;
    record->audio.withCover = false;
    if (!existing)
        record->audio.sources = CCommonEditParamExtraInfoAudio::kSourceMp3;
}

bool CSelectBGMusicView::OnItemEvent(int event, void* control, void*, void*) {
    if (!m_pPicker)
        return false;
    if (event == CLCBase::kEventItemLongPress)
        return OpenItemMenu(static_cast<CLCBGMusic*>(control));
    if (event != CLCBase::kEventItemTouch)
        return false;
    m_pPicker->ToggleMusic(static_cast<CLCBGMusic*>(control));
    return true;
}
