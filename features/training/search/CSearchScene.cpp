/*
 * Shows a search field with a back arrow, a search label and the recent searches of the same
 * category, and hands the answer back through the opener's CSearchParam. create and init set up
 * the list view, and the first onEnter fills it through buildRows. Taps on the search label or on
 * a recent text both end in Search, which stores the text and leaves the screen. The back arrow
 * leaves it with a cancelled result.
 */
#include "features/training/search/CSearchScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCString.h"
#include "features/training/search/CSearchParam.h"
#include "features/training/search/vqSearchHistoryFile.h"
#include "features/training/vqTrainingGround.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqRecentEntries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/controls/CLCClickList.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kEditGround = {236, 236, 236};
constexpr ccColor3B kCaption = {128, 128, 128};
constexpr ccColor3B kText = {33, 33, 33};
constexpr int kListZOrder = 100;
constexpr int kMaxSearchChars = 100;

}  // namespace

// The scene keeps the bare pointer and writes to it until it closes, so param must outlive the
// scene.
CSearchScene* CSearchScene::create(CSearchParam* param) {
    if (!param)
        return nullptr;
    auto* scene = new CSearchScene();
    // Set before init, which fails without it.
    scene->m_param = param;
    if (!scene->init()) {
        // The scene is not autoreleased yet at this point, so it is deleted directly.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool CSearchScene::init() {
    if (!m_param || !CCommonScene::init())
        return false;
    setColor(ccWHITE);
    RemoveTopBar();
    m_scale = GetScreenStateServices().GetDesignScale();
    m_fontSize = 35 * m_scale;
    m_listView = CListView::create();
    if (!m_listView || !m_listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, 0))
        return false;
    m_listView->setPosition(mainPosition);
    addChild(m_listView, kListZOrder);
    AddTrainingGround(this, m_listView, kListZOrder);
    return true;
}

void CSearchScene::onEnter() {
    // Set at every entry, not only the first, because another screen may have put its own list
    // there in the meantime.
    SetGlobalParam("curlistview", m_listView);
    CCommonScene::onEnter();
    // onEnter runs again when the scene comes back to the front; the flag keeps the rows from
    // being added twice.
    if (!m_built) {
        m_built = true;
        buildRows();
    }
}

