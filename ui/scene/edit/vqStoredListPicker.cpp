/*
 * Loads a list of categories from the server, shows each named one as a page and lets an editor
 * send the changed list back. OnSendButton gathers the pages into m_saving, queues files that were
 * not in the list as read, and publishes at once or after OnUploadStep reports the end. The list
 * is then loaded again, so pages and known files match what the server holds. m_pUploads and
 * m_bPublishing block a second send meanwhile.
 */
#include "ui/scene/edit/vqStoredListPicker.h"

#include "engine/core/CCScene.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/ui/Layout.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/vqTouchState.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/scene/edit/vqStoredListPage.h"
#include "ui/scene/vqEditSourceMenu.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kBlack{0, 0, 0};
constexpr ccColor3B kGrey{121, 121, 121};
constexpr ccColor3B kLineColor{220, 220, 220};
constexpr float kHeaderGap = 40;
constexpr int kButtonWidth = 300;
constexpr ccColor3B kMessageColor{3, 157, 149};
// Textures of the items gone through are dropped this often while a large list is saved.
constexpr int kItemsPerPurge = 100;
enum UploadStep { kCancelled = 0, kFailed = 2, kFinished = 3 };

void ShowUploadFailure() {
    ShowTouchClearMsgBox("@msg_uploadingrscfail", CTouchClearMsg::kOk, nullptr, nullptr, kWhite, kMessageColor);
}

// The item objects of a category.
template <class Visit>
void ForEachItem(vqJson* category, Visit visit) {
    // A missing list counts as empty, and entries that are not objects are passed over.
    std::vector<vqJsonNode*>* items = category ? category->getArray("list") : nullptr;
    if (!items)
        return;
    for (vqJsonNode* node : *items)
        if (vqJson* item = node ? node->getObject() : nullptr)
            visit(item);
}

template <class Visit>
void ForEachCategory(vqJson* list, Visit visit) {
    std::vector<vqJsonNode*>* categories = list ? list->getArray("list") : nullptr;
    if (!categories)
        return;
    for (vqJsonNode* node : *categories)
        if (vqJson* category = node ? node->getObject() : nullptr)
            visit(category);
}

}  // namespace

bool vqStoredListPicker::init() {
    tabKey = PageKey();
    // Being an editor here means that the first power zone for kEditorApp is 0; only then does the
    // screen get a send button.
    m_bEditor = GetSessionUserServices().GetFirstPowerZone(kEditorApp) == 0;
    if (m_bEditor)
        buttonOrder.push_back(kSend);
    if (!CMultiViewScene::init())
        return false;
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(kWhite);
        root->setBackGroundColorOpacity(255);
    }
    SetTitle(GetRscString(TitleKey()));
    const float scale = GetScreenStateServices().GetDesignScale();
    m_pHeader = CLCMultiNodeButton::create();
    m_pHeader->layoutWidth = mainSize.width;
    m_pHeader->itemSpacing = kHeaderGap * scale;
    AddHeaderButtons(m_pHeader);
    m_pHeader->event.SetHandler(this, event_selector(vqStoredListPicker::OnHeaderButton), nullptr);
    m_pHeader->Build();
    // The line is 4 units at scale 1 and never thinner than 2.
    SetFooterNode(std::max(2.0f, 4 * scale), m_pHeader, kLineColor, nullptr);
    return true;
}

void vqStoredListPicker::AddHeaderButtons(CLCMultiNodeButton* header) {
    AddHeaderButton(header, "@btntxt_ok", 3, kOk);
}

void vqStoredListPicker::AddHeaderButton(CLCMultiNodeButton* header, const char* title, int style, int id) {
    header->AddStdButton(title, style == 3 ? kWhite : kGrey, kButtonWidth, style, id);
}

void vqStoredListPicker::UpdateContentRect() {
    CMultiViewScene::UpdateContentRect();
    // Null until init has built the header, which happens after the base init.
    if (!m_pHeader)
        return;
    const float bottom = m_pHeader->convertToWorldSpace(CCPointZero).y;
    const float top = g_touchArea.getMaxY();
    // Stretches the touch area down over the footer and keeps its top: an area from 200 to 1000
    // with the footer's bottom at 0 becomes 0 to 1000.
    if (bottom < g_touchArea.getMinY())
        g_touchArea = CCRect(g_touchArea.getMinX(), bottom, g_touchArea.size.width, top - bottom);
}

