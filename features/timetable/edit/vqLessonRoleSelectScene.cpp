/*
 * Offers a lesson's possible subjects or teachers as tappable chips, writes the chosen one
 * straight into the lesson and pops a scene. Entering the screen asks for the data of the current
 * mode, and the replies end in Refresh, which rebuilds the whole list from what the request
 * objects hold. In subject mode a missing school id is resolved from the lesson's class before the
 * common subjects are requested. Custom subjects can also be added or removed on the server, after
 * which the local list is adjusted and redrawn. A chip is known by its index, which is shared by
 * three parallel vectors.
 */
#include "features/timetable/edit/vqLessonRoleSelectScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrClassTeachers.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherPicker.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/requests/vqScheduleMgrSubjectsInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstring>

using namespace cocos2d;

namespace {

// Given to the unselected label of each cloned chip, in place of the colour the template carries.
constexpr ccColor3B kChipTextColour = {141, 141, 146};
constexpr ccColor3B kTemplateTextColour = {200, 200, 200};
// A chip's text is first cut to this many characters, then further until the chip fits its row.
constexpr int kChipChars = 40;
constexpr int kDialogPriority = -201;

// Stretch insets for the chip's check box, looked up by the name of the layout's root control.
struct VariantInsets {
    const char* root;
    CCRect insets;
};
const VariantInsets kVariantInsets[] = {
    {"choice_course_win32", CCRect(20, 15, 60, 15)}, {"choice_course_9x16", CCRect(30, 25, 90, 10)},
    {"choice_course_3x2", CCRect(35, 30, 100, 10)},  {"choice_course_4x3", CCRect(35, 30, 100, 10)},
    {"choice_course_16x9", CCRect(45, 40, 130, 10)},
};

// A root name outside the table gets a strip ten units wide in the middle of the box. For a 200 x
// 80 box, y is 20 and the result is (95, 20, 10, 40), so the top and bottom quarters stay outside
// the strip.
CCRect InsetsFor(const std::string& root, const CCSize& box) {
    for (const VariantInsets& variant : kVariantInsets) {
        if (root == variant.root)
            return variant.insets;
    }
    const int y = static_cast<int>(box.height * 0.25f);
    return CCRect(static_cast<int>(box.width * 0.5f - 5), y, 10, box.height - 2 * y);
}

// Packs a small integer into the user data pointer of a handler or request. The result is only
// compared or cast back, never dereferenced.
void* Tag(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// The truncation works on the string's own buffer and leaves its size alone, so the size is set
// again from the terminator.
std::string Cut(const std::string& text, int chars) {
    std::string cut = text;
    vq_utf8_truncate(cut.data(), chars);
    cut.resize(std::strlen(cut.c_str()));
    return cut;
}

void SetLabel(CLCText* label, const std::string& text) {
    if (label)
        label->SetText(text.c_str());
}

}  // namespace

// The constructor reads the lesson without a check, so null and any mode other than the two known
// ones are turned away here.
CCScene* vqLessonRoleSelectScene::scene(vqScheduleLessonInfo* lesson, int mode) {
    if (!lesson || (mode != kSubject && mode != kTeacher))
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLessonRoleSelectScene(lesson, mode));
}

vqLessonRoleSelectScene::vqLessonRoleSelectScene(vqScheduleLessonInfo* newLesson, int newMode)
    : lesson(newLesson), mode(newMode), subjects(vqScheduleMgrSubjectsInfo::create()) {
    // Needed in both modes, since the school id is kept in this object even when teachers are
    // chosen. The destructor gives back the reference.
    subjects->retain();
    subjects->schoolId = GetSessionDataServices().GetSchoolZoneId();
    // In subject mode there is no teacher list, so code that touches it must check the mode first.
    if (mode == kTeacher) {
        teachers = vqClassMgrClassTeachers::create(lesson->classId);
        teachers->retain();
    }
}

