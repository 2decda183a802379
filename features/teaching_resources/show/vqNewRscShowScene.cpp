/*
 * Builds the viewer's single list from one resource record and sorts it into place. init takes the
 * record and options from the global parameters and lifts the reusable panels out of the layout;
 * onEnter then runs Build, which adds the information block and the filter and prepares one object
 * per kind. Rows of the kinds reach the list only through Show, called by ApplyFilter. Because
 * rows are added in no fixed order, their layout orders and the sort in ApplyFilterAndScroll
 * decide where they stand. A filter change repeats just that last step.
 */
#include "features/teaching_resources/show/vqNewRscShowScene.h"

#include "app/public/CNewRscInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ccMacros.h"
#include "features/teaching_resources/show/CNewRscShowTypeBase.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr float kRowWidth = 1000;
constexpr int kNoteLimit = 200;
constexpr int kTitleLimit = 60;

void SetVisible(CLCBase* root, const char* name, bool visible) {
    if (CLCBase* control = root ? root->FindByName(name) : nullptr)
        control->setVisible(visible);
}

// A missing control counts as height 0, so a layout without one of the bars still gives a usable
// sum.
float HeightOf(CLCBase* root, const char* name) {
    CLCBase* control = root ? root->FindByName(name) : nullptr;
    return control ? control->getContentSize().height : 0;
}

// Cut with ".." so that one line holds the text.
void SetCutText(CLCBase* root, const char* name, const std::string& text, int limit) {
    auto* label = FindChildAs<CLCText>(root, name);
    if (!label)
        return;
    label->SetText(text.c_str());
    label->SetEllipsisLimit(limit, "..");
}

// The parameter carries the number in the pointer value itself, not the address of a number; a
// null one reads as 0.
int ParamInt(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

}  // namespace

vqNewRscShowScene* vqNewRscShowScene::create() {
    auto* screen = new vqNewRscShowScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqNewRscShowScene::~vqNewRscShowScene() {
    // The list is emptied here while it still exists, since the base class and its children are
    // destroyed only after this body.
    ClearKinds();
    CC_SAFE_RELEASE(m_pInfoBlock);
    CC_SAFE_RELEASE(m_pKindHeader);
    for (CLCBase* panel : m_unusedPanels)
        panel->release();
    CC_SAFE_RELEASE(m_pKPLine);
    CC_SAFE_RELEASE(m_pFilter);
    CC_SAFE_RELEASE(m_pPicture);
    CC_SAFE_RELEASE(m_pRecord);
}

bool vqNewRscShowScene::init() {
    m_pRecord = static_cast<CNewRscInfo*>(GetGlobalParam("RscInfo"));
    if (!m_pRecord || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // The record may be dropped by its list while the viewer shows it.
    m_pRecord->retain();
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_22");
    if (!m_pList || !m_pList->listView || !TakeTemplates()) {
        CCLog("resources: %s lacks its widgets", kLayout);
        return false;
    }
    if (auto* back = FindChildAs<CLCButton>(root, "Button_back"))
        back->event.SetHandler(this, event_selector(vqNewRscShowScene::OnBackButton), nullptr);
    SetVisible(root, "Button_22_0", false);
    SetVisible(root, "Button_22_1", false);
    // 0 stands for no choice by the caller, so that all kinds of the record are shown. With
    // template_type 48 and "RscShowType" 0 the mask becomes 48; with 16 it stays 16.
    m_nShowMask = ParamInt("RscShowType");
    if (m_nShowMask == 0)
        m_nShowMask = m_pRecord->template_type;
    m_bSelectMode = ParamInt("RscSelectRsc") != 0;
    CoverHiddenPanels();
    return true;
}

// The information block becomes a list row and the header is handed to each kind, so both are
// required. The four other panels may be missing; those found are held until the destructor
// releases them.
bool vqNewRscShowScene::TakeTemplates() {
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pInfoBlock = CLCBase::TakeOut(root->FindByName("Panel_45"));
    m_pKindHeader = CLCBase::TakeOut(root->FindByName("Panel_46"));
    for (const char* name : {"ListView_47", "ListView_25", "popup_send", "popup_send_0"}) {
        if (CLCBase* panel = CLCBase::TakeOut(root->FindByName(name)))
            m_unusedPanels.push_back(panel);
    }
    return m_pInfoBlock && m_pKindHeader;
}

// The content list takes the place of the action bars, which the viewer does not offer.
void vqNewRscShowScene::CoverHiddenPanels() {
    auto* root = static_cast<CLCBase*>(rootControl);
    // The heights are read before the panels are removed, as a removed panel is no longer found
    // and would count as 0.
    const float grow = HeightOf(root, "Panel_36") + HeightOf(root, "Panel_100");
    for (const char* name : {"Panel_36", "Panel_33"}) {
        if (CLCBase* panel = root->FindByName(name))
            panel->removeFromParent();
    }
    SetVisible(root, "Panel_100", false);
    SetVisible(root, "Panel_115", false);
    const CCSize size = m_pList->getContentSize();
    // The y axis points up: with bars of 80 and 60 the list moves down by 140 and grows by 140, so
    // with its anchor at the bottom the top edge stays where it was.
    m_pList->setPositionY(m_pList->getPositionY() - grow);
    m_pList->setContentSize(CCSize(size.width, size.height + grow));
    m_pList->SetViewSize(CCSize(size.width, size.height + grow));
}

// This runs again when a scene pushed above the viewer is popped. The rows are then kept unless
// the record's reload flag asks for a new build; the flag is cleared so that one request causes
// one build.
void vqNewRscShowScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bBuilt && !m_pRecord->reload)
        return;
    m_pRecord->reload = false;
    m_bBuilt = true;
    Build();
}

