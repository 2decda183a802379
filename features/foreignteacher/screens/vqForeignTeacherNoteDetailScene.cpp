/*
 * Shows one note as rows of a single list, of which the checked tab lets a part through. Open sets
 * the context and the note before it pushes the screen; init prepares the templates, the tabs and
 * the list. The first onEnter runs buildNote, which appends the rows of all three tabs. After that
 * onTabTouched only hides or shows rows by the tab bit in their kind, while GetCellHeight and
 * CreateCellNode serve the list from the cells.
 */
#include "features/foreignteacher/screens/vqForeignTeacherNoteDetailScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/records/CForeignTeacherClassInfo.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherNoteDetailScene;
using Pronunciation = CForeignTeacherNoteInfo::CPronunciationData;

namespace {

// Runs parallel to kTabValues: the box at an index selects the rows that carry the bit at the same
// index. kTabCount must match both arrays.
const char* const kNoteTabs[] = {"CheckBox_21", "CheckBox_21_0", "CheckBox_21_0_1"};
constexpr int kTabValues[] = {Screen::kPronunciationTab, Screen::kGrammarTab, Screen::kOverallTab};
constexpr int kTabCount = 3;
// The viewer's size hint for a note's picture, whose size the note does not give.
constexpr int kPictureSizeHint = 1000;

// Columns count from 0 but the layout's names from 1, so column 0 gives "Image_1".
std::string ImageName(int column) {
    return "Image_" + std::to_string(column + 1);
}

}  // namespace

// The cell comes back autoreleased, so whoever wants to keep it must retain it; here it goes
// straight to the list.
Screen::Cell* Screen::Cell::text(int kind, int title, const std::string& value) {
    auto* cell = new Cell();
    cell->kind = kind;
    cell->title = title;
    cell->value = value;
    cell->autorelease();
    return cell;
}

// The row covers the entry's pictures from index `first` on, up to picturesPerRow of them.
Screen::Cell* Screen::Cell::pictures(int kind, Pronunciation* entry, int first) {
    auto* cell = new Cell();
    cell->kind = kind;
    cell->entry.reset(entry);
    cell->first = first;
    cell->autorelease();
    return cell;
}

Screen::Cell* Screen::Cell::separator(int kind) {
    auto* cell = new Cell();
    cell->kind = kind;
    cell->autorelease();
    return cell;
}

// Gives back the references taken in init. A screen whose init failed early still has null
// pointers here, which CC_SAFE_RELEASE skips.
Screen::~vqForeignTeacherNoteDetailScene() {
    CC_SAFE_RELEASE(m_pTextTemplate);
    CC_SAFE_RELEASE(m_pPictureTemplate);
    CC_SAFE_RELEASE(m_pSeparatorTemplate);
}

Screen* Screen::create() {
    return Initialised(new Screen());
}

void Screen::Open(vqForeignTeacherBaseScene* opener, CForeignTeacherNoteInfo* shown) {
    Screen* detail = shown ? create() : nullptr;
    if (detail == nullptr)
        return;
    detail->shareContext(opener);
    // The note must be set before the push: buildNote runs on the first enter only and leaves the
    // screen empty without one.
    detail->note.reset(shown);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(detail));
}

bool OpenFirstForeignTeacherNote(vqForeignTeacherBaseScene* opener, CForeignTeacherClassInfo* classInfo) {
    if (classInfo == nullptr || classInfo->notes.empty())
        return false;
    Screen::Open(opener, classInfo->notes[0]);
    return true;
}

