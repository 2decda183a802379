/*
 * Builds and runs the page of one document, for reading, previewing before sending, forwarding and
 * transferring. scene() checks its arguments, init() binds the layout and takes the header and row
 * parts out of it, and the first onEnter() fills the page, which RebuildRows() puts into the list
 * view again after later changes. Replies, picked receivers and attachment edits go into the
 * shared document first, and the widgets are refreshed from it. A send passes through Send(),
 * uploads where needed and SendRequest(), with `sending` holding off a second one.
 */
#include "features/notices/officialdoc/vqOfficialDocDetailScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/officialdoc/vqOfficialDocCell.h"
#include "features/notices/officialdoc/vqOfficialDocOutgoing.h"
#include "features/notices/officialdoc/vqOfficialDocSceneTools.h"
#include "features/notices/officialdoc/vqOfficialDocSignScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/common/CDocInfo.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/nodes/vqTransferNodeServices.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCHeadLine.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace cocos2d;
using namespace vqOfficialDocSceneTools;

namespace {

constexpr const char* kSignPath = "/doc/read?doc_id=%d";
constexpr const char* kReadListPath = "/doc/getreadlist?doc_id=%d";
// Indexed by mode, so the entries must follow the order of the modes; null leaves the title the
// layout has.
constexpr const char* kModeTitles[] = {"@officialdoc_detail_docpreview", nullptr,
                                       "@officialdoc_detail_docforward", "@officialdoc_detail_doctransfer",
                                       "@officialdoc_detail_doctransfer", "@officialdoc_detail_docforward"};
// Caption, list or count, button of each header section, top to bottom.
constexpr const char* kSectionWidgets[vqOfficialDocDetailScene::kSectionCount][3] = {
    {"Label_17_0_0_0_1", "Label_17_3", "Button_25_0_1"},
    {"Label_17_0_0_0", "Label_17", "Button_25_1_0"},
    {"Label_17_0_2", "Label_17_2_0", "Button_25_0_1_0"},
    {"Label_17_0", "Label_17_2", "Button_25_1"},
};
const ccColor3B kNameColor = {101, 119, 158};
const ccColor3B kContentColor = {80, 80, 80};
const ccColor3B kNoteColour = {128, 128, 128};
// The attachment count reads the same in both its looks.
const ccColor3B kCountColour = {166, 166, 166};
// How much of an action button its title may take.
constexpr float kTitleShare = 0.9f;
// Month, day, hour and minute with the year.
constexpr int kDateParts = 55;
constexpr float kRowGap = 20;
constexpr int kContentEditType = 10;
constexpr const char* kCreatePath = "/doc/createdoc";
constexpr const char* kNoteLayout = "ui/OfficialDoc/panel_5.json";
constexpr int kNoteZOrder = 200;
constexpr const char* kSendToReadPath = "/doc/sendtoread";
constexpr const char* kSupplementPath = "/rest/document/sendoc_supplement.ashx";
bool IsClick(int id) {
    return id == vqEvents::kClicked;
}

void RemoveNamed(CLCBase* root, const char* name) {
    if (CLCBase* found = Named(root, name))
        found->removeFromParent();
}

// Does nothing when the label is missing or is not a text. UpdateCounts depends on this once the
// count sections have been removed.
void SetLabel(CLCBase* root, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<CLCText*>(Named(root, name)))
        label->SetText(text.c_str());
}

// The label's place and look as a list of names; the label goes.
CLCShowIDList* ReplaceByIdList(CLCBase* root, const char* name) {
    auto* label = dynamic_cast<CLCText*>(Named(root, name));
    CLCShowIDList* names = label ? CLCShowIDList::create() : nullptr;
    if (!names || !names->CopyStyleFrom(label))
        return nullptr;
    names->nameColor = kNameColor;
    names->autoWidth = false;
    names->wrapLines = true;
    // The list takes over the label's name because the layout and section code finds its widgets
    // by name.
    names->name = name;
    names->setAnchorPoint(label->getAnchorPoint());
    names->setPosition(label->getPosition());
    names->setContentSize(label->getContentSize());
    label->getParent()->addChild(names);
    label->removeFromParent();
    return names;
}

}  // namespace

// The members are initialised in the order the class declares them, so `document` has to be
// declared before `showNote`, which reads its tag. The parameter itself has been moved from by
// then. A note page is only kept for a document that has a note; otherwise the request falls back
// to the document page.
vqOfficialDocDetailScene::vqOfficialDocDetailScene(std::shared_ptr<vqOfficialDocInfo> doc, bool note,
                                                   std::shared_ptr<const vqOfficialDocList> list, int sceneMode)
    : document(std::move(doc)),
      showNote(note && !document->tag.empty()),
      docList(std::move(list)),
      mode(sceneMode),
      pickingReaders(sceneMode == kTransfer || sceneMode == kTransferSupplement) {}

CCScene* vqOfficialDocDetailScene::scene(std::shared_ptr<vqOfficialDocInfo> document, bool showNote,
                                         std::shared_ptr<const vqOfficialDocList> docList, int mode) {
    // The range check also guards the title table, which init() indexes with the mode, and the
    // constructor reads the document without a null check of its own.
    if (!document || mode < kPreview || mode > kForwardSupplement)
        return nullptr;
    return SceneOfNew(new vqOfficialDocDetailScene(std::move(document), showNote, std::move(docList), mode));
}

vqOfficialDocDetailScene::~vqOfficialDocDetailScene() {
    vqDropUploadBatch(&uploads, true);
    // When one detail page replaces another, the new page may already have registered its list
    // view. The entry is removed only while it still names this page's list.
    if (list && GetGlobalParam("curlistview") == list->listView)
        RemoveGlobalParam("curlistview");
    // These are the references the scene holds itself: the parts taken out of the layout and the
    // three arrays retained in init(). Any of them can still be null when init() stopped early.
    for (CCObject* held : {static_cast<CCObject*>(header), static_cast<CCObject*>(attachmentsRow),
                           static_cast<CCObject*>(contentTitleRow), static_cast<CCObject*>(contentControls),
                           static_cast<CCObject*>(attachmentTemplate), static_cast<CCObject*>(attachmentRows),
                           static_cast<CCObject*>(attachmentLists), static_cast<CCObject*>(noteRow),
                           static_cast<CCObject*>(noteToggleRow)}) {
        if (held)
            held->release();
    }
}

