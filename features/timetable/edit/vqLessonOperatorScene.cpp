/*
 * Shows one timetable lesson to view, change or delete, or collects the data for new ones, with
 * the mode deciding layout, rows and buttons. Input goes into editCopy; Save builds pending from
 * it, and the grid's cell takes the values over only after a successful reply. BindLayout must run
 * before SetMode, which lists the rows it took out of the layout. m_busy is set while a request is
 * under way and stays set after success, so nothing further is sent before the screen closes.
 * Success also sets reloadOnReturn in the shared data.
 */
#include "features/timetable/edit/vqLessonOperatorScene.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqSurveyServices.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/timetable/edit/vqLessonRoleSelectScene.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "features/timetable/grid/vqScheduleTimetableRead.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kSubjectRow = 0;
constexpr int kTeacherRow = 1;
constexpr int kGridOrder = 50;
// Classes come back among the zones when the selector is asked not to split them.
constexpr size_t kClassList = 2;

// These lists serve twice: TakeRows needs each name in the layout, or init fails, and SetMode
// shows the rows in this order.
const std::vector<const char*> kAddRows = {"Panel_subject", "Panel_teacher", "Panel_fenge", "Panel_select"};
const std::vector<const char*> kViewRows = {"Panel_time", "Panel_subject", "Panel_teacher", "Panel_time_1",
                                            "Panel_fenge"};

// The buttons go with their panel: a button under a hidden panel would still take the taps of the one
// shown in its place.
void ShowPanel(CLCBase* panel, bool shown) {
    panel->setVisible(shown);
    CCObject* child = nullptr;
    CCARRAY_FOREACH(panel->getChildren(), child) {
        if (auto* node = dynamic_cast<CCNode*>(child))
            node->setVisible(shown);
    }
}

// The lesson keeps these texts beside the lists they describe. Code that replaces the classes
// clears them, or the getters could go on returning the old names.
void ClearCaches(vqScheduleLessonInfo* lesson) {
    lesson->classNamesText.clear();
    lesson->subjectsText.clear();
    lesson->ownerName.clear();
}

}  // namespace

CCScene* vqLessonOperatorScene::scene(vqScheduleData* data, vqScheduleLessonInfo* cell) {
    // The requests are checked here because the constructor uses them without a test.
    if (!data || !cell || !data->requests)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLessonOperatorScene(data, cell));
}

vqLessonOperatorScene::vqLessonOperatorScene(vqScheduleData* newData, vqScheduleLessonInfo* newCell)
    : data(newData), cell(newCell), requests(newData->requests), mode(newData->operation) {
    // The screen holds its own references to all three, since replies and popups can arrive long
    // after the caller has returned.
    data->retain();
    cell->retain();
    requests->retain();
    // Only a plain new lesson starts blank, with the class of the timetable. The other modes,
    // adding a teacher's lesson included, start from a copy of the cell.
    if (mode == vqScheduleData::kAddLesson) {
        editCopy = vqScheduleLessonInfo::create();
        editCopy->classId = data->classId;
    } else {
        editCopy = cell->copy();
    }
    editCopy->retain();
    requests->schoolId = GetSessionDataServices().GetSchoolZoneId();
}

vqLessonOperatorScene::~vqLessonOperatorScene() {
    // Gives back the references that came with TakeOut. They keep a row alive while a mode leaves
    // it out of the list.
    for (auto& [name, row] : rows)
        CC_SAFE_RELEASE(row);
    CC_SAFE_RELEASE(pending);
    editCopy->release();
    requests->release();
    cell->release();
    data->release();
}

bool vqLessonOperatorScene::init() {
    // The layout is chosen once. Switching from viewing to editing later stays within the view
    // layout, so its rows must cover both.
    if (!CEasyScene::init() || !LoadLayoutAsControls(IsAddMode(mode) ? kAddLayout : kViewLayout) ||
        !BindLayout())
        return false;
    SetMode(mode);
    if (auto* back = FindChildAs<CLCBase>(static_cast<CLCBase*>(rootControl), "Button_return"))
        back->event.SetHandler(this, event_selector(vqLessonOperatorScene::OnReturnButton), nullptr);
    return true;
}

// Gives null for a row the current layout does not have, such as "Panel_time" while adding.
CLCBase* vqLessonOperatorScene::Row(const char* name) const {
    for (const auto& [rowName, row] : rows) {
        if (std::string(rowName) == name)
            return row;
    }
    return nullptr;
}

