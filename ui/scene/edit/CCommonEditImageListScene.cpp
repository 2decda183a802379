/*
 * Edits a list of pictures around one array, m_pending, which gathers them in order from the
 * record, the item and new picks. Picks and removals are applied to that array, and
 * RebuildImageList fills the image list control from it. The page's controls are also kept in
 * m_page, because the chosen view decides if the note is shown and the list view is then filled
 * again from there. PrepareEdit has to run before the page is built, since AddImageList adds to
 * the array it makes.
 */
#include "ui/scene/edit/CCommonEditImageListScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/vqNoGapSwitch.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCStdButtonList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CStdButtonNode.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kHintColor{120, 120, 120};
constexpr ccColor3B kSpacerColor{220, 220, 220};
constexpr ccColor3B kCaptionColor{128, 128, 128};
constexpr float kSpacerHeight = 20;
constexpr int kHintPoints = 40;
constexpr int kViewButtonWidth = 300;
// The image list's show modes.
constexpr int kGridMode = 0;
constexpr int kTurnMode = 1;

void* ViewValue(int view) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(view));
}

}  // namespace

CCScene* CCommonEditImageListScene::scene() {
    return HoldInScene(create());
}

CCommonEditImageListScene::~CCommonEditImageListScene() {
    // m_page is filled and retained within one BuildPage call, so each node in it carries one
    // reference. The image list and the view buttons are in it too and hold a second one, dropped
    // below.
    for (CCNode* node : m_page)
        node->release();
    if (m_pViewTypes)
        m_pViewTypes->release();
    if (m_pImageList)
        m_pImageList->release();
    if (m_pending)
        m_pending->release();
}

bool CCommonEditImageListScene::PrepareEdit() {
    m_pending = CCArray::create();
    m_pending->retain();
    for (CCObject* object : *GetRecord()->image.images) {
        auto* picked = static_cast<CImageRscInfo*>(object);
        AddPendingImage(picked->rsc.c_str(), picked->width, picked->height);
    }
    return true;
}

int CCommonEditImageListScene::PendingIndex(const std::string& path) const {
    for (unsigned i = 0; i < m_pending->count(); ++i)
        if (static_cast<CImageRscInfo*>(m_pending->objectAtIndex(i))->rsc == path)
            return static_cast<int>(i);
    return -1;
}

bool CCommonEditImageListScene::AddPendingImage(const char* path, int width, int height) {
    if (!path || !*path)
        return false;
    // The limit is checked before the repeat test, so the results differ: with a maximum of 9 and
    // 8 pending, a known path returns true and adds nothing; with 9 pending it returns false.
    if (static_cast<int>(m_pending->count()) >= GetRecord()->image.maxCount)
        return false;
    if (PendingIndex(path) >= 0)
        return true;
    CImageRscInfo* info = CImageRscInfo::create();
    info->rsc = path;
    info->width = width;
    info->height = height;
    m_pending->addObject(info);
    return true;
}

void CCommonEditImageListScene::BuildPage() {
    SetKindTitle("@lc_uploadtype_image");
    CCommonEditParamInfo* record = GetRecord();
    const float width = GetListView()->getViewSize().width;
    std::string hint;
    FormatRscString(&hint, "@hints_imagelist", record->image.maxCount);
    CLCText* text = CLCText::create();
    text->InitText(hint.c_str(), static_cast<float>(StdFontSize(kHintPoints)), 1, kHintColor, width);
    text->Build();
    m_page.push_back(text);
    // Has to come before the view buttons and the no-gap switch: it reads the item's JSON, which
    // gives the view mode and the gap they start from.
    AddImageList();
    if (record->withNote) {
        MakeNoteEdit("@hints_note_imagelist");
        CCArray* note = CCArray::create();
        AppendMade(note);
        m_pNoteLine = static_cast<CCNode*>(note->objectAtIndex(0));
        for (CCObject* object : *note)
            m_page.push_back(static_cast<CCNode*>(object));
    }
    CLCEmpty* spacer = CLCEmpty::CreateSeparator(kSpacerHeight * m_fScale, kSpacerColor);
    spacer->layoutWidth = width;
    spacer->Build();
    m_page.push_back(spacer);
    AddViewTypes();
    m_page.push_back(MakeSeparator());
    // An existing item shows its own gap, so 0 turns the switch on and 5 leaves it off; a new one
    // starts with the last choice.
    const bool noGapOn = record->inputJson ? m_pImageList->gap < kNoGap : RememberedNoGap();
    CLCSwitchs* noGap = CreateNoGapSwitch(noGapOn, m_fFontSize);
    noGap->InitSwitchs(false, width);
    noGap->Build();
    SetNoGapSwitch(noGap);
    m_page.push_back(noGap);
    // Until here the nodes live on their autoreleased references. This one keeps a node alive
    // while LayOutPage has it out of the list, as with a hidden note.
    for (CCNode* node : m_page)
        node->retain();
    ApplyViewType();
}