// Names the one action panel the page keeps, or null for none. Drafts, documents addressed to a
// user and note pages have no actions, whatever list they came from.
const char* vqOfficialDocDetailScene::ActionPanelOf(const vqOfficialDocInfo& doc, bool showNote) {
    if (doc.listKind == vqOfficialDocInfo::kDraft || doc.scopeMode == vqOfficialDocScope::kUser || showNote)
        return nullptr;
    if (doc.listKind == vqOfficialDocInfo::kReceived)
        return "Panel_47";
    return doc.listKind == vqOfficialDocInfo::kSent ? "Panel_47_1" : nullptr;
}

// Answers how a button looks, given the document and the own institution; true is the greyed look.
// For a received document whose institution is known, Button_81_0 turns from false to true once
// signer is above 0. A null or unlisted name gives false. BindActions attaches the handlers
// whatever the answer, so they make their own checks.
bool vqOfficialDocDetailScene::ActionButtonSelected(const char* button, const vqOfficialDocInfo& doc,
                                                    const vqOfficialDocData& store) {
    const std::string name = button ? button : "";
    if (doc.listKind == vqOfficialDocInfo::kReceived) {
        if (name == "Button_81_0")
            return !store.instKnown || doc.signer > 0;
        if (name == "Button_81" || name == "Button_81_2")
            return !(store.canSend && store.isBureau);
        return name == "Button_81_1" && !store.isBureauOrGroup;
    }
    if (doc.listKind != vqOfficialDocInfo::kSent)
        return false;
    if (name == "Button_81")
        return !(store.isBureau && doc.relType == 1);
    if (name == "Button_81_0")
        return !(store.isBureau && doc.relType == 2);
    return false;
}

// Called when the panel is set up and again after a sign, since signing changes what
// ActionButtonSelected answers. Buttons the kept panel does not have are passed over.
void vqOfficialDocDetailScene::ShowActionLooks() {
    const vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    for (const char* name : {"Button_81_0", "Button_81", "Button_81_1", "Button_81_2"}) {
        auto* button = dynamic_cast<CLCButton*>(Named(actionPanel, name));
        if (!button)
            continue;
        button->SetSelected(ActionButtonSelected(name, *document, store));
        // A button 200 wide leaves its title 180.
        button->FitTitleInto(button->getContentSize().width * kTitleShare);
    }
}

// Decides by mode and origin which header sections stay. While receivers are chosen, the section
// being chosen stays even when empty, because its button opens the picker; on a page that is only
// read, an empty section goes.
bool vqOfficialDocDetailScene::KeepsSection(Section section, int mode, const vqOfficialDocInfo& doc) {
    const bool shownMode = mode == kPreview || mode == kView;
    const bool received = doc.listKind == vqOfficialDocInfo::kReceived;
    const bool sent = doc.listKind == vqOfficialDocInfo::kSent;
    const bool fromUser = doc.scopeMode == vqOfficialDocScope::kUser;
    switch (section) {
        case kReceivers:
            // A transfer goes to readers, so the institutions have no place on it; the forward
            // modes below drop the readers in the same way.
            if (mode == kTransfer || mode == kTransferSupplement)
                return false;
            return !shownMode || (!received && !doc.scopeIds(true).empty());
        case kReaders:
            if (mode == kForward || mode == kForwardSupplement)
                return false;
            return !shownMode || (!received && !doc.scopeIds(false).empty());
        case kSignCount:
            return sent || fromUser;
        case kReadCount:
            // Kept when exactly one of the two holds. A sent document addressed to a user
            // therefore shows the sign count but not the read count.
            return (sent || fromUser) && !(sent && fromUser);
        default:
            return false;
    }
}

// The steps build on each other: InitHeader takes parts out of the layout, InitActionPanel picks
// the panel, and BindActions then finds its buttons in both. A missing required widget ends in
// false before any request is sent.
bool vqOfficialDocDetailScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    list = dynamic_cast<CLCListView*>(FindControl("ListView_48"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    auto* sample = dynamic_cast<CLCText*>(FindControl("Label_38"));
    if (!list || !list->listView || !back || !sample)
        return false;
    // The size and left edge of this sample text are used for the content rows as well.
    fontSize = sample->fontSize;
    leftMargin = sample->getPositionX();
    if (const char* title = kModeTitles[mode])
        SetLabel(CLCBase::AsControl(rootControl), "Label_6", GetRscString(title, ""));
    back->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnCloseClicked), nullptr);
    if (!InitTopButtons() || !InitHeader())
        return false;
    InitActionPanel();
    BindActions();
    // Receivers present at opening are remembered, so the picker can show them as fixed and a
    // supplement can be limited to those added later.
    initialReceivers = document->scope;
    contentControls = CCArray::create();
    contentControls->retain();
    attachmentRows = CCArray::create();
    attachmentRows->retain();
    attachmentLists = CCArray::create();
    attachmentLists->retain();
    list->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnRowTapped), nullptr);
    if (document->listKind != vqOfficialDocInfo::kDraft) {
        RequestReadList();
        // A received document addressed to a user has no sign button, so opening it signs it.
        if (document->listKind == vqOfficialDocInfo::kReceived &&
            document->scopeMode == vqOfficialDocScope::kUser && document->signer <= 0)
            Sign();
    }
    return true;
}

// Each mode keeps its own buttons: reading keeps previous and next, the preview keeps save and
// send, and the writing modes keep send alone. This must run before BindActions, which attaches
// the send handler to whatever Button_22_1 is left.
bool vqOfficialDocDetailScene::InitTopButtons() {
    CLCBase* root = CLCBase::AsControl(rootControl);
    CLCBase* previous = Named(root, "Button_22_0");
    CLCBase* next = Named(root, "Button_22");
    if (!previous || !next)
        return false;
    if (mode != kView) {
        previous->removeFromParent();
        next->removeFromParent();
        if (mode != kPreview)
            RemoveNamed(root, "Button_22_0_0");
        else if (CLCBase* save = Named(root, "Button_22_0_0"))
            save->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnSaveDraftClicked), nullptr);
        return true;
    }
    RemoveNamed(root, "Button_22_0_0");
    RemoveNamed(root, "Button_22_1");
    previous->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnPreviousClicked), nullptr);
    next->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnNextClicked), nullptr);
    const int place = PlaceInList();
    const int count = docList ? static_cast<int>(docList->size()) : 0;
    // In a list of 3, place 0 hides the previous button and place 2 the next one. A document not
    // found has place -1, so next still shows when the list has entries, and it opens the first of
    // them.
    previous->setVisible(place > 0);
    next->setVisible(place < count - 1);
    return true;
}