CLCCheckButton* Screen::tabBox(int index) const {
    return FindChildAs<CLCCheckButton>(FindChildAs<CLCBase>(root(), "Panel_14_0"), kNoteTabs[index]);
}

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = FindChildAs<CLCListView>(root(), "ListView_11");
    if (m_pList != nullptr) {
        m_pTextTemplate = CLCBase::TakeTemplate(m_pList, "Panel_27_0");
        m_pPictureTemplate = CLCBase::TakeTemplate(m_pList, "Panel_27_0_1_2_3");
        m_pSeparatorTemplate = CLCBase::TakeTemplate(m_pList, "Panel_13");
    }
    CLCBase* empty = root()->FindByName("Panel_9");
    // Later methods use the list, the templates and Panel_9 without testing them again, so init
    // has to fail when one is absent.
    if (m_pList == nullptr || m_pList->listView == nullptr || m_pTextTemplate == nullptr ||
        m_pPictureTemplate == nullptr || m_pSeparatorTemplate == nullptr || empty == nullptr ||
        tabBox(kTabCount - 1) == nullptr) {
        CCLog("foreign-teacher lessons: %s lacks its tabs, list or rows", kLayout);
        return false;
    }
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    for (int i = 0; i < kTabCount; ++i) {
        CLCCheckButton* box = tabBox(i);
        box->manualCheck = true;
        box->checked = false;
        box->UpdateState();
        // The tab bit itself is stored in the pointer, not an address; onTabTouched casts it back
        // the same way.
        box->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(kTabValues[i])));
        box->event.SetHandler(this, event_selector(Screen::onTabTouched), nullptr);
    }
    m_pList->lrBorderGap = 0;
    m_pList->tbBorderGap = 0;
    m_pList->listView->spacing = 0;
    m_pList->listView->SetDelegate(this);
    // Counts the picture slots of the template. With children Image_1 to Image_3 the loop stops at
    // 3, because ImageName(3) is "Image_4"; a gap in the numbering would end the count early.
    while (m_pPictureTemplate->FindByName(ImageName(picturesPerRow).c_str()) != nullptr)
        ++picturesPerRow;
    // The empty panel stands until a tab with rows is shown, and stays if there is no note.
    empty->setVisible(true);
    m_pList->setVisible(false);
    return true;
}

void Screen::onEnter() {
    // Entering again, as after a scene on top is popped, must not append the rows a second time.
    if (IsFirstEnter())
        buildNote();
    CEasyScene::onEnter();
}

// Cells name their title by its position in sectionTitles, so the calls in buildNote must keep
// their order: 0 to 2 belong to pronunciation, 3 to 6 to grammar and 7 to the overall feedback.
void Screen::addTitles(std::initializer_list<const char*> keys) {
    std::string text;
    for (const char* key : keys)
        sectionTitles.push_back(FormatRscString(&text, key));
}

void Screen::addPronunciation(Pronunciation* entry, bool last) {
    const int tab = kPronunciationTab;
    m_pList->AppendCell(Cell::text(tab | kFirstOfEntry | kTextRow, 0, entry->phoneme_error));
    m_pList->AppendCell(Cell::text(tab | kTextRow, 1, entry->words));
    m_pList->AppendCell(Cell::text(tab | kTextRow, 2, entry->feedback));
    const int count = static_cast<int>(entry->pictures.size());
    // With 3 slots and 7 pictures the rows start at 0, 3 and 6. Without slots `first` would never
    // grow, hence the test of picturesPerRow. Only the row at 0 gets kFirstOfEntry, which makes
    // makePictureRow show the caption.
    for (int first = 0; picturesPerRow > 0 && first < count; first += picturesPerRow)
        m_pList->AppendCell(Cell::pictures(tab | (first == 0 ? kFirstOfEntry : 0) | kPictureRow, entry, first));
    // Separators carry the tab bit too, so they are hidden along with their tab, and none follows
    // the last entry.
    if (!last)
        m_pList->AppendCell(Cell::separator(tab | kSeparator));
}

// Works as addPronunciation does, but its titles start at 3, after the three pronunciation titles.
void Screen::addGrammar(const CForeignTeacherNoteInfo::CGrammarData* entry, bool last) {
    const int tab = kGrammarTab;
    m_pList->AppendCell(Cell::text(tab | kFirstOfEntry | kTextRow, 3, entry->syntax_error));
    m_pList->AppendCell(Cell::text(tab | kTextRow, 4, entry->correction));
    m_pList->AppendCell(Cell::text(tab | kTextRow, 5, entry->practice));
    m_pList->AppendCell(Cell::text(tab | kTextRow, 6, entry->feedback));
    if (!last)
        m_pList->AppendCell(Cell::separator(tab | kSeparator));
}

