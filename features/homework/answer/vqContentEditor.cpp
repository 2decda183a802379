#include "features/homework/answer/vqContentEditor.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "engine/core/ui/Widget.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/CDocInfo.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqEditScreens.h"
#include "ui/scene/vqEditSourceMenu.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCControlFactory.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CHorImageMenu.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CShrinkNode.h"
#include "ui/widgets/content/vqTagMenu.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <algorithm>
#include <iterator>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = ui::TOUCH_EVENT_ENDED;
constexpr ccColor3B kTextColour = {33, 33, 33};
constexpr ccColor3B kMenuColour = {255, 255, 255};
constexpr ccColor3B kSeparatorColour = {211, 211, 211};
constexpr float kStandardTextSize = 35;
constexpr float kItemHeight = 40;
constexpr int kTextStyle = 33;
constexpr int kNoteStyle = 65;
// Pictures picked to show one below the other become one picture each.
constexpr int kSeparatePictures = 1;
// As much as the edit screens let a note hold.
constexpr int kNoteMaxChars = 128;
constexpr int kEditFlagNewItem = 0x8;
constexpr int kEditFlagText = 0x80;
constexpr const char* kTagIcon = "images/multicontent/shrink.png";
constexpr const char* kCloseIcon = "images/ico/delete.png";

struct InsertKind {
    int key;
    const char* icon;
    int contentType;
};
constexpr InsertKind kInsertKinds[] = {
    {vqContentEditor::kPickPhoto, "images/multicontent/pickphoto.png", CCommonEditParamInfo::kImage},
    {vqContentEditor::kTakePhoto, "images/multicontent/photo.png", CCommonEditParamInfo::kImage},
    {vqContentEditor::kCapture, "images/multicontent/capture.png", CCommonEditParamInfo::kImage},
    {vqContentEditor::kText, "images/multicontent/word.png", CCommonEditParamInfo::kText},
    {vqContentEditor::kRecordAudio, "images/multicontent/audio.png", CCommonEditParamInfo::kAudio},
    {vqContentEditor::kPickAudio, "images/multicontent/pickaudio.png", CCommonEditParamInfo::kAudio},
    {vqContentEditor::kPickVideo, "images/multicontent/pickvideo.png", CCommonEditParamInfo::kVideo},
    {vqContentEditor::kDocuments, "images/multicontent/document.png", CCommonEditParamInfo::kDocuments},
};

// The entry of a table whose first member is key; null when none.
template <typename Entry, size_t kCount>
const Entry* FindEntry(const Entry (&table)[kCount], int key) {
    const auto* found = std::find_if(std::begin(table), std::end(table),
                                     [key](const Entry& entry) { return entry.key == key; });
    return found == std::end(table) ? nullptr : found;
}

// The content types that get a control, and whether the control may carry a note.
struct ContentType {
    int key;
    bool note;
};
constexpr ContentType kContentTypes[] = {{10, false}, {21, true}, {22, true}, {23, true}, {30, true}, {51, true}};


// The edit screen of a control's type and the flags its edit adds; false for a type not edited here.
struct EditKind {
    int key;
    vqEditScreen screen;
    int flags;
};
constexpr EditKind kEditKinds[] = {
    {10, vqEditScreen::Text, kEditFlagText},        {21, vqEditScreen::ImageList, 0},
    {22, vqEditScreen::Audio, kEditFlagNewItem},    {23, vqEditScreen::Image, kEditFlagNewItem},
    {30, vqEditScreen::Video, kEditFlagNewItem},    {51, vqEditScreen::Documents, 0},
};


float ItemHeight() {
    static const float height = kItemHeight * GetScreenStateServices().GetDesignScale();
    return height;
}

const vqTagMenu::Items kControlMenu = {{"images/multicontent/toshrink.png", vqContentEditor::kCollapse},
                                        {"images/multicontent/edit.png", vqContentEditor::kEdit},
                                        {"images/multicontent/delete.png", vqContentEditor::kDelete}};