void vqOfficialDocDetailScene::InitActionPanel() {
    CLCBase* root = CLCBase::AsControl(rootControl);
    RemoveNamed(root, "Panel_47_0");
    const char* kept = ActionPanelOf(*document, showNote);
    for (const char* panel : {"Panel_47", "Panel_47_1"}) {
        if (!kept || std::string(panel) != kept)
            RemoveNamed(root, panel);
    }
    actionPanel = kept ? Named(root, kept) : nullptr;
    if (!actionPanel)
        return;
    // The list gives up the panel's height and moves up by the same amount, so its upper edge
    // stays where it was and the panel has room below. Without a panel the list keeps its full
    // height.
    const float height = actionPanel->getContentSize().height;
    CCSize view = list->GetViewSize();
    view.height -= height;
    list->SetViewSize(view);
    list->setPositionY(list->getPositionY() + height);
    ShowActionLooks();
    if (document->listKind != vqOfficialDocInfo::kReceived)
        return;
    if (CLCBase* sign = Named(actionPanel, "Button_81_0")) {
        // Only the received panel has its sign button here; on the sent panel the same name
        // belongs to forwarding, which is why the function has returned before this for other
        // lists.
        sign->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnSignClicked), nullptr);
        if (document->signer > 0)
            if (auto* button = dynamic_cast<CLCButton*>(sign))
                button->SetText(GetRscString("@officialdoc_detail_signed", ""));
    }
}

// Takes the header and the row parts out of the layout and fits the header to the mode. The name
// lists must exist before sections are removed, since RemoveSection clears their pointers, and the
// row height must be read before its label is replaced.
bool vqOfficialDocDetailScene::InitHeader() {
    header = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_37")));
    attachmentsRow = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_41")));
    contentTitleRow = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_80")));
    attachmentTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_78")));
    noteRow = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_72")));
    noteToggleRow = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_72_0")));
    if (!header || !attachmentsRow || !contentTitleRow || !attachmentTemplate)
        return false;
    senderList = ReplaceByIdList(header, "Label_17_1_2");
    // One line's height, taken from the label while it is still there. LayoutHeader uses it as the
    // least height of a section and OnFoldClicked as the folded height.
    if (CLCBase* sample = Named(header, "Label_17_3"))
        rowHeight = sample->getContentSize().height;
    receiverList = ReplaceByIdList(header, "Label_17_3");
    readerList = ReplaceByIdList(header, "Label_17");
    if (!senderList || !receiverList || !readerList)
        return false;
    senderList->wrapLines = false;
    const bool choosing = mode != kPreview && mode != kView;
    // The readers' second button has no job in any mode; left in place it would sit over the title once
    // the sections above it are laid out again.
    RemoveNamed(header, "Button_25_1_1");
    // Folded lists keep one line; lists that choose receivers always show them all.
    for (CLCShowIDList* names : {receiverList, readerList}) {
        names->fixedHeight = !choosing;
        names->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnNamesLaidOut), nullptr);
    }
    const char* texts[2] = {choosing ? "@officialdoc_detail_selectreceiver" : "@officialdoc_detail_detail",
                            choosing ? "@officialdoc_detail_selectreader" : "@officialdoc_detail_detail"};
    for (int i = 0; i < 2; ++i) {
        auto* button = dynamic_cast<CLCButton*>(Named(header, kSectionWidgets[i][2]));
        if (!button)
            continue;
        button->SetText(GetRscString(texts[i], ""));
        // The user data serves only as a flag here: null means receivers and anything else
        // readers. When receivers are being chosen, BindActions attaches the picker to these
        // buttons instead.
        if (!choosing)
            button->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnFoldClicked),
                                     i == kReaders ? this : nullptr);
    }
    if (!InitNoteRows())
        return false;
    // The section values index kSectionWidgets, so the table's rows must stay in the order of the
    // enum.
    for (int i = 0; i < kSectionCount; ++i) {
        if (!KeepsSection(static_cast<Section>(i), mode, *document))
            RemoveSection(static_cast<Section>(i));
    }
    // The count buttons use the same flag: the scene pointer asks for the readers' receipts and
    // null for the institutions'. A button whose section has just been removed is skipped.
    for (bool readers : {false, true}) {
        if (CLCBase* button = Named(header, kSectionWidgets[readers ? kReadCount : kSignCount][2]))
            button->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnReceiptsClicked),
                                     readers ? this : nullptr);
    }
    return true;
}

bool vqOfficialDocDetailScene::OnReceiptsClicked(int id, void*, void*, void* readers) {
    if (!IsClick(id))
        return false;
    if (CCScene* receipts = vqOfficialDocSignScene::scene(document, readers != nullptr))
        CCDirector::sharedDirector()->pushScene(receipts);
    return true;
}

// May be called again for the same section, as OnReadListReply does; the second call returns at
// once. Clearing the list pointer is needed because its widget has left the header, and
// UpdateReceiverLists and OnFoldClicked test it for null.
void vqOfficialDocDetailScene::RemoveSection(Section section) {
    if (!sectionShown[section])
        return;
    sectionShown[section] = false;
    for (const char* name : kSectionWidgets[section])
        RemoveNamed(header, name);
    // The lists go with their sections.
    if (section == kReceivers)
        receiverList = nullptr;
    if (section == kReaders)
        readerList = nullptr;
}

void vqOfficialDocDetailScene::onEnter() {
    CEasyScene::onEnter();
    // Set on each entry and not just the first, because a page opened above this one may have
    // registered its own list view in the meantime.
    SetGlobalParam("curlistview", list->listView);
    if (filled)
        return;
    // Coming back from a pushed scene enters again, and filling a second time would add the
    // attachment and content rows twice.
    filled = true;
    FillPage();
}

