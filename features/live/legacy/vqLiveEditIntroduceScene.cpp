/*
 * Edits an introduction as a column of content blocks, which is stored in the record as JSON text.
 * The block vector is the truth and the list view only mirrors it: each change edits the vector
 * and then rebuilds all the rows. The first entry parses the stored text into blocks, and
 * completion collects the blocks back into one "list" array. Stored items beyond the column's
 * limit are not shown but carried along as text and written back behind the visible ones. Menu
 * choices arrive later as separate events, so the block they concern and the insert position are
 * remembered in members between the two.
 */
#include "features/live/legacy/vqLiveEditIntroduceScene.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

constexpr int kMenuZOrder = 200;
// A body text's edit flags, and its least and greatest height in font sizes.
constexpr int kTextFlags = 33;
constexpr float kTextMinLines = 2;
constexpr float kTextMaxLines = 20;
const ccColor3B kLinkCaptionColour = {128, 128, 128};

// The entries of a block's menu besides those of its control.
enum BlockMenuEntry { kDeleteEntry = 1, kMoveDownEntry, kMoveUpEntry, kInsertBeforeEntry, kColourEntry };

// Menu entries carry their number inside the tag pointer itself; it is never dereferenced.
int AsInt(void* tag) {
    return static_cast<int>(reinterpret_cast<intptr_t>(tag));
}

bool IsTextType(int type) {
    return type == vqContentBlocks::kHeadline || type == vqContentBlocks::kText;
}

// Saving marks the content as written here, which lets the publishing upload the files it names; an
// item kept from outside content must therefore name none, at any depth.
void DropLocalPaths(vqJson* item) {
    item->remove("local", true);
    // The walk ends when getNodeAt returns null past the last node. The key is removed first, so
    // the indices are stable during the walk.
    for (int i = 0; vqJsonNode* node = item->getNodeAt(i); ++i) {
        if (node->kind == vqJsonNode::kObject) {
            DropLocalPaths(node->getObject());
        } else if (node->kind == vqJsonNode::kArray && node->elements) {
            for (vqJsonNode* element : *node->elements)
                if (element->kind == vqJsonNode::kObject)
                    DropLocalPaths(element->getObject());
        }
    }
}

}  // namespace

vqLiveEditIntroduceScene::vqLiveEditIntroduceScene(vqLiveData* hub, vqLiveItemInfo* item, int kind)
    : vqLiveEditIntroduceBase(kind), m_pHub(hub), m_pItem(item) {
    // The hub is held for the scene's lifetime; the item is only pointed to, so it must outlive
    // this scene.
    m_pHub->retain();
}

vqLiveEditIntroduceScene::~vqLiveEditIntroduceScene() {
    for (Block& block : m_blocks) {
        vqContentBlocks::Release(block.content);
        CC_SAFE_RELEASE(block.link);
    }
    for (CLCBase* row : m_headerRows)
        row->release();
    CC_SAFE_RELEASE(m_pAddRow);
    m_pHub->release();
}

CCScene* vqLiveEditIntroduceScene::scene(vqLiveData* hub, vqLiveItemInfo* item, int kind) {
    if (!hub || !item)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveEditIntroduceScene(hub, item, kind));
}

// Returns a reference, so loading reads and completion overwrites the same one of the two texts,
// chosen by the scene's kind.
std::string& vqLiveEditIntroduceScene::stored() const {
    return kind() == kTeacher ? m_pItem->teacherDetail : m_pItem->detail;
}

// Only those who hand lessons out give a picture a link to share.
bool vqLiveEditIntroduceScene::sharesLinks() const {
    return m_pHub->supervising || m_pHub->canCreateLive;
}

bool vqLiveEditIntroduceScene::init() {
    if (!initFrame(kLayout))
        return false;
    // The body font follows this button's size; without the button the member keeps its initial
    // value.
    if (auto* top = dynamic_cast<CLCButton*>(FindControl("Button_top_z")))
        m_fFontSize = top->fontSize;
    list()->listView->spacing = 0;
    // The add row leaves the layout here and is put back by rebuild as the last row. The scene
    // keeps a reference, which its destructor releases.
    m_pAddRow = CLCBase::TakeOut(list()->FindByName("Panel_content"));
    // The rows the frame put into the list (the hint) stay above the blocks.
    CListView* rows = list()->listView;
    for (int i = 0; i < rows->GetCellCount(); ++i)
        if (CLCBase* row = CLCBase::AsControl(rows->GetNodeAt(i)); row && row != m_pAddRow) {
            // rebuild empties the list each time, so these rows need a reference of their own to
            // survive it.
            row->retain();
            m_headerRows.push_back(row);
        }
    auto* add = m_pAddRow ? dynamic_cast<CLCButton*>(m_pAddRow->FindByName("Button_216")) : nullptr;
    if (!add)
        return false;
    add->event.SetHandler(this, event_selector(vqLiveEditIntroduceScene::onAddRowClicked), nullptr);
    return true;
}

