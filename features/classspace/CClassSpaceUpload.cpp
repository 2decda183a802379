/*
 * Runs the upload screen from picking to hand-over. What a picker returns passes through
 * AddPicked, which checks it and adds it to m_picked; RebuildList then derives the title count and
 * the upload button from that list. StartUploads compares the picks with the target folder's
 * entries, hands the new ones to the manager and empties the list, and FinishUploads leaves for
 * the transfer list. For pictures the grid keeps its own thumbnails, so m_picked and the grid must
 * change together, matched by reference.
 */
#include "features/classspace/CClassSpaceUpload.h"

#include "app/public/vqAppEntry.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceMoveScene.h"
#include "features/classspace/CClassSpaceTransferScene.h"
#include "features/classspace/vqClassSpaceControls.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "features/classspace/vqClassSpaceToasts.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <ctime>

using namespace cocos2d;
using namespace vqClassSpaceControls;

namespace {

// The values travel as the void* user data given to Bind and are cast back in OnButton, hence the
// pointer-sized type.
enum Button : intptr_t { kBack = 1, kUpload, kFolder, kAdd };
// OpenPicker has no case for kAnyFile or kSystemDialog, so both take its default branch.
enum Kind { kPictures = 0, kVideos = 1, kAnyFile = 2, kMusic = 3, kSystemDialog = 4 };
constexpr int kFolderLabelBytes = 20;
constexpr int kSecondsPerDay = 86400;

// The part after the last slash or backslash: "a/b.mp4" gives "b.mp4". Without a separator, or
// with one at the very end, the result is empty; OnReturnFile and OnReturnDocument then use the
// whole path, while OnReturnVideoFile refuses the file.
std::string NameOfPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

// Cuts at the last dot, so "ab12.jpg" gives "ab12" and a reference without a dot stays whole.
// StartUploads uses the result as the file id.
std::string WithoutExtension(const std::string& reference) {
    const size_t dot = reference.rfind('.');
    return dot == std::string::npos ? reference : reference.substr(0, dot);
}

// "<date> <seconds of the day>-<position>.jpg": pictures returned together get distinct names.
std::string PictureName(int position) {
    const time_t now = std::time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %d-%d.jpg", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, static_cast<int>(now % kSecondsPerDay), position);
    return text;
}

}  // namespace

CClassSpaceUpload* CClassSpaceUpload::create(int kind, const CClassSpaceClassEntry& currentClass,
                                             const CClassSpaceFileInfo& folder,
                                             const std::vector<CClassSpaceFileInfo>& entries) {
    // The fields are set before init because BuildPickedView chooses the view by m_nKind. If init
    // fails, release drops the only reference and deletes the screen.
    auto* screen = new CClassSpaceUpload();
    screen->m_nKind = kind;
    screen->m_class = currentClass;
    screen->m_target = folder;
    screen->m_entries = entries;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Gives back the references taken in BuildPickedView; for either kind at least one of the two
// pointers is null.
CClassSpaceUpload::~CClassSpaceUpload() {
    CC_SAFE_RELEASE(m_pGrid);
    CC_SAFE_RELEASE(m_pFiles);
}

bool CClassSpaceUpload::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pManager = CClassSpaceManagement::Current();
    m_pList = FindChildAs<CLCListView>(root, "ListView_List");
    m_pUpload = FindChildAs<CLCButton>(root, "an-niu");
    // BuildPickedView stands last so that it runs only once m_pList is known to exist. The two
    // labels are checked here because ShowFolderLabel and RebuildList write to them later.
    if (!m_pManager || !m_pList || !m_pUpload || !root->FindByName("Label_12") ||
        !root->FindByName("Label_28") || !BuildPickedView(root)) {
        CCLog("class space: %s lacks its widgets", kLayout);
        return false;
    }
    const SEL_EventHandler handler = event_selector(CClassSpaceUpload::OnButton);
    Bind(root, "Return", this, handler, kBack);
    Bind(root, "an-niu", this, handler, kUpload);
    Bind(root, "new_folde", this, handler, kFolder);
    // An optional widget: a layout without it still loads, and one that has it gets it hidden and
    // untouchable.
    if (CLCBase* cancel = root->FindByName("cancel")) {
        cancel->setVisible(false);
        cancel->setTouchEnabled(false);
    }
    pickCount = kMaxPictures;
    // Nothing is picked yet, so the upload button starts disabled.
    UpdateButtons();
    return true;
}