bool vqLessonOperatorScene::TakeRows(const std::vector<const char*>& names) {
    auto* root = static_cast<CLCBase*>(rootControl);
    for (const char* name : names) {
        CLCBase* row = CLCBase::TakeOut(root->FindByName(name));
        // A missing row stops the loop; the rows taken so far are already in the member list, so
        // the destructor still releases them.
        if (!row)
            return false;
        rows.emplace_back(name, row);
    }
    return true;
}

void vqLessonOperatorScene::BindRow(CLCBase* row, int userData) {
    if (!row)
        return;
    row->setTag(userData);
    row->AddTouchNode(row, this, touchnode_selector(vqLessonOperatorScene::OnRowTouch), false);
    if (CLCBase* arrow = row->FindByName("Image_18")) {
        // The arrow has a touch node of its own and carries the row's tag, so a tap on either
        // leads OnRowTouch to the same choice.
        arrow->setTag(userData);
        row->AddTouchNode(arrow, this, touchnode_selector(vqLessonOperatorScene::OnRowTouch), false);
    }
}

bool vqLessonOperatorScene::BindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    mainList = FindChildAs<CLCListView>(root, "ListView_24");
    savePanel = root->FindByName("Panel_save");
    saveButton = savePanel ? savePanel->FindByName("Button_ion01") : nullptr;
    // The rows must be taken out before the list is emptied below, because they are its cells in
    // the layout and are put back by SetMode.
    if (!mainList || !saveButton || !TakeRows(IsAddMode(mode) ? kAddRows : kViewRows))
        return false;
    mainList->listView->RemoveAllCells();
    saveButton->event.SetHandler(this, event_selector(vqLessonOperatorScene::OnSaveButton), nullptr);
    BindRow(Row("Panel_subject"), kSubjectRow);
    BindRow(Row("Panel_teacher"), kTeacherRow);
    if (IsAddMode(mode)) {
        // In a teacher's lesson the teacher is fixed and the row holds the classes instead, so its
        // caption and its prompt are replaced.
        if (mode == vqScheduleData::kAddTeacherLesson) {
            if (auto* caption = FindChildAs<CLCText>(Row("Panel_teacher"), "Label_16"))
                caption->SetText(GetRscString("@schedule_teach_class", ""));
            if (auto* value = FindChildAs<CLCText>(Row("Panel_teacher"), "Label_17"))
                value->SetText(GetRscString("@schedule_select_teachclass", ""));
        }
        // The add layout ends here: title and deletePanel stay unset, which is why SetMode and its
        // helpers touch them only outside the add modes.
        return PlaceEmbeddedGrid();
    }
    deletePanel = root->FindByName("Panel_delete");
    title = FindChildAs<CLCText>(root, "Label_23");
    CLCBase* edit = deletePanel ? deletePanel->FindByName("Button_edit") : nullptr;
    CLCBase* remove = deletePanel ? deletePanel->FindByName("Button_delete") : nullptr;
    if (!deletePanel || !title || !edit || !remove)
        return false;
    edit->event.SetHandler(this, event_selector(vqLessonOperatorScene::OnEditButton), nullptr);
    remove->event.SetHandler(this, event_selector(vqLessonOperatorScene::OnDeleteButton), nullptr);
    // The lesson's time cannot be chosen on this screen: the row gets no touch handler, so its
    // arrow is hidden too.
    if (CLCBase* arrow = Row("Panel_time_1")->FindByName("Image_18"))
        arrow->setVisible(false);
    if (mode == vqScheduleData::kChangeTeacherLesson) {
        if (auto* caption = FindChildAs<CLCText>(Row("Panel_teacher"), "Label_16"))
            caption->SetText(GetRscString("@schedule_teach_class", ""));
    }
    if (cell->readOnly) {
        ShowPanel(deletePanel, false);
        ShowPanel(savePanel, false);
    }
    return true;
}