std::string LimitedNote(const char* text) {
    const std::string note = text ? text : "";
    return note.substr(0, static_cast<size_t>(vq_utf8_prefix_bytes(note.c_str(), kNoteMaxChars)));
}

void ClearControlHandler(CLCBase* control) {
    control->event.SetNextHandler(nullptr, nullptr, nullptr);
}

}  // namespace

vqContentEditor* vqContentEditor::create(CListView* list, int order, float gap) {
    if (!list)
        return nullptr;
    auto* editor = new vqContentEditor();
    editor->kinds = kText;
    editor->baseOrder = order;
    editor->sideGap = gap;
    editor->SetListView(list);
    editor->width = list->getViewSize().width - 2 * gap;
    editor->autorelease();
    return editor;
}

vqContentEditor::vqContentEditor() {
    caps = kCapImage | kCapVoice | kCapLink | kCapDocument | kCapVideo | kCapAction;
    itemHeight = ItemHeight();
    textSize = kStandardTextSize * GetScreenStateServices().GetFontScale();
}

vqContentEditor::~vqContentEditor() {
    for (CLCBase* control : controls)
        ForgetControl(control);
    CC_SAFE_RELEASE_NULL(editParams);
    CC_SAFE_RELEASE_NULL(menuLayout);
    CC_SAFE_RELEASE_NULL(sideMenu);
    CC_SAFE_RELEASE_NULL(listView);
}

// A control outlives the editor in its list: it must not report to it any more.
void vqContentEditor::ForgetControl(CLCBase* control) {
    ClearControlHandler(control);
    if (CLCEdit* note = GetNoteEdit(control)) {
        ClearControlHandler(note);
        note->release();
        notes.erase(control);
    }
    control->release();
}

// The controls go along, so the answer shows in the new list as it stands.
void vqContentEditor::SetListView(CListView* list) {
    if (list == listView)
        return;
    for (CLCBase* control : controls) {
        CLCEdit* note = GetNoteEdit(control);
        for (CLCBase* node : {control, static_cast<CLCBase*>(note)}) {
            if (!node)
                continue;
            if (listView)
                listView->RemoveNode(node);
            if (list)
                list->AddNode(node);
        }
    }
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(listView);
    listView = list;
    if (!controls.empty())
        SortAndLayout();
}

CLCEdit* vqContentEditor::GetNoteEdit(CLCBase* control) const {
    const auto found = notes.find(control);
    return found == notes.end() ? nullptr : found->second;
}

void vqContentEditor::ReplaceEditParams(CCommonEditParamInfo* params) {
    CC_SAFE_RETAIN(params);
    CC_SAFE_RELEASE(editParams);
    editParams = params;
}

// The insert menu.

void vqContentEditor::ShowInsertMenu() {
    ReplaceEditParams(nullptr);
    std::vector<const InsertKind*> offered;
    for (const InsertKind& entry : kInsertKinds) {
        if (kinds & entry.key)
            offered.push_back(&entry);
    }
    if (offered.empty() || !listView)
        return;
    if (offered.size() == 1) {
        pendingKind = -1;
        StartInsert(offered.front()->key);
        return;
    }
    CC_SAFE_RELEASE_NULL(menuLayout);
    const CCSize view = listView->getViewSize();
    menuLayout = CLCLayout::create();
    menuLayout->retain();
    menuLayout->InitWithSize(view, CCPointZero, kMenuColour);
    CLCMultiNodeButton* icons = MakeEditMenuRow(view.width, this, event_selector(vqContentEditor::OnMenuPick));
    for (const InsertKind* entry : offered)
        icons->AddImage(entry->icon, entry->key);
    CLCLayout* separator = CLCLayout::create();
    const float line = std::max(1.0f, 2 * GetScreenStateServices().GetDesignScale());
    separator->InitWithSize(CCSize(view.width, line), CCPointZero, kSeparatorColour);
    CLCMultiNodeButton* close = MakeEditMenuRow(view.width, this, event_selector(vqContentEditor::OnMenuPick));
    close->AddImage(kCloseIcon, kCloseMenu);
    int order = 1;
    for (CLCBase* row : {static_cast<CLCBase*>(icons), static_cast<CLCBase*>(separator), static_cast<CLCBase*>(close)}) {
        if (auto* buttons = dynamic_cast<CLCMultiNodeButton*>(row)) {
            buttons->setTouchPriority(kMenuTouchPriority);
            buttons->Build();
        }
        row->SetLayoutOrder(order++, 0, 0);
        menuLayout->addChild(row);
    }
    menuLayout->LayoutChildren(false);
    CloseSideMenu(false);
    sideMenu = vqSideMenu::create(CCPointZero, menuLayout, vqSideMenu::kFromBottom);
    if (!sideMenu)
        return;
    sideMenu->retain();
    sideMenu->show();
}

