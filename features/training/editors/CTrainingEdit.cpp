/*
 * Edits an institution's record on a working copy and keeps the list of controls in step with it.
 * init fills the copy from a given record or a draft, and the first onEnter builds the controls.
 * Teachers, lessons and the introduction have editors of their own, pushed on top of this screen.
 * While one is open, m_teacherOut or m_lessonOut holds the record being edited and m_changed is
 * the flag its editor can set. The next onEnter takes the result back, and the teacher pictures
 * and lesson rows are then rebuilt from the record.
 */
#include "features/training/editors/CTrainingEdit.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Widget.h"
#include "features/mooc/public/CMoocType.h"
#include "features/mooc/public/CSelectMoocTypeAndGrade.h"
#include "features/training/area/CLCSelectArea.h"
#include "features/training/editors/CTrainingEditIntro.h"
#include "features/training/editors/CTrainingEditLesson.h"
#include "features/training/editors/CTrainingEditTeacher.h"
#include "features/training/editors/vqTrainingMapAnswer.h"
#include "features/training/editors/vqTrainingEditorList.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "features/training/vqTrainingLabel.h"
#include "ui/common/CVQLabelTTF.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/scene/CDraftMng.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CStdButtonNode.h"
#include "ui/widgets/popups/CBottomPopEdit.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kGrey = {128, 128, 128};
constexpr ccColor3B kButtonGrey = {121, 121, 121};
constexpr ccColor3B kLine = {220, 220, 220};
constexpr ccColor3B kSpacer = {239, 239, 239};
constexpr int kRowGroup = 0;
// Lesson rows have a group of their own, so their order numbers, which start again from 0, do not
// mix with those of the fixed rows.
constexpr int kLessonGroup = 10;
constexpr int kButtonWidth = 300;
constexpr int kSendStyle = 3;
constexpr int kOpenTimeLines = 3;
constexpr float kPosterRatio = 16.0f / 9.0f;

// The position in this table is the same text number that TextField takes, and BuildControls uses
// one counter for both. A new text has to go into both at the same place.
const struct {
    const char* hint;
    int limit;
} kTexts[] = {{"@tr_e_title", 20}, {"@tr_e_abs", 30},       {"@tr_e_key", 30},   {"@tr_e_st", 40},
              {"@tr_e_addr", 40},  {"@tr_e_addrnote", 40},  {"@tr_e_phone", 40}, {"@tr_e_opentime", 40},
              {"@tr_e_gift", 30},  {"@tr_e_pgift", 30}};

}  // namespace

// Returns a pointer into the record itself, so writing through it changes the record. The number
// is not checked and must be from 0 to 9.
std::string* CTrainingEdit::TextField(CTrainingInfo* record, int text) {
    std::string* fields[] = {&record->name,    &record->abstract,    &record->keyWords, &record->block,
                             &record->address, &record->addressNote, &record->phone,    &record->openTime,
                             &record->gift,    &record->phoneCallGift};
    return fields[text];
}

namespace {

CCSprite* Icon(const char* path, float height, float rotation) {
    CCSprite* icon = CCSprite::create(path);
    // The height test guards the division below, and a picture that did not load is returned as
    // null. A picture 100 high asked for at height 35 gets the scale 0.35.
    if (icon && icon->getContentSize().height > 0) {
        icon->setScale(height / icon->getContentSize().height);
        icon->setRotation(rotation);
    }
    return icon;
}

}  // namespace