// Puts a scrolling timetable where the layout's list stands, for picking the slots of the new
// lesson. The layout's list serves as the pattern for the grid and is then hidden.
bool vqLessonOperatorScene::PlaceEmbeddedGrid() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* host = root->FindByName("ListView_37");
    CLCBase* week = host ? host->FindByName("Panel_week") : nullptr;
    if (!host || !week)
        return false;
    const float headerHeight = week->getContentSize().height;
    CCSize size = host->getContentSize();
    // The week header stays outside the scrolling part: a host 600 high with a header of 60 leaves
    // a view of 540.
    size.height -= headerHeight;
    gridList = CListView::create();
    gridList->InitWithViewSize(size, CListView::kDirectionVertical, 0);
    gridList->setPosition(host->getPosition());
    embeddedGrid = vqScheduleShowView::create(host, root, gridList);
    if (!embeddedGrid)
        return false;
    // Mode and kind are set before LoadFromArray, so that the cells are filled for the right sort
    // of timetable.
    if (mode == vqScheduleData::kAddTeacherLesson)
        embeddedGrid->mode = vqScheduleTimetableRead::kTeacherMode;
    embeddedGrid->data->kind = data->kind;
    embeddedGrid->SetLayoutOrder(kGridOrder, 0, 0);
    gridList->AddNode(embeddedGrid);
    host->getParent()->addChild(gridList, host->getZOrder());
    host->setVisible(false);
    embeddedGrid->LoadFromArray(data->lessons);
    // Scrolls to the slot the user came from; a slot the grid does not have leaves the position
    // alone.
    if (CLCButton* marked = embeddedGrid->CellAt(cell->week, cell->section))
        gridList->EnsureNodeVisible(marked->getParent()->getParent());
    return true;
}

// Rebuilds the list for a mode and can be called again at any time after BindLayout. Each name
// shown must be among the rows taken, as the result of Row is used unchecked.
void vqLessonOperatorScene::SetMode(int m) {
    mode = m;
    mainList->listView->RemoveAllCells();
    std::vector<const char*> shown;
    if (IsAddMode(m)) {
        shown = kAddRows;
    } else if (m == vqScheduleData::kChangeLesson) {
        shown = kViewRows;
    } else {
        // The other modes of this layout drop "Panel_time_1", so the lesson's clock times appear
        // only when viewing a plain lesson.
        shown = {"Panel_time", "Panel_subject", "Panel_teacher", "Panel_fenge"};
    }
    int order = 0;
    for (const char* name : shown) {
        CLCBase* row = Row(name);
        // A row may have been hidden along with its former parent, so it is made visible before it
        // is listed again.
        row->setVisible(true);
        row->SetLayoutOrder(order++, 0, 0);
        mainList->AddItem(row, -1);
    }
    if (!IsAddMode(m)) {
        const bool viewing = m == vqScheduleData::kChangeLesson || m == vqScheduleData::kChangeTeacherLesson;
        title->SetText(GetRscString(viewing ? "@schedule_view" : "@schedule_nedit", ""));
        ShowButtonsForMode(m);
    }
    FillTexts();
    mainList->listView->Reload();
}

// Viewing offers the delete panel and editing the save panel, never both; a read-only lesson gets
// neither. The arrows follow OnRowTouch, which ignores taps while viewing.
void vqLessonOperatorScene::ShowButtonsForMode(int m) {
    const bool viewing = m == vqScheduleData::kChangeLesson || m == vqScheduleData::kChangeTeacherLesson;
    ShowPanel(savePanel, !viewing && !cell->readOnly);
    ShowPanel(deletePanel, viewing && !cell->readOnly);
    for (const char* name : {"Panel_subject", "Panel_teacher"}) {
        if (CLCBase* arrow = Row(name)->FindByName("Image_18"))
            arrow->setVisible(!viewing);
    }
}

void vqLessonOperatorScene::SetValue(CLCBase* row, const char* text) {
    // The weekday row names its value label differently from the other rows. A null text clears
    // the label.
    if (auto* label = FindChildAs<CLCText>(row, row == Row("Panel_time") ? "Label_12" : "Label_17"))
        label->SetText(text ? text : "");
}

void vqLessonOperatorScene::SetNameValue(CLCBase* row, int userId) {
    // The label gets the user id rather than a finished text and works out the name itself.
    if (auto* label = FindChildAs<CLCText>(row, "Label_17"))
        label->SetNickName(userId, false, "%s");
}

// The weekday is part of the text key: week 3 looks up "@labeltxt_common_week3", and the lesson
// number's text follows it.
std::string vqLessonOperatorScene::WeekText() const {
    const std::string week = "@labeltxt_common_week" + std::to_string(editCopy->week);
    std::string section;
    FormatRscString(&section, "@schedule_whichlesson", editCopy->section);
    return std::string(GetRscString(week.c_str(), "")) + section;
}

