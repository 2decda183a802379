/*
 * Turns one kind's JSON into rows for the resource viewer and moves them in and out of its list.
 * CreateForType picks the class, Init adds the header row and calls that class's AddContentRows,
 * and Show then works on the rows built. Rows are ordered by a major and a minor number: the
 * header, documents and video use the order base, while each question has a major number of its
 * own after it. When the global "RscRef" is set, a question's title row opens a menu whose pick
 * writes the question into that record's content.
 */
#include "features/teaching_resources/show/CNewRscShowTypeBase.h"

#include "app/public/CNewRscInfo.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/teaching_resources/show/CNewTestItemInfo.h"
#include "features/teaching_resources/show/HWItemTitle.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCGridDocList.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/CListView.h"

#include <memory>
#include <string>

using namespace cocos2d;

namespace {

const ccColor3B kTitleText = {33, 33, 33};
const ccColor3B kMenuFill = {15, 132, 126};

// A menu entry: the key of its label, the value the label carries, and the member of the record's
// content that receives the question.
struct Section {
    const char* label;
    int value;
    const char* word;
};
// These values belong to the menu alone and are not the types of CreateForType: 128 is "suitang"
// here, but makes a CNewRscShowYuXi there.
constexpr Section kSections[] = {{"@rsc_show_tobk_yuxi", 64, "yuxi"},
                                 {"@rsc_show_tobk_suitang", 128, "suitang"},
                                 {"@rsc_show_tobk_zuoye", 256, "zuoye"}};

// Null outside reference mode. Looked up on each call and not kept, so AddToReference writes to
// the record set at the time of the pick, not to the one present when the rows were built.
CNewRscInfo* ReferenceRecord() {
    return static_cast<CNewRscInfo*>(GetGlobalParam("RscRef"));
}
const ccColor3B kTitleGround = {245, 245, 255};

template <class Kind>
CNewRscShowTypeBase* Make() {
    return new Kind();
}

}  // namespace

// The type is compared as a whole: 16 gives a CNewRscShowJiaoAn, but a combined 48 (16 + 32)
// matches no case and gives null. The result is autoreleased, so a caller that keeps it must
// retain it.
CNewRscShowTypeBase* CNewRscShowTypeBase::CreateForType(int type) {
    CNewRscShowTypeBase* kind = nullptr;
    switch (type) {
        case 16:
            kind = Make<CNewRscShowJiaoAn>();
            break;
        case 32:
            kind = Make<CNewRscShowKeJian>();
            break;
        case 64:
            kind = Make<CNewRscShowSuCai>();
            break;
        case 128:
            kind = Make<CNewRscShowYuXi>();
            break;
        case 256:
            kind = Make<CNewRscShowZuoYe>();
            break;
        case 512:
            kind = Make<CNewRscShowWeiKe>();
            break;
        case 1024:
            kind = Make<CNewRscShowLuKe>();
            break;
        case 2048:
            kind = Make<CNewRscShowShiJuan>();
            break;
        case 4096:
            kind = Make<CNewRscShowLiTi>();
            break;
        case 0x4000:
            kind = Make<CNewRscShowSuiTang>();
            break;
        case 0x8000:
            kind = Make<CNewRscShowFanSi>();
            break;
        default:
            return nullptr;
    }
    kind->autorelease();
    return kind;
}

CNewRscShowTypeBase::~CNewRscShowTypeBase() {
    for (CLCBase* row : m_rows)
        row->release();
}

bool CNewRscShowTypeBase::Init(int type, int orderBase, vqJson* kindJson, CLCBase* headerTemplate, CLCBase*) {
    if (!kindJson || !headerTemplate)
        return false;
    m_fCaptionFontSize = static_cast<float>(StdFontSize(35));
    // The template's width becomes the width of the content rows, so it is set before
    // AddContentRows runs.
    m_fWidth = headerTemplate->getContentSize().width;
    m_nType = type;
    m_nOrderBase = orderBase;
    m_nCounter = 0;
    CLCBase* header = CLCBase::Clone(headerTemplate);
    if (!header)
        return false;
    if (auto* label = dynamic_cast<CLCText*>(header->FindByName("Label_47")))
        label->SetText(RscTypeLabel(type).c_str());
    if (CLCBase* action = header->FindByName("Button_48"))
        action->setVisible(false);
    header->setVisible(true);
    AddRow(header);
    return AddContentRows(kindJson);
}

