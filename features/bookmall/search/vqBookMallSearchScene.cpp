/*
 * Turns the stored search history into rows of tags and hands a typed or tapped keyword to the
 * result scene. Binding the layout takes the header and the row, with the tag inside it, out as
 * templates; the first entry clones the header, loads the history and builds the rows. Tags fill a
 * row from left to right by a running width, which is reset whenever the history is shown again. A
 * typed keyword goes through the history before the results open, while a tapped tag opens them
 * directly.
 */
#include "features/bookmall/search/vqBookMallSearchScene.h"

#include "app/public/vqAppSettings.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/common/vqBookMallCells.h"
#include "features/bookmall/search/vqBookMallSearchResultScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

// Puts a tag above the children its row was cloned with.
constexpr int kTagZ = 100;
// The caps overlap the middle by this much, so the tag reads as one piece.
constexpr float kCapOverlap = 2;

float WidthOf(CLCBase* node) {
    return node ? node->getContentSize().width : 0;
}

}  // namespace

// The tag template is a child of the row template and goes with it, so it has no release of its
// own. Either pointer may still be null here when binding failed.
vqBookMallSearchScene::~vqBookMallSearchScene() {
    CC_SAFE_RELEASE(m_pHeader);
    CC_SAFE_RELEASE(m_pRowTemplate);
}

bool vqBookMallSearchScene::init() {
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

// Fails when a needed control is missing, which makes init fail too. The row template has no check
// of its own because a tag template can only have been found inside one.
bool vqBookMallSearchScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    auto* go = FindChildAs<CLCButton>(root, "Button_107");
    auto* list = FindChildAs<CLCListView>(root, "lsjl");
    m_pInput = FindChildAs<CLCEdit>(root, "TextField_91");
    m_pHeader = CLCBase::TakeOut(root->FindByName("Panel_125"));
    m_pRowTemplate = CLCBase::TakeOut(root->FindByName("Panel_91"));
    m_pTagTemplate = m_pRowTemplate ? m_pRowTemplate->FindByName("Panel_65") : nullptr;
    if (!back || !go || !list || !list->listView || !m_pInput || !m_pHeader || !m_pTagTemplate)
        return false;
    back->event.SetHandler(this, event_selector(vqBookMallSearchScene::OnBack), nullptr);
    go->event.SetHandler(this, event_selector(vqBookMallSearchScene::OnSearch), nullptr);
    m_pInput->SetMaxTextCount(kMaxKeywordLength);
    m_pList = list->listView;
    // Empties the list of what the layout put there, so that it starts with the cloned header.
    m_pList->RemoveAllCells();
    m_fRowWidth = WidthOf(m_pRowTemplate);
    // The tag's x in the layout serves as the margin at both row ends and as the gap between tags.
    m_fTagMargin = m_pTagTemplate->getPositionX();
    return true;
}

void vqBookMallSearchScene::onEnter() {
    CEasyScene::onEnter();
    // A scene is entered again when one pushed over it is popped; the header and the history must
    // not be added a second time then. The input gets the focus on each entry.
    if (!m_bEntered) {
        m_bEntered = true;
        SetChildText(static_cast<CLCBase*>(rootControl), "Label_6", GetRscString("@picker_placeholder"));
        if (CLCBase* header = CLCBase::Clone(m_pHeader)) {
            header->setVisible(true);
            if (CLCBase* clear = header->FindByName("Panel_129"))
                header->AddTouchNode(clear, this, touchnode_selector(vqBookMallSearchScene::OnClearTouch), false);
            // The icon takes no touches itself, which leaves clearing to the panel's touch node.
            if (CLCBase* icon = header->FindByName("Button_128"))
                icon->setTouchEnabled(false), icon->touchEnabledAfterBuild = false;
            m_pList->AddNode(header);
        }
        m_history.load(vqApp::GetUserSettings());
        showHistory();
    }
    m_pInput->Focus();
}

void vqBookMallSearchScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

void vqBookMallSearchScene::showHistory() {
    // Removes the rows one by one instead of emptying the list, because the header cell has to
    // stay.
    for (CLCBase* row : m_rows)
        m_pList->RemoveNode(row);
    m_rows.clear();
    // Counts the row as full, so the first tag starts a new one and m_pRow is set before a tag
    // needs it.
    m_fUsedWidth = m_fRowWidth;
    m_pRow = nullptr;
    const std::vector<std::string>& entries = m_history.entries();
    // Goes from the back, where the newest entry is.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (CLCBase* tag = makeTag(*entry))
            placeTag(tag);
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
}