void vqContentEditor::CloseSideMenu(bool animated) {
    if (!sideMenu)
        return;
    vqSideMenu* menu = sideMenu;
    sideMenu = nullptr;
    menu->close(animated);
    menu->release();
}

bool vqContentEditor::OnMenuPick(int id, void* sender, void* value, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    pendingKind = sender ? TappedItemValue(sender, value) : static_cast<int>(reinterpret_cast<intptr_t>(value));
    if (sideMenu) {
        // Started once the host screen shows again, under no menu.
        CloseSideMenu(pendingKind == kCloseMenu);
        return true;
    }
    const int kind = pendingKind;
    pendingKind = -1;
    StartInsert(kind);
    return true;
}

void vqContentEditor::StartInsert(int kind) {
    CEasyScene* scene = CEasyScene::GetCurrentScene();
    const InsertKind* entry = FindEntry(kInsertKinds, kind);
    if (!scene || !entry)
        return;
    scene->SetInsertDelegate(this);
    scene->pickCount = 1;
    CCommonEditParamInfo* params = CCommonEditParamInfo::create();
    params->EditNew(entry->contentType, nullptr, true, true);
    if (kind & (kText | kPickAudio | kRecordAudio | kPickVideo))
        params->flags |= kEditFlagNewItem;
    params->withNote = notesEnabled;
    ReplaceEditParams(params);
    switch (kind) {
        case kPickPhoto:
            scene->pickCount = params->image.maxCount;
            scene->OnInsertImageClicked(nullptr, kTouchEnded);
            break;
        case kTakePhoto: scene->OnTakePhotoClicked(nullptr, kTouchEnded); break;
        case kCapture: scene->OnPickImageClicked(nullptr, kTouchEnded); break;
        case kText:
            params->limitValue = kTextLimit;
            PushEditScene(static_cast<int>(vqEditScreen::Text));
            break;
        case kRecordAudio: PushEditScene(static_cast<int>(vqEditScreen::Record)); break;
        case kPickAudio:
            pickPending = true;
            scene->OnPickMp3Clicked(nullptr, kTouchEnded);
            break;
        case kPickVideo: scene->OnPickImageStorageClicked2(nullptr, kTouchEnded); break;
        case kDocuments:
            pickPending = false;
            scene->pickCount = params->doc.maxCount;
            scene->OnPickAnyFileClicked(nullptr, kTouchEnded);
            break;
        default: break;
    }
}

void vqContentEditor::PushEditScene(int screen) {
    if (editParams)
        PushEditScreen(static_cast<vqEditScreen>(screen), editParams);
}

// What the pick flows hand back.

void vqContentEditor::InsertImage(const char* path, int imageWidth, int imageHeight) {
    if (editParams)
        editParams->image.AddImage(path, imageWidth, imageHeight);
}