void CSearchScene::buildRows() {
    const float width = m_listView->getContentSize().width;
    CLCNodeContainer* row = CLCNodeContainer::create();
    row->SetLayoutWidth(width);
    if (CCSprite* arrow = CCSprite::create("images/ico/go.png")) {
        arrow->setFlipX(true);
        // Avoids a division by zero for an image without height. Otherwise the arrow becomes 1.5
        // times the font size high: at font size 35 an image 70 high is scaled by 0.75.
        if (arrow->getContentSize().height > 0)
            arrow->setScale(1.5f * m_fontSize / arrow->getContentSize().height);
        row->AddNode(arrow, kBack, 0, 1, m_fontSize / 2);
    }
    m_edit = CLCEdit::create();
    m_edit->editable = true;
    m_edit->fontSize = m_edit->baseFontSize = m_fontSize;
    m_edit->textColor = kText;
    m_edit->maxLines = 1;
    m_edit->height = 1.2f * m_fontSize;
    m_edit->borderGap = m_edit->lrBorderGap = m_edit->tbBorderGap = 20 * m_scale;
    m_edit->SetHint(m_param->hint.c_str());
    m_edit->SetMaxLength(kMaxSearchChars);
    m_edit->SetRoundBackground(1, kEditGround);
    m_edit->InitWithContent(nullptr, width * 0.7f);
    // Starts with the text left in the parameter, so a repeated search can be edited instead of
    // typed again.
    m_edit->SetPlainText(m_param->text);
    m_edit->Build();
    row->AddNode(m_edit, kEdit, 0, 1, m_fontSize / 2);
    row->AddLabel(GetRscString("@rsc_search"), kText, 0, 0, m_fontSize);
    // The label is the row's last entry; its taps count as the search label's.
    if (CCArray* entries = row->GetEntries(); entries && entries->count() > 0)
        static_cast<CNodeContainerInfo*>(entries->lastObject())->tapId = kSearch;
    row->event.SetHandler(this, event_selector(CSearchScene::OnSearchRowEvent), nullptr);
    if (row->Build())
        m_listView->AddNode(row);

    vqJson history;
    vqSearchHistoryFile::Read(vqSearchHistoryFile::Path(), &history);
    CCArray* texts = CCArray::create();
    CLCClickList* recent = CLCClickList::create();
    // Without stored texts for this category there is no recent list at all, and m_recent stays
    // null.
    if (LoadHistory(&history, m_param->category.c_str(), texts) && recent && recent->Init(m_fontSize, width)) {
        recent->SetCaption("@tr_recent", false, m_fontSize, kCaption);
        recent->SetBackgroundImage("images/ico/trash.png", 0, true);
        recent->rowBackground = "ui/teachtool/select1.png";
        recent->rowBackgroundInsets = CCRect(13, 13, 112, 47);
        recent->lineCount = 1;
        for (unsigned i = 0; i < texts->count(); ++i)
            recent->AddItem(nullptr, static_cast<CCString*>(texts->objectAtIndex(i))->getCString(), 1,
                            reinterpret_cast<void*>(1));
        recent->event.SetHandler(this, event_selector(CSearchScene::OnRecentEvent), nullptr);
        if (recent->Build()) {
            // Set only once the list has been built and is about to be added, so a non-null
            // m_recent means a list that OnRecentEvent can read from and remove.
            m_recent = recent;
            m_listView->AddNode(recent);
        }
    }
    m_listView->Reload();
    m_listView->ScrollToBeginning(false);
    m_edit->Focus();
}

bool CSearchScene::OnSearchRowEvent(int id, void*, void* p2, void*) {
    if (id != CLCNodeContainer::kEventNodeTapped)
        return false;
    // The tapped entry's id travels as an integer inside the pointer argument. A tap on the edit
    // field matches neither case and is just reported as handled.
    const int item = static_cast<int>(reinterpret_cast<intptr_t>(p2));
    if (item == kBack) {
        // The result is written before leaving, so the opener finds it when it takes over again.
        m_param->result = CSearchParam::kCancelled;
        OnBackButton(nullptr, 2);
    } else if (item == kSearch) {
        Search();
    }
    return true;
}

bool CSearchScene::OnRecentEvent(int id, void* p1, void*, void*) {
    if (id == CLCBase::kEventNotify) {
        // The rows leave the screen; the file keeps them for the next time.
        m_listView->RemoveNode(m_recent);
        // The list view has let go of the node, so the pointer is cleared; a row tap that still
        // arrives is refused by the check below.
        m_recent = nullptr;
        m_listView->Relayout(0);
        return true;
    }
    if (id != CLCClickList::kEventRowTapped || !m_recent)
        return false;
    const char* text = m_recent->GetItemText(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
    if (!text)
        return true;
    // The text goes through the edit field because Search reads it from there, so tapped and typed
    // texts take the same path.
    m_edit->SetPlainText(text);
    Search();
    return true;
}

void CSearchScene::Search() {
    const char* typed = m_edit ? m_edit->GetText() : nullptr;
    const std::string text = typed ? typed : "";
    // An empty field leaves the screen open and the result untouched. Spaces are not trimmed, so a
    // text of spaces alone is searched for.
    if (text.empty())
        return;
    m_param->text = text;
    m_param->result = CSearchParam::kSearch;
    // Stored under the category, by which buildRows picks the texts out again at the next search.
    vqSearchHistoryFile::Add(vqSearchHistoryFile::Path(), m_param->category, text);
    OnBackButton(nullptr, 2);
}
