/*
 * Carries an edit screen from record to result. init retains the record found in the global
 * parameters, lets the subclass prepare, then makes the button row and an empty list, which the
 * subclass fills on the first onEnter. Taps from the row and from the picture-source menu share
 * one handler, which closes the menu and passes the id to OnButton. Saving gathers the edited
 * control, note, link and no-gap choice into one JSON, hands it to the record and goes back.
 */
#include "ui/scene/edit/CCommonEditFrameScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/vqEditScreens.h"
#include "ui/scene/vqNoGapSwitch.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kFooterLineColor{220, 220, 220};
constexpr ccColor3B kPageSeparatorColor{245, 245, 245};
constexpr float kButtonGap = 40;
constexpr int kListZOrder = 100;
constexpr int kNoteMaxLength = 128;
constexpr int kLinkMaxLength = 512;

}  // namespace

CCommonEditFrameScene::~CCommonEditFrameScene() {
    // Something else may still hold the menu after this release, so its handler is cleared first
    // and no late event reaches a destroyed screen.
    if (m_pMenu) {
        m_pMenu->SetHandler(nullptr, nullptr, nullptr);
        m_pMenu->removeFromParent();
        m_pMenu->release();
    }
    for (CCNode* node : m_made)
        node->release();
    if (m_pRecord) {
        // Finish comes before the release, because the release may drop the last reference to the
        // record.
        if (m_bFinishWhenGone)
            m_pRecord->Finish();
        m_pRecord->release();
    }
}

bool CCommonEditFrameScene::init() {
    if (!CCommonScene::init())
        return false;
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(kWhite);
        root->setBackGroundColorOpacity(255);
    }
    auto* record = static_cast<CCommonEditParamInfo*>(GetGlobalParam(CCommonEditParamInfo::kParamName));
    // Both refusals leave m_pRecord null, so the destructor does not finish a record this screen
    // never took.
    if (!record || !record->IsEditableType())
        return false;
    // Held while the screen lives, so that done reaches the record whoever else let go of it.
    record->retain();
    m_pRecord = record;
    // m_pRecord is already set here, so a refusal by the subclass still finishes the record when
    // the screen is destroyed. The scale, font size, button row and list are not set up yet, so an
    // override must not rely on them.
    if (!PrepareEdit())
        return false;
    vqScreenStateServices& app = GetScreenStateServices();
    m_fScale = app.GetDesignScale();
    m_fFontSize = static_cast<float>(StdFontSize(35));

    if (HasButtonRow()) {
        m_pButtons = CLCMultiNodeButton::create();
        m_pButtons->layoutWidth = mainSize.width;
        m_pButtons->tbBorderGap = kButtonGap * m_fScale;
        AddButtons(m_pButtons);
        m_pButtons->event.SetHandler(this, event_selector(CCommonEditFrameScene::OnButtonEvent), nullptr);
        m_pButtons->Build();
        // The first argument is never below 2: at a scale of 0.25, 4 * 0.25 gives 1 and 2 is
        // passed.
        SetFooterNode(std::max(2.0f, 4 * m_fScale), m_pButtons, kFooterLineColor, nullptr);
    }

    m_pList = CListView::create();
    m_pList->InitWithViewSize(mainSize, CListView::kDirectionVertical, 0);
    m_pList->setPosition(mainPosition);
    addChild(m_pList, kListZOrder);
    return true;
}

void CCommonEditFrameScene::onEnter() {
    // Set on each entry, not just the first, so coming back from a pushed screen makes this list
    // the current one again.
    SetGlobalParam("curlistview", m_pList);
    // Asked before the base onEnter runs, so that call cannot change the answer. A second
    // BuildPage would add the controls to the list again.
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    if (first)
        BuildPage();
}

void CCommonEditFrameScene::AddButtons(CLCMultiNodeButton* row) {
    AddButton(row, "@btntxt_ok", 3, kSave);
}