void vqStoredListPicker::onEnter() {
    const bool first = IsFirstEnter();
    CMultiViewScene::onEnter();
    // Later entries keep the pages, because loading removes them together with unsent edits.
    if (first)
        LoadList();
}

void vqStoredListPicker::LoadList() {
    // The box opens only when the request has started, since OnListReply is what closes it.
    if (GetApiServerServices().GetServerValue(
            ListKey(), this,
            static_cast<vqApiServerServices::SEL_ServerValue>(&vqStoredListPicker::OnListReply), nullptr))
        ShowWaitingBox(nullptr, nullptr, kWhite, kBlack);
}

void vqStoredListPicker::OnListReply(int result, void*, const char* text) {
    HideWaitingBox();
    ForgetPages();
    RemoveAllPages();
    m_knownFiles.clear();
    m_list = std::make_unique<vqJson>();
    // A failed or broken read leaves no pages, back still leaves, and nothing can be sent over the list.
    m_bListRead = result == 0 && text && *text && m_list->parse(text);
    if (!m_bListRead)
        return;
    // Counts named categories only: "A", "" and "B" give A page 0 and B page 1. BuildSavedList has
    // to count the same way to find the pages again.
    int page = 0;
    ForEachCategory(m_list.get(), [&](vqJson* category) {
        // Comes before the name test, so that files of a category without a page are known too.
        KnowFiles(category);
        // The page's type is its place among the shown categories.
        if (const char* name = category->getString("name", ""); *name)
            AddPage(name, page++, category);
    });
    // QueueUploads looks references up with a binary search, which needs them sorted.
    std::sort(m_knownFiles.begin(), m_knownFiles.end());
    CreatePages(-1);
}

void vqStoredListPicker::KnowFiles(vqJson* category) {
    ForEachItem(category, [&](vqJson* item) {
        for (const char* key : FileKeys()) {
            const char* reference = item->getString(key, "");
            if (*reference)
                m_knownFiles.emplace_back(reference);
        }
    });
}

void vqStoredListPicker::OnSendButton(CCObject*, int phase) {
    // Acts on the release of the button only, and not without a list that was read: publishing
    // would otherwise replace the stored list with an empty one.
    if (phase != ui::TOUCH_EVENT_ENDED || !m_bEditor || !m_bListRead || m_pUploads || m_bPublishing)
        return;
    bool local = false;
    m_saving.reset(BuildSavedList(&local));
    // What is published reaches every user: no path of this computer may be in it. What the list held
    // when it was read goes back as it was.
    if (local) {
        m_saving.reset();
        ShowUploadFailure();
        return;
    }
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    // A null batch matters only when there is a file to upload; with none queued the list is
    // published anyway.
    CCObject* batch = uploads.CreateBatch();
    int queued = 0;
    const bool complete = QueueUploads(m_saving.get(), batch, &queued);
    if (complete && queued == 0) {
        if (batch)
            batch->release();
        Publish();
        return;
    }
    // Also a failure when files were queued but the batch holds none. The edits remain on the
    // pages, as only the built copy is dropped.
    if (!complete || uploads.GetFileCount(batch) == 0) {
        if (batch)
            batch->release();
        m_saving.reset();
        ShowUploadFailure();
        return;
    }
    // Kept until OnUploadStep drops it; while it is set, another send is refused.
    m_pUploads = batch;
    uploads.StartWithWaitingBox(batch, this, static_cast<SEL_vqUploadStep>(&vqStoredListPicker::OnUploadStep));
}

vqJson* vqStoredListPicker::BuildSavedList(bool* local) {
    auto* saved = new vqJson();
    saved->setEmptyArray("list");
    int page = 0;
    // Walks the list as read, so the categories keep their order. One without a name or a page is
    // copied unchanged, and the name test comes first so that it uses up no page number.
    ForEachCategory(m_list.get(), [&](vqJson* category) {
        auto* view = *category->getString("name", "") ? dynamic_cast<vqStoredListPage*>(GetPageByType(page++))
                                                      : nullptr;
        *local = *local || (view && view->NamesLocalFile(FileKeys()));
        saved->appendObjectToArray("list", view ? view->NewCategoryJson() : category->clone(), true);
    });
    return saved;
}