vqLessonRoleSelectScene::~vqLessonRoleSelectScene() {
    // Answers on their way must not reach a screen that went.
    subjects->CancelRequests();
    subjects->release();
    CC_SAFE_RELEASE(teachers);
    // An open picker may still hold this source, so the handler is cleared before the reference is
    // dropped. Otherwise a later choice would call into a destroyed screen.
    if (teacherPicker) {
        teacherPicker->ClearHandler();
        teacherPicker->release();
    }
    // These are the nodes BindLayout took out of the layout. Some are still null when binding
    // stopped early.
    for (CLCBase* kept : {separator, rowTemplate, bottomRow, allTeachersRow, chipTemplate, addChipTemplate})
        CC_SAFE_RELEASE(kept);
}

bool vqLessonRoleSelectScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindLayout())
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    BindPopSceneOnClick(root->FindByName("Button_return"));
    if (auto* title = FindChildAs<CLCText>(root, "Label_23"))
        title->SetText(
            GetRscString(mode == kTeacher ? "@schedule_selectteacher" : "@schedule_selectcourse", ""));
    return true;
}

// Finds the controls and takes the sample rows and chips out of the layout, to be cloned on each
// Refresh. A missing control makes init fail, so later code uses these members without checks.
bool vqLessonRoleSelectScene::BindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    mainList = FindChildAs<CLCListView>(root, "ListView_13");
    CLCBase* chipRow = root->FindByName("Panel_01");
    mask = root->FindByName("Panel_165");
    dialog = root->FindByName("Panel_156");
    field = FindChildAs<CLCEdit>(dialog, "TextField_166");
    CLCBase* cancel = dialog ? dialog->FindByName("Button_cancel") : nullptr;
    CLCBase* confirm = dialog ? dialog->FindByName("Button_determine") : nullptr;
    if (!mainList || !chipRow || !mask || !dialog || !field || !cancel || !confirm)
        return false;
    // Both chips leave the row before it becomes a template itself, so a cloned row does not bring
    // sample chips along.
    chipTemplate = CLCBase::TakeOut(chipRow->FindByName("Panel_18"));
    addChipTemplate = CLCBase::TakeOut(chipRow->FindByName("Panel_155"));
    separator = CLCBase::TakeOut(root->FindByName("Panel_fenge"));
    rowTemplate = CLCBase::TakeOut(chipRow);
    bottomRow = CLCBase::TakeOut(root->FindByName("Panel_23"));
    allTeachersRow = CLCBase::TakeOut(root->FindByName("Panel_all_the_teachers"));
    auto* box = FindChildAs<CLCCheckButton>(chipTemplate, "CheckBox_17");
    auto* selectedLabel = FindChildAs<CLCText>(box, "Label_l");
    auto* plainLabel = FindChildAs<CLCText>(box, "Label_b");
    // The chip templates are tested before their children are looked up, so keep that order. The
    // teacher row is required in subject mode too, although only teacher mode shows it.
    if (!chipTemplate || !addChipTemplate || !separator || !rowTemplate || !bottomRow || !box ||
        !selectedLabel || !plainLabel || !chipTemplate->FindByName("Image_164") || !allTeachersRow ||
        !addChipTemplate->FindByName("Button_154"))
        return false;
    mainList->listView->RemoveAllCells();
    chipInsets = InsetsFor(root->name, box->getContentSize());
    // The base width from which AddChipFor works out how far a chip must grow for its text.
    templateLabelWidth = plainLabel->getContentSize().width;
    plainLabel->SetTextColor(kTemplateTextColour);
    addChipTemplate->FindByName("Button_154")
        ->event.SetHandler(this, event_selector(vqLessonRoleSelectScene::OnAddSubjectClicked), nullptr);
    cancel->event.SetHandler(this, event_selector(vqLessonRoleSelectScene::OnSubjectDialogButton), Tag(0));
    confirm->event.SetHandler(this, event_selector(vqLessonRoleSelectScene::OnSubjectDialogButton), Tag(1));
    field->SetMaxLength(kMaxSubjectChars);
    // The dialog and its mask keep every tap from the chips under them.
    mask->EnsureTouchPriority(kDialogPriority);
    dialog->EnsureTouchPriority(kDialogPriority);
    cancel->EnsureTouchPriority(kDialogPriority);
    confirm->EnsureTouchPriority(kDialogPriority);
    // In cocos2d the lower number is asked first, so the field at -202 gets a tap before the
    // dialog around it at -201.
    field->SetTouchPriority(kDialogPriority - 1);
    // Tapping a chip applies the choice at once, so this screen has no use for a save button.
    if (CLCBase* save = root->FindByName("Panel_save"))
        save->setVisible(false);
    ShowDialog(false);
    return true;
}