// The start time alone decides: "08:00" and "08:45" give "08:00-08:45", an empty start gives the
// text for no answer.
std::string vqLessonOperatorScene::TimeText() const {
    if (editCopy->startTime.empty())
        return GetRscString("@hw_info_answer_none", "");
    return editCopy->startTime + "-" + editCopy->endTime;
}

// Writes editCopy into the rows of the current mode. While adding, empty values are skipped so
// that the layout's prompts stay visible; in the view layout they are written and clear the label.
void vqLessonOperatorScene::FillTexts() {
    CLCBase* subject = Row("Panel_subject");
    CLCBase* teacher = Row("Panel_teacher");
    // Relies on the order of the mode values: the teacher modes must be numbered from
    // kAddTeacherLesson upwards.
    const bool teacherLesson = mode >= vqScheduleData::kAddTeacherLesson;
    if (!IsAddMode(mode))
        SetValue(Row("Panel_time"), WeekText().c_str());
    if (mode == vqScheduleData::kChangeTeacherLesson) {
        SetValue(subject, cell->readOnly ? editCopy->GetSubjectsText() : editCopy->GetFirstSubject());
    } else {
        // A teacher's lesson keeps its subject with its classes, while the row and the later save
        // read the subject field, so it is carried over for editing.
        if (mode == kEditTeacherLesson && *editCopy->GetFirstSubject())
            editCopy->subject = editCopy->GetFirstSubject();
        if (!editCopy->subject.empty() || !IsAddMode(mode))
            SetValue(subject, editCopy->subject.c_str());
    }
    if (teacherLesson) {
        if (*editCopy->GetClassNamesText() || !IsAddMode(mode))
            SetValue(teacher, editCopy->GetClassNamesText());
    } else if (editCopy->teacherId != 0) {
        // Teacher id 0 stands for no teacher: viewing then shows the text for no answer, the other
        // modes leave the label as it is.
        SetNameValue(teacher, editCopy->teacherId);
    } else if (mode == vqScheduleData::kChangeLesson) {
        SetValue(teacher, GetRscString("@hw_info_answer_none", ""));
    }
    if (mode == vqScheduleData::kChangeLesson || mode == vqScheduleData::kChangeTeacherLesson) {
        if (CLCBase* time = Row("Panel_time_1"))
            SetValue(time, TimeText().c_str());
    }
}

void vqLessonOperatorScene::onEnter() {
    // Asked before the base class runs, so the answer describes this entry and not the state the
    // base leaves behind.
    const bool first = IsFirstEnter();
    if (!chosenClassIds.empty())
        ApplyChosenClasses();
    CEasyScene::onEnter();
    // On the first entry init has already filled the texts; later entries come back from a
    // selection screen that may have changed editCopy.
    if (!first)
        FillTexts();
}

void vqLessonOperatorScene::OnRowTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node || mode == vqScheduleData::kChangeLesson ||
        mode == vqScheduleData::kChangeTeacherLesson)
        return;
    if (node->getTag() == kSubjectRow) {
        // The selection screen receives editCopy itself, so what it sets there appears when
        // onEnter fills the texts again.
        vqAppEntryFactories::PushOrTell(
            vqLessonRoleSelectScene::scene(editCopy, vqLessonRoleSelectScene::kSubject),
            GetRscString("@schedule_title", ""));
    } else if (mode == vqScheduleData::kAddTeacherLesson || mode == kEditTeacherLesson) {
        ChooseClasses();
    } else {
        vqAppEntryFactories::PushOrTell(
            vqLessonRoleSelectScene::scene(editCopy, vqLessonRoleSelectScene::kTeacher),
            GetRscString("@schedule_title", ""));
    }
}

void vqLessonOperatorScene::ChooseClasses() {
    // The lesson's present classes are put in first, so the selector opens with them chosen.
    auto& classes = selectorRange.lists[kClassList];
    classes.clear();
    for (const vqLessonClassInfo& entry : editCopy->classes)
        classes.push_back(entry.classId);
    if (!GetSurveyServices().OpenAudienceSelector(
            selectorRange, this, [this](const SelectorRange& range) { OnClassesChosen(range); },
            kAudienceAppId, kAudienceValue, false))
        vqAppEntryFactories::PushOrTell(nullptr, GetRscString("@schedule_teach_class", ""));
}

// Only stores the answer. The lesson and its texts change in onEnter, when this screen is shown
// again.
void vqLessonOperatorScene::OnClassesChosen(const SelectorRange& range) {
    for (size_t list = 0; list < 5; ++list)
        selectorRange.lists[list] = range.lists[list];
    chosenClassIds = selectorRange.lists[kClassList];
}

