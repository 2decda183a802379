#include "ui/widgets/content/CLCDocList.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqOpenResourceFile.h"
#include "ui/common/CDocInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqInsertTargetScene.h"
#include "ui/widgets/content/vqContentLists.h"
#include "ui/widgets/content/vqEditMenu.h"
#include "ui/widgets/controls/CStdButtonNode.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/nodes/vqTransferNodeServices.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <strings.h>

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kDeleteIconZ = 100;
constexpr int kAddButtonWidth = 400;
constexpr int kAddButtonStyle = 2;
constexpr ccColor3B kDownloadAllColour = {215, 245, 215};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr float kNameFontSize = 35;
constexpr float kIconShare = 0.7f;

bool SameText(const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string ExtensionOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

CCSprite* FittedSprite(const char* path, float height) {
    CCSprite* sprite = path && *path ? CCSprite::create(path) : nullptr;
    if (sprite && sprite->getContentSize().height > 0)
        sprite->setScale(height / sprite->getContentSize().height);
    return sprite;
}

}  // namespace

CLCDocList::CLCDocList() {
    typeCode = kTypeCode;
    documents = CCArray::create();
    documents->retain();
}

CLCDocList::~CLCDocList() {
    CC_SAFE_RELEASE_NULL(documents);
}

int CLCDocList::GetDocumentCount() const {
    return static_cast<int>(documents->count());
}

CDocInfo* CLCDocList::GetDocument(int index) const {
    return static_cast<CDocInfo*>(documents->objectAtIndex(static_cast<unsigned>(index)));
}

int CLCDocList::IndexOfPath(const std::string& path) const {
    return FindDocumentEntry(documents, path);
}

std::string CLCDocList::CleanName(const char* name) {
    std::string cleaned = name ? name : "";
    for (char& c : cleaned) {
        if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos)
            c = ' ';
    }
    if (cleaned.size() > kMaxNameBytes) {
        size_t cut = kMaxNameBytes;
        // Never inside a character: back up over continuation bytes.
        while (cut > 0 && (static_cast<unsigned char>(cleaned[cut]) & 0xC0) == 0x80)
            --cut;
        cleaned.resize(cut);
    }
    return cleaned;
}

bool CLCDocList::IsAllowedExtension(const std::vector<std::string>& allowed, const std::string& name) {
    if (allowed.empty())
        return true;
    // Without a name there is no extension to allow.
    const std::string extension = ExtensionOf(name);
    return !extension.empty() && std::any_of(allowed.begin(), allowed.end(),
                                             [&](const std::string& one) { return SameText(one, extension); });
}

std::string CLCDocList::JoinExtensions(const std::vector<std::string>& allowed) {
    std::string joined;
    for (const std::string& extension : allowed)
        joined += (joined.empty() ? "" : ";") + extension;
    return joined;
}

void CLCDocList::AddAllowedExtension(const char* extension) {
    if (extension)
        allowedExtensions.emplace_back(extension);
}

bool CLCDocList::AddDocument(bool isLocal, const char* path, const char* name) {
    if (GetDocumentCount() >= maxCount || !path || !*path)
        return false;
    const std::string cleaned = CleanName(name);
    if (!IsAllowedExtension(allowedExtensions, cleaned)) {
        CloseCurrentPopNode();
        ShowMsgBoxNoTitle("@error_doctype", MsgBoxFlag::StopIcon, nullptr, nullptr);
        return false;
    }
    if (IndexOfPath(path) >= 0)
        return false;
    CDocInfo* document = CDocInfo::create();
    document->path = path;
    document->name = cleaned;
    document->flag = isLocal ? 1 : 0;
    documents->addObject(document);
    return true;
}

vqJson* CLCDocList::MakeDocListJson(CCArray* list) {
    if (!list || list->count() == 0)
        return nullptr;
    auto* json = new vqJson();
    json->setInt("type", kTypeCode);
    for (unsigned i = 0; i < list->count(); ++i) {
        auto* document = static_cast<CDocInfo*>(list->objectAtIndex(i));
        auto* item = new vqJson();
        item->setStdString("rsc", document->path);
        item->setStdString("name", document->name);
        item->setBool("draft", document->flag == 1);
        json->appendObjectToArray("doclist", item, true);
    }
    return json;
}

bool CLCDocList::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    ResetBeforeInit();
    std::vector<vqJsonNode*>* entries = item->getArray("doclist");
    for (size_t i = 0; entries && i < entries->size() && GetDocumentCount() < kMaxReadEntries; ++i) {
        vqJson* entry = (*entries)[i] ? (*entries)[i]->getObject() : nullptr;
        const std::string path = entry ? ReadContentReference(entry, "rsc") : std::string();
        if (path.empty() || IndexOfPath(path) >= 0)
            continue;
        CDocInfo* document = CDocInfo::create();
        document->path = path;
        document->name = CleanName(entry->getString("name", ""));
        // Only the user's own content has documents still to upload.
        document->flag = IsOwnContent() && entry->getBool("draft", false) ? 1 : 0;
        documents->addObject(document);
    }
    return true;
}