void vqLiveEditIntroduceScene::onEnter() {
    const bool first = IsFirstEnter();
    vqLiveEditIntroduceBase::onEnter();
    // Coming back from a picker keeps the blocks as they are.
    if (!first)
        return;
    // With nothing stored, the user starts with one empty text block instead of a bare column.
    if (!loadContent())
        addBlock(vqContentBlocks::kText, nullptr, m_blocks.size());
    rebuild();
}

vqContentBlocks::Sizes vqLiveEditIntroduceScene::sizes() const {
    vqContentBlocks::Sizes sizes;
    sizes.baseFont = m_fFontSize;
    // With a factor of 1 body text has the base size: at font 20 its height runs from 2 x 20 = 40
    // to 20 x 20 = 400.
    sizes.textFontFactor = 1;
    sizes.width = list()->GetViewSize().width;
    sizes.sceneWidth = getContentSize().width;
    sizes.textFlags = kTextFlags;
    sizes.textMinLines = kTextMinLines;
    sizes.textMaxLines = kTextMaxLines;
    return sizes;
}

// Only the user's own draft, or content written here, may name files of this computer; a server's
// introduction is read in the restricted mode.
bool vqLiveEditIntroduceScene::loadContent() {
    const bool own = m_pItem->isDraft || m_pItem->localContent;
    // The scope object lasts until the function returns, so it covers the parsing and every block
    // made by addBlock in the loop below.
    CLCContentOriginScope origin(own ? vqContentOrigin::Own : vqContentOrigin::Outside);
    vqJson content;
    const std::vector<vqJson*> items = vqContentBlocks::ListItems(content, stored());
    // Only the first kMaxBlocks items become blocks; the loop after the next one starts at this
    // index and keeps the rest.
    const size_t shown = std::min(items.size(), kMaxBlocks);
    for (size_t i = 0; i < shown; ++i)
        addBlock(items[i]->getInt("type", 0), items[i], m_blocks.size());
    for (size_t i = shown; i < items.size(); ++i) {
        if (!own)
            DropLocalPaths(items[i]);
        // The items are parsed into the local content object, which ends with this call, so the
        // surplus is kept as text and parsed again on completion.
        std::string text;
        items[i]->toString(&text);
        m_keptItems.push_back(std::move(text));
    }
    if (!m_keptItems.empty())
        tellBlocksKept(items.size());
    // Says whether anything was stored, which decides if the caller adds the empty text block.
    return !items.empty();
}

void vqLiveEditIntroduceScene::tellBlocksKept(size_t stored) const {
    std::string text;
    FormatMsgString(&text, "@msg_livevideo_intro_blocks_kept", static_cast<int>(stored),
                    static_cast<int>(kMaxBlocks));
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                   nullptr);
}

// The column holds kMaxBlocks at most; the user is told when an add would go beyond.
bool vqLiveEditIntroduceScene::isFull() const {
    // Not a silent query: a full column also shows the message, so callers just stop on true.
    if (m_blocks.size() < kMaxBlocks)
        return false;
    std::string text;
    FormatMsgString(&text, "@msg_livevideo_intro_max_blocks", static_cast<int>(kMaxBlocks));
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                   nullptr);
    return true;
}

// Makes one block from a stored item, or a new one when item is null, and inserts it before index
// at. It touches only the vector, so the caller has to rebuild the rows. False means that no
// control could be made and nothing changed.
bool vqLiveEditIntroduceScene::addBlock(int type, vqJson* item, size_t at) {
    Block block;
    block.content = vqContentBlocks::Make(type, item, sizes());
    CLCBase* control = block.content.control;
    if (!control)
        return false;
    // A body text's style choice offers its colour.
    if (block.content.type == vqContentBlocks::kText)
        static_cast<CLCEdit*>(control)->menuFlags |= CLCEdit::kMenuColor;
    // A voice's picture and a video's preview are picked as the platform's storage picker gives them.
    if (auto* voice = dynamic_cast<Voice*>(control))
        voice->altPickers = true;
    if (auto* video = dynamic_cast<Video*>(control))
        video->altPickers = true;
    control->event.SetHandler(this, event_selector(vqLiveEditIntroduceScene::onBlockEvent), nullptr);
    control->Build();
    if (block.content.note)
        block.content.note->Build();
    auto* picture = dynamic_cast<VoiceImage*>(control);
    // Only a picture block gets a link line, and only for users who may share. Elsewhere link
    // stays null, and completion then leaves the picture's linkUrl as it was loaded.
    if (picture && sharesLinks()) {
        block.link = vqContentBlocks::MakeLine(sizes(), kLinkChars);
        if (block.link) {
            block.link->SetCaption("@notice_edit_add_sharelink", false, m_fFontSize, kLinkCaptionColour);
            block.link->SetPlainText(picture->linkUrl);
            // This reference belongs to the block and is released when the block is removed or the
            // scene ends.
            block.link->retain();
            block.link->Build();
        }
    }
    // An index past the end is clamped to the size and so appends.
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(std::min(at, m_blocks.size())), block);
    return true;
}