void vqLessonOperatorScene::ApplyChosenClasses() {
    editCopy->classes.clear();
    for (int id : chosenClassIds) {
        bool stale = false;
        vqLessonClassInfo entry;
        entry.classId = id;
        entry.className = GetNameServices().GetDisplayName(id, true, true, &stale);
        // A name marked stale is used for now and a refresh is requested. No callback is passed,
        // so the entry made here keeps the old name.
        if (stale)
            GetNameServices().FetchIdInfo(id, true, nullptr, nullptr, nullptr);
        editCopy->classes.push_back(entry);
    }
    ClearCaches(editCopy);
}

bool vqLessonOperatorScene::OnEditButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (mode == vqScheduleData::kChangeLesson)
        SetMode(kEditLesson);
    else if (mode == vqScheduleData::kChangeTeacherLesson)
        SetMode(kEditTeacherLesson);
    else
        SetMode(mode);
    return true;
}

// Closes the popup on show first, so the message does not come up on top of it.
void vqLessonOperatorScene::ShowMessage(const char* key) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBox(GetRscString(key, ""), {{"@btntxt_ok", vqAnswers::kOk}});
}

bool vqLessonOperatorScene::OnSaveButton(int id, void*, void*, void*) {
    // A click during a request is consumed without effect, so two quick taps send one request;
    // other events are reported as not handled.
    if (id != vqEvents::kClicked || m_busy)
        return id == vqEvents::kClicked;
    const char* failure = nullptr;
    if (mode == vqScheduleData::kAddLesson || mode == vqScheduleData::kAddTeacherLesson) {
        if (editCopy->subject.empty())
            failure = "@schedule_noselectsubject";
        else if (mode == vqScheduleData::kAddTeacherLesson && !*editCopy->GetClassNamesText())
            failure = "@schedule_select_teachclass";
        // The slots are collected only once subject and classes are in order, so the user hears of
        // one problem at a time, from top to bottom.
        if (!failure) {
            embeddedGrid->CollectSelectedSlots(chosenSlots);
            if (chosenSlots.empty())
                failure = "@schedule_noselectcourse";
        }
    } else if (mode == kEditTeacherLesson) {
        if (!*editCopy->GetSubjectsText())
            failure = "@schedule_noselectsubject";
        else if (!*editCopy->GetClassNamesText())
            failure = "@schedule_select_teachclass";
    } else if (mode != kEditLesson) {
        // Viewing modes have nothing to save; the click still counts as handled.
        return true;
    }
    if (failure)
        ShowMessage(failure);
    else
        Save();
    return true;
}

void vqLessonOperatorScene::Save() {
    // The request goes out from a copy: the grid's cell changes only once the platform took the lesson.
    CC_SAFE_RELEASE(pending);
    // Starts from the cell, so week, section and the other fields not edited here go out
    // unchanged.
    pending = cell->copy();
    pending->retain();
    pending->teacherId = editCopy->teacherId;
    pending->subject = editCopy->subject;
    pending->classId = editCopy->classId;
    pending->exists = true;
    const SEL_ScheduleCallback reply = schedule_selector_reply(vqLessonOperatorScene::OnSaveReply);
    bool sent = false;
    if (mode == vqScheduleData::kAddLesson) {
        // A plain lesson goes out with the timetable's own kind and target user, a teacher's
        // lesson with kTeacherKind and -1.
        sent =
            requests->AddLesson(chosenSlots, *pending, this, reply, nullptr, data->kind, data->targetUserId);
    } else if (mode == kEditLesson) {
        sent = requests->ModifyLesson(*pending, this, reply, data->kind, data->targetUserId);
    } else if (mode == vqScheduleData::kAddTeacherLesson) {
        pending->classes = editCopy->classes;
        ClearCaches(pending);
        sent = requests->AddLesson(chosenSlots, *pending, this, reply, nullptr, kTeacherKind, -1);
    } else {
        PrepareTeacherLessonChange(pending);
        sent = requests->ModifyLesson(*pending, this, reply, kTeacherKind, -1);
    }
    // Set only when a request is really under way, since only its reply clears the flag again.
    m_busy = sent;
    if (!sent)
        ShowMessage("@schedule_save_fail");
}

