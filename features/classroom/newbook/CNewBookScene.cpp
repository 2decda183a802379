#include "features/classroom/newbook/CNewBookScene.h"

#include "app/public/CUploadFiles.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/classroom/newbook/CBookFromFolder.h"
#include "features/classroom/vqToolFaces.h"
#include "features/ebook/public/vqEbookBookEditing.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqShellTools.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/vqItemFaces.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kGrey{128, 128, 128};
constexpr ccColor3B kDark{33, 33, 33};
constexpr ccColor3B kHeader{236, 236, 236};
constexpr ccColor3B kFailBox{3, 157, 149};
// The textbook app the pages are uploaded for.
constexpr int kTextbookApp = 1175;

}  // namespace

CNewBookScene* CNewBookScene::create() {
    auto* screen = new CNewBookScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CNewBookScene::scene() {
    return HoldInScene(create());
}

CNewBookScene::~CNewBookScene() {
    if (m_pUploads) {
        m_pUploads->CancelAll();
        m_pUploads->release();
    }
    if (m_pSaving)
        m_pSaving->release();
    if (m_pCurrent)
        m_pCurrent->release();
}

bool CNewBookScene::init() {
    auto* book = static_cast<CCObject*>(GetGlobalParam("CurBook"));
    if (!GetGlobalParam("BookListScene") || !vqEbookBookEditing::IsBook(book))
        return false;
    if (!CCommonScene::init())
        return false;
    m_pCurrent = book;
    m_pCurrent->retain();
    SetTitle(GetRscString("@ctb_editbook", ""));
    m_fScale = GetScreenStateServices().GetDesignScales().x;
    m_fFont = static_cast<float>(StdFontSize(35));
    CCLayerColor* page = CCLayerColor::create(ccc4(255, 255, 255, 255), mainSize.width, mainSize.height);
    page->setPosition(mainPosition);
    addChild(page);
    BuildHeader();
    return true;
}

CLCEdit* CNewBookScene::MakeEdit(const char* caption, int maxLength, const std::string& text) {
    CLCEdit* edit = CLCEdit::create();
    edit->SetCaption(caption, false, m_fFont, kGrey);
    edit->editable = true;
    edit->editFlags = 1;
    edit->fontSize = m_fFont;
    edit->height = 1.2f * m_fFont;
    edit->minHeight = 0;
    edit->maxLines = 1;
    edit->SetMaxTextCount(maxLength);
    edit->InitWithContent(nullptr, mainSize.width);
    edit->SetPlainText(text);
    return edit;
}

void CNewBookScene::BuildHeader() {
    m_pDescription =
        MakeEdit("@ctb_addbook_dirdesc", kDescriptionLength, vqEbookBookEditing::PageDescription(m_pCurrent));
    m_pDescription->Build();
    m_pFolder = MakeEdit("@ctb_newbookfile", kFolderLength, "");
    if (CCSprite* icon = CCSprite::create("images/ico/more01.png")) {
        icon->setColor(kDark);
        const float height = icon->getContentSize().height;
        icon->setScale(height > 0 ? m_fFont / height : 1);
        m_pFolder->SetBackgroundSprite(icon, false, false);
    }
    m_pFolder->Build();
    m_pFolder->event.SetHandler(this, event_selector(CNewBookScene::OnFolderEvent), nullptr);
    m_pBar = CLCMultiNodeButton::create();
    m_pBar->layoutWidth = mainSize.width;
    m_pBar->fixedHeight = 40 * m_fScale;
    m_pBar->designScale = m_fScale;
    m_pBar->event.SetHandler(this, event_selector(CNewBookScene::OnBarTap), nullptr);
    m_pBar->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn1.png", "@btntxt_ok", m_fScale), kOk);
    m_pBar->AddBackArrow(kBack, kGrey, m_fScale);
    m_pBar->Build();
    const float gap = static_cast<float>(static_cast<int>(std::max(1.0f, 2 * m_fScale)));
    CCNode* header = MakeStackedRows(
        mainSize.width, {m_pDescription, m_pFolder, MakeSpacer(mainSize.width, 2 * gap, kHeader), m_pBar},
        kHeader);
    SetHeaderNode(8 * m_fScale, header, kHeader, nullptr);
}

bool CNewBookScene::OnFolderEvent(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventNotify)
        return false;
    const std::string chosen = BrowseForFolder("select page images path:", "NewBook");
    if (!chosen.empty()) {
        m_pFolder->SetPlainText(chosen);
        m_pFolder->Build();
    }
    return true;
}

bool CNewBookScene::OnBarTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    switch (m_pBar->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)))) {
        case kOk:
            Confirm();
            return true;
        case kBack:
            OnBackButton(this, 2);
            return true;
        default:
            return false;
    }
}

void CNewBookScene::Confirm() {
    const std::string description = m_pDescription->GetText();
    const std::string folder = m_pFolder->GetText();
    if (folder.empty())
        Rename(description);
    else
        BuildFromFolder(folder, description);
}

void CNewBookScene::Rename(const std::string& description) {
    HoldSaving(m_pCurrent);
    vqEbookBookEditing::SetPageDescription(m_pSaving, description);
    Save();
}

void CNewBookScene::BuildFromFolder(const std::string& folder, const std::string& description) {
    const CBookFromFolder::Result made = CBookFromFolder::Build(folder, m_pCurrent, description);
    if (!made.error.empty()) {
        Tell(made.error);
        return;
    }
    HoldSaving(made.book);
    if (m_pUploads) {
        m_pUploads->CancelAll();
        m_pUploads->release();
    }
    m_pUploads = new CUploadFiles();
    for (const CBookFromFolder::Upload& upload : made.uploads)
        m_pUploads->AddFile(upload.name.c_str(), kTextbookApp, 0, false, upload.width, upload.height, 0, 0,
                            0);
    // A page that cannot be prepared would leave the saved book naming a picture nobody stored.
    if (!m_pUploads->Unprepared().empty()) {
        ShowTouchClearMsgBox("@msg_uploadingrscfail", CTouchClearMsg::kOk, nullptr, nullptr, kWhite,
                             kFailBox);
        return;
    }
    if (m_pUploads->Tasks().empty()) {
        Save();
        return;
    }
    m_pUploads->SetWaitingBox(this, uploadbox_selector(CNewBookScene::OnUploadBox), nullptr, true);
    m_pUploads->StartAll();
}

void CNewBookScene::OnUploadBox(int code, void*) {
    switch (code) {
        case vqUploadWaitingBox::kCancelled:
            if (m_pUploads)
                m_pUploads->CancelAll();
            break;
        case vqUploadWaitingBox::kFailed:
            GetDialogServices().HideWaitingBox();
            ShowTouchClearMsgBox("@msg_uploadingrscfail", CTouchClearMsg::kOk, nullptr, nullptr, kWhite,
                                 kFailBox);
            break;
        case vqUploadWaitingBox::kFinished:
            GetDialogServices().HideWaitingBox();
            Save();
            break;
        default:
            break;
    }
}

void CNewBookScene::HoldSaving(CCObject* book) {
    book->retain();
    if (m_pSaving)
        m_pSaving->release();
    m_pSaving = book;
}

void CNewBookScene::Save() {
    CGlobalEvent::Fire(kBooksChanged, nullptr, nullptr);
    vqEbookBookEditing::SaveBook(m_pSaving);
}

void CNewBookScene::Tell(const std::string& message) {
    ShowAutoClearPopNode(message.c_str(), kMsgBoxExclamationIcon, kWhite, ccColor3B{211, 211, 211},
                         ccColor3B{0, 0, 0}, 128);
}
