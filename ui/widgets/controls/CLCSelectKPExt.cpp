#include "ui/widgets/controls/CLCSelectKPExt.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/vqKpCatalogue.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "ui/widgets/popups/CPopListView.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kRowTitles[] = {"@lc_kp_type2", "@lc_kp_type3"};
constexpr ccColor3B kCaptionColour{128, 128, 128};
constexpr ccColor3B kFieldFrame{245, 245, 245};
constexpr int kBoxWidthPercent = 80;
constexpr int kFieldPriority = CPopNode::kContentPriority;
constexpr int kNoticePriority = CPopNode::kContentPriority - 1;
constexpr int kDeleteFlags = MsgBoxFlag::Ok | MsgBoxFlag::Cancel | MsgBoxFlag::QuestionIcon;

// The server's level of a picker level: 2 for the book version id, 3 for the volume id.
int TreeLevel(int level) {
    return level + 1;
}

}  // namespace

CLCSelectKPExt::~CLCSelectKPExt() {
    CC_SAFE_RELEASE(nameBox);
}

vqKpCatalogue& CLCSelectKPExt::Catalogue() {
    return vqKpCatalogue::SharedTree();
}

bool CLCSelectKPExt::Setup(const char* section, float size, float width) {
    if (courseId <= 0)
        return false;
    BeginSetup(section, size, width);
    if (!settingsSection.empty()) {
        versionId = ReadSaved(kVersion);
        volumeId = ReadSaved(kVolume);
    }
    for (int level = kVersion; level <= kVolume; ++level) {
        if (editable)
            AddItem(kRowTitles[level - kVersion], RowText(level).c_str(), 1, nullptr);
        else if (level == kVersion || volumeId > 0)
            AddItem(nullptr, RowText(level).c_str(), 0, nullptr);
    }
    return true;
}

bool CLCSelectKPExt::BuildContent() {
    return BuildRowsOrText(EnsureTree());
}

std::string CLCSelectKPExt::ShownText() {
    std::string text = GetLevelName(kVersion);
    if (volumeId > 0)
        text += " - " + GetLevelName(kVolume);
    return FormatPath(text);
}

std::string CLCSelectKPExt::LevelUrl(int level) {
    std::string url = "/rest/knowpot/get.ashx?level=" + std::to_string(TreeLevel(level)) +
                      "&node_1=" + std::to_string(courseId);
    if (level == kVolume)
        url += "&node_2=" + std::to_string(versionId);
    return url;
}

bool CLCSelectKPExt::OnRowClicked(int row) {
    if (row == 0)
        ShowLevelMenu(kVersion, true);
    else if (versionId > 0)
        ShowLevelMenu(kVolume, true);
    else
        ShowNotice("@lc_kp_selectparent");
    return true;
}

void CLCSelectKPExt::ShowLevelMenu(int level, bool request) {
    int ids[4];
    CurrentIds(ids);
    const auto nodes = Catalogue().LevelNodes(courseId, ids, level);
    if (!nodes && LevelId(level) < 0) {
        if (request)
            SendRequestUnderWaitingBox(level);
        return;
    }
    std::vector<std::pair<std::string, int>> entries = MenuEntries(nodes.value_or(std::vector<vqKpCatalogue::Node>()));
    if (manage) {
        entries.emplace_back(GetRscString("@lc_kp_create"), kCreate);
        if (LevelId(level) > 0) {
            entries.emplace_back(GetRscString("@lc_kp_rename"), kRename);
            entries.emplace_back(GetRscString("@lc_kp_delete"), kDelete);
        }
    }
    ShowMenu(this, entries, level, RowNode(level));
}

void CLCSelectKPExt::OnLevelMissing(const LevelRequest& request) {
    if (!IsCurrent(request))
        return;
    // Loaded, and the server has no node here: the menu still offers to create one.
    LevelId(request.level) = 0;
    if (request.level == kVersion)
        volumeId = -1;
    RefreshRows();
    ShowLevelMenu(request.level, false);
}

void CLCSelectKPExt::OnLevelChosen(int level, int value, CCNode*) {
    const int selected = LevelId(level);
    switch (value) {
        case kCreate:
            ShowNameBox(level, 0, nullptr);
            return;
        case kRename:
            if (selected > 0)
                ShowNameBox(level, selected, GetLevelName(level).c_str());
            return;
        case kDelete:
            if (selected > 0)
                ConfirmDelete(level, selected, GetLevelName(level).c_str());
            return;
        default:
            break;
    }
    LevelId(level) = value;
    if (level == kVersion)
        volumeId = ReadSaved(kVolume);
    RefreshRows();
}

void CLCSelectKPExt::ShowNameBox(int level, int nodeId, const char* currentName) {
    editLevel = level;
    editNodeId = nodeId;
    CC_SAFE_RELEASE_NULL(nameBox);
    CPopListView* box = CPopListView::create();
    box->InitList(0, kBoxWidthPercent);
    box->AddButton("@btntxt_ok", CPopNode::kButtonOk);
    box->AddButton("@btntxt_cancel", CPopNode::kButtonCancel);
    const float scale = GetScreenStateServices().GetDesignScale();
    CLCEdit* field = CLCEdit::create();
    field->SetCaption((GetRscString("@lc_kp_edit") + std::string(":")).c_str(), false, fontSize, kCaptionColour);
    field->editable = true;
    field->squareFrame = true;
    field->frameColor = kFieldFrame;
    field->minHeight = 0;
    field->height = 2 * fontSize;
    field->fontSize = fontSize;
    field->editFlags = CLCEdit::kDefaultFlags;
    field->borderGap = field->lrBorderGap = 60 * scale;
    field->tbBorderGap = 30 * scale;
    field->SetLayoutWidth(box->listWidth);
    field->SetTouchPriority(kFieldPriority);
    // A name is the user's own text, never a key of the text tables.
    if (currentName)
        field->SetPlainText(currentName);
    field->Build();
    box->AddItem(field);
    box->event.SetHandler(this, event_selector(CLCSelectKPExt::OnNameBoxButton),
                          reinterpret_cast<void*>(static_cast<intptr_t>(++nameBoxSerial)));
    box->Show();
    field->SetTouchPriority(kFieldPriority);
    field->Build();
    field->Focus();
    box->retain();
    nameBox = box;
    nameField = field;
}