// With an order base of 100 the header lands at (100, 0) and a document list, grid or video after
// it at (100, 1).
void CNewRscShowTypeBase::AddRow(CLCBase* row) {
    AddRowAt(row, m_nOrderBase, m_nCounter++);
}

void CNewRscShowTypeBase::AddRowAt(CLCBase* row, int major, int minor) {
    row->SetLayoutOrder(major, minor, 0);
    // This reference keeps a row alive while it is in no list, so the filter can take it out and
    // put it back later.
    row->retain();
    m_rows.push_back(row);
}

// Only rows whose state differs from the wanted one are touched, so a repeated call adds nothing
// twice. With a null list no row moves. The result counts the kind's rows, not the ones moved.
int CNewRscShowTypeBase::Show(CLCListView* list, bool on) {
    m_pList = list;
    CListView* inner = list ? list->listView : nullptr;
    for (CLCBase* row : m_rows) {
        const bool listed = inner && inner->GetNodeIndex(row) >= 0;
        if (on && !listed && inner)
            inner->AddNode(row);
        else if (!on && listed)
            inner->RemoveNode(row);
    }
    return static_cast<int>(m_rows.size());
}

bool CNewRscShowDoc::AddContentRows(vqJson* kindJson) {
    CLCDocList* documents = CLCDocList::create();
    // Documents that do not read cost only their own row: true keeps the header, where false would
    // fail the whole kind.
    if (!documents->InitFromJson(kindJson, m_fWidth))
        return true;
    documents->editable = false;
    AddRow(documents);
    return true;
}

bool CNewRscShowSuCai::AddContentRows(vqJson* kindJson) {
    CLCGridDocList* grid = CLCGridDocList::create();
    // As with the document list, a grid that does not read leaves the kind with its header alone.
    if (!grid->InitFromJson(kindJson, m_fWidth))
        return true;
    grid->editable = false;
    grid->maxCount = kViewerLimit;
    AddRow(grid);
    return true;
}

CNewRscShowProblem::~CNewRscShowProblem() {
    for (CNewTestItemInfo* item : m_items)
        item->release();
}

bool CNewRscShowProblem::AddVideo(vqJson*) {
    return true;
}

bool CNewRscShowProblem::AddContentRows(vqJson* kindJson) {
    if (!AddVideo(kindJson))
        return false;
    // Questions start one major number past the header and any video. With a base of 100 the first
    // two readable questions get 101 and 102; a skipped element uses up neither a major number nor
    // a visible one. The next kind's order base must therefore lie beyond this kind's last
    // question.
    int itemOrder = m_nOrderBase + 1;
    std::vector<vqJsonNode*>* items = kindJson->getArray("item_array");
    for (size_t i = 0; items && i < items->size(); ++i) {
        vqJsonNode* node = (*items)[i];
        vqJson* element = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        CNewTestItemInfo* item = element ? CNewTestItemInfo::create() : nullptr;
        if (!item || !item->ReadJson(*element))
            continue;
        // The question came autoreleased; without this reference it could be gone by the time a
        // tap on its title row hands it to OnItemMenu.
        item->retain();
        m_items.push_back(item);
        AddItemRows(item, static_cast<int>(m_items.size()), itemOrder++);
    }
    return true;
}

// "1." and the item kind's short title, then the item's own rows under the same major order.
void CNewRscShowProblem::AddItemRows(CNewTestItemInfo* item, int number, int itemOrder) {
    int counter = 0;
    std::string kindTitle;
    HWItemTitle(kindTitle, item->item_type, item->sub_type, true);
    const std::string title = std::to_string(number) + "." + kindTitle;
    CLCText* row = CLCText::create();
    row->InitText(title.c_str(), CaptionFontSize(), 0, kTitleText, m_fWidth);
    row->multiLine = true;
    row->layerColor = kTitleGround;
    // Decided while the rows are built: a record set later gives existing title rows no menu.
    if (ReferenceRecord()) {
        row->SetBackgroundImage(kMenuPicture, 0, false);
        row->event.SetHandler(this, event_selector(CNewRscShowProblem::OnItemMenu), item);
    }
    AddRowAt(row, itemOrder, counter++);
    // Both fields must be set before BuildControls, which lays the controls out with them.
    item->font_size = CaptionFontSize();
    item->row_width = m_fWidth;
    std::vector<CLCBase*> rows;
    item->BuildControls(&rows, 0, &counter);
    // BuildControls numbers its rows under major 0; here they get the question's major and keep
    // their minor. For itemOrder 101 the title is at (101, 0) and the first content row at (101,
    // 1).
    for (CLCBase* control : rows)
        AddRowAt(control, itemOrder, control->layoutSubOrder);
}