void vqContentEditor::InsertImagesDone() {
    if (!editParams)
        return;
    if (editParams->image.images->count() == 0) {
        editParams->Finish();
        return;
    }
    PushEditScene(static_cast<int>(editParams->image.maxCount == 1 ? vqEditScreen::Image : vqEditScreen::ImageList));
}

void vqContentEditor::InsertDocument(const char* path, const char* name) {
    if (editParams)
        editParams->doc.AddDoc(path, name, 1);
}

void vqContentEditor::InsertDocumentsDone() {
    if (!editParams)
        return;
    if (!pickPending) {
        PushEditScene(static_cast<int>(vqEditScreen::Documents));
        return;
    }
    pickPending = false;
    auto* first = editParams->doc.docs->count() ? static_cast<CDocInfo*>(editParams->doc.docs->objectAtIndex(0)) : nullptr;
    if (!first) {
        editParams->Finish();
        return;
    }
    const float seconds = static_cast<float>(GetPlatformInterface().GetMediaDuration(first->path)) / 1000.0f;
    editParams->audio.SetAudio(seconds, first->path.c_str());
    PushEditScene(static_cast<int>(vqEditScreen::Audio));
}

void vqContentEditor::InsertVideo(const char* path) {
    if (!editParams)
        return;
    editParams->video.path = path ? path : "";
    PushEditScene(static_cast<int>(vqEditScreen::Video));
}

// Applying what an edit screen returned.

void vqContentEditor::OnContentEdited() {
    CC_SAFE_RELEASE_NULL(sideMenu);
    if (pendingKind >= 0) {
        const int kind = pendingKind;
        pendingKind = -1;
        StartInsert(kind);
        return;
    }
    vqJson* result = editParams ? editParams->resultJson : nullptr;
    if (!result)
        return;
    // What the pupil picked and edited is the pupil's own: it may name files of this computer.
    CLCContentOriginScope own(vqContentOrigin::Own);
    auto* target = static_cast<CLCBase*>(editParams->target);
    if (target && std::find(controls.begin(), controls.end(), target) != controls.end()) {
        ApplyToControl(target, result);
        return;
    }
    AddResult(result);
}

void vqContentEditor::ApplyToControl(CLCBase* control, vqJson* result) {
    control->ResetBeforeInit();
    control->InitFromJson(result, width);
    if (auto* edit = dynamic_cast<CLCEdit*>(control))
        SetUpTextControl(edit, 2 * textSize, 1000 * textSize);
    if (CLCEdit* note = GetNoteEdit(control); note && notesEnabled) {
        note->SetHint("@hints_note");
        note->SetText(LimitedNote(result->getString("note", "")).c_str());
        note->Build();
    }
    control->Build();
    if (listView)
        listView->Relayout(0);
    Fire(kEventChanged, nullptr, nullptr);
}

void vqContentEditor::AddResult(vqJson* result) {
    if (replaceSingle)
        RemoveAll();
    std::vector<vqJsonNode*>* pictures = result->getArray("imagelist");
    if (result->getInt("type", 0) != CCommonEditParamInfo::kImageList || editParams->image.viewMode != kSeparatePictures ||
        !pictures) {
        AddContent(result);
        ReplaceEditParams(nullptr);
        return;
    }
    int added = 0;
    for (vqJsonNode* node : *pictures) {
        vqJson* picture = node ? node->getObject() : nullptr;
        if (!picture || !picture->findNode("rsc", false) || added >= editParams->image.maxCount)
            continue;
        vqJson* copy = picture->clone();
        copy->setInt("type", CCommonEditParamInfo::kImage);
        copy->setString("image", copy->getString("rsc", ""));
        copy->remove("rsc", true);
        AddContent(copy);
        delete copy;
        ++added;
    }
    if (added > 0)
        ReplaceEditParams(nullptr);
}

// Controls.