// Runs again when a scene pushed on top of this one is popped, so the requests may be made more
// than once.
void vqLessonRoleSelectScene::onEnter() {
    CEasyScene::onEnter();
    if (mode == kTeacher) {
        // The rows are drawn even when the request fails or cannot start: the callback ignores its
        // result, and the top, bottom and "all teachers" rows are useful without any chips.
        if (teachers->IsLoaded() || !teachers->Request([this](bool) { Refresh(0, nullptr); }))
            Refresh(0, nullptr);
        return;
    }
    if (subjects->schoolId == 0)
        ResolveSchool();
    else
        subjects->RequestCommonSubjects(this, schedule_selector_reply(vqLessonRoleSelectScene::Refresh));
}

// The lesson's own class wins, then the first of its class list. With classId 0 and a list
// starting with class 57 the result is 57; with an empty list it is 0, which callers take as no
// class.
int vqLessonRoleSelectScene::LessonClassId() const {
    if (lesson->classId > 0)
        return lesson->classId;
    return lesson->classes.empty() ? 0 : lesson->classes.front().classId;
}

// Finds the school as the parent zone of the lesson's class, first among the zones of the session
// and then by asking the server. Both ways lead to OnSchoolFound, which continues according to the
// mode.
void vqLessonRoleSelectScene::ResolveSchool() {
    const int classId = LessonClassId();
    // Without a class there is no school to find: the custom subjects are still offered.
    if (classId <= 0) {
        if (mode == kTeacher)
            ShowMessage("@schedule_all_teachers_no_school");
        else
            Refresh(0, nullptr);
        return;
    }
    if (CGroupInfo* zone = GetSessionDataServices().FindZone(classId)) {
        OnSchoolFound(zone->m_nParentZoneId);
        return;
    }
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client || m_resolving)
        return;
    const std::string path = "/rest/zone/fullinfo.ashx?zone_id=" + std::to_string(classId);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
    // The flag records whether a request is under way and blocks a second one. If it did not
    // start, no reply will come to hide the waiting box, so that is done here.
    m_resolving = client->Request(path.c_str(), this,
                                  httpresponse_selector(vqLessonRoleSelectScene::OnZoneInfoReply), nullptr);
    if (!m_resolving)
        GetDialogServices().HideWaitingBox();
}

void vqLessonRoleSelectScene::OnZoneInfoReply(int status, vqHttpResponse* response, void*) {
    // Reset before the reply is examined, so that a failed lookup neither leaves the waiting box
    // up nor blocks the next try.
    m_resolving = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* zone = reply ? reply->getObject("data", false) : nullptr;
    // A failed reply, a missing data object and a missing field all give 0 and end in the same
    // check.
    const int parent = zone ? zone->getInt("parent_zone_id", 0) : 0;
    // Without a school there are no subjects or teachers to ask for: asking again would only loop.
    if (parent <= 0) {
        if (mode == kTeacher)
            ShowMessage("@schedule_all_teachers_no_school");
        return;
    }
    OnSchoolFound(parent);
}

