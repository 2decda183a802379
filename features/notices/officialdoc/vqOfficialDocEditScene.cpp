/*
 * Edits one official document on a single scrolling page: receivers, title, attachments and
 * content blocks. The rows are taken out of the loaded layout, held by the scene and put into the
 * list again by Rebuild whenever the set of rows changes. Chosen receivers go into the record at
 * once, while the title, content and attachments stay in their controls until Collect writes them
 * there. The back key collects and compares the record with a snapshot to decide whether to ask
 * about saving. Next checks the page, saves the draft and opens a preview on a copy of the record.
 */
#include "features/notices/officialdoc/vqOfficialDocEditScene.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/officialdoc/vqOfficialDocData.h"
#include "features/notices/officialdoc/vqOfficialDocDetailScene.h"
#include "features/notices/officialdoc/vqOfficialDocSceneTools.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/common/CDocInfo.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CPopNode.h"

#include <algorithm>
#include <memory>

using namespace cocos2d;
using namespace vqOfficialDocSceneTools;

namespace {

using Content = vqContentBlocks;

constexpr int kSheetZOrder = 200;
constexpr int kTitleChars = 50;
constexpr const char* kCurrentList = "curlistview";
const ccColor3B kNamesColour = {101, 119, 158};
// The text sheet's entries: delete, then the colours by their index.
constexpr int kDeleteTextEntry = -1;
enum LeaveEntry { kLeaveWithoutSaving = 1, kSaveAndLeave = 2 };

// The layout's rows in their groups; the title input and the attachments are placed apart.
struct PanelPlace {
    const char* name;
    int group;
};
// MovePanels picks rows out of this table by index: 0 and 1 for the receivers, 3 for the title
// input, 5 for the attach button and 7 for the add button. Rebuild also lists the rows in this
// order. Moving or inserting an entry means changing those indices too.
constexpr PanelPlace kPanels[] = {
    {"Panel_711", vqOfficialDocEditScene::kReceiverHeader},
    {"Panel_712", vqOfficialDocEditScene::kReceiverNames},
    {"Panel_70_0", vqOfficialDocEditScene::kTitleCaption},
    {"Panel_70", vqOfficialDocEditScene::kTitleInput},
    {"Panel_25_0", vqOfficialDocEditScene::kAttachCaption},
    {"Panel_67", vqOfficialDocEditScene::kAttachButton},
    {"Panel_24", vqOfficialDocEditScene::kContentCaption},
    {"Panel_68", vqOfficialDocEditScene::kAddButton},
};

// Handlers are called with the event's id and may see other events than the click, so the button
// handlers test this first. They answer false to other ids and true once the click is taken, even
// if nothing could be opened.
bool IsClick(int id) {
    return id == vqEvents::kClicked;
}

// Cuts blanks and line ends at the end only; leading ones stay. For "Notice \n" the last kept
// character is at index 5, so the text is cut from 6. A text of blanks alone has no such character
// and is cut from 0, which leaves it empty.
std::string TrimEnd(std::string text) {
    const size_t end = text.find_last_not_of(" \r\t\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// A missing control is skipped, so optional layout parts can be bound without a check. The data
// pointer comes back as the handler's last argument, which is how an attachment's delete button
// carries its index.
void Bind(CLCBase* control, CCObject* target, SEL_EventHandler handler, void* data = nullptr) {
    if (control)
        control->event.SetHandler(target, handler, data);
}

}  // namespace

// Gives null when the layout lacks a needed control. The half-built screen is then released at
// once, so the destructor has to cope with members that were never set.
CCScene* vqOfficialDocEditScene::scene(vqOfficialDocInfo* record) {
    auto* screen = new vqOfficialDocEditScene();
    if (!screen->init(record)) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return SceneHolding(screen);
}

vqOfficialDocEditScene::~vqOfficialDocEditScene() {
    // The entry may by now belong to another scene's list, so it is removed only while it still
    // names this one.
    if (list && GetGlobalParam(kCurrentList) == list->listView)
        RemoveGlobalParam(kCurrentList);
    for (Content::Item& item : items)
        Content::Release(item);
    for (CLCDocList* attachment : attachments)
        attachment->release();
    // The panels have no retain of their own in this class: TakePanel hands over a reference with
    // each one, and it is given back here.
    for (CLCBase* panel : panels)
        panel->release();
    for (CLCBase* kept : {attachPanel, attachRow, attachSeparator})
        if (kept)
            kept->release();
}

// A null record starts a new document in the store's current record, which is wiped first. The
// scene keeps a plain pointer and never frees the record, so whoever passes one must keep it alive
// as long as the scene.
bool vqOfficialDocEditScene::init(vqOfficialDocInfo* record) {
    if (!CEasyScene::init())
        return false;
    vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    doc = record;
    if (!doc) {
        doc = &store.current;
        doc->reset();
        doc->standAreaId = store.instId;
    }
    if (!LoadLayoutAsControls(kLayout) || !BindButtons())
        return false;
    auto* sample = dynamic_cast<CLCText*>(FindControl("Label_38_2"));
    list = dynamic_cast<CLCListView*>(FindControl("ListView_69"));
    if (!sample || !list || !list->listView)
        return false;
    // Must be set before MakeReceiverNames, which sizes the names and their line spacing from it;
    // the content blocks take it later through ItemSizes.
    baseFontSize = sample->fontSize;
    if (!MovePanels() || !MakeReceiverNames())
        return false;
    Rebuild();
    snapshot = *doc;
    return true;
}

bool vqOfficialDocEditScene::BindButtons() {
    CLCBase* save = CLCBase::AsControl(FindControl("Button_22_0"));
    CLCBase* next = CLCBase::AsControl(FindControl("Button_22_1"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    if (!save || !next || !back)
        return false;
    Bind(save, this, event_selector(vqOfficialDocEditScene::OnSaveClicked));
    Bind(next, this, event_selector(vqOfficialDocEditScene::OnNextClicked));
    Bind(back, this, event_selector(vqOfficialDocEditScene::OnBackButton));
    return true;
}

// Detaches a layout row so that the list can place it: the position is zeroed and the group is
// stored as the layout order, which Rebuild reads back to find where attachments and content go.
// The caller owns the returned reference.
CLCBase* vqOfficialDocEditScene::TakePanel(const char* name, int group) {
    CLCBase* panel = CLCBase::TakeOut(CLCBase::AsControl(FindControl(name)));
    if (!panel)
        return nullptr;
    panel->setPosition(CCPoint(0, 0));
    panel->SetLayoutOrder(group, 0, 0);
    return panel;
}

bool vqOfficialDocEditScene::MovePanels() {
    // The attachment container first: its separator template shares the caption row's name.
    attachPanel = TakePanel("Panel_25_00", kAttachments);
    attachRow = CLCBase::TakeOut(Named(attachPanel, "Panel_25"));
    attachSeparator = CLCBase::TakeOut(Named(attachPanel, "Panel_25_0"));
    if (CLCBase* unused = Named(attachPanel, "Panel_25_0_1"))
        unused->removeFromParent();
    if (!attachPanel || !attachRow || !attachSeparator)
        return false;
    // One missing row fails the whole init, since the indices used below hold only for a complete
    // set.
    for (const PanelPlace& place : kPanels) {
        CLCBase* panel = TakePanel(place.name, place.group);
        if (!panel)
            return false;
        panels.push_back(panel);
    }
    for (const char* unused : {"Panel_713", "Panel_714"})
        if (CCNode* panel = FindControl(unused))
            panel->removeFromParent();
    receiverPanel = panels[1];
    addButton = Named(panels[0], "Button_33_0");
    moreButton = Named(panels[0], "Button_33");
    titleEdit = dynamic_cast<CLCEdit*>(Named(panels[3], "TextField_57"));
    CLCBase* attachButton = Named(panels[5], "Button_40");
    CLCBase* addMenuButton = Named(panels[7], "Button_40_0");
    if (!addButton || !moreButton || !titleEdit || !attachButton || !addMenuButton)
        return false;
    for (CLCBase* button : {addButton, moreButton})
        Bind(button, this, event_selector(vqOfficialDocEditScene::OnReceiverClicked));
    moreButton->setVisible(false);
    Bind(attachButton, this, event_selector(CEasyScene::OnPickFileClicked));
    Bind(addMenuButton, this, event_selector(vqOfficialDocEditScene::OnAddMenuClicked));
    titleEdit->SetMaxTextCount(kTitleChars);
    titleEdit->SetHint("@officialdoc_edit_inputtitle");
    titleEdit->maxLines = 1;
    return true;
}

// Swaps the layout's plain label for a control that shows names from ids. It takes over the
// label's name, anchor, position and size, so the row keeps its look. It needs receiverPanel from
// MovePanels.
bool vqOfficialDocEditScene::MakeReceiverNames() {
    auto* label = dynamic_cast<CLCText*>(Named(receiverPanel, "Label_60"));
    toggleButton = dynamic_cast<CLCButton*>(Named(receiverPanel, "Button_25_1_1_0_1"));
    idList = label ? CLCShowIDList::create() : nullptr;
    if (!idList || !toggleButton || !idList->CopyStyleFrom(label))
        return false;
    idList->fontSize = baseFontSize;
    idList->nameColor = kNamesColour;
    idList->autoWidth = false;
    // Half of what the label's height leaves beyond one line: a label 45 high with a font of 35
    // gives 5. A label lower than the font gives 0, not a negative spacing.
    idList->lineSpacing = std::max(0.0f, (label->getContentSize().height - baseFontSize) / 2);
    idList->name = "Label_60";
    idList->setAnchorPoint(label->getAnchorPoint());
    idList->setPosition(label->getPosition());
    idList->setContentSize(label->getContentSize());
    // The label has to be still attached here, because its parent is where the new control goes;
    // it is removed only afterwards.
    label->getParent()->addChild(idList);
    label->removeFromParent();
    Bind(idList, this, event_selector(vqOfficialDocEditScene::OnNamesLaidOut));
    Bind(toggleButton, this, event_selector(vqOfficialDocEditScene::OnToggleClicked));
    toggleButton->SetText(GetRscString("@officialdoc_detail_hide", ""));
    toggleButton->setVisible(false);
    return true;
}

void vqOfficialDocEditScene::onEnter() {
    const bool first = IsFirstEnter();
    // Set on each enter, not just the first, because a scene opened on top may have put its own
    // list there.
    SetGlobalParam(kCurrentList, list->listView);
    CEasyScene::onEnter();
    // The scene is entered again when the picker or the preview closes. Loading once more would
    // append every block and attachment a second time and lose what was typed.
    if (!first)
        return;
    LoadDocument();
    // Has to follow LoadDocument, which only fills the vectors: the Rebuild inside this call is
    // what puts the loaded blocks and attachments into the list.
    RefreshReceivers();
    // What the page shows of the record is what the back key compares with.
    Collect();
    TakeSnapshot();
}

vqContentBlocks::Sizes vqOfficialDocEditScene::ItemSizes() const {
    Content::Sizes sizes;
    sizes.baseFont = baseFontSize;
    sizes.width = list->GetViewSize().width;
    sizes.sceneWidth = getContentSize().width;
    return sizes;
}

// Turns the record's title, content and attachment JSON into controls. Content blocks that yield
// no control and attachments that cannot be read or are empty are passed over, so each entry kept
// in attachments starts with a document to show.
void vqOfficialDocEditScene::LoadDocument() {
    titleEdit->SetPlainText(doc->title);
    // The draft is the user's own: its local files are uploaded when it is sent.
    CLCContentOriginScope own(vqContentOrigin::Own);
    vqJson content;
    for (vqJson* item : Content::ListItems(content, doc->cont)) {
        Content::Item made = Content::Make(item->getInt("type", 0), item, ItemSizes());
        if (made.control)
            AddLoadedItem(made);
    }
    vqJson attach;
    for (vqJson* item : Content::ListItems(attach, doc->attach)) {
        CLCDocList* attachment = CLCDocList::create();
        if (!attachment || !attachment->InitFromJson(item, ItemSizes().width) || attachment->IsEmpty())
            continue;
        attachment->retain();
        attachments.push_back(attachment);
    }
    LayOutAttachments();
}

// Shared by loaded and newly added blocks. A block and its note get the same sequence number,
// which keeps them together, and the counter only goes up, so removing a block never frees a
// number for reuse. The list is not touched here: the caller has to see to a Rebuild.
void vqOfficialDocEditScene::AddLoadedItem(vqContentBlocks::Item item) {
    item.control->SetLayoutOrder(kContent, nextSeq, 0);
    if (item.note)
        item.note->SetLayoutOrder(kContent, nextSeq, 0);
    ++nextSeq;
    Bind(item.control, this, event_selector(vqOfficialDocEditScene::OnItemEvent));
    item.control->Build();
    if (item.note)
        item.note->Build();
    items.push_back(item);
}

// Empties the list and adds the rows afresh from panels, attachments and items. The attachment
// container goes just before the attach button, and only when there are attachments; blocks follow
// the content caption, each with its note right after it. With one attachment and two blocks the
// lower rows are: attach caption, container, attach button, content caption, block 1, block 2, add
// button.
void vqOfficialDocEditScene::Rebuild() {
    CListView* rows = list->listView;
    rows->RemoveAllCells();
    for (CLCBase* panel : panels) {
        if (panel->layoutOrder == kAttachButton && !attachments.empty())
            rows->AddNode(attachPanel);
        rows->AddNode(panel);
        if (panel->layoutOrder == kContentCaption) {
            for (const Content::Item& item : items) {
                rows->AddNode(item.control);
                if (item.note)
                    rows->AddNode(item.note);
            }
        }
    }
    rows->Reload();
}

// Receivers.

void vqOfficialDocEditScene::RefreshReceivers() {
    const std::vector<int> ids = doc->scopeIds(true);
    idList->SetIDList(ids, true);
    toggleButton->setVisible(!ids.empty());
    addButton->setVisible(ids.empty());
    moreButton->setVisible(!ids.empty());
    LayOutReceiverPanel();
    Rebuild();
}

void vqOfficialDocEditScene::LayOutReceiverPanel() {
    idList->wrapLines = expanded;
    idList->fixedHeight = !expanded;
    toggleButton->SetText(
        GetRscString(expanded ? "@officialdoc_detail_hide" : "@officialdoc_detail_detail", ""));
    // The names and the toggle keep to the panel's top as the names grow.
    const float layoutHeight = receiverPanel->getContentSize().height;
    const float top = layoutHeight - (idList->getPositionY() +
                                      idList->getContentSize().height * (1 - idList->getAnchorPoint().y));
    const float height = std::max(layoutHeight, idList->getContentSize().height + top);
    const float shift = height - receiverPanel->getContentSize().height;
    receiverPanel->setContentSize(CCSize(receiverPanel->getContentSize().width, height));
    // Child positions count from the panel's bottom edge. If the panel grows by 40, the names and
    // the toggle must move up by 40 as well, or the gap above them would widen by that much.
    for (CLCBase* part : {static_cast<CLCBase*>(idList), static_cast<CLCBase*>(toggleButton)})
        part->setPositionY(part->getPositionY() + shift);
}

bool vqOfficialDocEditScene::OnNamesLaidOut(int id, void*, void*, void*) {
    if (id != CLCShowIDList::kEventLaidOut)
        return false;
    LayOutReceiverPanel();
    // The rows are the same and only their heights may differ, so laying the list out again is
    // enough and no Rebuild is needed.
    list->listView->Relayout(0);
    return true;
}

bool vqOfficialDocEditScene::OnToggleClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    expanded = !expanded;
    // The flag alone changes nothing on screen; this call carries it to the names control and the
    // toggle's text, then lists the rows again.
    RefreshReceivers();
    return true;
}

bool vqOfficialDocEditScene::OnReceiverClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    CCScene* holder = vqPickerScene::scene();
    // The holder scene carries the picker as its user data. Without either one the click is still
    // taken, but nothing opens.
    auto* picker = holder ? static_cast<vqPickerScene*>(holder->getUserData()) : nullptr;
    if (!picker)
        return true;
    // The picker fills its levels through this scene and reports the choice to onSelected. This
    // scene stays on the director's stack underneath, so the delegate remains valid while the
    // picker is open.
    picker->SetDelegate(this);
    CCDirector::sharedDirector()->pushScene(holder);
    return true;
}

bool vqOfficialDocEditScene::hasChildren(vqPickerScene*, int level, int) {
    // Levels 0 and 1 can be opened further; an entry at level 2 or deeper is a leaf.
    return level == 0 || level == 1;
}

void vqOfficialDocEditScene::loadItems(vqPickerScene*, int level, int id, CCArray* out) {
    institutions.LoadItems(level, id, doc->scope, out);
}

void vqOfficialDocEditScene::onSelected(vqPickerScene*, const std::vector<int>& ids) {
    // The choice replaces the whole scope and is not merged into it. It goes straight into the
    // record, which is why Collect has no receiver step, and HasChanges sees it by comparing the
    // joined ids.
    doc->scope = institutions.Chosen(ids);
    RefreshReceivers();
}

// Content items.

bool vqOfficialDocEditScene::OnAddMenuClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    vqBottomPopupLayer* sheet = vqBottomPopupLayer::create();
    if (!sheet)
        return true;
    for (const Content::Kind& kind : Content::MenuKinds())
        sheet->addItem(kind.menuText, this, event_selector(vqOfficialDocEditScene::OnAddMenuEntry),
                       kind.menuId);
    addChild(sheet, kSheetZOrder);
    return true;
}

bool vqOfficialDocEditScene::OnAddMenuEntry(int id, void*, void*, void* tag) {
    if (!IsClick(id))
        return false;
    AddItem(AsInt(tag));
    return true;
}

// Adds an empty block of the kind behind a menu entry. False, with the page unchanged, when the id
// belongs to no kind or the block could not be made.
bool vqOfficialDocEditScene::AddItem(int menuId) {
    const Content::Kind* kind = Content::KindOfMenuId(menuId);
    Content::Item made = kind ? Content::Make(kind->type, nullptr, ItemSizes()) : Content::Item();
    if (!made.control)
        return false;
    AddLoadedItem(made);
    Rebuild();
    return true;
}

// The sender comes in the first pointer. One event removes the block whatever its type; a click
// opens the text sheet for body text and headlines only, and other blocks answer false to it.
bool vqOfficialDocEditScene::OnItemEvent(int id, void* p1, void*, void*) {
    auto* control = CLCBase::AsControl(static_cast<CCObject*>(p1));
    if (!control)
        return false;
    if (id == CLCBase::kEvent1001) {
        RemoveItem(control);
        return true;
    }
    const bool text = std::any_of(items.begin(), items.end(), [&](const Content::Item& item) {
        return item.control == control && (item.type == Content::kText || item.type == Content::kHeadline);
    });
    if (id != CLCBase::kEventClick || !text)
        return false;
    ShowTextSheet(control);
    return true;
}

void vqOfficialDocEditScene::RemoveItem(CLCBase* control) {
    auto found = std::find_if(items.begin(), items.end(),
                              [&](const Content::Item& item) { return item.control == control; });
    if (found == items.end())
        return;
    // The order matters: the entry leaves the vector first so that Rebuild no longer lists it, and
    // the scene's references go last, once the list has let go of the controls. The copy keeps the
    // pointers after the erase.
    Content::Item removed = *found;
    items.erase(found);
    Rebuild();
    Content::Release(removed);
}

void vqOfficialDocEditScene::ShowTextSheet(CLCBase* control) {
    vqBottomPopupLayer* sheet = vqBottomPopupLayer::create();
    if (!sheet)
        return;
    textSheetTarget = control;
    const SEL_EventHandler handler = event_selector(vqOfficialDocEditScene::OnTextEntry);
    sheet->addItem("@news_edit_text_delete", this, handler, kDeleteTextEntry);
    // Colours are offered for body text only, so a headline's sheet holds just the delete entry.
    const bool body = std::any_of(items.begin(), items.end(), [&](const Content::Item& item) {
        return item.control == control && item.type == Content::kText;
    });
    const std::vector<Content::Colour>& colours = Content::TextColours();
    for (size_t i = 0; body && i < colours.size(); ++i)
        sheet->addItem(colours[i].text, this, handler, static_cast<int>(i));
    addChild(sheet, kSheetZOrder);
}

bool vqOfficialDocEditScene::OnTextEntry(int id, void*, void*, void* tag) {
    if (!IsClick(id))
        return false;
    // The sheet remembers a bare pointer, and its block may have gone in the meantime. It is used
    // only if it is still found among the items; otherwise the tap does nothing.
    auto target = std::find_if(items.begin(), items.end(),
                               [&](const Content::Item& item) { return item.control == textSheetTarget; });
    if (target == items.end())
        return true;
    const int entry = AsInt(tag);
    if (entry == kDeleteTextEntry) {
        RemoveItem(textSheetTarget);
        return true;
    }
    const std::vector<Content::Colour>& colours = Content::TextColours();
    if (entry >= 0 && entry < static_cast<int>(colours.size()))
        static_cast<CLCEdit*>(target->control)
            ->SetTextColor(ccc3(colours[entry].r, colours[entry].g, colours[entry].b));
    return true;
}

// Picks.

bool vqOfficialDocEditScene::ProcessPickedImages(const std::string& pictures) {
    // An empty pick is answered with false here and never reaches the base class.
    return !pictures.empty() && CEasyScene::ProcessPickedImages(pictures);
}

void vqOfficialDocEditScene::SetPendingMedia(int kind, int width, int height) {
    pendingMediaKind = kind;
    // Only a video brings its size along; for another kind the size of the last video stays as it
    // was.
    if (kind == kVideo) {
        pendingVideoWidth = width;
        pendingVideoHeight = height;
    }
}

void vqOfficialDocEditScene::OnReturnDocument(const char* uploadPath, const char* fileName) {
    Attach(uploadPath, fileName);
}

// Refuses an empty path, a file that AddDocument does not take and a path already in the list.
// Paths are compared, not names, so two files called "plan.doc" from different folders can both be
// attached.
bool vqOfficialDocEditScene::Attach(const char* path, const char* name) {
    if (!path || !*path)
        return false;
    const bool known = std::any_of(attachments.begin(), attachments.end(), [&](CLCDocList* attachment) {
        return attachment->GetDocumentCount() > 0 && attachment->GetDocument(0)->path == path;
    });
    CLCDocList* attachment = known ? nullptr : CLCDocList::create();
    if (!attachment || !attachment->AddDocument(true, path, name ? name : ""))
        return false;
    attachment->retain();
    attachments.push_back(attachment);
    LayOutAttachments();
    Rebuild();
    return true;
}

// Builds the container from its templates again, from the bottom up, because y grows upwards;
// walking the vector backwards puts the first attachment on top. With separators 1 high and rows
// 50 high, two attachments give: separator at 0, the second file at 1, separator at 51, the first
// file at 52, separator at 102, total height 103.
void vqOfficialDocEditScene::LayOutAttachments() {
    attachPanel->removeAllChildrenWithCleanup(true);
    float y = 0;
    auto stack = [&](CLCBase* part) {
        part->setPosition(CCPoint(0, y));
        attachPanel->addChild(part);
        y += part->getContentSize().height;
    };
    if (CLCBase* separator = CLCBase::Clone(attachSeparator))
        stack(separator);
    for (size_t i = attachments.size(); i-- > 0;) {
        CLCBase* row = CLCBase::Clone(attachRow);
        CDocInfo* file = attachments[i]->GetDocument(0);
        if (!row || !file)
            continue;
        std::string icon;
        GetDocIconPath(&icon, file->name.c_str(), false);
        if (auto* picture = dynamic_cast<CLCImage*>(Named(row, "Image_57_0")))
            picture->SetImageFile(icon.c_str());
        if (auto* label = dynamic_cast<CLCText*>(Named(row, "Label_65_0"))) {
            label->SetOverflowEllipsis(true, "..");
            label->SetText(file->name.c_str());
        }
        // The button carries the attachment's index in the vector, which holds only until the
        // vector changes. Each change must therefore be followed by this layout.
        Bind(Named(row, "Button_24_0"), this, event_selector(vqOfficialDocEditScene::OnRemoveAttachment),
             AsData(static_cast<int>(i)));
        stack(row);
        if (CLCBase* separator = CLCBase::Clone(attachSeparator))
            stack(separator);
    }
    attachPanel->setContentSize(CCSize(attachPanel->getContentSize().width, y));
}

bool vqOfficialDocEditScene::OnRemoveAttachment(int id, void*, void*, void* index) {
    if (!IsClick(id))
        return false;
    const size_t at = static_cast<size_t>(AsInt(index));
    // A negative index becomes a huge value in the cast, so this one test covers both ends.
    if (at >= attachments.size())
        return true;
    CLCDocList* removed = attachments[at];
    attachments.erase(attachments.begin() + static_cast<std::ptrdiff_t>(at));
    LayOutAttachments();
    Rebuild();
    removed->release();
    return true;
}

// Collecting, saving and leaving.

void vqOfficialDocEditScene::Collect() {
    doc->standAreaId = vqOfficialDocData::getInstance()->instId;
    doc->title = TrimEnd(titleEdit->GetText());
    doc->inTime = vq_now();
    vqJson content;
    content.setEmptyArray("list");
    for (const Content::Item& item : items)
        Content::Collect(item, &content);
    doc->cont.clear();
    content.toString(&doc->cont);
    vqJson attach;
    attach.setEmptyArray("list");
    for (CLCDocList* attachment : attachments) {
        auto* entry = new vqJson();
        // Files picked here keep their local mark, so the preview still uploads them.
        if (attachment->SaveToJsonForUpload(entry, nullptr))
            attach.appendObjectToArray("list", entry, true);
        else
            delete entry;
    }
    doc->attach.clear();
    attach.toString(&doc->attach);
}

void vqOfficialDocEditScene::TakeSnapshot() {
    snapshot = *doc;
}

// Collects first, so the record holds the current page afterwards whatever the answer. The time is
// left out of the comparison because Collect stamps a new one on every call; with it, each page
// would count as changed.
bool vqOfficialDocEditScene::HasChanges() {
    Collect();
    return doc->joinScopeIds(true) != snapshot.joinScopeIds(true) || doc->title != snapshot.title ||
           doc->cont != snapshot.cont || doc->attach != snapshot.attach;
}

bool vqOfficialDocEditScene::SaveDraftOrTell() {
    if (vqOfficialDocData::getInstance()->saveCurrentAsDraft())
        return true;
    ShowNotice("@msg_officialdoc_edit_savefail");
    return false;
}

bool vqOfficialDocEditScene::Save() {
    Collect();
    TakeSnapshot();
    CloseCurrentPopNode();
    if (!SaveDraftOrTell())
        return false;
    ShowNotice("@msg_officialdoc_edit_savesuccess");
    return true;
}

// The first check that fails decides the notice: receivers, then title, then attachments. A title
// of blanks counts as missing, while empty content is allowed. False means that a check or the
// saving stopped it.
bool vqOfficialDocEditScene::Next() {
    const char* stop = nullptr;
    if (doc->scopeIds(true).empty())
        stop = "@msg_officialdoc_edit_noreceiver";
    else if (TrimEnd(titleEdit->GetText()).empty())
        stop = "@msg_officialdoc_edit_needtopic";
    else if (attachments.empty())
        stop = "@msg_officialdoc_edit_needattach";
    if (stop) {
        ShowNotice(stop);
        return false;
    }
    Collect();
    TakeSnapshot();
    if (!SaveDraftOrTell())
        return false;
    // The preview shares ownership of its document, while the record here is a plain pointer, so
    // it gets a copy and nothing done there changes the editor's record. No list is passed, so
    // there are no neighbours to step to.
    auto preview = std::make_shared<vqOfficialDocInfo>(*doc);
    if (CCScene* detail =
            vqOfficialDocDetailScene::scene(preview, false, nullptr, vqOfficialDocDetailScene::kPreview))
        CCDirector::sharedDirector()->pushScene(detail);
    return true;
}

// Leaves at once when nothing changed, otherwise asks. Until an entry is tapped the editor stays
// as it is.
void vqOfficialDocEditScene::Back() {
    if (!HasChanges()) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    vqBottomPopupLayer* sheet = vqBottomPopupLayer::create();
    if (!sheet)
        return;
    const SEL_EventHandler handler = event_selector(vqOfficialDocEditScene::OnLeaveEntry);
    sheet->addItem("@officialdoc_edit_notsavedraft", this, handler, kLeaveWithoutSaving);
    sheet->addItem("@officialdoc_edit_savedraft", this, handler, kSaveAndLeave);
    addChild(sheet, kSheetZOrder);
}

// Saving needs no Collect here: HasChanges in Back has already written the page into the record
// before the sheet was shown.
bool vqOfficialDocEditScene::OnLeaveEntry(int id, void*, void*, void* tag) {
    if (!IsClick(id))
        return false;
    // A draft that cannot be written keeps the editor open with its page.
    if (AsInt(tag) == kSaveAndLeave && !SaveDraftOrTell())
        return true;
    CCDirector::sharedDirector()->popScene();
    return true;
}

void vqOfficialDocEditScene::OnBackClicked(CCObject*, int) {
    Back();
}

bool vqOfficialDocEditScene::OnSaveClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    Save();
    return true;
}

bool vqOfficialDocEditScene::OnNextClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    Next();
    return true;
}

bool vqOfficialDocEditScene::OnBackButton(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    Back();
    return true;
}