void Screen::buildNote() {
    if (!note)
        return;
    // Stays empty for a note without a writer, which blanks the label's layout text.
    std::string writer;
    if (note->writer)
        FormatRscString(&writer, "@foreign_teacher_note_teacher", note->writer->nickname.c_str());
    SetChildText(FindChildAs<CLCBase>(root(), "Panel_82_0_2"), "Label_84", writer);
    addTitles({"@foreign_teacher_note_phoneme_error", "@foreign_teacher_note_words",
               "@foreign_teacher_note_phoneme_feedback"});
    for (size_t i = 0; i < note->pronunciation.size(); ++i)
        addPronunciation(note->pronunciation[i], i + 1 == note->pronunciation.size());
    addTitles({"@foreign_teacher_note_syntax_error", "@foreign_teacher_note_correction",
               "@foreign_teacher_note_practice", "@foreign_teacher_note_gramma_feedback"});
    for (size_t i = 0; i < note->grammar.size(); ++i)
        addGrammar(note->grammar[i], i + 1 == note->grammar.size());
    addTitles({"@foreign_teacher_note_overall_feedback"});
    // Empty feedback adds no row, so its tab shows the empty panel instead of a bare title.
    if (!note->overall_feedback.empty())
        m_pList->AppendCell(Cell::text(kOverallTab | kTextRow, 7, note->overall_feedback));
    // Runs the handler as if the first tab had been touched. It hides the other tabs' rows and
    // reloads the list, so it has to follow the last AppendCell.
    onTabTouched(vqEvents::kClicked, tabBox(0), nullptr, nullptr);
}

bool Screen::onTabTouched(int id, void* p1, void*, void*) {
    auto* touched = static_cast<CLCCheckButton*>(p1);
    if (id != vqEvents::kClicked || !CheckForeignTeacherTab({tabBox(0), tabBox(1), tabBox(2)}, touched))
        return true;
    const int tab = static_cast<int>(reinterpret_cast<intptr_t>(touched->getUserData()));
    CListView* list = m_pList->listView;
    bool any = false;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        auto* cell = dynamic_cast<Cell*>(m_pList->GetCellAt(i));
        // The first text row of a pronunciation entry has the kind 16 | 8 | 1 = 25: 25 & 16 is 16,
        // so the pronunciation tab shows it, while 25 & 32 is 0 and the grammar tab hides it.
        const bool shown = cell != nullptr && (cell->kind & tab) == tab;
        list->SetCellHiddenAt(i, !shown);
        any = any || shown;
    }
    list->Reload();
    // Panel and list swap places, so a tab without rows shows the panel alone.
    root()->FindByName("Panel_9")->setVisible(!any);
    m_pList->setVisible(any);
    return true;
}

float Screen::GetCellHeight(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    if (cell == nullptr)
        return -1;
    // Picture rows and separators keep their template's height. A text row has no fixed height to
    // report, since makeTextRow settles it from the measured text.
    switch (cell->kind & kTypeBits) {
        case kPictureRow:
            return m_pPictureTemplate->getContentSize().height;
        case kSeparator:
            return m_pSeparatorTemplate->getContentSize().height;
        default:
            return -1;
    }
}

CCNode* Screen::CreateCellNode(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    if (cell == nullptr)
        return nullptr;
    CCNode* node = nullptr;
    // The mask drops the tab and first-row bits: a kind of 25 & 7 leaves 1, a text row.
    switch (cell->kind & kTypeBits) {
        case kTextRow:
            node = makeTextRow(*cell);
            break;
        case kPictureRow:
            node = makePictureRow(cell);
            break;
        case kSeparator:
            node = CLCBase::Clone(m_pSeparatorTemplate);
            break;
        default:
            break;
    }
    if (node != nullptr)
        node->setVisible(true);
    return node;
}