void CCommonEditFrameScene::AddButton(CLCMultiNodeButton* row, const char* title, int style, int id) {
    const ccColor3B grey{121, 121, 121};
    AddButton(row, title, style, id, style == 3 ? kWhite : grey);
}

void CCommonEditFrameScene::AddButton(CLCMultiNodeButton* row, const char* title, int style, int id,
                                      const ccColor3B& textColor) {
    row->AddStdButton(title, textColor, static_cast<int>(kButtonWidth), style, id);
}

bool CCommonEditFrameScene::OnButtonEvent(int event, void* sender, void* value, void*) {
    if (event == CPopLayer::kClosed) {
        // The menu went by the back key or a tap outside.
        CloseSourceMenu();
        return true;
    }
    if (event != CLCMultiNodeButton::kEventTapped)
        return false;
    // Read before the menu is closed, since the sender may be part of that menu.
    const int id = TappedItemValue(sender, value);
    // The tap may close the screen: it stays alive until the handler is done.
    retain();
    CloseSourceMenu();
    OnButton(id);
    release();
    return true;
}

bool CCommonEditFrameScene::OnButton(int id) {
    if (id == kSave) {
        SaveItem(GetEditedControl());
        return true;
    }
    return id == kMenuCancel;
}

CLCEmpty* CCommonEditFrameScene::MakeSeparator() {
    CLCEmpty* line = CLCEmpty::CreateSeparator(std::max(1.0f, 2 * m_fScale), kPageSeparatorColor);
    line->layoutWidth = m_pList->getViewSize().width;
    line->Build();
    return line;
}

// Copies through JSON: the current control writes itself as for an upload and the new one reads
// that back, so edits go to a separate control.
CLCBGMusic* CCommonEditFrameScene::MakeMusicControl(CLCBGMusic* current, float width, int emptyVolume) {
    CLCBGMusic* music = CLCBGMusic::create();
    music->volumeRate = emptyVolume;
    music->editable = true;
    music->layoutWidth = width;
    if (current && !current->IsEmpty()) {
        vqJson saved;
        current->SaveToJsonForUpload(&saved, nullptr);
        // The origin applies while this object lives, so it has to stand before InitFromJson in
        // the same block.
        CLCContentOriginScope origin(current->contentOrigin);
        music->InitFromJson(&saved, width);
    }
    return music;
}

// Never returns null: a missing input, or one without the key, gives an empty string.
const char* CCommonEditFrameScene::InputText(vqJson* input, const char* key) {
    const char* value = input ? input->getString(key, nullptr) : nullptr;
    return value ? value : "";
}

CLCEdit* CCommonEditFrameScene::MakeNoteEdit(const char* hint) {
    CLCEmpty* line = MakeSeparator();
    line->retain();
    m_made.push_back(line);
    CLCEdit* edit = CLCEdit::create();
    edit->editable = true;
    edit->fontSize = m_fFontSize;
    edit->height = edit->minHeight = edit->maxHeight = 2 * m_fFontSize;
    edit->InitWithContent(nullptr, m_pList->getViewSize().width);
    edit->SetHint(hint);
    edit->SetText(InputText(m_pRecord->inputJson, "note"));
    edit->SetMaxLength(kNoteMaxLength);
    edit->Build();
    // This reference keeps the edit alive until AppendMade hands it to a page. m_pNoteEdit itself
    // holds no reference and relies on the page afterwards.
    edit->retain();
    m_made.push_back(edit);
    m_pNoteEdit = edit;
    return edit;
}

CLCEdit* CCommonEditFrameScene::MakeLinkEdit() {
    // MakeNoteEdit stores its result in m_pNoteEdit. Putting the old value back keeps the real
    // note edit, or null if there is none, so the save does not write the link as the note.
    CLCEdit* note = m_pNoteEdit;
    CLCEdit* edit = MakeNoteEdit("@hints_url_link");
    m_pNoteEdit = note;
    edit->SetText(InputText(m_pRecord->inputJson, "url"));
    edit->SetMaxLength(kLinkMaxLength);
    m_pLinkEdit = edit;
    return edit;
}