void vqNewRscShowScene::ClearKinds() {
    // The cells go before the kinds are released, so the list shows no rows of a kind that is
    // already gone. The information block and the path line leave the list too, but the scene's
    // own references keep them for the next Build.
    if (m_pList && m_pList->listView)
        m_pList->listView->RemoveAllCells();
    for (CNewRscShowTypeBase* kind : m_kinds)
        kind->release();
    m_kinds.clear();
    CC_SAFE_RELEASE_NULL(m_pPicture);
}

void vqNewRscShowScene::Build() {
    ClearKinds();
    vqJson content;
    // The note inside the content replaces the record's own before FillInformation reads it. If
    // the content does not parse or has no "note", the record's note stays.
    const char* note =
        content.parse(m_pRecord->content.c_str()) ? content.getString("note", nullptr) : nullptr;
    if (note)
        m_pRecord->note = note;
    FillInformation();
    // Select mode limits the viewer to the requested kinds. With template_type 112 and a show mask
    // of 48, it offers kinds 16 and 32; outside select mode all of 16, 32 and 64 are offered, and
    // 64 merely starts unchosen in the filter.
    const int mask = m_bSelectMode ? m_nShowMask : m_pRecord->template_type;
    const int shown = mask & m_pRecord->template_type;
    AddKindFilter(mask);
    AddKinds(shown);
    ApplyFilterAndScroll();
}

void vqNewRscShowScene::FillInformation() {
    CLCBase* info = m_pInfoBlock;
    const std::string& note = m_pRecord->note;
    SetVisible(info, "Panel_59", !note.empty());
    SetCutText(info, "Label_44", note, kNoteLimit);
    SetVisible(info, "Panel_59_1", !m_pRecord->title.empty());
    SetVisible(info, "Panel_43", !m_pRecord->title.empty());
    SetCutText(info, "Label_42", m_pRecord->title, kTitleLimit);
    SetVisible(info, "Panel_43_0", false);
    SetVisible(info, "Label_45", false);
    info->SetLayoutOrder(kInfoOrder, 0, 0);
    info->setVisible(true);
    m_pList->listView->AddNode(info);
    // Without a course there is no textbook path to show. After a rebuild no old line remains
    // either, because ClearKinds has emptied the list.
    if (m_pRecord->course <= 0)
        return;
    if (!m_pKPLine) {
        // The hidden "Label_45" serves only as the source of the path line's font size, with 30 as
        // the fallback.
        auto* place = FindChildAs<CLCText>(info, "Label_45");
        m_pKPLine = CLCSelectKPBase::Create(
            "%s", m_pRecord->course, place ? place->fontSize : StdFontSize(30), m_pRecord->book_version,
            m_pRecord->node_vol, m_pRecord->node_unit, m_pRecord->node_section);
        CC_SAFE_RETAIN(m_pKPLine);
    } else {
        // A rebuild reuses the line: it takes the record's present ids and makes its text again.
        m_pKPLine->courseId = m_pRecord->course;
        m_pKPLine->versionId = m_pRecord->book_version;
        m_pKPLine->volumeId = m_pRecord->node_vol;
        m_pKPLine->chapterId = m_pRecord->node_unit;
        m_pKPLine->sectionId = m_pRecord->node_section;
        m_pKPLine->Build();
    }
    if (m_pKPLine) {
        // The same order as the information block with sub-order 1 instead of 0 puts the path just
        // below it.
        m_pKPLine->SetLayoutOrder(kInfoOrder, 1, 0);
        m_pList->listView->AddNode(m_pKPLine);
    }
}

// Only a resource of two or more kinds gets the filter; every kind it shows starts chosen.
void vqNewRscShowScene::AddKindFilter(int mask) {
    // The filter is made anew on each build, since the record's kinds may have changed. When it
    // stays null, ApplyFilter goes by m_nShowMask.
    CC_SAFE_RELEASE_NULL(m_pFilter);
    if (CountRscKinds(mask) < 2)
        return;
    m_pFilter = CLCSwitchs::create();
    m_pFilter->retain();
    m_pFilter->InitSwitchs(false, kRowWidth);
    m_pFilter->SetCaption("@content", false, static_cast<float>(StdFontSize(35)), {128, 128, 128});
    for (int kind : kKindOrder) {
        if ((mask & m_pRecord->template_type & kind) != 0)
            m_pFilter->AddItem(RscTypeLabel(kind).c_str(), (m_nShowMask & kind) != 0, kind);
    }
    m_pFilter->event.SetHandler(this, event_selector(vqNewRscShowScene::OnFilterEvent), nullptr);
    m_pFilter->SetLayoutOrder(kFilterOrder, 0, 0);
    m_pList->listView->AddNode(m_pFilter);
}