// Pictures show in a grid over the list's place, files in the list.
bool CClassSpaceUpload::BuildPickedView(CLCBase* root) {
    if (m_nKind == kPictures) {
        // The file row template has no use here and must not cover the screen.
        CLCBase* unused = CLCBase::TakeOut(root->FindByName("File"));
        CC_SAFE_RELEASE(unused);
        const cocos2d::CCRect place(m_pList->getPositionX(), m_pList->getPositionY(),
                                    m_pList->getContentSize().width, m_pList->getContentSize().height);
        // The grid goes under the list's own parent, so the list's position and size apply to it
        // unchanged.
        m_pGrid = CClassSpaceUploadGrid::create(this, m_pList->getParent(), place);
        m_pList->setVisible(false);
        // create returns an autoreleased object, and only the view inside it joins the scene;
        // without this reference the grid object would not outlive the current pool.
        CC_SAFE_RETAIN(m_pGrid);
        return m_pGrid != nullptr;
    }
    m_pFiles = CUploadListView::create(this, m_pList, root->FindByName("File"));
    CC_SAFE_RETAIN(m_pFiles);
    return m_pFiles != nullptr;
}

void CClassSpaceUpload::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Later entries, such as the return from the image viewer or the folder picker, must not open
    // the file picker again; they only take over what the viewer deleted.
    if (!first) {
        DropViewerDeletions();
        return;
    }
    ShowFolderLabel();
    RebuildList();
    scheduleOnce(schedule_selector(CClassSpaceUpload::OpenPicker), kPickerDelaySeconds);
}

// A folder_id of 0 stands for the root of the class, which is shown under the class's name.
void CClassSpaceUpload::ShowFolderLabel() {
    SetText(static_cast<CLCBase*>(rootControl), "Label_12",
            m_target.folder_id != 0 ? ShortenText(m_target.res_name, kFolderLabelBytes) : m_class.name);
}

bool CClassSpaceUpload::SetTargetFolder(const CClassSpaceFileInfo& folder,
                                        const std::vector<CClassSpaceFileInfo>& entries) {
    // The same gate as the class space's upload button.
    if (CClassSpaceRoleMask::IsEnforced(m_pManager->zoneKind)) {
        const char* refusal = nullptr;
        // The root needs canManage and, like other folders, must also pass the role mask: the
        // second test runs whenever the first finds no objection. A refusal returns before
        // m_target and m_entries change, so the former target stays in force.
        if (folder.folder_id == 0 && !m_class.canManage)
            refusal = "@msg_classspace_root_property_erro";
        else if (!CClassSpaceRoleMask::Allows(folder.oprate_role, m_pManager->role,
                                              CClassSpaceRoleMask::kUpload))
            refusal = "@msg_classspace_upload_property_erro";
        if (refusal) {
            ShowClassSpaceMessage(refusal);
            return false;
        }
    }
    // Target and entries change as a pair, since StartUploads looks for files already present in
    // m_entries.
    m_target = folder;
    m_entries = entries;
    ShowFolderLabel();
    return true;
}

// Runs from the timer set in onEnter and again on each tap of the add tile, which is why the time
// argument is ignored.
void CClassSpaceUpload::OpenPicker(float) {
    switch (m_nKind) {
        case kPictures:
            // Only the places still free are offered: with two pictures picked, pickCount is
            // kMaxPictures - 2. When none is left, no picker opens.
            pickCount = kMaxPictures - static_cast<int>(m_picked.size());
            if (pickCount > 0)
                OnInsertImageClicked(this, cocos2d::ui::TOUCH_EVENT_ENDED);
            break;
        case kVideos:
            OnPickImageStorageClicked2(this, cocos2d::ui::TOUCH_EVENT_ENDED);
            break;
        case kMusic:
            OnPickMp3Clicked(this, cocos2d::ui::TOUCH_EVENT_ENDED);
            break;
        default:
            OnPickAnyFileClicked(this, cocos2d::ui::TOUCH_EVENT_ENDED);
            break;
    }
}