bool CLCDocList::WriteJson(vqJson* json, const char* key, bool localFlag) {
    return WriteContentList(this, json, key, documents, "doclist", nullptr,
                            [&](CCObject* record, vqJson* entry) {
                                auto* document = static_cast<CDocInfo*>(record);
                                entry->setStdString("rsc", document->path);
                                entry->setStdString("name", document->name);
                                entry->setBool("draft", localFlag && document->flag == 1);
                            });
}

bool CLCDocList::SaveToJson(vqJson* json, const char* key) {
    return WriteJson(json, key, false);
}

bool CLCDocList::SaveToJsonForUpload(vqJson* json, const char* key) {
    return WriteJson(json, key, true);
}

void CLCDocList::ResetBeforeInit() {
    removeAllChildrenWithCleanup(true);
    RemoveAllTouchNodes();
    documents->removeAllObjects();
    downloadAllRow = nullptr;
    touchedRow = nullptr;
}

bool CLCDocList::IsEmpty() {
    return documents->count() == 0;
}

bool CLCDocList::AddUploadFiles(CCObject* batch) {
    return AddDocumentUploads(this, documents, batch, nullptr);
}

CCNode* CLCDocList::MakeRow(CDocInfo* document, float width, float height) {
    CCLayerColor* row = CCLayerColor::create(ccc4(rowColor.r, rowColor.g, rowColor.b, 255), width, height);
    std::string icon;
    GetDocIconPath(&icon, document->name.empty() ? document->path.c_str() : document->name.c_str(), false);
    float x = height * (1 - kIconShare) / 2;
    if (CCSprite* sprite = FittedSprite(icon.c_str(), height * kIconShare)) {
        sprite->setAnchorPoint(ccp(0, 0.5f));
        sprite->setPosition(ccp(x, height / 2));
        row->addChild(sprite);
        x += sprite->getContentSize().width * sprite->getScale() + x;
    }
    CCLabelTTF* label = CCLabelTTF::create(document->name.c_str(), kControlFont, kNameFontSize * designScale, false,
                                           false, kControlFontWeight);
    if (label) {
        label->setColor(nameColor);
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setPosition(ccp(x, height / 2));
        row->addChild(label);
    }
    row->setUserData(document);
    if (editable && deleteIcons) {
        if (CCSprite* badge = FittedSprite(kDeleteIcon, height)) {
            badge->setPosition(ccp(width - height / 2 - lrBorderGap, height / 2));
            badge->setUserData(document);
            row->addChild(badge, kDeleteIconZ);
            AddTouchNode(badge, this, touchnode_selector(CLCDocList::OnDeleteIconTouch), true);
        }
    } else if (rowsTouchable) {
        AddTouchNode(row, this, touchnode_selector(CLCDocList::OnRowTouch), false);
    }
    return row;
}

CCNode* CLCDocList::MakeDownloadAllRow(float width, float height) {
    CCLayerColor* row =
        CCLayerColor::create(ccc4(kDownloadAllColour.r, kDownloadAllColour.g, kDownloadAllColour.b, 255), width, height);
    CCLabelTTF* label = CCLabelTTF::create(downloadAllTitle.c_str(), kControlFont, kNameFontSize * designScale, false,
                                           false, kControlFontWeight);
    if (label) {
        label->setColor(nameColor);
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setPosition(ccp(height * (1 - kIconShare) / 2, height / 2));
        row->addChild(label);
    }
    if (CCSprite* icon = FittedSprite(kDownloadAllIcon, height * kIconShare)) {
        icon->setPosition(ccp(width - height / 2, height / 2));
        row->addChild(icon);
    }
    AddTouchNode(row, this, touchnode_selector(CLCDocList::OnDownloadAllTouch), false);
    return row;
}

bool CLCDocList::BuildContent() {
    const float width = std::max(0.0f, contentWidth);
    const float height = kRowHeight * designScale;
    std::vector<CCNode*> rows;
    downloadAllRow = nullptr;
    if (showDownloadAll && !downloadAllTitle.empty())
        rows.push_back(downloadAllRow = MakeDownloadAllRow(width, height));
    for (int i = 0; i < GetDocumentCount(); ++i)
        rows.push_back(MakeRow(GetDocument(i), width, height));
    CCNode* button = nullptr;
    if (editable && GetDocumentCount() < maxCount) {
        button = MakeStdButtonNode(kAddButtonWidth, "@lc_doclist_add", kBlack, kAddButtonStyle, designScale);
        if (button)
            AddTouchNode(button, this, touchnode_selector(CLCDocList::OnAddButtonTouch), true);
    }
    const float buttonHeight = button ? button->getContentSize().height * button->getScale() : 0;
    const float listHeight = rows.empty() ? 0 : static_cast<float>(rows.size()) * (height + gap) - gap;
    const float below = button ? buttonHeight + (rows.empty() ? 0 : gap) : 0;
    CCLayer* container = CCLayer::create();
    container->setContentSize(CCSize(width, listHeight + below));
    float y = listHeight + below;
    for (CCNode* row : rows) {
        y -= height;
        row->setPosition(ccp(0, y));
        container->addChild(row);
        y -= gap;
    }
    if (button) {
        button->ignoreAnchorPointForPosition(false);
        button->setAnchorPoint(ccp(0.5f, 0));
        button->setPosition(ccp(width / 2, 0));
        container->addChild(button);
    }
    addChild(container);
    contentNode = container;
    return true;
}

