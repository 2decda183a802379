// The showcase's editing: the kinds menu of "more", the entry menu of a long press, the edit dialog and
// the write of the document.

#include "features/scores/demo/CDemoScene.h"

#include "app/public/vqKeyValueStore.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "features/scores/demo/CDemoEditDialog.h"
#include "features/scores/demo/CDemoInfo.h"
#include "features/scores/demo/CLCDemoCell.h"
#include "features/scores/demo/vqDemoDocument.h"
#include "features/scores/demo/vqDemoKinds.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CLabelTextList.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr float kToastSeconds = 2;
// The menus of the reports: white labels on the app's green.
constexpr ccColor3B kMenuFill = {15, 132, 126};
constexpr ccColor3B kMenuText = {255, 255, 255};
constexpr ccColor3B kMenuLine = {211, 211, 211};

struct LinkForm {
    int type;
    const char* prefix;
};
constexpr LinkForm kLinks[] = {
    {20, "vqshell://HomeWork?uid="},    {21, "vqshell://ClassMoments?classid="},
    {22, "vqshell://huodong?id="},      {23, "vqshell://huodong?uid="},
    {24, "vqshell://chengji?classid="}, {25, "vqshell://campusinfo2?channelid="},
    {27, "vqshell://artshow?uid="},
};

// The blog's parameter for a range: an area, the school, the class or the person.
const char* BlogParameter(int range) {
    if (range >= 2 && range <= 4)
        return "areaid";
    switch (range) {
        case 5:
            return "schoolid";
        case 6:
            return "classid";
        case 7:
            return "uid";
        default:
            return nullptr;
    }
}

void Tell(const char* text) {
    GetDialogServices().ShowAutoClearToast(GetRscString(text, text), 0, kToastSeconds, ccWHITE, ccBLACK);
}

}  // namespace

bool CDemoScene::BuildLink(std::string* out, int type, const std::string& idText, const std::string& title,
                           int range) {
    int id = 0;
    if (!vqDemoKinds::Find(type) || !vqDemoKinds::ParseId(idText, &id))
        return false;
    const std::string number = std::to_string(id);
    if (type == 26) {
        const char* parameter = BlogParameter(range);
        if (!parameter)
            return false;
        *out = std::string("vqshell://blog?") + parameter + "=" + number;
        return true;
    }
    for (const LinkForm& form : kLinks)
        if (form.type == type)
            *out = form.prefix + number;
    // The note is typed by the editor: it stays one query value.
    if (type == 25)
        *out += "&title=" + vq_url_encode_component(title);
    return true;
}

bool CDemoScene::RefuseWhileWriting() {
    if (!writing)
        return false;
    Tell("@demo_saving");
    return true;
}

void CDemoScene::OnMoreButton(CCObject* sender, int event) {
    if (event != ui::TOUCH_EVENT_ENDED || !adminMode || RefuseWhileWriting())
        return;
    CLabelSelect* menu = CLabelSelect::create();
    for (const vqDemoKind& kind : vqDemoKinds::All())
        menu->AddLabel(kind.menuText, kind.type);
    menu->SetHandlerRetained(this, event_selector(CDemoScene::OnKindChosen), nullptr);
    menu->Show(static_cast<CCNode*>(sender), kMenuFill, 255);
}

bool CDemoScene::OnKindChosen(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    const int index = menu && id == CNodeSelect::kChosen ? menu->GetSelectedIndex() : -1;
    const std::span<const vqDemoKind> kinds = vqDemoKinds::All();
    if (index < 0 || index >= static_cast<int>(kinds.size()) || RefuseWhileWriting())
        return true;
    ShowEditDialog(nullptr, kinds[static_cast<size_t>(index)].type);
    return true;
}

bool CDemoScene::OnCellEvent(int id, void* p1, void*, void*) {
    auto* cell = static_cast<CLCDemoCell*>(p1);
    if (id != CLCBase::kEventItemLongPress || !adminMode || !cell || !cell->GetInfo() || RefuseWhileWriting())
        return false;
    CC_SAFE_RELEASE(menuEntry);
    menuEntry = cell->GetInfo();
    menuEntry->retain();
    CLabelTextList* items = CLabelTextList::create();
    items->AddItem("@btntxt_edit", kEditEntry);
    items->AddItem("@btntxt_delete", kDeleteEntry);
    const CCPoint at = g_lastTouchLocation;
    items->ShowSelect(nullptr, this, event_selector(CDemoScene::OnEntryMenu), nullptr, &at, kMenuFill,
                      kMenuText, kMenuLine, 35 * designScale);
    return true;
}

bool CDemoScene::OnEntryMenu(int id, void*, void* p2, void*) {
    if (id != CNodeSelect::kChosen && id != CNodeSelect::kCancelled)
        return false;
    CDemoInfo* entry = menuEntry;
    menuEntry = nullptr;
    if (id == CNodeSelect::kChosen && p2 && entry && !RefuseWhileWriting()) {
        const auto item =
            static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData()));
        if (item == kEditEntry)
            ShowEditDialog(entry, entry->type);
        else if (item == kDeleteEntry)
            SaveDocument(entry, nullptr);
    }
    CC_SAFE_RELEASE(entry);
    return true;
}

void CDemoScene::ShowEditDialog(CDemoInfo* entry, int type) {
    CloseDialog();
    CDemoEditDialog* made = CDemoEditDialog::create(type, entry, mainSize.width, designScale);
    if (!made)
        return;
    made->onOk = [this] { OnDialogOk(); };
    made->SetHandler(this, event_selector(CDemoScene::OnDialogEvent), nullptr);
    made->retain();
    dialog = made;
    if (!dialog->Show())
        CloseDialog();
}

bool CDemoScene::OnDialogEvent(int id, void*, void*, void*) {
    if (id == CPopLayer::kClosed)
        CloseDialog();
    return true;
}

void CDemoScene::OnDialogOk() {
    if (!dialog || RefuseWhileWriting())
        return;
    CDemoInfo* added = CDemoInfo::create();
    const std::string refusal = dialog->MakeEntry(added);
    if (!refusal.empty())
        return Tell(refusal.c_str());
    SaveDocument(dialog->GetEditedEntry(), added);
}

void CDemoScene::CloseDialog() {
    if (!dialog)
        return;
    // It may be closing from its own button: freed at the end of the frame.
    dialog->onOk = nullptr;
    dialog->SetHandler(nullptr, nullptr, nullptr);
    dialog->removeFromParent();
    dialog->autorelease();
    dialog = nullptr;
}

std::vector<CDemoInfo*> CDemoScene::ShownEntries() const {
    std::vector<CDemoInfo*> shown;
    for (unsigned i = 0; i < entries->count(); ++i)
        shown.push_back(static_cast<CDemoInfo*>(entries->objectAtIndex(i)));
    return shown;
}

bool CDemoScene::SaveDocument(CDemoInfo* dropped, CDemoInfo* added) {
    if (writing)
        return false;
    writing = true;
    writtenText = document->Compose(ShownEntries(), dropped, added);
    store->PutServerValue(kDocumentKey, writtenText.c_str(), this,
                          kvcallback_selector(CDemoScene::OnDocumentWritten), nullptr, true, kAppId);
    return true;
}

void CDemoScene::OnDocumentWritten(int result, void*, const char* text) {
    if (result != 0) {
        // The dialog stays with what was typed.
        writing = false;
        Tell(text && *text ? text : "@demo_save_fail");
        return;
    }
    CloseDialog();
    // The page shows what was written at once, and the store's copy when it answers.
    if (document->Parse(writtenText))
        ShowDocument(document->Get());
    ReadDocument();
}