// Back from the image viewer: the pictures deleted there are no longer picked.
void CClassSpaceUpload::DropViewerDeletions() {
    if (!m_pGrid)
        return;
    // This call has already removed the thumbnails from the grid; erasing the same references from
    // m_picked brings both lists back in step.
    const std::vector<std::string> deleted = m_pGrid->TakeViewerDeletions();
    if (deleted.empty())
        return;
    std::erase_if(m_picked, [&](const CClassSpacePickedFile& file) {
        return std::find(deleted.begin(), deleted.end(), file.reference) != deleted.end();
    });
    RebuildList();
}

// All picker callbacks end here. The order of the checks matters: nothing is stored until each has
// passed, so a refused file leaves the list, the grid and the title as they were. The repeat and
// count checks apply to pictures only.
bool CClassSpaceUpload::AddPicked(const std::string& name, const std::string& reference, int width,
                                  int height) {
    if (m_pGrid) {
        if (m_pGrid->Shows(reference)) {
            ShowClassSpaceToast("@msg_share_repeatimage");
            return false;
        }
        if (m_picked.size() >= static_cast<size_t>(kMaxPictures))
            return false;
    }
    // The limit counts bytes, not characters: 128 bytes pass and 129 do not, so 43 characters of
    // three bytes each are already too long.
    if (name.size() > kMaxNameBytes || name.empty()) {
        ShowClassSpaceToast("@msg_classspace_filenamelength_erro");
        return false;
    }
    // The grid comes before m_picked, so a picture whose thumbnail can't be made is not uploaded
    // unseen.
    if (m_pGrid && !m_pGrid->Add(reference, width, height))
        return false;
    m_picked.push_back({name, reference});
    RebuildList();
    return true;
}

void CClassSpaceUpload::OnReturnFile(const char* path, int width, int height) {
    // The counter is never reset, so two pictures returned within the same second still get
    // different names. It also advances for a picture that AddPicked then refuses.
    if (path && *path)
        AddPicked(PictureName(++m_nPictureNumber), NameOfPath(path).empty() ? path : NameOfPath(path), width,
                  height);
}

void CClassSpaceUpload::OnReturnVideoFile(const char* path) {
    const std::string source = path ? path : "";
    const std::string name = NameOfPath(source);
    // Measured first: a video too large to upload is not copied into the cache at all.
    if (!IsVideoSizeAllowed(vq_file_size(source.c_str()))) {
        std::string text;
        FormatMsgString(&text, "@msg_classspace_out_size", 1000);
        ShowClassSpaceMessage(text.c_str());
        return;
    }
    std::string reference;
    int size = 0;
    // The name is tested first, so a path without a file name never reaches the copy. The copy
    // fills in the reference under which the video is then listed.
    if (name.empty() ||
        !GetAppFolderServices().DupFileToDownloadDir(source, &reference, &size, "imfile", false)) {
        std::string text;
        FormatMsgString(&text, "@msg_classspace_findfile_erro", name.c_str());
        ShowClassSpaceMessage(text.c_str());
        return;
    }
    AddPicked(name, reference);
}

// A null file name becomes an empty one, which AddPicked refuses with its message about the name
// length.
void CClassSpaceUpload::OnReturnDocument(const char* uploadPath, const char* fileName) {
    const std::string reference = NameOfPath(uploadPath ? uploadPath : "");
    AddPicked(fileName ? fileName : "",
              reference.empty() ? std::string(uploadPath ? uploadPath : "") : reference);
}

// Call this after every change to m_picked. Only the file list is redrawn here, because the grid
// updates itself as pictures are added and removed.
void CClassSpaceUpload::RebuildList() {
    if (m_pFiles)
        m_pFiles->Show(m_picked);
    std::string title;
    FormatRscString(&title, m_nKind == kPictures ? "@classspace_uploadpic_top" : "@classspace_uploadfile_top",
                    static_cast<int>(m_picked.size()));
    SetText(static_cast<CLCBase*>(rootControl), "Label_28", title);
    UpdateButtons();
}

// Keeps StartUploads out of reach while nothing is picked; with an empty list it would end in the
// failure toast of FinishUploads.
void CClassSpaceUpload::UpdateButtons() {
    const bool any = !m_picked.empty();
    m_pUpload->SetDisabled(!any);
    m_pUpload->setTouchEnabled(any);
}