void vqLessonRoleSelectScene::OnSchoolFound(int schoolId) {
    // Keeping the id lets a later onEnter in subject mode skip the lookup.
    subjects->schoolId = schoolId;
    if (mode == kTeacher)
        OpenTeacherPicker(schoolId);
    else
        subjects->RequestCommonSubjects(this, schedule_selector_reply(vqLessonRoleSelectScene::Refresh));
}

// The picker is reached through the user data of its scene. Nothing held by this screen changes
// until both the picker and its source exist.
void vqLessonRoleSelectScene::OpenTeacherPicker(int schoolId) {
    CCScene* scene = vqPickerScene::scene();
    auto* picker = scene ? static_cast<vqPickerScene*>(scene->getUserData()) : nullptr;
    vqSchoolMgrTeacherPicker* source = picker ? vqSchoolMgrTeacherPicker::create() : nullptr;
    if (!source)
        return;
    // The button can be used repeatedly, so a source from an earlier visit is silenced and
    // released before it is replaced.
    if (teacherPicker) {
        teacherPicker->ClearHandler();
        teacherPicker->release();
    }
    teacherPicker = source;
    teacherPicker->retain();
    teacherPicker->setClass(LessonClassId(), schoolId);
    teacherPicker->currentTeacherId = lesson->teacherId;
    teacherPicker->Start();
    // The picker screen may outlive this one (both close on a choice): it holds the source it talks to.
    picker->setUserObject(teacherPicker);
    picker->SetDelegate(teacherPicker);
    teacherPicker->SetHandler(this, event_selector(vqLessonRoleSelectScene::OnTeacherPicked), nullptr);
    CCDirector::sharedDirector()->pushScene(scene);
}

// The event's first argument points to the chosen ids, of which only the first is used. Other
// events and an empty choice are reported as not handled.
bool vqLessonRoleSelectScene::OnTeacherPicked(int id, void* p1, void*, void*) {
    const auto* ids = static_cast<const std::vector<int>*>(p1);
    if (id != vqSchoolMgrTeacherPicker::kChosen || !ids || ids->empty())
        return false;
    ApplyChoice("", ids->front());
    return true;
}

// Serves as the reply handler for both subject lists and as the plain redraw. In subject mode the
// first call normally only starts the custom request and returns; the rows are built when that
// reply calls here again with customLoaded set.
void vqLessonRoleSelectScene::Refresh(int, void*) {
    if (mode == kSubject && !subjects->customLoaded) {
        if (subjects->RequestCustomSubjects(this, schedule_selector_reply(vqLessonRoleSelectScene::Refresh)))
            return;
        // The request could not start. Setting the flag lets the common subjects be shown alone
        // and keeps later redraws from asking again.
        subjects->customLoaded = true;
    }
    mainList->listView->RemoveAllCells();
    // These refer to cells just removed, so they are cleared together with the list. A null m_row
    // makes Place begin a new row for the first chip.
    m_chips.clear();
    m_chipSubjects.clear();
    m_chipIds.clear();
    m_addChip = nullptr;
    m_row = nullptr;
    CLCBase* top = CLCBase::Clone(separator);
    top->setVisible(true);
    mainList->AddItem(top, -1);
    if (mode == kTeacher)
        BuildTeacherRows();
    else
        BuildSubjectRows();
    CLCBase* bottom = CLCBase::Clone(bottomRow);
    bottom->setVisible(true);
    mainList->AddItem(bottom, -1);
    if (mode == kTeacher) {
        CLCBase* all = CLCBase::Clone(allTeachersRow);
        all->setVisible(true);
        if (CLCBase* button = all->FindByName("Button_70"))
            button->event.SetHandler(this, event_selector(vqLessonRoleSelectScene::OnAllTeachersClicked),
                                     nullptr);
        mainList->AddItem(all, -1);
    }
    mainList->listView->Reload();
}

void vqLessonRoleSelectScene::NewRow() {
    m_row = CLCBase::Clone(rowTemplate);
    m_row->setVisible(true);
    mainList->AddItem(m_row, -1);
    m_x = 0;
}