bool vqStoredListPicker::QueueUploads(vqJson* list, CCObject* batch, int* queued) {
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    bool complete = true;
    int items = 0;
    ForEachCategory(list, [&](vqJson* category) {
        ForEachItem(category, [&](vqJson* item) {
            for (const char* key : FileKeys()) {
                const std::string reference = item->getString(key, "");
                // A reference that was in the list when it was read needs no upload, even if its
                // item was moved, cut or pasted to another page.
                if (reference.empty() || std::binary_search(m_knownFiles.begin(), m_knownFiles.end(), reference))
                    continue;
                const bool picture = std::string(key) == "image";
                // Sizes go with the "image" key only; files under other keys are queued with 0 by
                // 0.
                const int width = picture ? CLCBase::ReadPictureSide(item, "w") : 0;
                const int height = picture ? CLCBase::ReadPictureSide(item, "h") : 0;
                ++*queued;
                // AddFile stands before the old value of complete, so the remaining files are
                // still added after one has failed, and a single failure makes the result false.
                complete = batch && uploads.AddFile(batch, reference, GetUploadValueA(), GetUploadValueB(), width,
                                                    height) && complete;
            }
            if (++items % kItemsPerPurge == 0)
                CCTextureCache::sharedTextureCache()->removeUnusedTextures();
        });
    });
    return complete;
}

void vqStoredListPicker::OnUploadStep(int step, void*) {
    switch (step) {
        // The built list is thrown away when cancelled or failed; the next send builds it again
        // from the pages.
        case kCancelled:
            vqDropUploadBatch(&m_pUploads, true);
            m_saving.reset();
            break;
        case kFailed:
            vqDropUploadBatch(&m_pUploads, false);
            m_saving.reset();
            ShowUploadFailure();
            break;
        case kFinished:
            vqDropUploadBatch(&m_pUploads, false);
            Publish();
            break;
        // Other steps leave the batch and the built list as they are.
        default:
            break;
    }
}


void vqStoredListPicker::Publish() {
    std::string text;
    // Taken out of the member, so the built list is freed on every way out and cannot be published
    // twice.
    std::unique_ptr<vqJson> saving = std::move(m_saving);
    if (!saving || !saving->toString(&text))
        return;
    // Set before the request, because OnPublishReply clears it.
    m_bPublishing = true;
    ShowWaitingBox(nullptr, nullptr, kWhite, kBlack);
    if (!GetApiServerServices().PutServerValue(
            ListKey(), text.c_str(), this,
            static_cast<vqApiServerServices::SEL_ServerValue>(&vqStoredListPicker::OnPublishReply), nullptr))
        OnPublishReply(-1, nullptr, "");
}

void vqStoredListPicker::OnPublishReply(int result, void*, const char* text) {
    m_bPublishing = false;
    HideWaitingBox();
    if (result == 0) {
        // The pages are made anew from the server's copy, and the files just published become
        // known ones.
        LoadList();
        return;
    }
    // The edits stay on the pages for another try.
    GetDialogServices().ShowAutoClearToast(text && *text ? text : "@error_connectfail", 2, 4, ccWHITE, ccBLACK);
}

bool vqStoredListPicker::OnHeaderButton(int event, void* sender, void* value, void*) {
    if (event != CLCMultiNodeButton::kEventTapped)
        return false;
    // The choice may close the screen: it stays alive until the handler is done.
    retain();
    OnHeaderId(TappedItemValue(sender, value));
    release();
    return true;
}

CCScene* vqStoredListPicker::HoldInScene(vqStoredListPicker* picker) {
    // A null picker gives no scene.
    if (!picker)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(picker);
    // Lets code that has only the scene get back to the picker; the child link above is what keeps
    // the picker alive.
    holder->setUserData(picker);
    return holder;
}