// Changing a teacher's lesson sends the subject with each class. With "Maths" on the label and
// classes 11 and 12, both entries carry "Maths"; without a label the subject of editCopy is used.
void vqLessonOperatorScene::PrepareTeacherLessonChange(vqScheduleLessonInfo* lesson) {
    auto* label = FindChildAs<CLCText>(Row("Panel_subject"), "Label_17");
    const std::string shown = label ? label->GetDisplayText() : editCopy->subject;
    lesson->classes.clear();
    lesson->subject = editCopy->subject;
    // Each entry is copied by value, so editCopy keeps its own subjects should the save fail and
    // be tried again.
    for (vqLessonClassInfo entry : editCopy->classes) {
        entry.subject = shown;
        lesson->classes.push_back(entry);
    }
    ClearCaches(lesson);
}

void vqLessonOperatorScene::OnSaveReply(int status, void*) {
    m_busy = false;
    // On failure the cell keeps its old values and the flag is already clear, so the user can
    // correct the input and save again.
    if (status != vqScheduleMgrSubjectsInfo::kStatusOk || !pending) {
        ShowMessage("@schedule_save_fail");
        return;
    }
    // The cell is shared with the timetable that opened this screen, which therefore sees the
    // accepted values at once.
    cell->teacherId = pending->teacherId;
    cell->subject = pending->subject;
    cell->classId = pending->classId;
    cell->classes = pending->classes;
    cell->exists = true;
    ClearCaches(cell);
    data->reloadOnReturn = true;
    // Nothing more is sent once the platform took it: the box's OK closes the screen.
    m_busy = true;
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBoxFor(GetRscString("@schedule_save_ok", ""),
                                          {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqLessonOperatorScene::OnResultClosed));
}

bool vqLessonOperatorScene::OnDeleteButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // Consumes the click while a request runs, and for a lesson that may not be changed.
    if (m_busy || cell->readOnly)
        return true;
    GetDialogServices().ShowMsgBox(GetRscString("@schedule_lesson_delete", ""), nullptr,
                                   kMsgBoxOk | kMsgBoxCancel | kMsgBoxFailIcon, this,
                                   msgbox_selector(vqLessonOperatorScene::OnDeleteConfirm));
    return true;
}

void vqLessonOperatorScene::OnDeleteConfirm(int, int buttonId, void*, void*) {
    // Checked again, because time has passed since the question was asked and another request may
    // have started.
    if (buttonId != vqAnswers::kOk || m_busy)
        return;
    const SEL_ScheduleCallback reply = schedule_selector_reply(vqLessonOperatorScene::OnDeleteReply);
    bool sent = false;
    // Only the two viewing modes can delete; in another mode the confirmation has no effect.
    if (mode == vqScheduleData::kChangeLesson)
        sent = requests->DeleteLesson(*editCopy, this, reply, data->kind, data->targetUserId);
    else if (mode == vqScheduleData::kChangeTeacherLesson)
        sent = requests->DeleteLesson(*editCopy, this, reply, kTeacherKind, -1);
    else
        return;
    m_busy = sent;
    if (!sent)
        ShowMessage("@schedule_save_fail");
}

void vqLessonOperatorScene::OnDeleteReply(int status, void*) {
    m_busy = false;
    if (status != vqScheduleMgrSubjectsInfo::kStatusOk) {
        ShowMessage("@schedule_save_fail");
        return;
    }
    // The cell itself is not emptied here; the flag asks for the timetable to be loaded again
    // after the return.
    data->reloadOnReturn = true;
    // Stays set until the screen closes, so a lesson already deleted is not sent again while the
    // message is open.
    m_busy = true;
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBoxFor(GetRscString("@schedule_deletecourse_ok", ""),
                                          {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqLessonOperatorScene::OnResultClosed));
}

void vqLessonOperatorScene::OnResultClosed(int, int, void*, void*) {
    Close();
}

void vqLessonOperatorScene::Close() {
    // Takes the selection mark off the cell, which outlives this screen, so it does not still look
    // chosen in the timetable.
    cell->selected = false;
    CCDirector::sharedDirector()->popScene();
}

bool vqLessonOperatorScene::OnReturnButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // The button shares the back key's path, so both leave editing in the same way.
    keyBackClicked();
    return true;
}

void vqLessonOperatorScene::keyBackClicked() {
    // Going back from editing a plain lesson that was opened for viewing returns to the view. From
    // the other modes, editing a teacher's lesson included, it closes the screen.
    if (mode == kEditLesson && data->operation == vqScheduleData::kChangeLesson) {
        SetMode(vqScheduleData::kChangeLesson);
        return;
    }
    Close();
}
