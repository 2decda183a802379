#include "ui/scene/CShowContentScene.h"

#include "base/vqJson.h"
#include "engine/core/ui/Layout.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/scene/CShowContentInfo.h"
#include "ui/scene/CShowContentUserInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/controls/CLCHeadLine.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kTextColor{0x21, 0x21, 0x21};
constexpr ccColor3B kNoteColor{0x80, 0x80, 0x80};
constexpr ccColor3B kNoticeGround{214, 48, 49};
constexpr int kListZOrder = 100;

}  // namespace

CShowContentScene::~CShowContentScene() {
    if (m_pRecord)
        m_pRecord->release();
}

bool CShowContentScene::init() {
    auto* record = static_cast<CShowContentInfo*>(GetGlobalParam(CShowContentInfo::kParamName));
    if (!record)
        return false;
    record->retain();
    m_pRecord = record;
    if (!CCommonScene::init())
        return false;
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(kWhite);
        root->setBackGroundColorOpacity(255);
    }
    SetTitle(record->title.c_str());
    m_fWidth = mainSize.width;
    m_pList = CListView::create();
    m_pList->InitWithViewSize(mainSize, CListView::kDirectionVertical, 0);
    m_pList->setPosition(mainPosition);
    addChild(m_pList, kListZOrder);
    return true;
}

// Coming back (from the picture viewer, say) rebuilds only when the record's feature says it changed.
void CShowContentScene::onEnter() {
    SetGlobalParam("curlistview", m_pList);
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    if (first) {
        Build(true);
        return;
    }
    CShowContentInfoBase* refresher = m_pRecord->GetRefresher();
    if (refresher && refresher->NeedsReload()) {
        refresher->Reload(m_pRecord);
        Build(false);
    }
}

bool CShowContentScene::OnContentEvent(int id, void*, void*, void*) {
    if (id == CLCBase::kEventItemTouch) {
        OnAuthorTapped();
        return true;
    }
    if (id == CShowContentUserInfo::kEventInterest) {
        OnInterestTapped();
        return true;
    }
    return false;
}

void CShowContentScene::Build(bool scrollToTop) {
    RemoveRebuiltRows();
    const int parts = m_pRecord->parts;
    if ((parts & CShowContentInfo::kPartAuthor) && m_pRecord->uid != 0)
        AddHeader();
    if (m_pRecord->deleted)
        AddDeletedNotice();
    if (parts & CShowContentInfo::kPartText)
        AddText();
    if (parts & CShowContentInfo::kPartContent)
        AddContent();
    m_pList->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    if (scrollToTop)
        m_pList->ScrollToBeginning(false);
}

void CShowContentScene::RemoveRebuiltRows() {
    for (int i = m_pList->GetCellCount() - 1; i >= 0; --i) {
        CLCBase* control = CLCBase::AsControl(m_pList->GetNodeAt(i));
        if (control && control->layoutOrder >= firstRebuiltGroup && control->layoutOrder <= lastRebuiltGroup) {
            if (control == m_pHeader)
                m_pHeader = nullptr;
            m_pList->RemoveNode(control);
        }
    }
}

void CShowContentScene::AddHeader() {
    CShowContentUserInfo* header = CShowContentUserInfo::create();
    if (!header || !header->SetInfo(m_pRecord, m_fWidth))
        return;
    header->setTouchEnabled(true);
    header->event.SetHandler(this, event_selector(CShowContentScene::OnContentEvent), nullptr);
    m_pHeader = header;
    Append(header, kHeaderGroup, 0);
}

void CShowContentScene::AddDeletedNotice() {
    CLCText* notice = CLCText::create();
    notice->InitText("@blog_view_deletemsg", static_cast<float>(StdFontSize(30)), 1, kTextColor, m_fWidth);
    notice->SetTextColor(kWhite);
    notice->layerColor = kNoticeGround;
    Append(notice, kHeaderGroup, m_pHeader ? 1 : 0);
}