// Lays nodes out from left to right. In a row 600 wide, chips of 250 and 200 go to x 0 and 250;
// one of 180 would end at 630, so it starts the next row. The test for m_x > 0 keeps an oversized
// node in an empty row instead of leaving a blank one above it.
void vqLessonRoleSelectScene::Place(CLCBase* node) {
    if (!m_row)
        NewRow();
    const float width = node->getContentSize().width;
    if (m_x > 0 && m_x + width > m_row->getContentSize().width)
        NewRow();
    node->setVisible(true);
    node->setAnchorPoint(CCPointZero);
    node->setPosition(CCPoint(m_x, (m_row->getContentSize().height - node->getContentSize().height) / 2));
    m_row->addChild(node);
    m_x += width;
}

// The current subject is recognised by exact text. The id is -1 because subjects have none, and
// the add chip comes last so that it follows the final subject.
void vqLessonRoleSelectScene::BuildSubjectRows() {
    for (const std::string& subject : subjects->commonSubjects)
        AddChipFor(subject, false, subject == lesson->subject, -1);
    for (const std::string& subject : subjects->customSubjects)
        AddChipFor(subject, true, subject == lesson->subject, -1);
    m_addChip = CLCBase::Clone(addChipTemplate);
    if (auto* button = m_addChip->FindByName("Button_154"))
        button->event.SetHandler(this, event_selector(vqLessonRoleSelectScene::OnAddSubjectClicked), nullptr);
    Place(m_addChip);
}

void vqLessonRoleSelectScene::BuildTeacherRows() {
    for (const vqClassTeacher& teacher : teachers->Teachers())
        AddChipFor(teacher.name, false, teacher.userId == lesson->teacherId, teacher.userId);
}

// Clones a chip, cuts its text to fit a row, widens it around the text and registers it under the
// next index. A clone lacking a needed part is dropped before registration, so the three vectors
// stay aligned.
void vqLessonRoleSelectScene::AddChipFor(const std::string& subject, bool custom, bool selected, int id) {
    CLCBase* chip = CLCBase::Clone(chipTemplate);
    auto* box = FindChildAs<CLCCheckButton>(chip, "CheckBox_17");
    auto* selectedLabel = FindChildAs<CLCText>(box, "Label_l");
    auto* plainLabel = FindChildAs<CLCText>(box, "Label_b");
    CLCBase* remove = chip->FindByName("Image_164");
    if (!box || !selectedLabel || !plainLabel || !remove)
        return;
    box->SetCapInsets(&chipInsets);
    plainLabel->SetTextColor(kChipTextColour);
    const float rowWidth = rowTemplate->getContentSize().width;
    // The part of the chip's width that is not label. With a chip of 160 and a template label of
    // 100 this is 60, so in a row of 600 the label may take up to 540.
    const float chrome = chip->getContentSize().width - templateLabelWidth;
    int chars = kChipChars;
    std::string text = Cut(subject, chars);
    for (CLCText* label : {selectedLabel, plainLabel}) {
        // Lets the label's size follow its text, which the measurements below depend on.
        label->fixedSize = false;
        SetLabel(label, text);
    }
    // A name too long for a row is cut until its chip fits.
    while (chars > 1 && plainLabel->getContentSize().width + chrome > rowWidth) {
        text = Cut(subject, --chars);
        SetLabel(selectedLabel, text);
        SetLabel(plainLabel, text);
    }
    // Chips grow but never shrink below the template. With a template label of 100, a text 130
    // wide gives 30 and one 60 wide gives 0.
    const float d = std::max(0.0f, plainLabel->getContentSize().width - templateLabelWidth);
    const CCSize boxSize = box->getContentSize();
    box->SetButtonSize(CCSize(boxSize.width + d, boxSize.height));
    chip->setContentSize(CCSize(chip->getContentSize().width + d, chip->getContentSize().height));
    for (CLCText* label : {selectedLabel, plainLabel}) {
        const CCSize size = label->getContentSize();
        const CCPoint anchor =
            label->isIgnoreAnchorPointForPosition() ? CCPointZero : label->getAnchorPoint();
        // The box grows to the right by d, so half of it keeps the label centred. Vertically, a
        // label 20 high with anchor 0.5 in a box 50 high goes to 15 + 10 = 25. A label that
        // ignores its anchor is placed by its lower left corner, hence the zero anchor.
        label->setPosition(CCPoint(label->getPositionX() + d / 2,
                                   (boxSize.height - size.height) / 2 + anchor.y * size.height));
    }
    const size_t index = m_chips.size();
    box->manualCheck = true;
    box->event.SetHandler(this, event_selector(vqLessonRoleSelectScene::OnChipClicked),
                          Tag(static_cast<intptr_t>(index)));
    if (custom) {
        // Moves the delete icon along with the chip's right edge. Its tag carries the index that
        // OnDeleteSubjectTouch reads.
        remove->setPositionX(remove->getPositionX() + d);
        remove->setTag(static_cast<int>(index));
        chip->AddTouchNode(remove, this, touchnode_selector(vqLessonRoleSelectScene::OnDeleteSubjectTouch),
                           false);
    } else {
        remove->setVisible(false);
    }
    m_chips.push_back(chip);
    // The full subject is stored, not the cut text, so choosing or deleting a long name acts on
    // the whole name.
    m_chipSubjects.push_back(subject);
    m_chipIds.push_back(id);
    SetChipSelected(chip, selected);
    Place(chip);
}