// A video kind without a playable video still shows the video's place.
bool CNewRscShowVideo::AddVideo(vqJson* kindJson) {
    CLCVideo* video = CLCVideo::create();
    // The video is either a member of its own or the kind object itself, recognised by its type
    // code. With neither, or with a source that does not read, a JSON holding just the type code
    // fills the row.
    vqJson* source = kindJson->getObject("video", false);
    if (!source && kindJson->getInt("type", 0) == CLCVideo::kTypeCode)
        source = kindJson;
    vqJson empty;
    empty.setInt("type", CLCVideo::kTypeCode);
    if (!source || !video->InitFromJson(source, m_fWidth))
        video->InitFromJson(&empty, m_fWidth);
    AddRow(video);
    return true;
}

// 64 gives "yuxi"; a value outside the table, such as 512, gives null.
const char* CNewRscShowProblem::SectionWord(int value) {
    for (const Section& section : kSections) {
        if (section.value == value)
            return section.word;
    }
    return nullptr;
}

bool CNewRscShowProblem::OnItemMenu(int id, void* p1, void* p2, void* userData) {
    if (id != CLCBase::kEventNotify || !userData)
        return false;
    m_strTarget.clear();
    CLabelSelect* menu = CLabelSelect::create();
    for (const Section& section : kSections)
        menu->AddLabel(section.label, section.value);
    // The question goes along as user data, from the title row through the menu to
    // OnItemMenuPicked.
    menu->SetHandlerRetained(this, event_selector(CNewRscShowProblem::OnItemMenuPicked), userData);
    auto* anchor = static_cast<CCNode*>(p2 ? p2 : p1);
    menu->Show(anchor, kMenuFill, 255);
    return true;
}

bool CNewRscShowProblem::OnItemMenuPicked(int id, void*, void* p2, void* userData) {
    if (id != CNodeSelect::kChosen || !p2 || !userData)
        return false;
    // The picked label holds its kSections value as user data, so a pick of 256 leads to "zuoye".
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData()));
    const char* word = SectionWord(value);
    if (!word)
        return true;
    m_strTarget = word;
    AddToReference(static_cast<CNewTestItemInfo*>(userData), word);
    return true;
}

// What the preparation holds already is never lost: a content that does not read is left alone.
bool CNewRscShowProblem::AddToReference(CNewTestItemInfo* item, const char* section) {
    CNewRscInfo* reference = ReferenceRecord();
    // Empty content skips the parse and starts from an empty object, so a first question for
    // "yuxi" ends up as {"yuxi": {"item_array": [question]}}.
    vqJson content;
    if (!reference || !item || !section ||
        (!reference->content.empty() && !content.parse(reference->content.c_str())))
        return false;
    // A section or list of another type is left as it is too.
    vqJsonNode* present = content.findNode(section, false);
    // The kind of an existing node is checked first, so getObject with true runs only when the
    // section is absent or already an object.
    vqJson* member =
        present && present->kind != vqJsonNode::kObject ? nullptr : content.getObject(section, true);
    vqJsonNode* items = member ? member->findNode("item_array", false) : nullptr;
    // Owned here so that the early return frees it; release() below hands it over to the array.
    auto written = std::make_unique<vqJson>();
    if (!member || (items && items->kind != vqJsonNode::kArray) || !item->WriteJson(written.get(), nullptr))
        return false;
    member->appendObjectToArray("item_array", written.release(), true);
    // The record changes only from here on. The work so far was on a parsed copy, so each earlier
    // return leaves the record's text as it was.
    reference->content.clear();
    content.toString(&reference->content);
    return true;
}