void CCommonEditImageListScene::AddImageList() {
    CCommonEditParamInfo* record = GetRecord();
    m_pImageList = CLCImageList::create();
    m_pImageList->retain();
    const float width = GetListView()->getViewSize().width;
    // What the user edits is the user's own: its pictures may be files of this computer.
    m_pImageList->contentOrigin = vqContentOrigin::Own;
    if (vqJson* input = record->inputJson) {
        CLCContentOriginScope own(vqContentOrigin::Own);
        m_pImageList->InitFromJson(input, 0);
        record->image.viewMode = m_pImageList->showMode == kGridMode ? kViewGrid : kViewTurn;
        // The item's pictures stay, with their links and videos, even beyond the maximum: only new picks
        // are refused.
        for (int i = 0; i < m_pImageList->GetImageCount(); ++i)
            if (PendingIndex(m_pImageList->GetImage(i)->rsc) < 0)
                m_pending->addObject(m_pImageList->GetImage(i));
    }
    m_pImageList->maxCount = record->image.maxCount;
    m_pImageList->editable = true;
    m_pImageList->itemEditing = true;
    m_pImageList->layoutWidth = width;
    m_pImageList->event.SetHandler(this, event_selector(CCommonEditImageListScene::OnImageListEvent), nullptr);
    m_page.push_back(m_pImageList);
    RebuildImageList();
}

void CCommonEditImageListScene::AddViewTypes() {
    CCommonEditParamInfo* record = GetRecord();
    CLCStdButtonList* views = CLCStdButtonList::create();
    views->Init(kViewButtonWidth, 1, 4, 5, 5, false, GetListView()->getViewSize().width);
    views->SetCaption("@common_edit_image_viewtype", false, m_fFontSize, kCaptionColor);
    struct View {
        const char* title;
        int value;
        bool offered;
    };
    // ApplyViewType and OneByOneButton count on this order: grid first, turn second if offered,
    // one-by-one last.
    const View offered[] = {
        {"@common_edit_image_viewtype9", kViewGrid, true},
        {"@common_edit_image_turn", kViewTurn, (record->flags & CCommonEditParamInfo::kFlagTurnView) != 0},
        {"@common_edit_image_viewtype1", kViewOneByOne, !record->inputJson && record->image.allowViewOne},
    };
    for (const View& view : offered) {
        if (!view.offered)
            continue;
        const int state = view.value == record->image.viewMode ? CStdButtonNode::kSelected
                                                                : CStdButtonNode::kUnselected;
        views->AddButton(view.title, CStdButtonNode::kRadio, state, ViewValue(view.value));
    }
    // A single view is no choice.
    if (views->GetButtonCount() < 2)
        return;
    views->event.SetHandler(this, event_selector(CCommonEditImageListScene::OnViewTypeChanged), nullptr);
    views->Build();
    views->retain();
    m_pViewTypes = views;
    m_page.push_back(views);
}

void CCommonEditImageListScene::RebuildImageList() {
    if (!m_pImageList)
        return;
    // The list shows the pending pictures themselves, so what it removes is known by its record.
    m_pImageList->images->removeAllObjects();
    // The pictures survive the emptying above because m_pending holds its own references to them.
    m_pImageList->images->addObjectsFromArray(m_pending);
    m_pImageList->Build();
    GetListView()->Reload();
}