CCNode* Screen::makeTextRow(const Cell& cell) const {
    CLCBase* row = CLCBase::Clone(m_pTextTemplate);
    if (row == nullptr)
        return nullptr;
    if (cell.title >= 0 && static_cast<size_t>(cell.title) < sectionTitles.size())
        SetChildText(row, "Label_23_7", sectionTitles[static_cast<size_t>(cell.title)]);
    const bool first = (cell.kind & kFirstOfEntry) != 0;
    // The template has two labels for the value: an entry's first row fills one, other rows fill
    // the other, and the label not in use is hidden. The overall feedback lacks kFirstOfEntry and
    // so takes the second.
    auto* label = FindChildAs<CLCText>(row, first ? "Label_23_0_2_4" : "Label_23_0_3");
    if (CLCBase* other = row->FindByName(first ? "Label_23_0_3" : "Label_23_0_2_4"))
        other->setVisible(false);
    if (label == nullptr)
        return row;
    // Read before the new text goes in, so that the growth is counted from the template's height.
    const float before = label->getContentSize().height;
    const float needed = label->MeasureHeight(cell.value.c_str());
    label->SetText(cell.value.c_str());
    if (needed > before) {
        // The row grows by the text's extra lines; the title stays on top.
        const float grown = needed - before;
        label->setContentSize(CCSize(label->getContentSize().width, needed));
        row->setContentSize(CCSize(row->getContentSize().width, row->getContentSize().height + grown));
        // Positions count up from the bottom, so the title must rise with the row. If the label is
        // 30 high and needs 75, the growth is 45: a row of 60 becomes 105 and a title at 40 moves
        // to 85.
        if (CLCBase* title = row->FindByName("Label_23_7"))
            title->setPositionY(title->getPositionY() + grown);
    }
    return row;
}

CCNode* Screen::makePictureRow(Cell* cell) {
    CLCBase* row = cell->entry ? CLCBase::Clone(m_pPictureTemplate) : nullptr;
    if (row == nullptr)
        return nullptr;
    const bool first = (cell->kind & kFirstOfEntry) != 0;
    if (CLCBase* caption = row->FindByName("Label_23_7")) {
        caption->setVisible(first);
        if (first)
            SetChildText(row, "Label_23_7", GetRscString("@foreign_teacher_note_pictures", ""));
    }
    const std::vector<std::string>& pictures = cell->entry->pictures;
    for (int column = 0; column < picturesPerRow; ++column) {
        auto* image = FindChildAs<CLCImage>(row, ImageName(column).c_str());
        if (image == nullptr)
            continue;
        const size_t index = static_cast<size_t>(cell->first + column);
        // The last row may be partly filled: with 7 pictures and a row starting at 6, column 0
        // shows picture 6, while columns 1 and 2 give 7 and 8 and are hidden.
        if (index >= pictures.size()) {
            image->setVisible(false);
            continue;
        }
        // Set before the address, so that an event raised while SetImageURL runs would still find
        // its handler.
        image->event.SetHandler(this, event_selector(vqForeignTeacherBaseScene::OnFitPictureEvent), nullptr);
        image->SetImageURL(pictures[index].c_str());
        // The entry and the picture's index in it travel on the node; onPictureTouched reads both
        // back.
        image->setUserObject(cell->entry.get());
        image->setTag(static_cast<int>(index));
        image->AddTouchNode(image, this, touchnode_selector(Screen::onPictureTouched), false);
    }
    return row;
}

void Screen::onPictureTouched(CCNode* image, int phase) {
    // Touch phases other than a tap end here, as does a node that carries no pronunciation entry.
    auto* entry = image && phase == kTouchNodeTapped ? dynamic_cast<Pronunciation*>(image->getUserObject()) : nullptr;
    if (entry == nullptr || entry->pictures.empty())
        return;
    vqImageViewerRequest request;
    // Cells are created autoreleased; the array retains them, so they last at least as long as the
    // array does.
    CCArray* keep = CCArray::create();
    for (const std::string& url : entry->pictures) {
        CImageCellInfo* cell = CImageCellInfo::create();
        cell->path = url;
        cell->width = kPictureSizeHint;
        cell->height = kPictureSizeHint;
        cell->remote = true;
        keep->addObject(cell);
        request.cells.push_back(cell);
    }
    const size_t index = static_cast<size_t>(image->getTag());
    // The tag is the index in the whole entry, not the column, so the viewer starts at the tapped
    // picture; a tag out of range falls back to the first.
    request.start = index < entry->pictures.size() ? index : 0;
    GetImageViewerServices().ShowImageViewer(request);
}
