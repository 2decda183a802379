/*
 * Puts the search input, the keyword history and the jump to the results together. Entering for
 * the first time asks the server for a default keyword and reads the stored history. showHistory
 * then draws it as tags flowing into rows, cloned from two templates that bindLayout took out of
 * the layout. runSearch and clearHistory change the history and go through showHistory again, so
 * the tags follow the vector. Binding must succeed before anything else runs, because showHistory
 * uses the list and both templates without checking them.
 */
#include "features/mall/goods/vqMallSearchScene.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "features/mall/goods/vqMallRequests.h"
#include "features/mall/goods/vqMallScreen.h"
#include "features/mall/goods/vqMallSearchHistory.h"
#include "features/mall/goods/vqMallSearchResultScene.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kPlaceholderGrey{166, 166, 166};

// TakeOut leaves the caller a reference to give back, hence the release here; the templates get
// theirs in the destructor.
void Drop(CLCBase* root, const char* name) {
    if (CLCBase* part = CLCBase::TakeOut(root->FindByName(name)))
        part->release();
}

}  // namespace

vqMallSearchScene::~vqMallSearchScene() {
    // Either template can still be null when init failed partway.
    for (CLCBase* kept : {rowTemplate, tagTemplate})
        if (kept)
            kept->release();
}

bool vqMallSearchScene::init() {
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqMallSearchScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_33");
    m_pInput = FindChildAs<CLCEdit>(root, "TextField_28");
    rowTemplate = CLCBase::TakeOut(root->FindByName("Panel_91"));
    // The tag sits inside the row in the layout. Taking it out of the row template first means
    // that cloned rows start without a sample tag.
    tagTemplate = rowTemplate ? CLCBase::TakeOut(rowTemplate->FindByName("Panel_65")) : nullptr;
    // These parts are required, and init fails without them. The buttons bound further down are
    // optional.
    if (!list || !list->listView || !m_pInput || !tagTemplate)
        return false;
    listView = list->listView;
    // The sample tag's x in its row serves as the gap before and between tags.
    tagMargin = tagTemplate->getPositionX();
    // vqMallSearchResultScene loads the same layout file, so panels this screen has no use for are
    // removed here.
    for (const char* unused : {"Panel_260", "Panel_72", "Panel_261_0"})
        Drop(root, unused);
    if (CLCBase* hidden = root->FindByName("Panel_93"))
        hidden->setVisible(false);
    listView->RemoveAllCells();
    m_pInput->SetMaxLength(kMaxInput);
    if (auto* back = FindChildAs<CLCButton>(root, "Button_back"))
        back->event.SetHandler(this, event_selector(vqMallSearchScene::OnBack), nullptr);
    if (auto* clear = FindChildAs<CLCButton>(root, "Button_23"))
        clear->event.SetHandler(this, event_selector(vqMallSearchScene::clearHistory), nullptr);
    CLCBase* bar = root->FindByName("Panel_26");
    if (CLCBase* search = bar ? bar->FindByName("Image_27") : nullptr)
        bar->AddTouchNode(search, this, touchnode_selector(vqMallSearchScene::OnSearchTouch), false);
    return true;
}

void vqMallSearchScene::onEnter() {
    CEasyScene::onEnter();
    // cocos2d calls onEnter again when the results scene above is popped. The flag keeps the input
    // and tags as they were and avoids a second request.
    if (m_bEntered)
        return;
    m_bEntered = true;
    vqMallRequests::Get("/mall/MallConfig/GetSearchDefaultKey", this,
                        httpresponse_selector(vqMallSearchScene::onDefaultKeyReply));
    history = vqMallSearchHistory::Read(vqApp::GetUserSettings());
    showHistory();
}

