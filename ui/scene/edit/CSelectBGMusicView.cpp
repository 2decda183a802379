#include "ui/scene/edit/CSelectBGMusicView.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/vqAppServices.h"
#include "ui/scene/edit/CSelectBGMusic.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCBGMusic.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kSplitterColor{235, 235, 235};
constexpr float kGapShare = 1.5f;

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

CSelectBGMusicView::~CSelectBGMusicView() {
    if (m_items)
        m_items->release();
}

bool CSelectBGMusicView::InitPage(const CCSize& size, vqJson* category, CSelectBGMusic* picker) {
    m_pPicker = picker;
    m_items = CCArray::create();
    m_items->retain();
    return InitCategory(size, category, 0);
}

bool CSelectBGMusicView::AddItem(int index, vqJson* item) {
    CLCBGMusic* music = CLCBGMusic::create();
    const float width = getViewSize().width;
    // Read as another user's content: a reference naming a file of this computer is refused.
    if (!music->InitFromJson(item, width))
        return false;
    music->gap = music->borderGap = music->lrBorderGap = kGapShare * CLCBase::GetDefaultGap();
    music->tbBorderGap = music->borderRatio * music->gap;
    music->layoutWidth = width;
    music->SetLayoutOrder(index, 0, 0);
    music->event.SetHandler(this, event_selector(CSelectBGMusicView::OnItemEvent), nullptr);
    if (!music->Build())
        return false;
    AddNode(music);
    // A thin line under each music, as the blog lists separate their entries.
    CLCEmpty* splitter = CLCEmpty::CreateSeparator(std::max(1.0f, GetAppServices().GetDesignScale()), kSplitterColor);
    splitter->layoutWidth = width;
    splitter->SetLayoutOrder(index, 1, 0);
    splitter->Build();
    AddNode(splitter);
    m_items->addObject(music);
    return true;
}

bool CSelectBGMusicView::OnItemEvent(int event, void* control, void*, void*) {
    if (event != CLCBase::kEventItemTouch || !m_pPicker)
        return false;
    m_pPicker->ToggleMusic(static_cast<CLCBGMusic*>(control));
    return true;
}