// Fills the texts and collects the rows before the single RebuildRows at the end, which measures
// the finished header. Replies that arrive earlier only update the document and the header, since
// they test `filled` before they rebuild.
void vqOfficialDocDetailScene::FillPage() {
    SetLabel(header, "Label_16", document->prefix + document->title);
    char date[kVqDateTextSize] = {};
    vq_format_date(date, document->inTime, kDateParts);
    SetLabel(header, "Label_17_1", date);
    if (auto* button = dynamic_cast<CLCButton*>(Named(attachmentsRow, "Button_25_0"))) {
        button->SetTextColor(kCountColour);
        button->disabledTextColor = kCountColour;
    }
    ShowAttachmentCount();
    UpdateReceiverLists();
    UpdateCounts();
    AddAttachmentRows();
    AddContentRows();
    RebuildRows();
}

bool vqOfficialDocDetailScene::OnRowTapped(int id, void* node, void*, void*) {
    if (id != CListView::kOwnerTap || !node)
        return false;
    // Only attachment rows carry a document as user object, so a tap on the header, a title row or
    // the content ends here.
    auto* doc = dynamic_cast<CDocInfo*>(static_cast<CCNode*>(node)->getUserObject());
    if (!doc)
        return false;
    GetTransferNodeServices().ShowDocumentPreview(this, doc->path, doc->name);
    return true;
}

// The sender is an institution and is always listed. The other two lists may have been removed
// with their sections.
void vqOfficialDocDetailScene::UpdateReceiverLists() {
    senderList->SetIDList({document->standAreaId}, true);
    if (receiverList)
        receiverList->SetIDList(document->scopeIds(true), true);
    if (readerList)
        readerList->SetIDList(document->scopeIds(false), false);
}

void vqOfficialDocDetailScene::UpdateCounts() {
    int done = 0;
    int notDone = 0;
    std::string text;
    // Both calls write into the same two numbers, so each text has to be formatted before the next
    // count.
    document->countInstitutionSigns(done, notDone);
    FormatRscString(&text, "@officialdoc_detail_signcount", done, notDone);
    SetLabel(header, "Label_17_2_0", text);
    document->countUserReads(done, notDone);
    FormatRscString(&text, "@officialdoc_detail_readcount", done, notDone);
    SetLabel(header, "Label_17_2", text);
}

// Each object of the content's "list" array becomes a control, followed by a text for its note if
// it has one. The note page shows no content, and an element that is not an object or gives no
// control is left out together with its note.
void vqOfficialDocDetailScene::AddContentRows() {
    vqJson content;
    if (showNote || document->cont.empty() || !content.parse(document->cont.c_str()))
        return;
    const vqJsonNode* items = content.findNode("list", false);
    if (!items || items->kind != vqJsonNode::kArray || !items->elements)
        return;
    // A margin is kept on both sides: a view of 640 with a left margin of 20 gives rows of 600.
    const float width = list->GetViewSize().width - 2 * leftMargin;
    for (const vqJsonNode* element : *items->elements) {
        vqJson* item = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        CLCBase* control = item ? CLCBase::CreateFromJson(item, width) : nullptr;
        if (!control)
            continue;
        if (auto* edit = dynamic_cast<CLCEdit*>(control); edit && item->getInt("type", 0) == kContentEditType) {
            // The text can be read but not typed into, and it takes this page's colour and size
            // instead of its own.
            edit->inputEnabled = false;
            edit->textColor = kContentColor;
            edit->fontSize = fontSize;
        }
        if (auto* headline = dynamic_cast<CLCHeadLine*>(control))
            headline->fontSize = fontSize;
        AddContentRow(control);
        // A note set under an item in the editor reads in grey beneath it, as it was written.
        if (const char* note = item->getString("note", ""); *note) {
            CLCText* text = CLCText::create();
            text->InitText("", fontSize, 0, kNoteColour, width);
            text->SetText(note);
            AddContentRow(text);
        }
    }
    CLCLayout* spacer = CLCLayout::create();
    spacer->setContentSize(CCSize(width, fontSize / 4));
    AddContentRow(spacer);
}

// The array retains the control, so the row survives being taken out of the list view during a
// rebuild.
void vqOfficialDocDetailScene::AddContentRow(CLCBase* control) {
    control->setPositionX(leftMargin);
    control->Build();
    contentControls->addObject(control);
}

// Stacks the header's parts upwards, since y grows upwards and the date line at the bottom keeps
// its place. Removed sections take no room, and the header's height is whatever the stack reaches.
// It starts from the date line each time, so it can be repeated without the positions drifting.
void vqOfficialDocDetailScene::LayoutHeader() {
    // Bottom up from the date line: the counts, the readers, the receivers, the sender and the title.
    CLCBase* dateCaption = Named(header, "Label_17_0_1_3");
    float top = dateCaption ? dateCaption->getPositionY() + dateCaption->getContentSize().height : 0;
    auto place = [&](std::initializer_list<const char*> names, float height) {
        top += kRowGap;
        for (const char* name : names) {
            // Lines up the upper edges of a group whatever their anchors. With the stack at 80,
            // the gap makes it 100; in a group 30 high, a widget 20 high with a middle anchor goes
            // to 130 - 20 * 0.5 = 120, and its upper edge lies at 130. The next group starts from
            // 130.
            if (CLCBase* widget = Named(header, name))
                widget->setPositionY(top + height - widget->getContentSize().height * (1 - widget->getAnchorPoint().y));
        }
        top += height;
    };
    for (int i = kSectionCount - 1; i >= 0; --i) {
        if (!sectionShown[i])
            continue;
        CLCBase* content = Named(header, kSectionWidgets[i][1]);
        // A short list still gets a full line, so the caption and button beside it do not run into
        // the next section.
        const float height = content ? std::max(content->getContentSize().height, rowHeight) : rowHeight;
        place({kSectionWidgets[i][0], kSectionWidgets[i][1], kSectionWidgets[i][2]}, height);
    }
    place({"Label_17_0_1", "Label_17_1_2"}, senderList->getContentSize().height);
    CLCBase* title = Named(header, "Label_16");
    // Together with the gap that `place` adds, the title stands two gaps, 40, above the sender.
    top += kRowGap;
    place({"Label_16"}, title ? title->getContentSize().height : 0);
    header->setContentSize(CCSize(header->getContentSize().width, top + kRowGap));
}

