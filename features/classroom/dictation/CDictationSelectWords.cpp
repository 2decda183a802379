/*
 * Shows one switch per word of the resource and turns the checked ones into the dictation's
 * selection. init takes both arrays from the named parameters and builds the bar and an empty
 * list; the switches are added on the first onEnter. Bar taps arrive in OnBarTap, which toggles
 * all switches, leaves, or confirms and then leaves. The selection array is shared with whoever
 * set the parameter and is changed in place, only by Confirm, so going back leaves it as it was.
 */
#include "features/classroom/dictation/CDictationSelectWords.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/classroom/dictation/CDictationWord.h"
#include "features/classroom/vqToolFaces.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/vqItemFaces.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kDark{33, 33, 33};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kGrey{128, 128, 128};
constexpr ccColor3B kSpacerText{121, 121, 121};
constexpr ccColor3B kHeader{236, 236, 236};

// The cast is unchecked: whatever is stored under the name must really be a CCArray.
CCArray* arrayParam(const char* name) {
    return static_cast<CCArray*>(GetGlobalParam(name));
}

}  // namespace

CCScene* CDictationSelectWords::scene() {
    return HoldInScene(create());
}

CDictationSelectWords* CDictationSelectWords::create() {
    auto* screen = new CDictationSelectWords();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Either array is still null when init returned before taking it, and create deletes the screen in
// that case too.
CDictationSelectWords::~CDictationSelectWords() {
    if (m_pWords)
        m_pWords->release();
    if (m_pSelected)
        m_pSelected->release();
}

bool CDictationSelectWords::init() {
    CCArray* words = arrayParam("Dictation_Info");
    CCArray* selected = arrayParam("WordsListAll");
    if (!words || !selected)
        return false;
    m_pWords = words;
    m_pWords->retain();
    m_pSelected = selected;
    m_pSelected->retain();
    // Only the counts are compared, which is enough while the selection holds words of the
    // resource without repeats: 10 of 10 starts as all selected, 9 of 10 does not.
    m_bAllSelected = m_pSelected->count() == m_pWords->count();
    windowPolicy = kKeepWindow;
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@dictation_select_title", ""));
    m_fScale = GetScreenStateServices().GetDesignScales().x;
    m_pBar = MakeToolBar(mainSize.width, m_fScale, this, event_selector(CDictationSelectWords::OnBarTap));
    RefreshBar();
    m_pList = AddBarOverList(*this, m_pBar, kHeader, "dictation_words");
    return m_pList != nullptr;
}

void CDictationSelectWords::onEnter() {
    SetGlobalParam("curlistview", m_pList);
    CCommonScene::onEnter();
    // A screen can be entered more than once; building only the first time keeps the marks set so
    // far and avoids a second set of switches in the list.
    if (!m_pSwitches)
        BuildSwitches();
}

void CDictationSelectWords::BuildSwitches() {
    m_pSwitches = CLCSwitchs::create();
    m_pSwitches->InitSwitchs(false, mainSize.width);
    m_pSwitches->textColor = kDark;
    m_pSwitches->fontSize = StdFontSize(35);
    for (unsigned i = 0; i < m_pWords->count(); ++i) {
        auto* word = static_cast<CDictationWord*>(m_pWords->objectAtIndex(i));
        // The item's value is the word's index in m_pWords, which Confirm uses to find the word
        // again. The check mark comes from looking up the word object, not its text.
        m_pSwitches->AddItem(word->words.c_str(), m_pSelected->containsObject(word), static_cast<int>(i));
    }
    m_pSwitches->Build();
    m_pList->AddItem(m_pSwitches, -1);
    m_pList->Relayout(0);
}

// Rebuilds the whole bar, because the select-all icon depends on m_bAllSelected; set the flag
// before calling this.
void CDictationSelectWords::RefreshBar() {
    m_pBar->ResetBeforeInit();
    const char* icon =
        m_bAllSelected ? "images/multicontent/clearall.png" : "images/multicontent/selectall.png";
    CCNode* selectAll = MakeIconTextNode(kDark, icon, "@classspace_btn_select_all", StdFontSize(35));
    // An empty item as wide as the select-all node goes in before OK, to match that node on the
    // other side. This is why the node is made first, before it is added.
    m_pBar->AddStdButton("", kSpacerText, static_cast<int>(selectAll->getContentSize().width), 1, 0);
    m_pBar->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn1.png", "@btntxt_ok", m_fScale), kOk);
    m_pBar->AddNode(selectAll, kSelectAll);
    m_pBar->AddBackArrow(kBack, kGrey, m_fScale);
    m_pBar->Build();
}

bool CDictationSelectWords::OnBarTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    // p2 carries the tapped item's index as a pointer-sized integer; the item's value is the
    // Button id given when the bar was built.
    const int button = m_pBar->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
    switch (button) {
        case kOk:
            // With nothing checked Confirm refuses and the screen stays open, but the tap still
            // counts as handled.
            if (Confirm())
                OnBackButton(this, 2);
            return true;
        case kBack:
            OnBackButton(this, 2);
            return true;
        case kSelectAll:
            // The bar is rebuilt: the tapped item must outlive its own touch.
            retain();
            ToggleAll();
            release();
            return true;
        default:
            return false;
    }
}

// The flag alone decides the direction, not the marks now showing. If 3 of 5 words were selected
// at the start, the first tap checks all 5 and the second clears them.
void CDictationSelectWords::ToggleAll() {
    m_bAllSelected = !m_bAllSelected;
    if (m_pSwitches) {
        for (int i = 0; i < m_pSwitches->GetItemCount(); ++i)
            m_pSwitches->SetItemSelected(i, m_bAllSelected);
        m_pList->Relayout(0);
    }
    RefreshBar();
}

// Collects the checked words in a separate array first, so an empty choice returns false with the
// old selection untouched. With words A, B, C and B unchecked, the selection becomes A, C.
bool CDictationSelectWords::Confirm() {
    if (!m_pSwitches)
        return false;
    CCArray* chosen = CCArray::create();
    for (int i = 0; i < m_pSwitches->GetItemCount(); ++i) {
        const int index = m_pSwitches->GetItemValue(i);
        if (m_pSwitches->GetItem(i)->selected && index >= 0 &&
            static_cast<unsigned>(index) < m_pWords->count())
            chosen->addObject(m_pWords->objectAtIndex(static_cast<unsigned>(index)));
    }
    if (chosen->count() == 0)
        return false;
    // The array is emptied and refilled, not replaced, so other holders of it see the new
    // selection.
    m_pSelected->removeAllObjects();
    m_pSelected->addObjectsFromArray(chosen);
    return true;
}