// The layout's rows, every block followed by its note and link rows, then the add row.
void vqLiveEditIntroduceScene::rebuild() {
    CListView* rows = list()->listView;
    // Emptying the list does not destroy the rows, since the scene and the blocks hold their own
    // references. That is why the same controls can be added again with their contents intact.
    rows->RemoveAllCells();
    for (CLCBase* row : m_headerRows)
        rows->AddNode(row);
    for (const Block& block : m_blocks) {
        rows->AddNode(block.content.control);
        if (block.content.note)
            rows->AddNode(block.content.note);
        if (block.link)
            rows->AddNode(block.link);
    }
    rows->AddNode(m_pAddRow);
    rows->Reload();
}

// Compares addresses only, so a pointer to a control that is already gone is harmless to look up.
// A null gives -1 too, as addBlock refuses a block without a control.
int vqLiveEditIntroduceScene::indexOf(CLCBase* control) const {
    for (size_t i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i].content.control == control)
            return static_cast<int>(i);
    return -1;
}

bool vqLiveEditIntroduceScene::onAddRowClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        onAddContentClicked(false);
    return true;
}

void vqLiveEditIntroduceScene::onAddContentClicked(bool keepPosition) {
    // Only "insert before" keeps a position. Any other add clears one left over from a menu that
    // was closed without a choice.
    if (!keepPosition)
        m_nInsertAt = -1;
    if (isFull())
        return;
    vqBottomPopupLayer* menu = vqBottomPopupLayer::create();
    if (!menu)
        return;
    for (const vqContentBlocks::Kind& kind : vqContentBlocks::MenuKinds())
        menu->addItem(kind.menuText, this, event_selector(vqLiveEditIntroduceScene::onAddMenuItem),
                      kind.type);
    addChild(menu, kMenuZOrder);
}

bool vqLiveEditIntroduceScene::onAddMenuItem(int id, void*, void*, void* tag) {
    if (id == vqEvents::kClicked)
        insertBlock(AsInt(tag));
    return true;
}

bool vqLiveEditIntroduceScene::insertBlock(int type) {
    const bool appended = m_nInsertAt < 0 || m_nInsertAt >= static_cast<int>(m_blocks.size());
    // With three blocks, a stored position of 1 puts the new block second, while -1 gives 3 and
    // appends it.
    const size_t at = appended ? m_blocks.size() : static_cast<size_t>(m_nInsertAt);
    // Cleared before anything can fail, so a refused insert does not steer the next one.
    m_nInsertAt = -1;
    // The limit is checked again because the menu opened earlier and the choice arrives as a
    // separate event.
    if (isFull() || !addBlock(type, nullptr, at))
        return false;
    rebuild();
    // Only an appended block needs the scroll; one inserted before another appears where the user
    // was working.
    if (appended)
        list()->listView->ScrollToEnd(false);
    return true;
}

void vqLiveEditIntroduceScene::removeBlock(CLCBase* control) {
    const int index = indexOf(control);
    if (index < 0)
        return;
    // The copy keeps the pointers once the entry is erased; copying takes no extra references.
    Block removed = m_blocks[static_cast<size_t>(index)];
    m_blocks.erase(m_blocks.begin() + index);
    // A menu may still be open for this block; with null its later choices find no index and do
    // nothing.
    if (m_pMenuBlock == control)
        m_pMenuBlock = nullptr;
    rebuild();
    // Released only after rebuild, when the list no longer shows these controls.
    vqContentBlocks::Release(removed.content);
    CC_SAFE_RELEASE(removed.link);
}

// A block moves with its rows past the whole neighbouring block; the first does not go up, the last not
// down (the add row stays last).
void vqLiveEditIntroduceScene::moveBlock(CLCBase* control, int step) {
    const int index = indexOf(control);
    const int other = index + step;
    // The index needs its own test: an unknown control gives -1, and a step of 1 would turn that
    // into a valid-looking 0. With three blocks, moving index 2 down gives 3 and is refused.
    if (index < 0 || other < 0 || other >= static_cast<int>(m_blocks.size()))
        return;
    std::swap(m_blocks[static_cast<size_t>(index)], m_blocks[static_cast<size_t>(other)]);
    rebuild();
}