// Empties the list view and adds every row again in page order, after measuring the header so the
// list gets its current height. The rows themselves are held by the scene and its arrays and are
// used again. The page jumps back to its beginning, so callers do this only when something
// changed.
void vqOfficialDocDetailScene::RebuildRows() {
    LayoutHeader();
    CListView* rows = list->listView;
    rows->RemoveAllCells();
    rows->AddNode(header);
    rows->AddNode(attachmentsRow);
    for (unsigned i = 0; i < attachmentRows->count(); ++i)
        rows->AddNode(static_cast<CCNode*>(attachmentRows->objectAtIndex(i)));
    rows->AddNode(contentTitleRow);
    if (showNote) {
        rows->AddNode(noteRow);
        rows->AddNode(noteToggleRow);
    }
    for (unsigned i = 0; i < contentControls->count(); ++i)
        rows->AddNode(static_cast<CCNode*>(contentControls->objectAtIndex(i)));
    rows->Reload();
    rows->ScrollToBeginning(false);
}

// Signing and receipts.

bool vqOfficialDocDetailScene::OnSignClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    Sign();
    return true;
}

void vqOfficialDocDetailScene::Sign() {
    CVQHttpClient* client = ApiClient();
    // One sign at a time; a signed document sends nothing.
    if (document->signer > 0 || signing || !client)
        return;
    // The longest path here has 17 characters before the number, and an int adds at most 11, so 64
    // leaves room.
    char path[64];
    std::snprintf(path, sizeof path, kSignPath, document->docId);
    if (client->Request(path, this, httpresponse_selector(vqOfficialDocDetailScene::OnSignReply), nullptr)) {
        // Set only once the request is accepted; otherwise a request that never started would
        // block every later attempt. OnSignReply clears it for success and failure alike.
        signing = true;
        ShowWaiting();
    }
}

void vqOfficialDocDetailScene::OnSignReply(int status, vqHttpResponse* response, void*) {
    signing = false;
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Any value above 0 marks the document as signed, so 1 stands in when no user is at hand. The
    // record is shared with the list that opened the page, so it reads as signed there too.
    document->signer = user ? user->m_nUserID : 1;
    if (auto* button = dynamic_cast<CLCButton*>(Named(actionPanel, "Button_81_0")))
        button->SetText(GetRscString("@officialdoc_detail_signed", ""));
    ShowActionLooks();
    // Documents addressed to a user were signed by opening them, without a tap, so no success
    // message appears for them.
    if (document->scopeMode != vqOfficialDocScope::kUser)
        ShowNotice("@msg_officialdoc_detail_signsuccess");
}

void vqOfficialDocDetailScene::RequestReadList() {
    CVQHttpClient* client = ApiClient();
    char path[64];
    std::snprintf(path, sizeof path, kReadListPath, document->docId);
    if (client && client->Request(path, this, httpresponse_selector(vqOfficialDocDetailScene::OnReadListReply),
                                  nullptr))
        ShowWaiting();
}

// Replaces the document's receivers with those in the reply, then drops the sections left without
// entries and refreshes what remains. A failed reply, or one whose "data" is not an array, leaves
// the receivers as they were.
void vqOfficialDocDetailScene::OnReadListReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    const vqJsonNode* data = reply ? reply->findNode("data", false) : nullptr;
    if (!data || data->kind != vqJsonNode::kArray || !data->elements)
        return;
    std::vector<vqOfficialDocScope> receivers;
    for (const vqJsonNode* element : *data->elements) {
        vqJson* item = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!item)
            continue;
        vqOfficialDocScope receiver;
        receiver.scopeId = item->getChildInt("inst", "id", 0);
        receiver.scopeMode = item->getChildInt("inst", "type", 0);
        receiver.signer = item->getInt("check_user", 0);
        // Entries without a positive id, including those that lack "inst" and read as 0, are
        // dropped.
        if (receiver.scopeId > 0)
            receivers.push_back(std::move(receiver));
    }
    document->scope = std::move(receivers);
    // Sections are only taken away here and never brought back, and this happens before the lists
    // are refreshed, so no removed list is filled.
    if (document->scopeIds(true).empty()) {
        RemoveSection(kReceivers);
        RemoveSection(kSignCount);
    }
    if (document->scopeIds(false).empty()) {
        RemoveSection(kReaders);
        RemoveSection(kReadCount);
    }
    UpdateCounts();
    UpdateReceiverLists();
    if (filled)
        RebuildRows();
}

// Previous and next.

int vqOfficialDocDetailScene::PlaceInList() const {
    // Compares the shared pointers and not the document numbers, so a copy of a listed document is
    // not found and gives -1, as does a missing list.
    if (!docList)
        return -1;
    for (size_t i = 0; i < docList->size(); ++i) {
        if ((*docList)[i] == document)
            return static_cast<int>(i);
    }
    return -1;
}

void vqOfficialDocDetailScene::OpenNeighbour(int step) {
    const int place = PlaceInList();
    // From place 2 in a list of 3, a step of 1 gives 3, which is past the end and brings the
    // notice. A document not in the list opens the first entry on next and gets the notice on
    // previous.
    const int target = place < 0 ? 0 : place + step;
    if (!docList || target < 0 || target >= static_cast<int>(docList->size()) || (place < 0 && step < 0)) {
        ShowNotice("@msg_officialdoc_detail_nodata");
        return;
    }
    // Asking for the note opens a document with a note on its note page; for one without, the
    // constructor turns this into the document page. Replacing the scene keeps the stack from
    // growing while the user leafs through the list.
    if (CCScene* next = scene((*docList)[target], true, docList, kView))
        CCDirector::sharedDirector()->replaceScene(next);
}

bool vqOfficialDocDetailScene::OnPreviousClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    OpenNeighbour(-1);
    return true;
}

bool vqOfficialDocDetailScene::OnNextClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    OpenNeighbour(1);
    return true;
}

void vqOfficialDocDetailScene::keyBackClicked() {
    // The back key takes the same way as the close button, so it too closes an open note panel
    // first.
    OnCloseClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqOfficialDocDetailScene::OnCloseClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    // With the note panel open, the first close removes only the panel and the page stays.
    if (notePanel) {
        CloseNote();
        return true;
    }
    CCDirector::sharedDirector()->popScene();
    return true;
}