void CCommonEditFrameScene::AppendMade(CCArray* controls) {
    for (CCNode* node : m_made) {
        // The array takes its own reference before ours is dropped, so a node is never without an
        // owner.
        controls->addObject(node);
        node->release();
    }
    m_made.clear();
}

bool CCommonEditFrameScene::RememberedNoGap() {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    return settings && settings->getChildInt("setting", "nogap", 0) != 0;
}

void CCommonEditFrameScene::ShowSourceMenu() {
    CloseSourceMenu();
    std::vector<vqEditSource> sources = {{vqEditSourceIcon::kPhoto, kEditSourcePhoto},
                                         {vqEditSourceIcon::kAlbum, kEditSourceAlbum},
                                         {vqEditSourceIcon::kCapture, kEditSourceCapture}};
    AddSourceExtras(&sources);
    if (m_pRecord->flags & CCommonEditParamInfo::kFlagSystemImages)
        sources.push_back({vqEditSourceIcon::kSystemImages, kSystemImagesSource});
    ShowMenuOf(sources);
}

void CCommonEditFrameScene::ShowMenuOf(const std::vector<vqEditSource>& sources) {
    CloseSourceMenu();
    m_pMenu = ShowEditSourceMenu(sources, this, event_selector(CCommonEditFrameScene::OnButtonEvent));
    if (m_pMenu)
        m_pMenu->retain();
}

void CCommonEditFrameScene::CloseSourceMenu() {
    CBottomListView* menu = m_pMenu;
    if (!menu)
        return;
    // Cleared before the menu is taken down, so a nested call arriving during the removal finds no
    // menu and returns.
    m_pMenu = nullptr;
    menu->SetHandler(nullptr, nullptr, nullptr);
    if (menu->getParent()) {
        menu->removeFromParent();
        CRichEdit::DetachActiveEdit();
    }
    // The menu may be delivering the tap that closes it: it goes when the frame ends.
    menu->autorelease();
}

bool CCommonEditFrameScene::RunSource(int id, bool clip, int count) {
    if (id == kSystemImagesSource)
        return PushEditScreen(vqEditScreen::SystemImages, m_pRecord);
    // The flag is added and not cleared here, so a later call with clip true does not remove it.
    if (!clip)
        pickFlags |= kPickNeverClip;
    return RunPictureSource(this, id, clip, count);
}

bool CCommonEditFrameScene::SaveItem(CLCBase* control) {
    if (!control || control->IsEmpty()) {
        ShowWarning("msg_cmn_empty");
        return false;
    }
    auto* json = new vqJson();
    // The JSON is owned here until SetResult, so a refusal has to delete it.
    if (!control->SaveToJsonForUpload(json, nullptr)) {
        delete json;
        return false;
    }
    for (auto [edit, key] : {std::pair{m_pNoteEdit, "note"}, {m_pLinkEdit, "url"}}) {
        const char* text = edit ? edit->GetText() : "";
        if (text[0] != '\0')
            json->setString(key, text);
    }
    if (m_pNoGap)
        SaveNoGapChoice(m_pNoGap, json);
    // The last chance for a subclass to change the JSON: SetResult hands it over right after, and
    // from then on it must not be deleted here.
    OnItemSaved(json);
    m_pRecord->SetResult(json);
    OnBackButton(nullptr, 2);
    return true;
}

void CCommonEditFrameScene::ShowWarning(const char* key) {
    const std::string message = std::string("@") + key;
    ShowMsgBoxNoTitle(message.c_str(), MsgBoxFlag::ExclamationIcon, nullptr, nullptr);
}

void CCommonEditFrameScene::SetKindTitle(const char* kindKey) {
    const std::string title = std::string(GetRscString("@common_input")) + GetRscString(kindKey);
    SetTitle(title.c_str());
}

CCScene* CCommonEditFrameScene::HoldInScene(CCommonEditFrameScene* screen) {
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    // The scene owns the screen as its child; the user data is a bare pointer, valid only as long
    // as that child lives.
    holder->setUserData(screen);
    return holder;
}