bool vqLiveEditIntroduceScene::onBlockEvent(int id, void* sender, void*, void*) {
    CLCBase* control = CLCBase::AsControl(static_cast<CCObject*>(sender));
    const int index = indexOf(control);
    if (index < 0)
        return false;
    // This event asks for the block's removal, whatever its type.
    if (id == CLCBase::kEvent1001) {
        removeBlock(control);
        return true;
    }
    // A tap on a media block reaches the block's own menu.
    if (id != CLCBase::kEventClick || !IsTextType(m_blocks[static_cast<size_t>(index)].content.type))
        return false;
    showTextMenu(control);
    return true;
}

void vqLiveEditIntroduceScene::showTextMenu(CLCBase* control) {
    vqBottomPopupLayer* menu = vqBottomPopupLayer::create();
    if (!menu)
        return;
    // The menu's answer carries only the entry's number, so the block it is about is remembered
    // here.
    m_pMenuBlock = control;
    const SEL_EventHandler handler = event_selector(vqLiveEditIntroduceScene::onBlockMenuItem);
    menu->addItem("@news_edit_text_delete", this, handler, kDeleteEntry);
    // Shared with the media blocks' sheets, so both kinds of menu lead to the same handler.
    addMoveEntries(menu);
    // A headline keeps its own colour.
    if (m_blocks[static_cast<size_t>(indexOf(control))].content.type == vqContentBlocks::kText)
        menu->addItem("@lc_topbutton_color", this, handler, kColourEntry);
    addChild(menu, kMenuZOrder);
}

void vqLiveEditIntroduceScene::AddBlockEntries(vqBottomPopupLayer* sheet, CLCBase* block) {
    // Must be set before the sheet can answer, because onBlockMenuItem acts on this member and not
    // on a sender.
    m_pMenuBlock = block;
    addMoveEntries(sheet);
}

void vqLiveEditIntroduceScene::addMoveEntries(vqBottomPopupLayer* menu) {
    const SEL_EventHandler handler = event_selector(vqLiveEditIntroduceScene::onBlockMenuItem);
    menu->addItem("@lc_movedown", this, handler, kMoveDownEntry);
    menu->addItem("@lc_moveup", this, handler, kMoveUpEntry);
    menu->addItem("@lc_insertbefore", this, handler, kInsertBeforeEntry);
}

bool vqLiveEditIntroduceScene::onBlockMenuItem(int id, void*, void*, void* tag) {
    // The block is looked up afresh, as it may have moved or been removed since the menu opened.
    const int index = indexOf(m_pMenuBlock);
    if (id != vqEvents::kClicked || index < 0)
        return true;
    switch (AsInt(tag)) {
        case kDeleteEntry:
            // The control may be destroyed by this call, so nothing after it uses the pointer.
            removeBlock(m_pMenuBlock);
            break;
        case kMoveDownEntry:
            moveBlock(m_pMenuBlock, 1);
            break;
        case kMoveUpEntry:
            moveBlock(m_pMenuBlock, -1);
            break;
        case kInsertBeforeEntry:
            // The position is stored first and true is passed so that the add menu does not reset
            // it; insertBlock uses it when a type is chosen.
            m_nInsertAt = index;
            onAddContentClicked(true);
            break;
        case kColourEntry:
            if (auto* edit = dynamic_cast<CLCEdit*>(m_pMenuBlock))
                edit->OnStyleMenu(edit, kTouchNodeTapped);
            break;
        default:
            break;
    }
    return true;
}

bool vqLiveEditIntroduceScene::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // The files of this computer keep their paths ("local") for the publishing to upload.
    vqJson content;
    for (const Block& block : m_blocks) {
        // The link lives in a separate row, so its text must be copied into the picture before
        // Collect writes the block out.
        if (auto* picture = dynamic_cast<VoiceImage*>(block.content.control); picture && block.link)
            picture->linkUrl = block.link->GetText();
        vqContentBlocks::Collect(block.content, &content);
    }
    // The items that were not shown follow the visible blocks, which keeps them at the end as in
    // the stored text. With 3 blocks and 2 kept items, the list gets up to 5 entries.
    for (const std::string& kept : m_keptItems) {
        auto* item = new vqJson();
        // A parsed item is handed over to the array; one that does not parse is still owned here
        // and is deleted.
        if (item->parse(kept.c_str()))
            content.appendObjectToArray("list", item, true);
        else
            delete item;
    }
    std::string text;
    // When no block contributed anything there is no "list" node, and an empty text is stored
    // instead of an empty JSON object.
    if (content.findNode("list", false))
        content.toString(&text);
    stored() = text;
    // Opening this content again will then read it as the user's own, so the paths of local files
    // stay usable.
    m_pItem->localContent = true;
    CCDirector::sharedDirector()->popScene();
    return true;
}