// Forwarding, transfers and sending.

void vqOfficialDocDetailScene::BindActions() {
    // The two panels give different jobs to the same button names: forwarding is Button_81 on the
    // received panel and Button_81_0 on the sent one, and forwarding with a note is Button_81_2
    // and Button_81. The pairs must agree with ActionButtonSelected.
    const bool received = actionPanel && document->listKind == vqOfficialDocInfo::kReceived;
    const bool sent = actionPanel && document->listKind == vqOfficialDocInfo::kSent;
    if (received || sent) {
        if (CLCBase* transfer = Named(actionPanel, "Button_81_1"))
            transfer->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnTransferClicked), nullptr);
        if (CLCBase* forward = Named(actionPanel, received ? "Button_81" : "Button_81_0"))
            forward->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnForwardClicked), nullptr);
        if (CLCBase* withNote = Named(actionPanel, received ? "Button_81_2" : "Button_81"))
            withNote->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnForwardNoteClicked), nullptr);
    }
    if (CLCBase* send = CLCBase::AsControl(FindControl("Button_22_1")))
        send->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnSendClicked), nullptr);
    // On pages that are only read, the section buttons already fold the lists, and attaching the
    // picker would replace that handler.
    if (mode == kPreview || mode == kView)
        return;
    for (const char* choose : {"Button_25_0_1", "Button_25_1_0"}) {
        if (CLCBase* button = Named(header, choose))
            button->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnChooseClicked), nullptr);
    }
}

bool vqOfficialDocDetailScene::OnForwardClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    const char* message = nullptr;
    if (!vqOfficialDocOutgoing::PrepareForward(store, *document, nullptr, &message)) {
        GetDialogServices().ShowMsgBox(message, nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return true;
    }
    // PrepareForward leaves the forward in the store's `current`. The new page gets a copy of its
    // own, so receivers and files chosen there do not change the store or the original document.
    auto forward = std::make_shared<vqOfficialDocInfo>(store.current);
    if (CCScene* next = scene(forward, false, nullptr, kForward))
        CCDirector::sharedDirector()->pushScene(next);
    return true;
}

bool vqOfficialDocDetailScene::OnForwardNoteClicked(int id, void*, void*, void*) {
    if (!IsClick(id) || notePanel)
        return false;
    const vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    // Checked before the panel opens, so the user does not write a note that could go to nobody.
    if (store.groups.empty() && store.extraScopes.empty()) {
        GetDialogServices().ShowMsgBox("@msg_officialdoc_noforwarder", nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr,
                                       nullptr);
        return true;
    }
    notePanel = CLCBase::AsControl(LoadLayoutControlTree(kNoteLayout));
    CLCBase* close = Named(notePanel, "Button_back");
    CLCBase* confirm = Named(notePanel, "Button_40_0");
    if (!notePanel || !close || !confirm || !dynamic_cast<CLCEdit*>(Named(notePanel, "TextField_17"))) {
        // A panel that lacks a needed part is not shown. The pointer has to be null again, or the
        // next tap would be taken for a second opening and the close button would close a panel
        // that is not there.
        notePanel = nullptr;
        return true;
    }
    close->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnNoteClosed), nullptr);
    confirm->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnNoteConfirmed), nullptr);
    // The confirm button looks greyed while there is no note.
    if (auto* button = dynamic_cast<CLCButton*>(confirm))
        button->SetSelected(true);
    Named(notePanel, "TextField_17")
        ->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnNoteEdited), nullptr);
    addChild(notePanel, kNoteZOrder);
    return true;
}

bool vqOfficialDocDetailScene::OnNoteClosed(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    CloseNote();
    return true;
}

// Clears the pointer as well as the widget, because a set `notePanel` blocks another opening and
// diverts the close button. Calling it without a panel does nothing.
void vqOfficialDocDetailScene::CloseNote() {
    if (notePanel)
        notePanel->removeFromParent();
    notePanel = nullptr;
}

bool vqOfficialDocDetailScene::OnNoteEdited(int id, void*, void*, void*) {
    auto* edit = notePanel ? dynamic_cast<CLCEdit*>(Named(notePanel, "TextField_17")) : nullptr;
    auto* confirm = notePanel ? dynamic_cast<CLCButton*>(Named(notePanel, "Button_40_0")) : nullptr;
    if (id != CLCEdit::kEventChanged || !edit || !confirm)
        return false;
    const char* typed = edit->GetText();
    // Emptying the field again brings the greyed look back.
    confirm->SetSelected(!typed || !*typed);
    return true;
}

bool vqOfficialDocDetailScene::OnNoteConfirmed(int id, void*, void*, void*) {
    auto* edit = notePanel ? dynamic_cast<CLCEdit*>(Named(notePanel, "TextField_17")) : nullptr;
    if (!IsClick(id) || !edit)
        return false;
    const char* typed = edit->GetText();
    // The text is copied before CloseNote removes the panel that holds the edit.
    const std::string note = typed ? typed : "";
    // A forward with a note needs the note.
    if (note.empty())
        return true;
    vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    const char* message = nullptr;
    // If the forward cannot be prepared the panel stays open with the note in it.
    if (!vqOfficialDocOutgoing::PrepareForward(store, *document, &note, &message))
        return true;
    CloseNote();
    auto forward = std::make_shared<vqOfficialDocInfo>(store.current);
    if (CCScene* next = scene(forward, true, nullptr, kForward))
        CCDirector::sharedDirector()->pushScene(next);
    return true;
}

bool vqOfficialDocDetailScene::OnTransferClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    const char* message = nullptr;
    if (!vqOfficialDocOutgoing::PrepareTransfer(store, *document, &message)) {
        GetDialogServices().ShowMsgBox(message, nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return true;
    }
    // As with a forward, the page works on a copy of the prepared document. The constructor
    // derives from the mode that readers and not institutions are picked there.
    auto transfer = std::make_shared<vqOfficialDocInfo>(store.current);
    if (CCScene* next = scene(transfer, false, docList, kTransfer))
        CCDirector::sharedDirector()->pushScene(next);
    return true;
}

bool vqOfficialDocDetailScene::OnChooseClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    OpenReceiverPicker();
    return true;
}

