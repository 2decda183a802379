/*
 * Builds the rows shared by homework item editors, places them in the owner's list and turns them
 * into JSON and back. Init runs Build, then BuildExplanation, then LoadFromJson, so the rows exist
 * before values are loaded into them. Two sets matter afterwards: rows holds a reference to each
 * row made through KeyRow, while shownControls names the content controls that are checked,
 * uploaded and saved. Title taps and menu choices leave the editor as events for the owner to act
 * on.
 */
#include "features/homework_v1/public/CHWCBase.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr float kContentFontSize = 35;
constexpr float kTitleFontSize = 45;
constexpr int kNotifyEvent = 1010;
constexpr ccColor3B kErrorRed{255, 0, 0};
constexpr ccColor3B kMenuFill{15, 132, 126};

struct MenuEntry {
    const char* label;
    int event;
    bool internalOnly;
};
constexpr MenuEntry kMenu[] = {{"@rsh_edit_delete", CHWCBase::kEventDelete, false},
                               {"@rsh_edit_moveup", CHWCBase::kEventMoveUp, false},
                               {"@rsh_edit_movedown", CHWCBase::kEventMoveDown, false},
                               {"@rsh_edit_insert", CHWCBase::kEventInsert, false},
                               {"@rsh_edit_fill_auto", CHWCBase::kEventFillAuto, true},
                               {"@rsh_edit_fill_auto_all", CHWCBase::kEventFillAutoAll, true}};

// Settings that are missing, or lack the entry, count as not internal, which hides the two fill
// entries from the menu.
bool InternalBuild() {
    vqJson* settings = vqApp::GetShareSettings();
    return settings && settings->getChildInt("setting", "internal", 0) != 0;
}

}  // namespace

CHWCBase::CHWCBase(int type) : itemType(type) {
    designScale = GetScreenStateServices().GetDesignScale();
    fontSize = kContentFontSize * designScale;
}

CHWCBase::~CHWCBase() {
    // A row can outlive the editor inside the list, so its handler is cleared before the editor's
    // reference is released; otherwise it would call into a destroyed object.
    for (CLCBase* row : rows) {
        row->event.ClearHandler();
        row->release();
    }
}

bool CHWCBase::Init(CListView* owner, int rowKey, vqJson* item) {
    scene = static_cast<CEasyScene*>(GetGlobalParam("curscene"));
    if (!scene || !owner)
        return false;
    container = owner;
    key = rowKey;
    nextOrder = 0;
    // Read ahead of Build, which decides by the tag whether to make the error switch.
    if (item)
        tag = item->getInt("tag", 0);
    if (!Build())
        return false;
    if (hasExplanation && !BuildExplanation())
        return false;
    if (item)
        LoadFromJson(item);
    return true;
}

void CHWCBase::KeyRow(CLCBase* row) {
    // Rows of one editor share its key and count up from 0 in creation order, so the order of
    // KeyRow calls fixes their order on screen after a sort.
    row->SetLayoutOrder(key, nextOrder++, 0);
    row->retain();
    rows.push_back(row);
}

void CHWCBase::AppendRow(CLCBase* row) {
    KeyRow(row);
    row->Build();
    container->AddNode(row);
}

bool CHWCBase::IsListed(CLCBase* row) const {
    return row && container && container->GetNodeIndex(row) >= 0;
}

// Keeps the list and shownControls in agreement, and asking twice for the same state changes
// nothing. A newly shown control goes to the end of both: its place on screen needs SortAndLayout,
// while its place in the saved "list" follows the order of showing.
void CHWCBase::ShowControl(CLCBase* control, bool shown) {
    if (!control)
        return;
    auto at = std::find(shownControls.begin(), shownControls.end(), control);
    if (shown && !IsListed(control)) {
        control->Build();
        container->AddNode(control);
    } else if (!shown && IsListed(control)) {
        container->RemoveNode(control);
    }
    if (shown && at == shownControls.end())
        shownControls.push_back(control);
    else if (!shown && at != shownControls.end())
        shownControls.erase(at);
}

void CHWCBase::SortAndLayout() {
    container->SortCells(CompareControlOrder);
    container->Relayout(0);
}

float CHWCBase::RowWidth() const {
    // The fallback of 1000 applies until Init has set the container.
    return container ? container->getViewSize().width : 1000;
}

bool CHWCBase::Build() {
    const std::string text = CHWItemInfo::GetKindTitle(itemType, subType, true);
    if (!text.empty() && style != kNoTitle) {
        title = CLCTitle::create();
        title->layerColor = titleBackground;
        title->InitText("", style == kTitleFont ? kTitleFontSize * designScale : fontSize, 0, {33, 33, 33},
                        RowWidth());
        // The title stops before the first '(': "Choice(single)" shows as "Choice". Without a
        // bracket, find returns npos and the whole text is kept.
        title->SetTitle(text.substr(0, text.find('(')).c_str(), RowWidth());
        if (titleIcon == kIconDelete)
            title->SetBackgroundImage("images/graydel.png", 0, false);
        else if (titleIcon == kIconMenu)
            title->SetBackgroundImage("images/etc.png", 0, false);
        title->event.SetHandler(this, event_selector(CHWCBase::OnTitleEvent), nullptr);
        AppendRow(title);
    }
    // The switch appears only for an item tagged 1 while the global parameter is set; SaveToJson
    // later reads it to decide whether the tag stays.
    if (tag == 1 && GetGlobalParam("RscIsFindError")) {
        errorSwitch = CLCSwitchs::create();
        errorSwitch->fontSize = fontSize;
        errorSwitch->InitSwitchs(false, RowWidth());
        errorSwitch->SetTextColor(kErrorRed);
        errorSwitch->AddItem("@rsh_problem_error", true, 1);
        AppendRow(errorSwitch);
    }
    return true;
}