CTrainingEdit* CTrainingEdit::create() {
    auto* screen = new CTrainingEdit();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CTrainingEdit::scene() {
    CTrainingEdit* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

CTrainingEdit::~CTrainingEdit() {
    // Requests and uploads may still be under way when the screen goes. They are cancelled first
    // so that none of them calls back into a destroyed object.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    if (m_uploads) {
        m_uploads->CancelAll();
        // m_uploads is a plain pointer holding a reference, so it has to be released by hand,
        // unlike the CCRetained members.
        m_uploads->release();
    }
}

bool CTrainingEdit::init() {
    // Input comes through global parameters that must be set before create is called. The types
    // are required, and without them the screen is not made. The record and the drafts may be
    // missing.
    const auto* types = static_cast<const CCRetainedList<CMoocType>*>(GetGlobalParam(kTypesParam));
    if (!types || !CCommonScene::init())
        return false;
    for (CMoocType* type : *types)
        m_types.append(type);
    m_scale = GetScreenStateServices().GetDesignScale();
    m_font = 35 * m_scale;
    setColor(ccWHITE);
    // The blog texts this screen would borrow name a blog in this language.
    UseNewTitleBar(ccWHITE, GetRscString("@tr_e_head"), false, kText);
    m_drafts.reset(static_cast<CDraftMng*>(GetGlobalParam(CDraftMng::kParamName)));
    m_record.reset(CTrainingInfo::create());
    if (auto* given = static_cast<CTrainingInfo*>(GetGlobalParam(kRecordParam))) {
        // Changes go to the working record, so leaving the screen without publishing does not
        // alter the fields of the given one.
        m_record->CopyWithOwnSubRecords(*given);
        // Only a record that already has an id is remembered as the source. A clone arrives with
        // id 0 and so counts as new. A draft is looked at only when no record was given.
        if (given->id != 0)
            m_source.reset(given);
    } else if (vqJson* draft = m_drafts ? m_drafts->GetCurrentDraft() : nullptr) {
        m_record->InitFromEditorJson(draft);
    }
    // Province 0 means no area has been chosen, and the area stored in the user's settings is
    // offered instead. The three parts are replaced together so that a city never stays under
    // another province. A missing setting gives 0.
    if (m_record->province == 0) {
        vqJson* settings = vqApp::GetUserSettings();
        vqJson* last = settings ? settings->getObject("training", false) : nullptr;
        m_record->province = last ? last->getInt("province", 0) : 0;
        m_record->city = last ? last->getInt("city", 0) : 0;
        m_record->county = last ? last->getInt("county", 0) : 0;
    }
    // The list has to exist before the button bar, which passes it to SetFooterNode.
    m_list = AddTrainingEditorList(this);
    if (!m_list)
        return false;
    AddButtonBar();
    return true;
}

void CTrainingEdit::AddButtonBar() {
    m_bar = CLCMultiNodeButton::create();
    m_bar->layoutWidth = mainSize.width;
    m_bar->designScale = m_scale;
    if (m_drafts) {
        // An empty node takes the first place when there are drafts, which moves the send button
        // to index 1 and the draft button to index 2. Without drafts, send is at index 0.
        m_bar->AddNode(CCNode::create(), kBarNone);
        m_bar->AddNode(MakeStdButtonNode(kButtonWidth, "@blog_edit_send", ccWHITE, kSendStyle, m_scale), kBarSend);
        m_bar->AddNode(MakeStdButtonNode(kButtonWidth, "@blog_edit_draft", kButtonGrey, 0, m_scale), kBarDraft);
    } else {
        m_bar->AddNode(MakeStdButtonNode(kButtonWidth, "@blog_edit_send", ccWHITE, kSendStyle, m_scale), kBarSend);
    }
    m_bar->ShrinkToFit(mainSize.width);
    m_bar->event.SetHandler(this, event_selector(CTrainingEdit::OnButtonBar), nullptr);
    m_bar->Build();
    // The first value does not fall below 2 on small screens: at a scale of 0.25, 4 * 0.25 gives 1
    // and is raised to 2.
    SetFooterNode(std::max(4 * m_scale, 2.0f), m_bar, kLine, m_list);
}

void CTrainingEdit::onEnter() {
    // onEnter runs again each time a screen pushed on top is closed. The answer is read once,
    // before the base class call, and used on both sides of it. Returning takes back an edited
    // record, while the first entry builds the controls.
    const bool first = IsFirstEnter();
    SetGlobalParam("curlistview", m_list);
    if (!first)
        TakeBackSubRecords();
    CCommonScene::onEnter();
    if (first)
        BuildControls();
}

// Rows keep the order in which they are added, since each gets a number 10 higher than the last.
// The gaps leave room to place a row between two others.
void CTrainingEdit::AddRow(CLCBase* row) {
    row->SetLayoutOrder(kRowGroup, m_order, 0);
    m_order += 10;
    m_list->AddNode(row);
}

// The label is added first and the icon last. ShowPosition relies on entry 0 being the label, and
// BuildControls on the last entry being the icon.
CLCNodeContainer* CTrainingEdit::AddTextRow(const char* text, const char* icon, float iconScale) {
    const float width = m_list->getViewSize().width;
    CLCNodeContainer* row = CLCNodeContainer::create();
    row->SetLayoutWidth(width);
    row->AddNode(TrainingLabel(GetRscString(text), m_font, 0, kText), kTapRow, 0, 1, 40 * m_scale);
    row->AddNode(Icon(icon, iconScale * m_font, 0), kTapIcon, 2, 1, 40 * m_scale);
    row->Build();
    row->event.SetHandler(this, event_selector(CTrainingEdit::OnRowEvent), nullptr);
    AddRow(row);
    return row;
}

CLCImageList* CTrainingEdit::AddPictureList(const char* caption) {
    CLCImageList* list = CLCImageList::create();
    list->editable = true;
    list->canDelete = true;
    list->cropRatio = kPosterRatio;
    list->SetCaption(caption, false, m_font, kGrey);
    AddRow(list);
    return list;
}

// The order of the calls is the order of the page. Edits start with the texts of the working
// record, and controls that later methods refresh are kept in members.
void CTrainingEdit::BuildControls() {
    const float width = m_list->getViewSize().width;
    for (int text = 0; text < kTextCount; ++text) {
        CLCEdit* edit = CreateInputEdit(kTexts[text].hint, TextField(m_record.get(), text)->c_str(), width,
                                        kTexts[text].limit);
        if (text == kOpenTime) {
            edit->maxLines = kOpenTimeLines;
            // Equal minimum and maximum heights fix this edit at three lines, so with a font size
            // of 30 it stays 90 high however much is typed.
            edit->minHeight = edit->maxHeight = kOpenTimeLines * edit->fontSize;
            edit->Build();
        }
        m_edits[static_cast<size_t>(text)] = edit;
        AddRow(edit);
        if (text == kAddress) {
            // The map row is made inside the loop so that it lands directly below the address.
            m_positionRow = AddTextRow("@tr_em_title", "ui/Mooc/pos.png", 1);
            ShowPosition();
        }
    }
    m_opening = CLCSwitchs::create();
    m_opening->InitSwitchs(false, width);
    m_opening->fontSize = m_font;
    // The switch starts on when bit 0x40 of the tag is set, whatever the other bits are: 0x48
    // gives on, 0x08 gives off.
    m_opening->AddItem("@tr_e_opening", (m_record->tag & 0x40) != 0, 1);
    m_opening->Build();
    AddRow(m_opening);
    m_area = CLCSelectArea::create();
    m_area->SetLayoutWidth(width);
    m_area->SetArea(m_record->province, m_record->city, m_record->county, m_font);
    m_area->SetCaption("@tr_e_area", false, m_font, kGrey);
    m_area->Build();
    AddRow(m_area);
    m_typeRow = AddTextRow("@tr_e_typeandrange", "images/ico/arrow.png", 0.8f);
    m_introRow = AddTextRow("@tr_e_detail", "images/ico/arrow.png", 0.8f);
    for (CLCNodeContainer* row : {m_typeRow, m_introRow}) {
        auto* arrow = static_cast<CCSprite*>(static_cast<CNodeContainerInfo*>(row->GetEntries()->lastObject())->node);
        if (arrow)
            arrow->setColor(kText);
        // The row was already built in AddTextRow, so it is built again after its arrow has been
        // recoloured.
        row->Build();
    }
    static_cast<CNodeContainerInfo*>(m_typeRow->GetEntries()->lastObject())->node->setRotation(90);
    m_typeRow->Build();
    m_posters = AddPictureList("@tr_e_poster");
    // An empty object stands in for missing pictures, so the image lists are initialised in the
    // same way with or without content.
    vqJson none;
    m_posters->InitFromJson(m_record->posters ? m_record->posters.get() : &none, width);
    m_posters->Build();
    CLCEmpty* spacer = CLCEmpty::CreateSeparator(10 * m_scale, kSpacer);
    spacer->SetLayoutWidth(width);
    spacer->Build();
    AddRow(spacer);
    m_teacherPictures = AddPictureList("@tr_e_teacher");
    m_teacherPictures->roundCells = true;
    m_teacherPictures->InitFromJson(&none, width);
    m_teacherPictures->event.SetHandler(this, event_selector(CTrainingEdit::OnTeacherListEvent), nullptr);
    m_addLessonRow = AddTextRow("@tr_e_lesson", "ui/Mooc/addlesson.png", 0.8f);
    // The list must already hold the picture control and the fixed rows at this point. Both calls
    // reload while keeping the scroll position, so the scroll to the beginning comes last.
    RefreshTeacherImages();
    RebuildLessonRows();
    m_list->ScrollToBeginning(false);
}

void CTrainingEdit::ShowPosition() {
    // The row may not exist yet, and then there is nothing to update.
    if (!m_positionRow)
        return;
    auto* entry = static_cast<CNodeContainerInfo*>(m_positionRow->GetEntries()->objectAtIndex(0));
    const bool placed = !vqTrainingMapAnswer::IsUnset(m_record->position);
    if (auto* label = dynamic_cast<CVQLabelTTF*>(entry->node))
        label->setString(GetRscString(placed ? "@tr_em_placed" : "@tr_em_title"));
    // The two texts can differ in length, so the row is laid out again after the change.
    m_positionRow->Build();
}

void CTrainingEdit::RefreshTeacherImages() {
    vqJson none;
    // The control is emptied first, otherwise a refresh would add the pictures a second time. Each
    // picture carries its teacher as user pointer, and OnTeacherListEvent finds the teacher by it.
    m_teacherPictures->InitFromJson(&none, m_list->getViewSize().width);
    for (CTrainingTeacherInfo* teacher : m_record->teachers)
        m_teacherPictures->AddImage(teacher->portrait.c_str(), teacher->portraitWidth, teacher->portraitHeight,
                                    nullptr, teacher);
    m_teacherPictures->Build();
    m_list->ReloadKeepPosition();
}

// The rows are thrown away and remade instead of being patched, because each one carries its
// lesson's index. After a move or a deletion, the indexes in old rows would point at the wrong
// lessons.
void CTrainingEdit::RebuildLessonRows() {
    for (CLCNodeContainer* row : m_lessonRows)
        m_list->RemoveNode(row);
    m_lessonRows.clear();
    const float width = m_list->getViewSize().width;
    for (size_t i = 0; i < m_record->lessons.size(); ++i) {
        CLCNodeContainer* row = CLCNodeContainer::create();
        row->SetLayoutWidth(width);
        row->AddNode(TrainingLabel(m_record->lessons[i]->name, m_font, 0, kText), kTapRow, 0, 1, 40 * m_scale);
        row->AddNode(Icon("images/ico/more01.png", m_font, 0), kTapIcon, 2, 1, 40 * m_scale);
        row->Build();
        row->SetLayoutOrder(kLessonGroup, static_cast<int>(i), 0);
        // The index travels inside the pointer value itself, so nothing is allocated or has to be
        // freed. OnLessonRowEvent converts it back.
        row->event.SetHandler(this, event_selector(CTrainingEdit::OnLessonRowEvent),
                              reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        m_lessonRows.push_back(row);
        m_list->AddNode(row);
    }
    m_list->SortCells(CompareControlOrder);
    m_list->ReloadKeepPosition();
}

// A step of -1 moves up and 1 moves down. With lessons A, B, C, index 0 and step 1 give B, A, C.
// Index 2 with step 1 would need place 3, so the call returns false and changes nothing.
bool CTrainingEdit::MoveLesson(int index, int step) {
    const int target = index + step;
    const int count = static_cast<int>(m_record->lessons.size());
    if (index < 0 || index >= count || target < 0 || target >= count)
        return false;
    // Between removeAt and insert the list no longer holds the lesson, so this reference keeps it
    // alive. After the removal, target is already the right place in the shortened list for a step
    // in either direction.
    CCRetained<CTrainingLessonInfo> moved{m_record->lessons[static_cast<size_t>(index)]};
    m_record->lessons.removeAt(static_cast<size_t>(index));
    m_record->lessons.insert(static_cast<size_t>(target), moved.get());
    RebuildLessonRows();
    return true;
}

bool CTrainingEdit::OnRowEvent(int id, void* row, void*, void*) {
    if (id != CLCNodeContainer::kEventNodeTapped)
        return false;
    // Rows are told apart by their pointers, so they can share one handler, and a tap on the label
    // or on the icon does the same thing.
    if (row == m_positionRow)
        PickMapPosition();
    else if (row == m_typeRow)
        ShowTypePicker();
    else if (row == m_introRow)
        OpenIntro();
    else if (row == m_addLessonRow)
        OpenNewLesson();
    return true;
}

bool CTrainingEdit::OnLessonRowEvent(int id, void* row, void* value, void* userData) {
    // The index was stored when the row was built, so it is checked against the present number of
    // lessons before use.
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    if (id != CLCNodeContainer::kEventNodeTapped || index >= m_record->lessons.size())
        return false;
    // The label opens the lesson itself, while the icon brings up the menu for it.
    if (reinterpret_cast<intptr_t>(value) == kTapRow) {
        OpenLesson(m_record->lessons[index]);
        return true;
    }
    // The menu answers later and reports only the chosen entry, so the lesson it belongs to is
    // remembered here.
    m_menuLesson = static_cast<int>(index);
    CLabelSelect* menu = CLabelSelect::create();
    // The texts are indexed by the constants kMoveUp to kDelete and added in that order.
    // OnLessonMenu compares the selected index with the same constants, so the two orders have to
    // agree.
    const char* entries[] = {"@lc_moveup", "@lc_movedown", "@btntxt_insert", "@btntxt_delete"};
    for (int entry = kMoveUp; entry <= kDelete; ++entry)
        menu->AddLabel(GetRscString(entries[entry]), entry);
    menu->SetHandlerRetained(this, event_selector(CTrainingEdit::OnLessonMenuEvent), nullptr);
    menu->Show(static_cast<CCNode*>(row), ccc3(80, 80, 80), 255);
    return true;
}

bool CTrainingEdit::OnLessonMenuEvent(int id, void* menu, void*, void*) {
    if (id == CNodeSelect::kChosen && menu)
        OnLessonMenu(m_menuLesson, static_cast<CLabelSelect*>(menu)->GetSelectedIndex());
    return true;
}

void CTrainingEdit::OnLessonMenu(int index, int entry) {
    // The index is stored again because the deletion is carried out in OnDeleteLessonConfirmed,
    // which reads it from the member.
    m_menuLesson = index;
    if (entry == kMoveUp || entry == kMoveDown)
        MoveLesson(index, entry == kMoveUp ? -1 : 1);
    else if (entry == kInsert)
        OpenNewLesson();
    else if (entry == kDelete)
        GetDialogServices().ShowMsgBox(GetMsgString("@tr_dellesson"), nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(CTrainingEdit::OnDeleteLessonConfirmed));
}

void CTrainingEdit::OnDeleteLessonConfirmed(int, int buttonId, void*, void*) {
    // The box answers later, so the index is tested again before the removal.
    if (buttonId != vqAnswers::kOk || m_menuLesson < 0 ||
        m_menuLesson >= static_cast<int>(m_record->lessons.size()))
        return;
    m_record->lessons.removeAt(static_cast<size_t>(m_menuLesson));
    // The remaining lessons have moved up, so the old index must not be used again. With -1, a
    // further confirmation does nothing.
    m_menuLesson = -1;
    RebuildLessonRows();
}

bool CTrainingEdit::OnTeacherListEvent(int id, void*, void* entry, void*) {
    auto* picture = static_cast<CImageRscInfo*>(entry);
    if (id == CLCImageList::kEventBeforeAdd) {
        CTrainingTeacherInfo* teacher = CTrainingTeacherInfo::create();
        // The number is only tried out here. nextTeacherNumber moves on in TakeBackSubRecords, so
        // a new teacher who is given up does not use one.
        teacher->order = m_record->nextTeacherNumber;
        OpenTeacher(teacher);
        return true;
    }
    if (id == CLCImageList::kEventBeforeEdit) {
        // The picture's pointer is compared with the record's own teachers and not followed, so a
        // teacher who is no longer in the record cannot be opened.
        for (CTrainingTeacherInfo* teacher : m_record->teachers)
            if (picture && teacher == picture->userPointer)
                OpenTeacher(teacher);
        return true;
    }
    if (id == CLCImageList::kEventBeforeDelete && picture) {
        for (size_t i = 0; i < m_record->teachers.size(); ++i)
            if (m_record->teachers[i] == picture->userPointer) {
                m_record->teachers.removeAt(i);
                // The loop must end here, since the removal has shifted the positions behind i.
                break;
            }
    }
    return false;
}

void CTrainingEdit::PushSubEditor(CCScene* editor) {
    if (editor)
        CCDirector::sharedDirector()->pushScene(editor);
}

// At most one sub-record is out at a time, so the lesson is cleared first. m_teacherOut holds a
// new teacher that is not yet in the record, and the flag is set to 0 before its address goes to
// the editor.
void CTrainingEdit::OpenTeacher(CTrainingTeacherInfo* teacher) {
    m_lessonOut.reset(nullptr);
    m_teacherOut.reset(teacher);
    m_changed = 0;
    PushSubEditor(CTrainingEditTeacher::scene(teacher, &m_changed));
}

void CTrainingEdit::OpenLesson(CTrainingLessonInfo* lesson) {
    m_teacherOut.reset(nullptr);
    m_lessonOut.reset(lesson);
    m_changed = 0;
    PushSubEditor(CTrainingEditLesson::scene(m_record.get(), lesson, &m_changed));
}

void CTrainingEdit::OpenNewLesson() {
    CTrainingLessonInfo* lesson = CTrainingLessonInfo::create();
    lesson->order = m_record->nextLessonNumber;
    OpenLesson(lesson);
}

// The introduction is written into the working record directly, so no record is put out and no
// change flag is passed.
void CTrainingEdit::OpenIntro() {
    PushSubEditor(CTrainingEditIntro::scene(m_record.get()));
}

void CTrainingEdit::TakeBackSubRecords() {
    // An unset flag means nothing was changed or another kind of screen was closed. Dropping the
    // references then also gives up a new teacher or lesson that was never added.
    if (!m_changed) {
        m_teacherOut.reset(nullptr);
        m_lessonOut.reset(nullptr);
        return;
    }
    m_changed = 0;
    CTrainingInfo* record = m_record.get();
    // A teacher who is already in the list was edited in place and needs no adding. A new one is
    // appended while there is room, and the next number moves past it: with a next number of 4 and
    // a teacher numbered 4, it becomes 5. The maximum keeps it from going down. Lessons follow the
    // same rule.
    if (CTrainingTeacherInfo* teacher = m_teacherOut.get();
        teacher && std::find(record->teachers.begin(), record->teachers.end(), teacher) == record->teachers.end() &&
        record->teachers.size() < CTrainingInfo::kMaxSubRecords) {
        record->teachers.append(teacher);
        record->nextTeacherNumber = std::max(record->nextTeacherNumber, teacher->order + 1);
    }
    if (CTrainingLessonInfo* lesson = m_lessonOut.get();
        lesson && std::find(record->lessons.begin(), record->lessons.end(), lesson) == record->lessons.end() &&
        record->lessons.size() < CTrainingInfo::kMaxSubRecords) {
        record->lessons.append(lesson);
        record->nextLessonNumber = std::max(record->nextLessonNumber, lesson->order + 1);
    }
    m_teacherOut.reset(nullptr);
    m_lessonOut.reset(nullptr);
    // This is needed even when nothing was appended, because a portrait or a lesson name may have
    // changed in the editor.
    RefreshTeacherImages();
    RebuildLessonRows();
}

void CTrainingEdit::ShowTypePicker() {
    std::vector<const vqMoocPickerType*> types(m_types.begin(), m_types.end());
    auto* picker = new CSelectMoocTypeAndGrade();
    m_picker.reset(picker);
    // The new picker starts with one reference and m_picker takes another. Releasing the first
    // leaves the member as the owner, which keeps the picker available for OnPickerEvent.
    picker->release();
    picker->Show(types, m_record->types, m_record->gradeCode, false, true, 0, false);
    picker->SetHandler(this, event_selector(CTrainingEdit::OnPickerEvent), nullptr);
}

bool CTrainingEdit::OnPickerEvent(int code, void*, void*, void*) {
    if (code != CSelectMoocTypeAndGrade::kConfirmed || !m_picker)
        return true;
    // The choice is copied into the record only on confirmation, so closing the picker in another
    // way leaves the types and grade as they were.
    m_record->types = m_picker->chosenTypes;
    m_record->gradeCode = m_picker->chosenGradeCode;
    return true;
}

bool CTrainingEdit::OnButtonBar(int id, void* bar, void* value, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(value));
    // The event gives the position in the bar, which depends on whether there are drafts. The
    // item's value does not, so the choice is made by value. The empty node matches neither
    // branch.
    const int item = static_cast<CLCMultiNodeButton*>(bar)->GetItemValue(index);
    if (item == kBarDraft)
        SaveDraft();
    else if (item == kBarSend)
        OnPublish();
    return true;
}

void CTrainingEdit::OnBackButton(CCObject*, int event) {
    // One press sends several touch events, and acting only on its end asks the question once.
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    GetDialogServices().ShowMsgBox(nullptr, GetRscString("@tr_ec_quit"), kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(CTrainingEdit::OnLeaveConfirmed));
}

void CTrainingEdit::OnLeaveConfirmed(int, int buttonId, void*, void*) {
    // popScene takes away whichever scene is on top, so it is called only while this screen is the
    // running one.
    if (buttonId == vqAnswers::kOk && isRunning())
        CCDirector::sharedDirector()->popScene();
}