// Pushes the picker with this scene as its delegate. The picker asks hasChildren and loadItems for
// what to show and hands the result to onSelected. Pages that are only read refuse to open it.
bool vqOfficialDocDetailScene::OpenReceiverPicker() {
    if (mode == kPreview || mode == kView)
        return false;
    CCScene* holder = vqPickerScene::scene();
    auto* picker = holder ? static_cast<vqPickerScene*>(holder->getUserData()) : nullptr;
    if (!picker)
        return false;
    picker->SetDelegate(this);
    CCDirector::sharedDirector()->pushScene(holder);
    return true;
}

bool vqOfficialDocDetailScene::hasChildren(vqPickerScene*, int level, int) {
    // Readers form one flat list below the root, while institutions have one more level.
    return level == 0 || (level == 1 && !pickingReaders);
}

// Called by the picker for the entries of one level, which are added to `out`. Readers exist only
// at level 0; institutions are left to the shared picker helper, which also gets the present
// receivers.
void vqOfficialDocDetailScene::loadItems(vqPickerScene*, int level, int id, CCArray* out) {
    vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    if (pickingReaders) {
        if (level != 0)
            return;
        for (const vqOfficialDocScope& member : store.members) {
            // Someone who was a receiver when the page opened is shown ticked and cannot be
            // unticked; one picked since then is ticked but can be taken off again.
            const bool fixed = std::any_of(initialReceivers.begin(), initialReceivers.end(),
                                           [&](const vqOfficialDocScope& r) { return r.scopeId == member.scopeId; });
            const int flags = fixed ? vqPickerObject::kSelected | vqPickerObject::kFixed
                              : vqOfficialDocInstitutionPicker::HasReceiver(document->scope, member)
                                  ? vqPickerObject::kSelected
                                  : 0;
            if (vqPickerObject* item = vqPickerObject::create(1, member.scopeId, member.name.c_str(), flags))
                out->addObject(item);
        }
        return;
    }
    institutions.LoadItems(level, id, document->scope, out);
}

// The picked ids replace the receivers as a whole. For readers, the institutions already in the
// document are carried over first, since the reader picker does not list them; ids that match no
// member are ignored and a member given twice is added once.
void vqOfficialDocDetailScene::onSelected(vqPickerScene*, const std::vector<int>& ids) {
    vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    std::vector<vqOfficialDocScope> chosen;
    auto add = [&](const vqOfficialDocScope& entry) {
        if (!vqOfficialDocInstitutionPicker::HasReceiver(chosen, entry))
            chosen.push_back(entry);
    };
    if (pickingReaders) {
        for (const vqOfficialDocScope& receiver : document->scope)
            if (receiver.isInstitution())
                chosen.push_back(receiver);
        for (int id : ids)
            for (const vqOfficialDocScope& member : store.members)
                if (member.scopeId == id)
                    add(member);
    } else {
        chosen = institutions.Chosen(ids);
    }
    document->scope = std::move(chosen);
    UpdateReceiverLists();
    UpdateCounts();
    if (filled)
        RebuildRows();
}

bool vqOfficialDocDetailScene::OnSendClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    Send();
    return true;
}

// The checks come before any upload starts, so a document that may not be sent causes no traffic.
// True means that an upload or a request has started, not that the document has arrived.
bool vqOfficialDocDetailScene::Send() {
    // One send at a time: a second tap while the request is under way sends nothing.
    if (sending || mode == kView)
        return false;
    if (const char* problem = vqOfficialDocOutgoing::SendCheck(mode, *document, initialReceivers)) {
        GetDialogServices().ShowMsgBox(problem, nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return false;
    }
    // The user's own document, and files picked for a forward, go out once uploaded.
    if (mode == kPreview || HasPickedFiles())
        return StartUploads();
    return SendRequest();
}

// Collects the files into a new batch and starts it; SendRequest follows from OnUploadStep once
// the batch has finished. The batch belongs to this function until it is stored in `uploads`, so
// the earlier exits release it themselves.
bool vqOfficialDocDetailScene::StartUploads() {
    vqDropUploadBatch(&uploads, true);
    vqUploadBatchServices& service = GetUploadBatchServices();
    CCObject* batch = service.CreateBatch();
    const bool collected =
        batch && (mode == kPreview ? vqOfficialDocOutgoing::CollectUploads(*document, batch)
                                   : CollectPickedUploads(batch));
    if (!collected) {
        if (batch)
            batch->release();
        ShowNotice("@msg_uploadingrscfail");
        return false;
    }
    // A document without files to upload goes straight to the request.
    if (service.GetFileCount(batch) == 0) {
        batch->release();
        return SendRequest();
    }
    uploads = batch;
    sending = true;
    service.StartWithWaitingBox(batch, this,
                                static_cast<SEL_vqUploadStep>(&vqOfficialDocDetailScene::OnUploadStep));
    return true;
}

// Only the three final steps matter, and others are ignored. `sending` is cleared here and set
// again by SendRequest, so a cancelled or failed upload lets the user try again.
void vqOfficialDocDetailScene::OnUploadStep(int step, void*) {
    enum { kCancelled = 0, kFailed = 2, kFinished = 3 };
    if (step != kCancelled && step != kFailed && step != kFinished)
        return;
    vqDialogServices& dialogs = GetDialogServices();
    if (dialogs.IsWaitingBoxShown())
        dialogs.HideWaitingBox();
    vqDropUploadBatch(&uploads, step == kCancelled);
    sending = false;
    if (step == kFailed)
        CLCBase::ShowControlMessage("@msg_uploadingrscfail");
    else if (step == kFinished)
        SendRequest();
}

// Picks the address and the body by mode: previews and forwards create a document, a transfer
// sends the existing one to readers, and the two supplements post a form with the receivers to
// add. `sending` is set only when the request was accepted, so a request that could not be queued
// does not lock the page.
bool vqOfficialDocDetailScene::SendRequest() {
    CVQHttpClient* client = ApiClient();
    if (!client)
        return false;
    const SEL_HttpResponse reply = httpresponse_selector(vqOfficialDocDetailScene::OnSendReply);
    bool queued = false;
    if (mode == kPreview || mode == kForward) {
        vqJson body;
        vqOfficialDocOutgoing::CreateBody(*document, mode == kForward, body);
        queued = client->RequestJsonBody(kCreatePath, this, reply, nullptr, true, &body);
    } else if (mode == kTransfer) {
        vqJson body;
        vqOfficialDocOutgoing::SendToReadBody(*document, body);
        queued = client->RequestJsonBody(kSendToReadPath, this, reply, nullptr, true, &body);
    } else {
        const bool users = mode == kTransferSupplement;
        std::string joined;
        for (int receiver : vqOfficialDocOutgoing::NewReceiverIds(*document, initialReceivers, !users))
            joined += (joined.empty() ? "" : ",") + std::to_string(receiver);
        vqHttpParams form;
        form.addInt("ref_doc_id", document->docId);
        form.add(users ? "user_id" : "zone_ids", joined.c_str());
        const std::string content = vqOfficialDocOutgoing::ContentText(*document);
        form.add("cont", content.c_str());
        queued = client->PostForm(kSupplementPath, this, reply, nullptr, true, &form);
    }
    if (!queued)
        return false;
    sending = true;
    ShowWaiting();
    return true;
}

void vqOfficialDocDetailScene::OnSendReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // A failure opens the way for another try. After success `sending` stays set, so nothing can
    // be sent twice while the message is still open.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0)) {
        sending = false;
        return;
    }
    // The draft has become a sent document, so it is removed from the store and its file.
    if (mode == kPreview)
        vqOfficialDocData::getInstance()->deleteCurrentDraft();
    GetDialogServices().ShowMsgBox("@msg_officialdoc_detail_sendsuccess", nullptr, kMsgBoxOk | kMsgBoxSuccessIcon,
                                   this, msgbox_selector(vqOfficialDocDetailScene::OnSentClosed));
}