// Builds a tag from two caps and a middle stretched to the text. With a left cap 12 wide, a right
// cap 12 wide and a text of 50, the middle starts at 10, the right cap at 10 + 50 - 2 = 58, and
// the tag is 70 wide.
CLCBase* vqBookMallSearchScene::makeTag(const std::string& keyword) {
    CLCBase* tag = CLCBase::Clone(m_pTagTemplate);
    if (tag == nullptr)
        return nullptr;
    tag->setVisible(true);
    SetChildText(tag, "Label_71", keyword);
    CLCBase* left = tag->FindByName("Image_66");
    CLCBase* middle = tag->FindByName("Image_66_0_1");
    CLCBase* right = tag->FindByName("Image_66_0");
    CLCBase* label = tag->FindByName("Label_71");
    const float textWidth = vqBookMallCells::TextWidth(label);
    if (left)
        left->setPositionX(0);
    const float middleX = WidthOf(left) - kCapOverlap;
    if (middle) {
        middle->setPositionX(middleX);
        middle->setContentSize(CCSize(textWidth, middle->getContentSize().height));
    }
    if (label) {
        label->setPositionX(middleX);
        label->setContentSize(CCSize(textWidth, label->getContentSize().height));
    }
    const float rightX = middleX + textWidth - kCapOverlap;
    if (right)
        right->setPositionX(rightX);
    tag->setContentSize(CCSize(rightX + WidthOf(right), tag->getContentSize().height));
    return tag;
}

// Expects showHistory to have reset the running width. m_fUsedWidth is the right edge of the row's
// last tag. With a margin of 10 and a row of 600, a first tag of 100 sits at 10 and leaves 110; a
// second of 100 needs 20 + 110 + 100 = 230, fits, sits at 120 and leaves 220.
void vqBookMallSearchScene::placeTag(CLCBase* tag) {
    const float width = WidthOf(tag);
    // Counts two margins, the gap before the tag and the space kept free after it.
    if (m_fTagMargin * 2 + m_fUsedWidth + width > m_fRowWidth) {
        CLCBase* row = CLCBase::Clone(m_pRowTemplate);
        if (row == nullptr)
            return;
        row->setVisible(true);
        // The cloned row brings its own copy of the tag template, which must not show beside the
        // real tags.
        if (CLCBase* own = row->FindByName("Panel_65"))
            own->setVisible(false);
        tag->setPositionX(m_fTagMargin);
        m_fUsedWidth = width + m_fTagMargin;
        row->addChild(tag, kTagZ);
        m_rows.push_back(row);
        m_pList->AddNode(row);
        m_pRow = row;
    } else if (m_pRow) {
        tag->setPositionX(m_fTagMargin + m_fUsedWidth);
        m_fUsedWidth += width + m_fTagMargin;
        m_pRow->addChild(tag, kTagZ);
    }
    m_pRow->AddTouchNode(tag, this, touchnode_selector(vqBookMallSearchScene::OnTagTouch), false);
}

void vqBookMallSearchScene::search() {
    const char* typed = m_pInput->GetText();
    // The cleaned text is what gets tested, stored and searched for, so input that cleans down to
    // nothing ends in the message and leaves the history alone.
    const std::string keyword = vqBookMallSearchHistory::Cleaned(typed ? typed : "");
    if (keyword.empty()) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_bookmall_input_search_content"), nullptr,
                                       kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    // The rows are rebuilt only when the history reports a change.
    if (m_history.add(vqApp::GetUserSettings(), keyword))
        showHistory();
    openResults(keyword);
}

void vqBookMallSearchScene::openResults(const std::string& keyword) {
    // Replaces this scene instead of covering it, so it does not stay on the stack below the
    // results. If no result scene can be made, the user stays here.
    if (CCScene* results = vqBookMallSearchResultScene::scene(keyword))
        CCDirector::sharedDirector()->replaceScene(results);
}

bool vqBookMallSearchScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

bool vqBookMallSearchScene::OnSearch(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        search();
    return true;
}

// The keyword is read back from the tag's label, so the label must hold the whole keyword. The
// history is not touched, and its order stays as it was.
void vqBookMallSearchScene::OnTagTouch(CCNode* node, int phase) {
    auto* tag = CLCBase::AsControl(node);
    if (phase != kTouchNodeTapped || tag == nullptr)
        return;
    if (auto* label = FindChildAs<CLCText>(tag, "Label_71"))
        openResults(vqBookMallSearchHistory::Cleaned(label->text));
}

// Only asks; the history is cleared in OnClearAnswer once the user confirms.
void vqBookMallSearchScene::OnClearTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    GetDialogServices().ShowMessageBoxFor(GetMsgString("@msg_bookmall_is_delete_history"),
                                          {{"@bookmall_is_delete", vqAnswers::kOk},
                                           {"@btntxt_cancel", vqAnswers::kCancel}},
                                          this, msgbox_selector(vqBookMallSearchScene::OnClearAnswer));
}

void vqBookMallSearchScene::OnClearAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    m_history.clear(vqApp::GetUserSettings());
    // With no entries left this just removes the rows, and the header remains.
    showHistory();
}