void vqContentEditor::SetUpTextControl(CLCEdit* edit, float minimum, float maximum) {
    edit->inputEnabled = false;
    edit->textColor = kTextColour;
    edit->fontSize = textSize;
    edit->minHeight = minimum;
    edit->maxHeight = maximum;
}

CLCBase* vqContentEditor::MakeControl(vqJson* item, bool* noteAllowed) {
    const ContentType* known = FindEntry(kContentTypes, item->getInt("type", 0));
    CLCControlFactory::MakeControl make = known ? CLCControlFactory::ForContentCode(known->key) : nullptr;
    CLCBase* control = make ? make() : nullptr;
    if (!control)
        return nullptr;
    *noteAllowed = known->note;
    if (auto* documents = dynamic_cast<CLCDocList*>(control))
        documents->rowsTouchable = false;
    control->SetLayoutWidth(width);
    if (!control->InitFromJson(item, width))
        return nullptr;
    // The text's own sizes give way to the editor's.
    if (auto* edit = dynamic_cast<CLCEdit*>(control)) {
        SetUpTextControl(edit, 2 * textSize, 1000 * textSize);
        edit->editFlags = kTextStyle;
    }
    return control;
}

CLCEdit* vqContentEditor::MakeNoteEdit(vqJson* item, CLCBase* control) {
    CLCEdit* note = CLCEdit::create();
    SetUpTextControl(note, textSize, 100 * textSize);
    note->editFlags = kNoteStyle;
    note->InitWithContent(nullptr, width);
    note->SetHint("@hints_note");
    note->SetText(LimitedNote(item->getString("note", "")).c_str());
    note->contentTouchable = note->touchAppend = true;
    note->SetLayoutOrder(baseOrder, control->layoutSubOrder, 1);
    note->name = control->name;
    note->event.SetNextHandler(this, event_selector(vqContentEditor::OnControlEvent), control);
    return note;
}

void vqContentEditor::AddContent(vqJson* item) {
    bool noteAllowed = false;
    CLCBase* control = item && listView ? MakeControl(item, &noteAllowed) : nullptr;
    if (!control)
        return;
    control->SetLayoutOrder(baseOrder, nextNumber, 0);
    control->name = std::to_string(nextNumber++);
    control->contentTouchable = control->touchAppend = true;
    control->tagIconPath = kTagIcon;
    control->event.SetNextHandler(this, event_selector(vqContentEditor::OnControlEvent), control);
    control->Build();
    listView->AddNode(control);
    control->retain();
    controls.push_back(control);
    if (noteAllowed && notesEnabled) {
        CLCEdit* note = MakeNoteEdit(item, control);
        note->Build();
        note->retain();
        notes[control] = note;
        listView->AddNode(note);
    }
    SortAndLayout();
    Fire(kEventChanged, nullptr, nullptr);
}

void vqContentEditor::SortAndLayout() {
    if (listView)
        listView->SortCells(CompareControlOrder);
}

void vqContentEditor::RemoveControl(CLCBase* control) {
    const auto found = std::find(controls.begin(), controls.end(), control);
    if (found == controls.end())
        return;
    controls.erase(found);
    // The control may be delivering the tap that removes it: it goes when the frame ends.
    control->retain();
    control->autorelease();
    if (listView) {
        if (CLCEdit* note = GetNoteEdit(control))
            listView->RemoveNode(note);
        listView->RemoveNode(control);
        listView->Relayout(0);
    }
    ForgetControl(control);
    Fire(kEventChanged, nullptr, nullptr);
}

void vqContentEditor::RemoveAll() {
    std::vector<CLCBase*> removed;
    removed.swap(controls);
    for (CLCBase* control : removed) {
        if (listView) {
            if (CLCEdit* note = GetNoteEdit(control))
                listView->RemoveNode(note);
            listView->RemoveNode(control);
        }
        control->retain();
        control->autorelease();
        ForgetControl(control);
    }
    SortAndLayout();
}