// The chip has one label for each state, and exactly one of them is shown.
void vqLessonRoleSelectScene::SetChipSelected(CLCBase* chip, bool selected) {
    auto* box = FindChildAs<CLCCheckButton>(chip, "CheckBox_17");
    if (!box)
        return;
    if (CLCBase* label = box->FindByName("Label_l"))
        label->setVisible(selected);
    if (CLCBase* label = box->FindByName("Label_b"))
        label->setVisible(!selected);
    box->checked = selected;
    box->UpdateState();
}

bool vqLessonRoleSelectScene::OnChipClicked(int id, void*, void*, void* userData) {
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    if (id != vqEvents::kClicked || index >= m_chips.size())
        return false;
    // Clearing every chip first keeps a single one selected.
    for (CLCBase* chip : m_chips)
        SetChipSelected(chip, false);
    SetChipSelected(m_chips[index], true);
    if (mode == kTeacher)
        ApplyChoice("", m_chipIds[index]);
    else
        ApplyChoice(m_chipSubjects[index], -1);
    return true;
}

// Only the argument that belongs to the mode is read; callers pass "" or -1 for the other.
void vqLessonRoleSelectScene::ApplyChoice(const std::string& text, int id) {
    if (mode == kTeacher) {
        lesson->teacherId = id;
    } else {
        lesson->subject = text;
        // Each class entry carries its own subject, so all of them follow the new choice.
        for (vqLessonClassInfo& entry : lesson->classes)
            entry.subject = text;
    }
    // Emptied in both modes, so that no text from the previous choice stays with the lesson.
    lesson->classNamesText.clear();
    lesson->subjectsText.clear();
    lesson->ownerName.clear();
    CCDirector::sharedDirector()->popScene();
}

void vqLessonRoleSelectScene::OnDeleteSubjectTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    const auto index = static_cast<size_t>(node->getTag());
    if (index >= m_chipSubjects.size())
        return;
    const std::string subject = m_chipSubjects[index];
    // A second tap while the same subject is being removed sends nothing.
    for (const auto& [id, text] : m_removals) {
        if (text == subject)
            return;
    }
    // The reply is matched by a running number and not by chip index, because a redraw in the
    // meantime may give the index to another subject.
    const intptr_t id = m_nextRemoval++;
    if (subjects->RemoveSubject(this, schedule_selector_reply(vqLessonRoleSelectScene::OnSubjectRemoved),
                                Tag(id), subject))
        m_removals[id] = subject;
}