void CLCDocList::RebuildAndRelayout() {
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

void CLCDocList::OpenOrDownload(CDocInfo* document, bool batchDownload, bool ownContent) {
    const std::string local = CTaskNode::LocalFileOf(document->path, ownContent);
    if (!batchDownload && !local.empty() && vq_file_exists(local.c_str())) {
        OpenResourceFile(document->path.c_str());
        return;
    }
    // Into a folder the user picks; the downloader keeps the name inside it.
    CDownloadDocs::Get()->DownloadOne({document->path, document->name, false}, true);
}

void CLCDocList::ShowDocumentMenu(CLCBase* control, CDocInfo* document, ui::SEL_TouchEvent selector) {
    const std::string local = CTaskNode::LocalFileOf(document->path, control->IsOwnContent());
    const bool here = !local.empty() && vq_file_exists(local.c_str());
    std::vector<vqEditMenuEntry> entries = {{here ? "@btntxt_open" : "@btntxt_download", kEntryOpen},
                                            {"@btntxt_delete", kEntryDelete}};
    ShowControlMenu(control, std::move(entries), selector);
}

void CLCDocList::OnRowTouch(CCNode* row, int phase) {
    if (phase != kTouchNodeTapped || !row || !GetOwnerScene())
        return;
    auto* document = static_cast<CDocInfo*>(row->getUserData());
    if (!document || !documents->containsObject(document))
        return;
    touchedRow = row;
    if (previewOnTap && !editable) {
        GetTransferNodeServices().ShowDocumentPreview(this, document->path, document->name);
        return;
    }
    if (editable) {
        ShowDocumentMenu(this, document, toucheventselector(CLCDocList::OnRowMenu));
        return;
    }
    OpenOrDownload(document, batchDownload, IsOwnContent());
}

void CLCDocList::OnRowMenu(CCObject* sender, int type) {
    int id = 0;
    if (!GetTappedMenuEntry(sender, type, &id) || RunControlMenuEntry(this, id))
        return;
    auto* document = touchedRow ? static_cast<CDocInfo*>(touchedRow->getUserData()) : nullptr;
    const int index = document ? IndexOfPath(document->path) : -1;
    if (id == kEntryOpen && index >= 0) {
        OpenOrDownload(document, batchDownload, IsOwnContent());
    } else if (id == kEntryDelete && index >= 0) {
        touchedRow = nullptr;
        documents->removeObjectAtIndex(static_cast<unsigned>(index));
        RebuildAndRelayout();
    } else if (id != kEntryOpen && id != kEntryDelete) {
        RunScreenMenuAction(this, id, sender);
    }
}

void CLCDocList::OnDeleteIconTouch(CCNode* icon, int phase) {
    if (phase != kTouchNodeTapped || !icon)
        return;
    auto* document = static_cast<CDocInfo*>(icon->getUserData());
    const int index = document ? IndexOfPath(document->path) : -1;
    if (index < 0)
        return;
    documents->removeObjectAtIndex(static_cast<unsigned>(index));
    RebuildAndRelayout();
}

void CLCDocList::OnAddButtonTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || event.Fire(kEventBeforeAdd, this, nullptr))
        return;
    auto* screen = dynamic_cast<vqInsertTargetScene*>(GetOwnerScene());
    if (!screen)
        return;
    screen->SetInsertDelegate(this);
    screen->SetPickMode(maxCount - GetDocumentCount());
    screen->SetFileFilter(JoinExtensions(allowedExtensions));
    screen->OnInsertAction(vqInsertTargetScene::Action::PickAnyFile, nullptr, this);
}

void CLCDocList::OnDownloadAllTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    CDownloadDocs* downloads = CDownloadDocs::Get();
    downloads->Clear();
    downloads->SetAskFolder(true);
    std::vector<vqDocItem> items;
    for (int i = 0; i < GetDocumentCount(); ++i)
        items.push_back({GetDocument(i)->path, GetDocument(i)->name, false});
    if (downloads->AddItems(items))
        downloads->Start();
}

void CLCDocList::InsertDocument(const char* path, const char* name) {
    if (AddDocument(true, path, name))
        RebuildAndRelayout();
}