void vqMallSearchScene::onDefaultKeyReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqMallRequests::Checked(status, response);
    // On a failed reply the default key stays empty and the placeholder is left alone.
    if (!reply)
        return;
    // Outside text: shown as it stands (never looked up as a text key), cut to a placeholder's length.
    std::string key = reply->getString("data", "");
    // The shortened text is also what gets stored, so runSearch sends exactly the keyword the
    // placeholder shows.
    key.resize(static_cast<size_t>(vq_utf8_prefix_bytes(key.c_str(), static_cast<int>(kMaxDefaultKey))));
    m_defaultKey = key;
    if (CRichEdit* editor = m_pInput->GetEditor())
        editor->SetPlaceHolder(m_defaultKey.c_str(), kPlaceholderGrey);
}

void vqMallSearchScene::showHistory() {
    listView->RemoveAllCells();
    currentRow = nullptr;
    const float rowWidth = rowTemplate->getContentSize().width;
    // usedWidth is the right edge of the last tag in the current row; a full row is the starting
    // value.
    usedWidth = rowWidth;
    for (const std::string& keyword : history) {
        CLCBase* tag = vqMallShown(CLCBase::Clone(tagTemplate));
        auto* label = tag ? FindChildAs<CLCText>(tag, "Label_71") : nullptr;
        CLCBase* left = tag ? tag->FindByName("Image_66") : nullptr;
        CLCBase* middle = tag ? tag->FindByName("Image_66_0_1") : nullptr;
        CLCBase* right = tag ? tag->FindByName("Image_66_0") : nullptr;
        if (!label || !left || !middle || !right)
            continue;
        label->SetText(keyword.c_str());
        // The text is set once to be measured, then again when the label has its final width.
        const float textWidth = vqMallTextWidth(label);
        label->setContentSize(CCSize(textWidth, label->getContentSize().height));
        label->SetText(keyword.c_str());
        left->setPositionX(0);
        // The three images overlap by 2 at both seams. With a left part 12 wide, a middle 20 wide
        // and a text of 60, the middle starts at 10 with scale 3 and the right part at 68.
        middle->setPositionX(left->getContentSize().width - 2);
        middle->setScaleX(textWidth / std::max(1.0f, middle->getContentSize().width));
        label->setPositionX(middle->getPositionX());
        right->setPositionX(middle->getPositionX() + textWidth - 2);
        const float width = right->getPositionX() + right->getContentSize().width;
        tag->setContentSize(CCSize(width, tag->getContentSize().height));
        // For a row of 300, a margin of 10 and tags of 120, 130 and 60: the first sits at 10 and
        // ends at 130; the second needs 20 + 130 + 130 = 280, fits at 140 and ends at 270; the
        // third needs 350 and opens a new row.
        if (!currentRow || tagMargin * 2 + usedWidth + width > rowWidth) {
            currentRow = vqMallShown(CLCBase::Clone(rowTemplate));
            if (!currentRow)
                continue;
            listView->AddNode(currentRow);
            tag->setPositionX(tagMargin);
            usedWidth = width + tagMargin;
        } else {
            tag->setPositionX(tagMargin + usedWidth);
            usedWidth += tagMargin + width;
        }
        currentRow->addChild(tag);
    }
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
}

void vqMallSearchScene::runSearch() {
    // A std::string can't be built from a null pointer, so null text counts as empty.
    const std::string text = m_pInput->GetText() ? m_pInput->GetText() : "";
    const std::string query = text.empty() ? m_defaultKey : text;
    // A default keyword is searched but not remembered. The tags are redrawn and saved just when
    // Add reports a change.
    if (!text.empty() && vqMallSearchHistory::Add(&history, text)) {
        showHistory();
        vqMallSearchHistory::Save(history);
    }
    if (CCScene* results = vqMallSearchResultScene::scene(query))
        CCDirector::sharedDirector()->pushScene(results);
}

bool vqMallSearchScene::clearHistory(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    history.clear();
    // Saving the empty vector clears the stored history too, so the tags don't come back with the
    // next screen.
    vqMallSearchHistory::Save(history);
    showHistory();
    return true;
}

void vqMallSearchScene::OnSearchTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        runSearch();
}

bool vqMallSearchScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