void vqNewRscShowScene::AddKinds(int shownKinds) {
    vqJson content;
    if (!content.parse(m_pRecord->content.c_str()))
        return;
    // The parameter is set only while the kinds are created and initialised. The removal below
    // also drops the value the caller had set, which is why init copied it into m_bSelectMode; a
    // second Build relies on that copy.
    SetGlobalParam("RscSelectRsc", reinterpret_cast<void*>(intptr_t{m_bSelectMode ? 1 : 0}));
    int base = kFirstKindBase;
    for (int kind : kKindOrder) {
        const int orderBase = base;
        // The base advances for skipped kinds too, so a kind's place does not depend on which
        // others are present: 16 has 0x1000, 32 has 0x2000 and 512, the eighth, has 0x8000. All
        // lie above the orders 1 and 2 of the information and the filter.
        base += kFirstKindBase;
        const char* word = RscTypeName(kind);
        // A kind is left out when it is not asked for, has no word or has no object under that
        // word in the content.
        vqJson* member = (shownKinds & kind) != 0 && word ? content.getObject(word, false) : nullptr;
        CNewRscShowTypeBase* shown = member ? CNewRscShowTypeBase::CreateForType(kind) : nullptr;
        if (shown && shown->Init(kind, orderBase, member, m_pKindHeader, nullptr)) {
            shown->retain();
            m_kinds.push_back(shown);
        }
    }
    RemoveGlobalParam("RscSelectRsc");
}

void vqNewRscShowScene::OnBackClicked(CCObject*, int) {
    CCDirector::sharedDirector()->popScene();
}

bool vqNewRscShowScene::OnBackButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    OnBackClicked(nullptr, 0);
    return true;
}

bool vqNewRscShowScene::OnFilterEvent(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    ApplyFilterAndScroll();
    return true;
}

// Sorting comes after the rows have changed and before Relayout, which places them in their new
// sequence. Scrolling comes last, when the positions are settled.
void vqNewRscShowScene::ApplyFilterAndScroll() {
    ApplyFilter();
    CListView* list = m_pList->listView;
    list->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    list->ScrollToBeginning(false);
}

void vqNewRscShowScene::ApplyFilter() {
    int bits = m_nShowMask;
    if (m_pFilter) {
        // With a filter its items alone decide: 16 and 64 selected give 80, so kind 32 is hidden,
        // and no selected item hides every kind.
        bits = 0;
        for (int i = 0; i < m_pFilter->GetItemCount(); ++i) {
            if (m_pFilter->GetItem(i)->selected)
                bits |= m_pFilter->GetItemValue(i);
        }
    }
    for (CNewRscShowTypeBase* kind : m_kinds)
        kind->Show(m_pList, (kind->GetType() & bits) != 0);
    // The picture follows the kinds because it needs a video row that is in the list at this
    // moment.
    PlacePreviewPicture();
}

// At most one picture row: the previous one goes before the first video is looked for again.
void vqNewRscShowScene::PlacePreviewPicture() {
    CListView* list = m_pList->listView;
    if (m_pPicture) {
        if (list->GetNodeIndex(m_pPicture) >= 0)
            list->RemoveNode(m_pPicture);
        CC_SAFE_RELEASE_NULL(m_pPicture);
    }
    if (!m_pRecord->HasPreviewPicture())
        return;
    CLCBase* video = nullptr;
    for (int i = 0; i < list->GetCellCount() && !video; ++i) {
        CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i));
        if (row && row->typeCode == CLCVideo::kTypeCode)
            video = row;
    }
    // With the videos filtered out there is nothing to stand before; the next filter change looks
    // again.
    if (!video)
        return;
    // The picture is described in the JSON form that CLCImage reads, which lets InitFromJson fit
    // it to the row width.
    vqJson picture;
    picture.setInt("type", CLCImage::kTypeCode);
    picture.setStdString("rsc", m_pRecord->tiku_tu_i);
    picture.setInt("w", static_cast<int>(m_pRecord->tiku_tu_w));
    picture.setInt("h", static_cast<int>(m_pRecord->tiku_tu_h));
    CLCImage* image = CLCImage::create();
    if (!image->InitFromJson(&picture, kRowWidth))
        return;
    // It shares the video's order and takes the sub-order before it: a video at sub-order 7 gives
    // the picture 6.
    image->SetLayoutOrder(video->layoutOrder, video->layoutSubOrder - 1, 1);
    image->retain();
    m_pPicture = image;
    list->AddNode(image);
}