bool CLCSelectKPExt::OnNameBoxButton(int id, void* buttonId, void*, void* userData) {
    if (id != CPopNode::kButtonEvent)
        return false;
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) != nameBoxSerial || !nameBox)
        return true;
    if (reinterpret_cast<intptr_t>(buttonId) != CPopNode::kButtonOk) {
        CloseNameBox();
        return true;
    }
    // One save at a time: its reply closes this box.
    if (!changes.empty())
        return true;
    const std::string name = nameField->GetText();
    if (name.empty()) {
        if (CMsgBox* notice = ShowMsgBoxNoTitle(GetMsgString(GetRscString("@lc_kp_create")),
                                                MsgBoxFlag::ExclamationIcon, nullptr, nullptr))
            notice->EnsureTouchPriority(kNoticePriority);
        return true;
    }
    vqHttpParams form;
    form.add("node_name", name.c_str());
    const Change change{editLevel, editNodeId, nameBoxSerial};
    if (editNodeId == 0) {
        form.addInt("level", TreeLevel(editLevel));
        form.addInt("node_1", courseId);
        if (editLevel == kVolume)
            form.addInt("node_2", versionId);
        SendChange("/rest/knowpot/add.ashx", &form, change, httpresponse_selector(CLCSelectKPExt::OnSaveReply));
    } else {
        form.addInt("node_id", editNodeId);
        SendChange("/rest/knowpot/modify.ashx", &form, change, httpresponse_selector(CLCSelectKPExt::OnSaveReply));
    }
    return true;
}

bool CLCSelectKPExt::SendChange(const char* url, vqHttpParams* form, const Change& change, SEL_HttpResponse handler) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const intptr_t token = nextRequest++;
    void* userData = reinterpret_cast<void*>(token);
    const bool sent = client && (form ? client->PostForm(url, this, handler, userData, true, form)
                                      : client->Request(url, this, handler, userData));
    if (!sent)
        return false;
    changes[token] = change;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

bool CLCSelectKPExt::TakeChange(void* userData, Change* change) {
    auto it = changes.find(reinterpret_cast<intptr_t>(userData));
    if (it == changes.end())
        return false;
    *change = it->second;
    changes.erase(it);
    GetDialogServices().HideWaitingBox();
    return true;
}

void CLCSelectKPExt::OnSaveReply(int status, vqHttpResponse* response, void* userData) {
    Change change;
    if (!TakeChange(userData, &change))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true);
    if (!reply)
        return;
    if (change.box == nameBoxSerial)
        CloseNameBox();
    if (change.nodeId == 0) {
        vqJsonNode* data = reply->findNode("data", false);
        if (data && (data->kind == vqJsonNode::kInt || data->kind == vqJsonNode::kInt64)) {
            LevelId(change.level) = reply->getInt("data", -1);
            if (change.level == kVersion)
                volumeId = -1;
        } else {
            // Created, but without the id to select: the selection stays and the tree shows the node.
            ShowNotice("@lc_kp_noid");
        }
    }
    DropTree();
}

void CLCSelectKPExt::ConfirmDelete(int level, int nodeId, const char* name) {
    editLevel = level;
    editNodeId = nodeId;
    std::string text;
    FormatMsgString(&text, "@lc_kp_delete", name ? name : "");
    ShowMsg(text.c_str(), kDeleteFlags, this, event_selector(CLCSelectKPExt::OnDeleteConfirmed));
}

bool CLCSelectKPExt::OnDeleteConfirmed(int id, void* buttonId, void* box, void*) {
    if (id != CPopNode::kButtonEvent)
        return false;
    if (auto* shown = static_cast<CPopNode*>(box))
        shown->Close();
    if (reinterpret_cast<intptr_t>(buttonId) != CPopNode::kButtonOk)
        return true;
    const std::string url = "/rest/knowpot/remove.ashx?node_id=" + std::to_string(editNodeId);
    SendChange(url.c_str(), nullptr, Change{editLevel, editNodeId, 0},
               httpresponse_selector(CLCSelectKPExt::OnDeleteReply));
    return true;
}

void CLCSelectKPExt::OnDeleteReply(int status, vqHttpResponse* response, void* userData) {
    Change change;
    if (!TakeChange(userData, &change) || !CheckHttpResult(status, response, 0, nullptr, nullptr, true))
        return;
    volumeId = -1;
    if (change.level == kVersion)
        versionId = -1;
    DropTree();
}

void CLCSelectKPExt::DropTree() {
    Catalogue().Reset(0);
    catalogueVersion = 0;
    RefreshRows();
}

void CLCSelectKPExt::CloseNameBox() {
    if (nameBox)
        nameBox->Close();
    CC_SAFE_RELEASE_NULL(nameBox);
    nameField = nullptr;
}

void CLCSelectKPExt::onExit() {
    // The open box holds this picker as its answer's target: a picker that leaves lets it go.
    CloseNameBox();
    CLCSelectKPBase::onExit();
}
