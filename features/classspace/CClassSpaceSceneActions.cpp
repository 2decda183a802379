// The class space screen's pop-ups and the actions on a selected entry: the class chooser, the upload
// kind menu, download, share, delete, the "more" menu and the new-folder and rename dialogs.
#include "app/public/CGroupInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classspace/CClassSpaceFolderDownloader.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/CClassSpaceUpload.h"
#include "features/classspace/vqClassSpaceControls.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "features/classspace/vqClassSpaceRequests.h"
#include "features/classspace/vqClassSpaceScreenFactories.h"
#include "features/classspace/vqClassSpaceSelection.h"
#include "features/classspace/vqClassSpaceToasts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;
using namespace vqClassSpaceControls;

namespace {

// These layouts are found by path at run time, and the child names bound further down must exist
// in them.
constexpr const char* kKindsLayout = "ui/ClassSpace/upload_filetype.json";
constexpr const char* kNameLayout = "ui/ClassSpace/new_folder.json";
constexpr const char* kBackdropLayout = "ui/ClassSpace/popup_more.json";
constexpr const char* kRightsMenuLayout = "ui/ClassSpace/popup.json";
constexpr const char* kPlainMenuLayout = "ui/ClassSpace/parents.json";
// In cocos2d a higher z order draws later. The more menu goes one above its backdrop at 201, and
// the class chooser at 2000 covers both.
constexpr int kPopupZ = 200;
constexpr int kChooserZ = 2000;
// cocos2d offers a touch to the lower priority number first, so the name dialog at -201 gets it
// before the kinds popup at -40 and the menus at -10.
constexpr int kKindsPriority = -40;
constexpr int kDialogPriority = -201;
constexpr int kMenuPriority = -10;
constexpr int kFolderNameChars = 20;
// The buttons carry these values in the user data pointer itself. The handlers cast them back, so
// nothing is allocated or freed for them.
enum Action : intptr_t { kDownload = 0, kShare = 1, kDelete = 2, kMore = 3 };
enum MenuItem : intptr_t { kRename = 1, kMove, kRights, kCloseMenu };
enum DialogButton : intptr_t { kDialogCancel = 0, kDialogConfirm = 1 };
// What a change request asks, so its reply knows what to do.
enum Change : intptr_t { kChangeDelete = 1, kChangeNewFolder, kChangeRename };

// Returns null when the layout does not load or cannot be wrapped. The popup has no parent yet;
// the caller binds its buttons and then adds it.
CLCBase* LoadPopup(const char* layout, int priority) {
    ui::Widget* tree = LoadLayoutWidget(layout);
    CLCBase* popup = tree ? CLCBase::CreateFromWidget(CCPoint(0, 0), tree) : nullptr;
    if (popup)
        popup->EnsureTouchPriority(priority);
    return popup;
}

// Takes the pointer by reference and clears it, because the members double as "is it open" flags.
// ShowClassChooser, for one, tests m_pChooser to decide between opening and closing. Null is
// accepted, so callers need no check.
void Drop(CLCBase*& popup) {
    if (popup)
        popup->removeFromParent();
    popup = nullptr;
}

// Looks only at entries of the given type. With compareStems the listed name loses its extension
// first, so the name "plan" matches a listed "plan.doc". The full listed name goes to found, which
// stays untouched when nothing matches.
bool HasSameName(const std::vector<CClassSpaceFileInfo>& listing, const std::string& name, int type,
                 bool compareStems, std::string* found) {
    for (const CClassSpaceFileInfo& entry : listing) {
        if (entry.type != type)
            continue;
        const std::string compared = compareStems ? GetFileNameWithoutExt(entry.res_name) : entry.res_name;
        if (compared == name) {
            *found = entry.res_name;
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- class chooser

void CClassSpaceScene::ShowClassChooser() {
    // The same call opens and closes the list: with a chooser showing, it only takes that one
    // down.
    if (m_pChooser) {
        Drop(m_pChooser);
        return;
    }
    // Works on a clone, so the template is left as it was for the next opening.
    auto* frame = CLCBase::Clone(m_pChooserTemplate);
    CLCBase* rowTemplate = frame ? frame->FindByName("User_01") : nullptr;
    if (!frame || !rowTemplate)
        return;
    frame->setVisible(true);
    const float rowHeight = rowTemplate->getContentSize().height;
    float y = 0;
    // The row inside the clone serves only as a pattern and stays hidden, which is why each copied
    // row is made visible again.
    rowTemplate->setVisible(false);
    // Counts down with an unsigned index: three classes give 2, 1, 0 and an empty list never
    // enters the loop. With class 1 current, class 2 lands at 0 and class 0 one row height below
    // it; the current class gets no row and leaves no gap.
    for (size_t i = m_classes.size(); i-- > 0;) {
        if (static_cast<int>(i) == m_nCurrentIndex)
            continue;
        auto* row = dynamic_cast<CLCButton*>(CLCBase::Clone(rowTemplate));
        if (!row)
            continue;
        row->setVisible(true);
        row->SetText(m_classes[i].name.c_str());
        row->setPosition(CCPoint(0, -y));
        row->EnsureTouchPriority(kKindsPriority);
        // The class index travels as the user data, so it is valid only while m_classes keeps its
        // order. SelectClass checks its range again.
        row->event.SetHandler(this, event_selector(CClassSpaceScene::OnClassButton),
                              reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        frame->addChild(row);
        y += rowHeight;
    }
    addChild(frame, kChooserZ);
    m_pChooser = frame;
}

bool CClassSpaceScene::OnClassButton(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        SelectClass(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void CClassSpaceScene::SelectClass(int index) {
    // Also covers an index that m_classes no longer holds; the chooser then stays open and nothing
    // changes.
    if (index < 0 || index >= static_cast<int>(m_classes.size()))
        return;
    Drop(m_pChooser);
    // The index and the copied class must change together: the chooser skips its row by
    // m_nCurrentIndex, while the requests take their zone id from m_current.
    m_nCurrentIndex = index;
    m_current = m_classes[static_cast<size_t>(index)];
    if (m_bSearching)
        LeaveSearch();
    ResetToRoot();
    LoadFolder(0, "");
}

// ---- upload

void CClassSpaceScene::OnUploadClicked() {
    // Zone kinds that do not enforce roles go straight to the kind menu. In the others the root
    // folder, id 0, needs a manager, and the folder's role mask must then allow the upload as
    // well, even for that manager.
    if (CClassSpaceRoleMask::IsEnforced(m_pManager->zoneKind)) {
        if (m_folder.folder_id == 0 && !m_current.canManage) {
            ShowMessage("@msg_classspace_root_property_erro");
            return;
        }
        if (!CClassSpaceRoleMask::Allows(m_folder.oprate_role, m_pManager->role,
                                         CClassSpaceRoleMask::kUpload)) {
            ShowMessage("@msg_classspace_upload_property_erro");
            return;
        }
    }
    ShowUploadKinds();
}

void CClassSpaceScene::ShowUploadKinds() {
    // Removes a menu that is still open, so repeated clicks replace it and do not stack popups.
    CloseUploadKinds();
    m_pKinds = LoadPopup(kKindsLayout, kKindsPriority);
    if (!m_pKinds)
        return;
    const SEL_EventHandler handler = event_selector(CClassSpaceScene::OnKindButton);
    // The position in this array is the kind handed to CClassSpaceUpload::create, so the order
    // matters: "Picture" is 0 and "All" is 4. The last one is bound at -50 where the others get
    // -40.
    const char* kinds[] = {"Picture", "Video", "txt", "Music", "All"};
    for (intptr_t kind = 0; kind < 5; ++kind)
        BindAt(m_pKinds, kinds[kind], this, handler, kind, kKindsPriority - (kind == 4 ? 10 : 0));
    // The value -1 is no kind: OnKindButton then closes the menu and opens nothing.
    BindAt(m_pKinds, "an_niu_2", this, handler, -1, kKindsPriority);
    addChild(m_pKinds, kPopupZ);
}

void CClassSpaceScene::CloseUploadKinds() {
    Drop(m_pKinds);
}

bool CClassSpaceScene::OnKindButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const auto kind = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The menu goes before the upload screen is pushed, so it is not there when the user comes
    // back.
    CloseUploadKinds();
    if (kind >= 0)
        OpenUploadKind(kind);
    return true;
}

void CClassSpaceScene::OpenUploadKind(int kind) {
    // The upload screen receives the class, folder and listing as they are now. If it or its
    // holding scene cannot be made, nothing is pushed and the user stays here.
    CClassSpaceUpload* upload = CClassSpaceUpload::create(kind, m_current, m_folder, m_listing);
    if (CCScene* scene = upload ? SceneHolding(upload) : nullptr)
        CCDirector::sharedDirector()->pushScene(scene);
}

// ---- actions on the selected entry

bool CClassSpaceScene::OnActionButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kDownload:
            DownloadSelected();
            break;
        case kShare:
            ShareSelected();
            break;
        case kDelete:
            DeleteSelected();
            break;
        case kMore:
            ShowMoreMenu();
            break;
        default:
            break;
    }
    return true;
}

// The toast reports whether the download could be started, not whether it finished. With no entry,
// or one that MayDownload turns down, no toast is shown here.
void CClassSpaceScene::DownloadSelected() {
    const CClassSpaceFileInfo* entry = Selected();
    if (!entry || !MayDownload(*entry))
        return;
    ShowClassSpaceToast(DownloadEntry(*entry) ? "@msg_classspace_add2download"
                                              : "@msg_classspace_transfer_failed");
}

// A folder is handed to the folder downloader together with the zone, kind and role it works
// under; a file becomes one download record for the manager.
bool CClassSpaceScene::DownloadEntry(const CClassSpaceFileInfo& entry) {
    if (entry.IsFolder()) {
        // The manage right is passed on only when the zone is also among the session's own zones,
        // so canManage alone is not enough.
        const bool mine = GetSessionDataServices().FindZone(m_current.zoneId) != nullptr;
        return m_pDownloader->Start(
            entry, {m_current.zoneId, m_pManager->zoneKind, m_pManager->role, mine && m_current.canManage});
    }
    CClassSpaceDownloadInfo download;
    download.zoneId = m_current.zoneId;
    download.folderId = entry.folder_id;
    download.fileId = entry.res_id;
    download.fileName = entry.res_name;
    download.fileDir = m_folder.path;
    return m_pManager->StartDownload(download, true);
}

void CClassSpaceScene::ShareSelected() {
    const CClassSpaceFileInfo* entry = Selected();
    if (!entry || !HasShareTargets())
        return;
    // The share screen comes from a registered factory that may be empty. A null screen is passed
    // on in that case, and PushOrTell deals with it using the page label.
    const auto& share = vqClassSpaceScreenFactories::Get().share;
    vqAppEntryFactories::PushOrTell(share ? share(m_current, *entry) : nullptr, PageLabel());
}

// The current class and zone count themselves, so each limit is "more than one". Where roles are
// enforced a second class is needed, and in every case a second session zone of the same kind.
// Each refusal shows its own message.
bool CClassSpaceScene::HasShareTargets() {
    if (CClassSpaceRoleMask::IsEnforced(m_pManager->zoneKind) && m_classes.size() <= 1) {
        ShowMessage("@msg_classspace_noclass_share");
        return false;
    }
    // Each comparison adds 0 or 1. One zone of this kind therefore gives 1 and is refused, two
    // give 2 and pass.
    int zonesOfKind = 0;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        zonesOfKind += zone->m_nModeForm == m_pManager->zoneKind;
    if (zonesOfKind <= 1) {
        ShowMessage("@msg_classspace_nozone_share");
        return false;
    }
    return true;
}

// Only asks the question; the request is sent from OnDeleteAnswered.
void CClassSpaceScene::DeleteSelected() {
    if (!Selected() || !m_current.canManage)
        return;
    GetDialogServices().ShowMessageBoxFor(
        "@msg_classspace_is_del_file",
        {{"@btntxt_delete", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(CClassSpaceScene::OnDeleteAnswered));
}

// The selection is read afresh because it may have changed or gone while the question was open. No
// entry pointer is kept across the box for that reason.
void CClassSpaceScene::OnDeleteAnswered(int, int buttonId, void*, void*) {
    const CClassSpaceFileInfo* entry = Selected();
    if (buttonId != vqAnswers::kOk || !entry)
        return;
    // Splits the entry into the folder and file id lists that the request takes. An empty result
    // means the entry was not accepted, and the selection object tells the user.
    const vqClassSpaceSelection chosen = vqClassSpaceSelection::Of({*entry});
    if (chosen.Empty()) {
        chosen.TellRefused();
        return;
    }
    // The waiting box goes up before sending. If the request could not be sent, no reply will take
    // the box down, so it is hidden here.
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    if (!vqClassSpaceRequests::Remove({this, httpresponse_selector(CClassSpaceScene::OnChangeReply),
                                       reinterpret_cast<void*>(kChangeDelete)},
                                      m_current.zoneId, m_folder.folder_id, chosen.folders, chosen.files))
        GetDialogServices().HideWaitingBox();
}

// Shared reply of delete, new folder and rename, told apart by the Change value in the user data.
// After a failure the name dialog stays open with the typed text and the listing is not reloaded.
void CClassSpaceScene::OnChangeReply(int status, vqHttpResponse* response, void* userData) {
    // The result check stands first so that it runs even when the screen is closing; only the work
    // on the screen is skipped then.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) || m_bClosing)
        return;
    if (reinterpret_cast<intptr_t>(userData) != kChangeDelete)
        CloseNameDialog();
    LoadFolder(0, "");
}

// ---- the "more" menu

void CClassSpaceScene::ShowMoreMenu() {
    if (!m_current.canManage)
        return;
    CloseMenus();
    // The backdrop is a popup of its own whose one bound button closes everything. The menu lies
    // above it, with priority -11 against -10, and still opens if the backdrop layout fails to
    // load.
    m_pBackdrop = LoadPopup(kBackdropLayout, kMenuPriority);
    if (m_pBackdrop) {
        BindAt(m_pBackdrop, "Button_kong", this, event_selector(CClassSpaceScene::OnMenuButton), kCloseMenu,
               kMenuPriority);
        addChild(m_pBackdrop, kPopupZ);
    }
    // The rights item exists only where roles are enforced, so both the layout and the binding
    // depend on this flag.
    const bool rights = CClassSpaceRoleMask::IsEnforced(m_pManager->zoneKind);
    m_pMenu = LoadPopup(rights ? kRightsMenuLayout : kPlainMenuLayout, kMenuPriority - 1);
    if (!m_pMenu)
        return;
    const SEL_EventHandler handler = event_selector(CClassSpaceScene::OnMenuButton);
    BindAt(m_pMenu, "rename", this, handler, kRename, kMenuPriority - 1);
    BindAt(m_pMenu, "mobile", this, handler, kMove, kMenuPriority - 1);
    if (rights)
        BindAt(m_pMenu, "supersu-pro", this, handler, kRights, kMenuPriority - 1);
    BindAt(m_pMenu, "cancel", this, handler, kCloseMenu, kMenuPriority - 1);
    addChild(m_pMenu, kPopupZ + 1);
}

void CClassSpaceScene::CloseMenus() {
    Drop(m_pBackdrop);
    Drop(m_pMenu);
    Drop(m_pChooser);
    // The panel is held as a plain node, which Drop cannot take, so it is removed by hand. The
    // settings layer also ends itself through this method when it is cancelled or stored.
    if (m_pPermissions)
        m_pPermissions->removeFromParent();
    m_pPermissions = nullptr;
}

bool CClassSpaceScene::OnMenuButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kRename:
            OnRenameClicked();
            break;
        case kMove:
            OnMoveClicked();
            break;
        case kRights:
            OnPermissionsClicked();
            break;
        default:
            CloseMenus();
            break;
    }
    return true;
}

// Passes the source zone, the open folder and the id lists to the move screen. The menus close
// first, whatever follows.
void CClassSpaceScene::OnMoveClicked() {
    CloseMenus();
    const CClassSpaceFileInfo* entry = Selected();
    if (!entry)
        return;
    const vqClassSpaceSelection chosen = vqClassSpaceSelection::Of({*entry});
    if (chosen.Empty()) {
        chosen.TellRefused();
        return;
    }
    vqClassSpaceScreenFactories::MoveSource source;
    source.zoneId = m_current.zoneId;
    source.sourceFolder = m_folder.folder_id;
    source.folders = chosen.folders;
    source.rscs = chosen.files;
    const auto& move = vqClassSpaceScreenFactories::Get().move;
    vqAppEntryFactories::PushOrTell(move ? move(source) : nullptr, PageLabel());
}

void CClassSpaceScene::OnPermissionsClicked() {
    CloseMenus();
    const CClassSpaceFileInfo* entry = Selected();
    const auto& permissions = vqClassSpaceScreenFactories::Get().permissions;
    // The conditional binds weaker than the &&, so no entry, no factory and a factory that returns
    // null all give a null panel and the same message.
    CCNode* panel = entry && permissions ? permissions(*entry) : nullptr;
    if (!panel) {
        vqAppEntryFactories::TellNotInThisVersion(PageLabel());
        return;
    }
    addChild(panel, kPopupZ);
    m_pPermissions = panel;
}

// ---- new folder and rename

void CClassSpaceScene::OnNewFolderClicked() {
    // Search is left and the listing requested before the role is checked, so a user who is
    // refused below ends up outside the search too.
    if (m_bSearching) {
        LeaveSearch();
        LoadFolder(0, "");
    }
    if (CClassSpaceRoleMask::IsEnforced(m_pManager->zoneKind) && m_pManager->role != kClassSpaceTeacher) {
        ShowMessage("@msg_classspace_ter_can_creatfolder");
        return;
    }
    ShowNameDialog(false);
}

void CClassSpaceScene::OnRenameClicked() {
    CloseMenus();
    if (Selected())
        ShowNameDialog(true);
}

// One layout serves both tasks. m_bRenaming remembers which one, and OnDialogButton picks the
// confirm step by it.
void CClassSpaceScene::ShowNameDialog(bool rename) {
    CloseNameDialog();
    m_pNameDialog = LoadPopup(kNameLayout, kDialogPriority);
    auto* edit = m_pNameDialog ? FindChildAs<CLCEdit>(m_pNameDialog, "TextField_15") : nullptr;
    // Without the text field the dialog has no use, so it is dropped before the search box is
    // disabled.
    if (!edit) {
        Drop(m_pNameDialog);
        return;
    }
    m_bRenaming = rename;
    if (auto* title = FindChildAs<CLCText>(m_pNameDialog, "Label_5"))
        title->SetText(GetRscString(rename ? "@classspace_rename" : "@classspace_newfolder", ""));
    if (rename) {
        // Not checked for null: true may be passed only while an entry is selected, as
        // OnRenameClicked makes sure.
        const CClassSpaceFileInfo* entry = Selected();
        // A file is offered without its extension, which ConfirmRename puts back. The temporary
        // string lives until SetText returns, so its c_str() is valid for the call.
        edit->SetText(entry->IsFolder() ? entry->res_name.c_str()
                                        : GetFileNameWithoutExt(entry->res_name).c_str());
    } else {
        edit->SetText("");
        edit->SetMaxLength(kFolderNameChars);
    }
    const SEL_EventHandler handler = event_selector(CClassSpaceScene::OnDialogButton);
    BindAt(m_pNameDialog, "cancel", this, handler, kDialogCancel, kDialogPriority - 1);
    BindAt(m_pNameDialog, "determine", this, handler, kDialogConfirm, kDialogPriority - 1);
    // The search box takes no touches while the dialog is open. From here on the dialog must be
    // closed through CloseNameDialog, or the box stays disabled.
    m_pSearch->setTouchEnabled(false);
    addChild(m_pNameDialog, kPopupZ);
}

void CClassSpaceScene::CloseNameDialog() {
    Drop(m_pNameDialog);
    m_pSearch->setTouchEnabled(true);
}

bool CClassSpaceScene::OnDialogButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (reinterpret_cast<intptr_t>(userData) == kDialogCancel)
        CloseNameDialog();
    else if (m_bRenaming)
        ConfirmRename();
    else
        ConfirmNewFolder();
    return true;
}

namespace {

// The typed name, or empty after telling the user why it cannot be used.
std::string CheckedName(CLCBase* dialog) {
    auto* edit = FindChildAs<CLCEdit>(dialog, "TextField_15");
    // A missing field or null text counts as an empty name, and so does a name made of blanks.
    const std::string name = TrimBlanks(edit && edit->GetText() ? edit->GetText() : "");
    if (name.empty()) {
        GetDialogServices().ShowMsgBox("@inputFolderName", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return std::string();
    }
    if (!IsValidFileName(name)) {
        GetDialogServices().ShowMsgBox("@msg_classspace_filename_erro", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return std::string();
    }
    return name;
}

}  // namespace

void CClassSpaceScene::ConfirmNewFolder() {
    const std::string name = CheckedName(m_pNameDialog);
    if (name.empty())
        return;
    // Only entries that are not files can clash here, so a folder may share its name with a file.
    // The comparison is exact.
    for (const CClassSpaceFileInfo& entry : m_listing) {
        if (!entry.IsFile() && entry.res_name == name) {
            ShowMessage("@msg_classspace_newfolder_erro");
            return;
        }
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    if (!vqClassSpaceRequests::AddFolder({this, httpresponse_selector(CClassSpaceScene::OnChangeReply),
                                          reinterpret_cast<void*>(kChangeNewFolder)},
                                         m_current.zoneId, m_folder.folder_id, name))
        GetDialogServices().HideWaitingBox();
}

void CClassSpaceScene::ConfirmRename() {
    const CClassSpaceFileInfo* entry = Selected();
    // With no entry selected the name stays empty and the method ends without a message; otherwise
    // CheckedName has already told the user.
    const std::string name = entry ? CheckedName(m_pNameDialog) : std::string();
    if (name.empty())
        return;
    std::string clash;
    // Files are compared without their extensions, so renaming "notes.txt" to "plan" is refused
    // when "plan.doc" of the same type is listed. The message then quotes "plan.doc", the name the
    // user can see.
    if (HasSameName(m_listing, name, entry->type, entry->IsFile(), &clash)) {
        std::string text;
        FormatMsgString(&text, entry->IsFolder() ? "@msg_classspace_had_folder" : "@msg_classspace_had_file",
                        (entry->IsFolder() ? name : clash).c_str());
        // CloseMenus does not touch the name dialog, so it stays open for another try.
        CloseMenus();
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return;
    }
    const vqClassSpaceRequests::Target to{this, httpresponse_selector(CClassSpaceScene::OnChangeReply),
                                          reinterpret_cast<void*>(kChangeRename)};
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    // A folder is named by its folder id, a file by its resource id. The file keeps its old
    // extension: "notes.txt" with "plan" typed is sent as "plan.txt". The dot must come with
    // GetFileExtension, as none is added here.
    const bool sent =
        entry->IsFolder()
            ? vqClassSpaceRequests::RenameFolder(to, m_current.zoneId, entry->folder_id, name)
            : vqClassSpaceRequests::RenameFile(to, m_current.zoneId, entry->res_id,
                                               name + GetFileExtension(entry->res_name), entry->folder_id);
    if (!sent)
        GetDialogServices().HideWaitingBox();
}