void vqContentEditor::EditControl(CLCBase* control) {
    const EditKind* kind = control ? FindEntry(kEditKinds, control->typeCode) : nullptr;
    if (!kind || std::find(controls.begin(), controls.end(), control) == controls.end())
        return;
    auto* json = new vqJson();
    control->SaveToJsonForUpload(json, nullptr);
    if (CLCEdit* note = GetNoteEdit(control); note && notesEnabled)
        json->setString("note", note->GetText() ? note->GetText() : "");
    CCommonEditParamInfo* params = CCommonEditParamInfo::create();
    if (!params->EditJson(json, control, notesEnabled, true))
        return;
    params->flags |= kind->flags;
    ReplaceEditParams(params);
    PushEditScene(static_cast<int>(kind->screen));
}

void vqContentEditor::measureContent() {
    shortestText = INT_MAX;
    longestText = 0;
    shortVideo = false;
    for (CLCBase* control : controls) {
        if (auto* edit = dynamic_cast<CLCEdit*>(control)) {
            const int length = edit->GetCharCount();
            shortestText = std::min(shortestText, length);
            longestText = std::max(longestText, length);
        } else if (control->typeCode == 30) {
            shortVideo = shortVideo || control->duration < 5;
        }
    }
}

bool vqContentEditor::isAllEmpty() {
    return std::all_of(controls.begin(), controls.end(), [](CLCBase* control) { return control->IsEmpty(); });
}

bool vqContentEditor::collectUploadFiles(CCObject* batch) {
    return std::all_of(controls.begin(), controls.end(),
                       [batch](CLCBase* control) { return control->AddUploadFiles(batch); });
}

bool vqContentEditor::saveContent(vqJson* json) {
    if (!json)
        return false;
    bool whole = true;
    for (CLCBase* control : controls) {
        if (control->IsEmpty())
            continue;
        auto* element = new vqJson();
        if (!control->SaveToJson(element, nullptr)) {
            delete element;
            whole = false;
            continue;
        }
        CLCEdit* note = notesEnabled ? GetNoteEdit(control) : nullptr;
        if (const char* text = note ? note->GetText() : nullptr; text && *text)
            element->setString("note", text);
        json->appendObjectToArray("list", element, true);
    }
    return whole;
}

// The in-place menu of a control.

bool vqContentEditor::OnControlEvent(int id, void*, void*, void* userData) {
    auto* control = static_cast<CLCBase*>(userData);
    switch (id) {
        case CLCBase::kEventItemTouch:
            EditControl(control);
            return true;
        case CLCBase::kEventClick:
            return vqTagMenu::Open(control->tagNode, kControlMenu, this,
                                   event_selector(vqContentEditor::OnControlMenuAction), control) != nullptr;
        default:
            return false;
    }
}

bool vqContentEditor::OnControlMenuAction(int id, void* menu, void* action, void* userData) {
    if (id != CHorImageMenu::kEventItemTapped)
        return false;
    auto* control = static_cast<CLCBase*>(userData);
    switch (static_cast<int>(reinterpret_cast<intptr_t>(action))) {
        case kCollapse: {
            static_cast<CHorImageMenu*>(menu)->ClearHandler();
            CShrinkNode* shrink = CShrinkNode::create();
            // Held by the animation until it ends, so that its end finds the editor.
            shrink->SetHandlerRetained(this, event_selector(vqContentEditor::OnControlMenuClosed), control);
            shrink->Hide(vqTagMenu::kSeconds, static_cast<CHorImageMenu*>(menu));
            return true;
        }
        case kDelete: RemoveControl(control); return true;
        case kEdit: EditControl(control); return true;
        default: return false;
    }
}

bool vqContentEditor::OnControlMenuClosed(int, void*, void*, void* userData) {
    auto* control = static_cast<CLCBase*>(userData);
    if (std::find(controls.begin(), controls.end(), control) != controls.end())
        vqTagMenu::ShowTag(control->tagNode);
    return true;
}