bool CHWCBase::OnTitleEvent(int id, void*, void*, void*) {
    if (id != kNotifyEvent)
        return false;
    if (titleIcon == kIconDelete) {
        retain();
        Fire(kEventDelete, this, nullptr);
        release();
        return true;
    }
    if (titleIcon != kIconMenu)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    const bool internal = InternalBuild();
    for (const MenuEntry& entry : kMenu) {
        if (!entry.internalOnly || internal)
            menu->AddLabel(entry.label, entry.event);
    }
    menu->SetHandlerRetained(this, event_selector(CHWCBase::OnMenuChosen), nullptr);
    menu->Show(title, kMenuFill, 255);
    return true;
}

bool CHWCBase::OnMenuChosen(int id, void*, void* p2, void*) {
    if (id != CNodeSelect::kChosen || !p2)
        return false;
    // The chosen node's user data is read as the event number given to AddLabel. The range check
    // depends on the events running without gaps from kEventDelete to kEventFillAutoAll, so a new
    // menu event must extend it.
    const int event = static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData()));
    if (event < kEventDelete || event > kEventFillAutoAll)
        return false;
    // The owner may drop this editor while it is told.
    retain();
    Fire(event, this, nullptr);
    release();
    return true;
}

bool CHWCBase::CheckItems() {
    // An editor with no shown controls also counts as empty, since all_of is true for an empty
    // range.
    return std::all_of(shownControls.begin(), shownControls.end(), [](CLCBase* control) { return control->IsEmpty(); });
}

bool CHWCBase::AddUploads(CUploadFiles* files) {
    // Stops at the first control that fails; uploads added by the controls before it stay in
    // files.
    return std::all_of(shownControls.begin(), shownControls.end(),
                       [files](CLCBase* control) { return control->AddUploadFiles(files); });
}

bool CHWCBase::SaveControls(const std::vector<CLCBase*>& controls, bool uploadForm, vqJson* content) {
    content->setEmptyArray("list");
    for (CLCBase* control : controls) {
        auto* entry = new vqJson();
        if (!(uploadForm ? control->SaveToJsonForUpload(entry, nullptr) : control->SaveToJson(entry, nullptr))) {
            // The entry belongs to this loop until it is appended, so a control that can't be
            // saved has its entry deleted here. Entries already appended stay in content.
            delete entry;
            return false;
        }
        content->appendObjectToArray("list", entry, true);
    }
    return true;
}

// Writes the type, tag and sub type straight into item, then the controls as JSON text inside the
// string "item_context". When a control fails, the result is false but the first members are
// already set, so callers shouldn't use the item then.
bool CHWCBase::SaveToJson(vqJson* item, bool uploadForm) {
    if (!item)
        return false;
    item->setInt("item_type", itemType);
    // Without an error switch, or with it switched off, the tag is written as 0.
    const bool errorKept = errorSwitch && errorSwitch->GetItemCount() > 0 && errorSwitch->GetItem(0)->selected;
    item->setInt("tag", errorKept ? 1 : 0);
    if (subType != 0)
        item->setInt("sub_type", subType);
    vqJson content;
    if (!SaveControls(shownControls, uploadForm, &content))
        return false;
    // Written by the first save only.
    if (!extra.empty()) {
        content.setStdString("extra", extra);
        extra.clear();
    }
    std::string text;
    content.toString(&text);
    item->setStdString("item_context", text);
    return true;
}

bool CHWCBase::LoadFromJson(vqJson* item) {
    // An item without "sub_type" leaves the configured value as it is.
    subType = item ? item->getInt("sub_type", subType) : subType;
    return true;
}

// Moves all rows to a new key and keeps their order within the editor. The list itself isn't
// sorted here.
void CHWCBase::SetKey(int rowKey) {
    key = rowKey;
    for (CLCBase* row : rows)
        row->SetLayoutOrder(key, row->layoutSubOrder, 0);
}

// Hiding records just the rows that were listed under this key, so a control that ShowControl had
// left out stays out when the rows return. Rows are taken from the last to the first: 0, 1, 2 are
// kept as 2, 1, 0 and put back in that order.
void CHWCBase::SetRowsShown(bool shown) {
    if (!shown) {
        for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
            if (IsListed(*at) && (*at)->layoutOrder == key) {
                container->RemoveNode(*at);
                hiddenRows.push_back(*at);
            }
        }
        return;
    }
    for (CLCBase* row : hiddenRows) {
        if (!IsListed(row)) {
            row->Build();
            container->AddNode(row, -1);
        }
    }
    hiddenRows.clear();
}