void CShowContentScene::AddText() {
    CLCText* text = MakeText(m_pRecord->text, static_cast<float>(StdFontSize(45)), true);
    if (m_pRecord->copyOnLongPress) {
        text->contentTouchable = true;
        text->setTouchEnabled(true);
        text->event.SetHandler(this, event_selector(CShowContentScene::OnTextEvent), nullptr);
    }
    Append(text, kTextGroup, 0);
}

bool CShowContentScene::OnTextEvent(int id, void*, void*, void*) {
    if (id != CLCBase::kEventItemLongPress)
        return false;
    const std::string link = GetShareLink();
    if (link.empty())
        return true;
    GetPlatformInterface().CopyTextToClipboard(link);
    std::string message;
    FormatMsgString(&message, "@msg_news_shell_url", link.c_str());
    CMsgBox* box = CMsgBox::create();
    box->InitMessage(nullptr, nullptr, MsgBoxFlag::Ok | MsgBoxFlag::ExclamationIcon);
    box->SetMessageText(message.c_str());
    box->closeOnButton = true;
    box->Show();
    return true;
}

// Content that does not parse, or parts of the wrong shape, show what there is.
void CShowContentScene::AddContent() {
    vqJson content;
    if (m_pRecord->contentJson.empty() || !content.parse(m_pRecord->contentJson.c_str()))
        return;
    if (vqJson* bg = content.getObject("bg", false)) {
        CLCBGMusic* music = CLCBGMusic::create();
        if (music->InitFromJson(bg, m_fWidth)) {
            music->editable = false;
            Append(music, kTextGroup, (m_pRecord->parts & CShowContentInfo::kPartText) ? 1 : 0);
        }
    }
    std::vector<vqJsonNode*>* items = content.getArray("list");
    if (!items)
        return;
    vqImageViewerTool* viewer = vqImageViewerTool::create();
    int order = 0;
    bool audioStarted = false;
    for (vqJsonNode* node : *items) {
        vqJson* item = node ? node->getObject() : nullptr;
        if (item)
            AddContentItem(item, viewer, &order, &audioStarted);
    }
}

// One viewer for all pictures of the content, so the viewer pages through them all.
void CShowContentScene::AddContentItem(vqJson* item, vqImageViewerTool* viewer, int* order, bool* audioStarted) {
    const float fontSize = static_cast<float>(StdFontSize(35));
    CLCBase* control = CLCBase::CreateFromJson(item, m_fWidth);
    if (!control)
        return;
    if (control->UsesImageViewer())
        control->SetImageViewer(viewer);
    if (auto* edit = dynamic_cast<CLCEdit*>(control)) {
        edit->editable = false;
        edit->inputEnabled = false;
    } else if (auto* headline = dynamic_cast<CLCHeadLine*>(control)) {
        headline->fontSize = fontSize;
    }
    Append(control, kContentGroup, (*order)++);
    auto* voice = dynamic_cast<CLCVoice*>(control);
    if (voice && m_pRecord->autoPlay && !*audioStarted) {
        *audioStarted = true;
        if (voice->playState != 1)
            voice->TogglePlay();
    }
    const char* note = item->getString("note", "");
    if (!*note)
        return;
    CLCText* noteText = MakeText(note, fontSize, false);
    noteText->SetTextColor(kNoteColor);
    Append(noteText, kContentGroup, (*order)++);
}

CLCText* CShowContentScene::MakeText(const std::string& value, float size, bool bold) const {
    CLCText* text = CLCText::create();
    text->text = value;
    text->fontSize = size;
    text->textColor = kTextColor;
    text->bold = bold;
    text->hAlign = 0;
    text->multiLine = true;
    text->layoutWidth = m_fWidth;
    return text;
}

void CShowContentScene::Append(CLCBase* control, int group, int order) {
    control->SetLayoutOrder(group, order, 0);
    m_pList->AddNode(control);
}