int CCommonEditImageListScene::OneByOneButton() const {
    if (!m_pViewTypes)
        return -1;
    const bool turn = (GetRecord()->flags & CCommonEditParamInfo::kFlagTurnView) != 0;
    // Finds the button by count. With turn offered, 3 buttons mean that the last one, index 2, is
    // one-by-one, while 2 mean grid and turn only, so -1. Without turn, 2 buttons make it index 1.
    const int wanted = turn ? 3 : 2;
    return m_pViewTypes->GetButtonCount() == wanted ? wanted - 1 : -1;
}

void CCommonEditImageListScene::ApplyViewType() {
    if (m_pViewTypes) {
        // Index 1 means turn only when the turn view is offered; without the flag it is
        // one-by-one, so showMode is left alone.
        if (GetRecord()->flags & CCommonEditParamInfo::kFlagTurnView) {
            if (m_pViewTypes->selectedIndex == 0)
                m_pImageList->showMode = kGridMode;
            else if (m_pViewTypes->selectedIndex == 1)
                m_pImageList->showMode = kTurnMode;
        }
        const int oneByOne = OneByOneButton();
        m_bNoteShown = oneByOne < 0 || m_pViewTypes->selectedIndex != oneByOne;
    }
    LayOutPage();
}

void CCommonEditImageListScene::LayOutPage() {
    CListView* list = GetListView();
    list->RemoveAllCells();
    bool note = false;
    for (CCNode* node : m_page) {
        // The note and its separator leave and come back together, in their place.
        note = node == m_pNoteLine || (note && node == GetNoteEdit());
        // The separator sets the flag, the edit right after it keeps it set, and the next node
        // clears it, so just these two are skipped.
        if (note && !m_bNoteShown)
            continue;
        list->AddNode(node);
    }
    list->Reload();
}

bool CCommonEditImageListScene::OnViewTypeChanged(int event, void*, void*, void*) {
    if (event != CLCStdButtonList::kEventTapped)
        return false;
    ApplyViewType();
    return true;
}

bool CCommonEditImageListScene::OnImageListEvent(int event, void*, void* value, void*) {
    switch (event) {
        case CLCBase::kEventClick:
            // The screen's own menu: the list opens no picker of its own.
            ShowSourceMenu();
            return true;
        case CLCImageList::kEventRemoved:
            // Matches by object, which works because the list holds the same objects. Left in
            // m_pending, the picture would come back at the next rebuild and still use up a place.
            m_pending->removeObject(static_cast<CImageRscInfo*>(value));
            return true;
        default:
            return false;
    }
}

bool CCommonEditImageListScene::OnButton(int id) {
    switch (id) {
        case kEditSourcePhoto:
        case kEditSourceAlbum:
        case kEditSourceCapture: {
            // Can be negative, as an item may hold more than the maximum. With a maximum of 9 and
            // 7 shown, the album is asked for up to 2 pictures and the other sources for 1; with
            // no place left the tap counts as handled but starts nothing.
            const int remaining = GetRecord()->image.maxCount - m_pImageList->GetImageCount();
            if (remaining > 0)
                RunSource(id, false, id == kEditSourceAlbum ? remaining : 1);
            return true;
        }
        default:
            return CCommonEditFrameScene::OnButton(id);
    }
}

CLCBase* CCommonEditImageListScene::GetEditedControl() {
    return m_pImageList;
}

bool CCommonEditImageListScene::Confirm() {
    return SaveItem(m_pImageList);
}

// Runs after SaveItem wrote the note and before the record gets the JSON, so removing the key here
// still takes effect.
void CCommonEditImageListScene::OnItemSaved(vqJson* json) {
    // A note the view hides is not the item's.
    if (!m_bNoteShown)
        json->remove("note", true);
    if (m_pViewTypes)
        GetRecord()->image.viewMode = static_cast<int>(reinterpret_cast<intptr_t>(m_pViewTypes->GetSelectedValue()));
}

float CCommonEditImageListScene::GetClipAspectRatio() {
    return GetRecord()->image.clipRatio;
}

void CCommonEditImageListScene::OnReturnFile(const char* path, int width, int height) {
    // The result is ignored: a file over the maximum or already pending is passed over without a
    // message. The list is not rebuilt yet.
    AddPendingImage(path, width, height);
}

void CCommonEditImageListScene::OnPickFinished() {
    // One rebuild serves the whole pick, so choosing several pictures does not rebuild the list
    // for each.
    CCommonEditFrameScene::OnPickFinished();
    RebuildImageList();
}