void vqLessonRoleSelectScene::OnSubjectRemoved(int status, void* userData) {
    const auto found = m_removals.find(reinterpret_cast<intptr_t>(userData));
    if (found == m_removals.end())
        return;
    // Copied before the erase, which destroys the map entry. Erasing ahead of the status check
    // lets a failed removal be tried again.
    const std::string subject = found->second;
    m_removals.erase(found);
    if (status != vqScheduleMgrSubjectsInfo::kStatusOk)
        return;
    auto& custom = subjects->customSubjects;
    const auto it = std::find(custom.begin(), custom.end(), subject);
    if (it != custom.end())
        custom.erase(it);
    Refresh(status, nullptr);
}

// The school's other teachers: the class's school is found first, then its teacher picker opens.
bool vqLessonRoleSelectScene::OnAllTeachersClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    ResolveSchool();
    return true;
}

bool vqLessonRoleSelectScene::OnAddSubjectClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    field->SetText("");
    ShowDialog(true);
    field->Focus();
    return true;
}

// Only the direct children are switched, along with the panel itself.
void vqLessonRoleSelectScene::ShowDialog(bool shown) {
    mask->setVisible(shown);
    dialog->setVisible(shown);
    // Controls under a hidden panel would still take taps.
    CCObject* child = nullptr;
    CCARRAY_FOREACH(dialog->getChildren(), child) {
        if (auto* node = dynamic_cast<CCNode*>(child))
            node->setVisible(shown);
    }
}

void vqLessonRoleSelectScene::ShowMessage(const char* key) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBox(GetRscString(key, ""), {{"@btntxt_ok", vqAnswers::kOk}});
}

// Compares the exact text, so names that differ only in case count as different subjects.
bool vqLessonRoleSelectScene::IsKnownSubject(const std::string& text) const {
    for (const std::vector<std::string>* list : {&subjects->commonSubjects, &subjects->customSubjects}) {
        if (std::find(list->begin(), list->end(), text) != list->end())
            return true;
    }
    return false;
}

// User data 0 is cancel and 1 is confirm. Cancel works even while a creation is under way, whereas
// another confirm is swallowed. An empty or known name leaves the dialog open for correction.
bool vqLessonRoleSelectScene::OnSubjectDialogButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (userData == Tag(0)) {
        ShowDialog(false);
        return true;
    }
    if (m_creating)
        return true;
    const char* typed = field->GetText();
    std::string subject = typed ? typed : "";
    // Trimming comes before both checks, so a text of spaces counts as empty and " Art " is
    // refused when "Art" exists.
    vq_trim(&subject, true, true);
    if (subject.empty()) {
        ShowMessage("@schedule_customsubjectempy");
        return true;
    }
    if (IsKnownSubject(subject)) {
        ShowMessage("@schedule_subject_dup");
        return true;
    }
    // The reply brings only a status, so the name is remembered here. The m_creating check above
    // keeps it unchanged until the reply arrives.
    m_created = subject;
    m_creating = subjects->CreateSubject(
        this, schedule_selector_reply(vqLessonRoleSelectScene::OnSubjectCreated), nullptr, subject);
    if (!m_creating)
        ShowMessage("@schedule_save_fail");
    return true;
}

void vqLessonRoleSelectScene::OnSubjectCreated(int status, void*) {
    // Cleared on failure as well, or the confirm button would stay dead. The dialog then remains
    // open with the typed text.
    m_creating = false;
    if (status != vqScheduleMgrSubjectsInfo::kStatusOk) {
        ShowMessage("@schedule_save_fail");
        return;
    }
    // The lists may have been loaded again since the name was checked, so it is added only if
    // still absent.
    if (!IsKnownSubject(m_created))
        subjects->customSubjects.push_back(m_created);
    ShowDialog(false);
    Refresh(status, nullptr);
}