void CClassSpaceUpload::StartUploads() {
    int started = 0;
    std::string refused;
    std::string skipped;
    for (const CClassSpacePickedFile& file : m_picked) {
        const std::string fileId = WithoutExtension(file.reference);
        // For files an equal name is enough to skip the upload, whatever the content. A picture
        // must match in both name and id. Folders of the same name don't count.
        const bool present =
            std::any_of(m_entries.begin(), m_entries.end(), [&](const CClassSpaceFileInfo& entry) {
                return !entry.IsFolder() && entry.res_name == file.name &&
                       (m_nKind != kPictures || entry.res_id == fileId);
            });
        if (present) {
            // Builds a list such as "a.txt, b.txt" for the message; the separator is left out
            // before the first name.
            skipped += (skipped.empty() ? "" : ", ") + file.name;
            continue;
        }
        CClassSpaceUploadInfo upload;
        upload.zoneId = m_class.zoneId;
        upload.folderId = m_target.folder_id;
        upload.fileId = fileId;
        upload.fileName = file.name;
        upload.fileDir = m_target.path;
        if (m_pManager->StartUpload(upload, 1302, 0, 1))
            ++started;
        else
            refused += (refused.empty() ? "" : ", ") + file.name;
    }
    // All picks go, the refused and skipped ones too. The grid has to be emptied with them, or its
    // repeat check would turn away the same pictures when they are picked again.
    m_picked.clear();
    if (m_pGrid)
        m_pGrid->RemoveAll();
    RebuildList();
    if (!skipped.empty()) {
        std::string text;
        FormatMsgString(&text, "@msg_classspace_upload_skipped", skipped.c_str());
        ShowClassSpaceToast(text.c_str());
    }
    // Kept in a member because the message box is answered after this method has returned;
    // OnErrorsAnswered continues from it.
    m_nStarted = started;
    if (!refused.empty()) {
        std::string text;
        FormatMsgString(&text, "@msg_classspace_readfile_erro", refused.c_str());
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, this,
                                       msgbox_selector(CClassSpaceUpload::OnErrorsAnswered));
        return;
    }
    FinishUploads(started);
}

// Moves on only if at least one upload started. If all were refused, the user stays here with an
// empty list and can pick again.
void CClassSpaceUpload::OnErrorsAnswered(int, int, void*, void*) {
    if (m_nStarted > 0)
        FinishUploads(m_nStarted);
}

void CClassSpaceUpload::FinishUploads(int started) {
    if (started <= 0) {
        ShowClassSpaceToast("@msg_classspace_upload_erro");
        return;
    }
    // Taken into a local so that nothing after popScene reads a member of this screen.
    CClassSpaceManagement* manager = m_pManager;
    // This screen leaves the stack first, so that the transfer list replaces the scene below it
    // and not this one.
    CCDirector::sharedDirector()->popScene();
    CCScene* transfers = manager->GetTransferScene(true);
    // The tab is set before the scene is shown, so it opens on the uploads. If the scene is null
    // or carries another user object, this step is skipped.
    if (auto* list =
            transfers ? dynamic_cast<CClassSpaceTransferScene*>(transfers->getUserObject()) : nullptr)
        list->SetTab(vqClassSpaceTransferRows::kUploadTab);
    manager->ShowScene(CClassSpaceManagement::kTransferView);
}

void CClassSpaceUpload::OnBackClicked(CCObject*, int) {
    CCDirector::sharedDirector()->popScene();
}

void CClassSpaceUpload::ChooseFolder() {
    CClassSpaceMoveScene* picker = CClassSpaceMoveScene::create();
    if (!picker)
        return;
    // The picker must know this screen and the class before it is pushed, as the chosen folder
    // comes back to this screen.
    picker->SetUploadTarget(this, m_class);
    if (CCScene* scene = SceneHolding(picker))
        CCDirector::sharedDirector()->pushScene(scene);
}

bool CClassSpaceUpload::OnButton(int id, void*, void*, void* userData) {
    // Other events of the bound buttons are reported as handled without any action.
    if (id != vqEvents::kClicked)
        return true;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            OnBackClicked(nullptr, 0);
            break;
        case kUpload:
            StartUploads();
            break;
        case kFolder:
            ChooseFolder();
            break;
        default:
            break;
    }
    return true;
}