// Runs when the success message is closed. Two scenes are popped, so this page must have been
// pushed by another one, which goes with it.
void vqOfficialDocDetailScene::OnSentClosed(int, int, void*, void*) {
    // The sending scene and the one that opened it.
    CCDirector* director = CCDirector::sharedDirector();
    director->popScene();
    director->popScene();
}

bool vqOfficialDocDetailScene::OnSaveDraftClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    // The store saves its `current`, so the document is copied there first. The number comes back
    // afterwards, and saving again then updates the same draft instead of adding another.
    store.current = *document;
    const bool saved = store.saveCurrentAsDraft();
    document->docId = store.current.docId;
    // A draft that could not be written stays in memory, and the user hears so.
    ShowNotice(saved ? "@msg_officialdoc_edit_savesuccess" : "@msg_officialdoc_edit_savefail");
    return true;
}

// Folding.

bool vqOfficialDocDetailScene::OnFoldClicked(int id, void*, void*, void* readers) {
    // Flips one section between a single line and its full height. `expanded` is kept per section,
    // so receivers and readers fold on their own. A section already removed has no list left, and
    // the tap then changes nothing.
    if (!IsClick(id))
        return false;
    const Section section = readers ? kReaders : kReceivers;
    CLCShowIDList* names = readers ? readerList : receiverList;
    auto* button = dynamic_cast<CLCButton*>(Named(header, kSectionWidgets[section][2]));
    if (!names || !button)
        return true;
    expanded[section] = !expanded[section];
    names->fixedHeight = !expanded[section];
    // Folding has to put the height back by hand, since a fixed height would keep the one the open
    // list had grown to.
    if (!expanded[section])
        names->setContentSize(CCSize(names->getContentSize().width, rowHeight));
    button->SetText(GetRscString(expanded[section] ? "@officialdoc_detail_hide" : "@officialdoc_detail_detail", ""));
    names->Refresh();
    if (filled)
        RebuildRows();
    return true;
}

// Answers a name list that has laid itself out, which may change its height. Before the first fill
// there are no rows to correct.
bool vqOfficialDocDetailScene::OnNamesLaidOut(int id, void*, void*, void*) {
    if (id != CLCShowIDList::kEventLaidOut || !filled)
        return false;
    // Only a change of the header's height lays the list out again.
    const float before = header->getContentSize().height;
    LayoutHeader();
    if (header->getContentSize().height != before)
        RebuildRows();
    return true;
}

// The forward's note.

bool vqOfficialDocDetailScene::InitNoteRows() {
    // Settles what the button in the content's title row does. On a note page it goes, and the
    // toggle row takes its place. On the document page it opens the note if there is one, becomes
    // the upload button if a forward is written without a note, and is removed otherwise.
    auto* note = dynamic_cast<CLCText*>(Named(noteRow, "Label_38"));
    CLCBase* toggle = Named(noteToggleRow, "Button_26");
    CLCBase* showButton = Named(contentTitleRow, "Button_21");
    if (!note || !toggle || !showButton)
        return false;
    if (showNote) {
        SetLabel(contentTitleRow, "Label_82", GetRscString("@officialdoc_detail_tag", ""));
        note->SetText(document->tag.c_str());
        // A note 60 high that needs 100 gives 40: the text and its row grow by 40 and the text
        // moves up by 20. A short note leaves the layout's size alone.
        const float extra = note->MeasureHeight(document->tag.c_str()) - note->getContentSize().height;
        if (extra > 0) {
            note->setContentSize(CCSize(note->getContentSize().width, note->getContentSize().height + extra));
            note->setPositionY(note->getPositionY() + extra / 2);
            noteRow->setContentSize(CCSize(noteRow->getContentSize().width, noteRow->getContentSize().height + extra));
        }
        toggle->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnNoteToggled), nullptr);
        showButton->removeFromParent();
        return true;
    }
    if (document->tag.empty() && EditsAttachments()) {
        if (auto* upload = dynamic_cast<CLCButton*>(showButton))
            upload->SetText(GetRscString("@officialdoc_detail_upload", ""));
        showButton->event.SetHandler(this, event_selector(CEasyScene::OnPickFileClicked), nullptr);
        return true;
    }
    if (document->tag.empty()) {
        showButton->removeFromParent();
        return true;
    }
    showButton->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnNoteToggled), nullptr);
    return true;
}

bool vqOfficialDocDetailScene::OnNoteToggled(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    // The other side is a new scene in place of this one, built on the same document record, list
    // and mode. Receivers and attachment text changed here are therefore still in the document
    // there.
    if (CCScene* other = scene(document, !showNote, docList, mode))
        CCDirector::sharedDirector()->replaceScene(other);
    return true;
}
