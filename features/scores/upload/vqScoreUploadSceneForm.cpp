// The new-exam form of the score upload's step 0: kind and semester drop-downs, the date calendar, the
// range picker, the visibility rows and "addexam".

#include "features/scores/upload/vqScoreUploadScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "features/scores/vqScoreQueryDelegate.h"
#include "features/scores/vqScoreService.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/vqCalendarNode.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

// Lifts a form out of the loaded scene layout, lets the user fill it in and sends the result as
// the request that creates an exam. buildExamForm has to succeed first, since it detaches the form
// and the list templates that the other methods use. Taps arrive in onFormTouched, which flips a
// check box or opens a drop-down, calendar or picker; their callbacks write each choice both to a
// visible field and to the shared form record. addExam submits that record, and onAddExamReply
// goes on to step 1 if a new exam came back.
constexpr int kKindOptions = 0;
constexpr int kSemesterOptions = 1;
// The resting value of optionKind: with it, onDropListEvent matches neither drop-down and changes
// no form field.
constexpr int kNoOptions = 2;
constexpr int kClassZoneForm = 201;
// The picker asks for children by the parent's level: level 0 yields the grade row, kGradeLevel
// yields its class rows, and class rows have no children.
constexpr int kGradeLevel = 1;
constexpr int kClassLevel = 2;
constexpr int kSelectedExpanded = vqPickerObject::kSelected | vqPickerObject::kExpanded;
constexpr int kPopupOrder = 50;
constexpr ccColor3B kBorder = {0, 167, 144};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlackText = {0, 0, 0};
// The order matters: buildExamForm starts the first two rows unchecked and the last two checked,
// by index.
constexpr const char* kOptionRows[] = {"Panel_57_0", "Panel_57_1", "Panel_57_0_high", "Panel_57_1_ava"};
constexpr const char* kMarkImage = "ui/ScoreQuery/xuanzhong.png";
constexpr float kMarkSize = 64;
constexpr float kCalendarMargin = 40;

// Cuts the scaled width to whole units but keeps at least one, so the border can't vanish on small
// screens: scale 1.5 gives 4.5 and then 4, scale 0.2 gives 0.6, then 0, then 1.
float BorderWidth(float scale) {
    return std::max(1.0f, static_cast<float>(static_cast<int>(3 * scale)));
}

// A pop-up over the form sees its touches before the form's rows do.
int PopupPriority(CLCBase* form) {
    // cocos2d-x offers a touch to the lower priority number first, hence the minus one.
    return form->getTouchPriority() - 1;
}

// Gives null for a null form, a missing row or a box of another type, so callers test one result
// instead of three steps.
CLCCheckButton* RowCheck(CLCBase* form, const char* row) {
    CLCBase* panel = form ? form->FindByName(row) : nullptr;
    return panel ? dynamic_cast<CLCCheckButton*>(panel->FindByName("CheckBox_56")) : nullptr;
}

std::string ZoneName(int zoneId) {
    return GetNameServices().GetDisplayName(zoneId, true, true, nullptr);
}

// The class's grade of the user's zones: its number and name (the number's name when the zone has none).
bool ClassGrade(int classId, int* grade, std::string* name) {
    // For an unknown class the outputs stay untouched, so the caller must look at the return value
    // before using them.
    CGroupInfo* zone = GetSessionDataServices().FindZone(classId);
    if (!zone)
        return false;
    *grade = zone->m_nYearNum;
    *name = zone->m_strGradeName.empty() ? GetNameServices().GetGradeName(*grade) : zone->m_strGradeName;
    return true;
}

// Without the school's rank list the rank rows go and the grade-figure rows take their place.
void HideRankRows(CLCBase* form) {
    // The two hidden rows still exist and addExam still reads them; they count as off because
    // buildExamForm unchecks their boxes.
    for (const char* name : {"Label_169_1_5", "Label_169_0", "Panel_57_0", "Panel_57_1"})
        if (CLCBase* hidden = form->FindByName(name))
            hidden->setVisible(false);
    // Hidden nodes keep their position, so the rank caption and row can still serve as the
    // reference for the controls that move up. Just the vertical position is taken over; the
    // horizontal layout stays as designed.
    CLCBase* ranksCaption = form->FindByName("Label_169_1_5");
    CLCBase* ranksRow = form->FindByName("Panel_57_0");
    if (CLCBase* gradeCaption = form->FindByName("Label_169_1_5_0_0"); gradeCaption && ranksCaption)
        gradeCaption->setPositionY(ranksCaption->getPositionY());
    for (const char* name : {"Panel_57_0_high", "Panel_57_1_ava"})
        if (CLCBase* row = form->FindByName(name); row && ranksRow)
            row->setPositionY(ranksRow->getPositionY());
}

}  // namespace

// Returns false as soon as a required control is missing, so the other methods can use the form,
// the templates and the main labels without checking them again. The form is taken out first, then
// the list from the form, then the row from the list.
bool vqScoreUploadScene::buildExamForm() {
    newExamForm = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_166_0")));
    optionListTemplate =
        newExamForm ? dynamic_cast<CLCListView*>(newExamForm->FindByName("ListView_129")) : nullptr;
    if (!newExamForm || !optionListTemplate)
        return false;
    // Retained before it leaves its parent, because removal drops the parent's reference and could
    // free the list that openDropList clones later.
    optionListTemplate->retain();
    optionListTemplate->removeFromParent();
    optionRowTemplate = CLCBase::TakeOut(optionListTemplate->FindByName("Panel_127"));
    if (!optionRowTemplate || !optionRowTemplate->FindByName("Label_421"))
        return false;
    // Done after the row template has been taken out, so the template list is left without cells
    // of its own.
    optionListTemplate->listView->RemoveAllCells();
    for (const char* name : {"Image_37_1", "Image_37_2", "Image_37_3", "Panel_82"}) {
        CLCBase* node = newExamForm->FindByName(name);
        if (!node)
            return false;
        // One handler serves these controls and the check rows; onFormTouched tells them apart by
        // node name, so a renamed layout node has to be renamed there as well.
        newExamForm->AddTouchNode(node, this, touchnode_selector(vqScoreUploadScene::onFormTouched), false);
    }
    for (const char* name : {"CheckBox_52", "CheckBox_52_0"})
        if (CLCBase* check = newExamForm->FindByName(name))
            check->RemoveTouchNode(check);
    if (!GetSessionDataServices().IsRankListEnabled())
        HideRankRows(newExamForm);
    for (size_t i = 0; i < std::size(kOptionRows); ++i) {
        CLCBase* row = newExamForm->FindByName(kOptionRows[i]);
        CLCCheckButton* check = RowCheck(newExamForm, kOptionRows[i]);
        if (!row || !check)
            return false;
        // The whole row is the touch target and flips the box itself. If the box also handled its
        // own touches, one tap on it could flip it twice.
        check->RemoveTouchNode(check);
        check->SetChecked(i >= 2);
        newExamForm->AddTouchNode(row, this, touchnode_selector(vqScoreUploadScene::onFormTouched), false);
    }
    auto* create = dynamic_cast<CLCButton*>(newExamForm->FindByName("Button_124_0_0"));
    auto* dateField = dynamic_cast<CLCEdit*>(newExamForm->FindByName("TextField_83"));
    if (dateField) {
        // The date is picked in the calendar, never typed; the field takes no touches the form's pop-ups
        // need.
        dateField->inputEnabled = false;
        dateField->setTouchEnabled(false);
        if (CRichEdit* editor = dateField->GetEditor())
            editor->setTouchEnabled(false);
    }
    if (!create || !dateField || !newExamForm->FindByName("Label_169_2") ||
        !newExamForm->FindByName("Label_169_2_3") || !newExamForm->FindByName("Label_169_0_0"))
        return false;
    // The button shares onControlEvent with other controls, so its tag travels as the handler's
    // user data, packed into a pointer through intptr_t.
    create->event.SetHandler(this, event_selector(vqScoreUploadScene::onControlEvent),
                             reinterpret_cast<void*>(static_cast<intptr_t>(kCreateExamTag)));
    // Until the range picker reports something else, the exam is for the user's own class, the
    // same class whose name openNewExamForm puts in the range label.
    form.selectedIds = {classId};
    return true;
}

void vqScoreUploadScene::openNewExamForm() {
    // onFormTouched and addExam both ignore input while this flag is off, so it is what makes the
    // form live.
    newExamMode = true;
    SetChildText(newExamForm, "Label_169_0_0", ZoneName(classId));
    gotoStep(0);
}

void vqScoreUploadScene::showExamForm() {
    fillGradeAndClasses();
    // The semester list is built once, so a semester chosen earlier survives when the form is
    // shown again. The exam date below is set back to today on each showing.
    if (form.semesterDates.empty()) {
        vqCalendarDate today;
        today.SetToday();
        form.semesterDates = vqNewExamForm::Semesters(today);
        form.semesterText = today.GetSemesterText();
        form.semesterIndex = 0;
    }
    form.examDate.SetToday();
    showExamDate();
    if (!form.examTypeName.empty())
        SetChildText(newExamForm, "Label_169_2", form.examTypeName);
    if (!form.semesterText.empty())
        SetChildText(newExamForm, "Label_169_2_3", form.semesterText);
    form.wholeGrade = false;
    // buildExamForm left the form without a parent, which addChild requires: cocos2d-x asserts
    // that a node being added has none.
    CLCBase::AsControl(rootControl)->addChild(newExamForm);
    // Drops the exam id and new flag that an earlier reply may have stored.
    examDocument.clear(true);
}

void vqScoreUploadScene::fillGradeAndClasses() {
    if (gradeFilled)
        return;
    // Set before the lookup, so the work is tried a single time even if the class turns out to
    // have no known zone. In that case no grade is written here.
    gradeFilled = true;
    int grade = 0;
    std::string gradeName;
    if (!ClassGrade(classId, &grade, &gradeName))
        return;
    vqJson* gradeEntry = filterDocument->getObject("grade", true);
    gradeEntry->setInt("id", grade);
    gradeEntry->setStdString("name", gradeName);
    form.gradeName = gradeName;
    // Starts the array empty, so that hasChildren can tell a grade without classes by its length.
    filterDocument->setEmptyArray("classes");
    for (CGroupInfo* zone : GetSessionDataServices().FindZonesOfForm(kClassZoneForm)) {
        // Keeps the zones of the class's own grade: with grade 7, a zone whose year number is 7
        // goes in and one with 8 is skipped.
        if (!zone || zone->m_nYearNum != grade)
            continue;
        auto* entry = new vqJson();
        entry->setInt("id", zone->m_nZoneId);
        entry->setStdString("name", zone->m_strZoneName);
        filterDocument->appendObjectToArray("classes", entry, true);
    }
}

void vqScoreUploadScene::showExamDate() {
    if (auto* field = dynamic_cast<CLCEdit*>(newExamForm->FindByName("TextField_83")))
        field->SetText(form.examDate.ToString().c_str());
}

bool vqScoreUploadScene::optionChecked(const char* row) const {
    // A row or box that can't be found counts as unchecked.
    CLCCheckButton* check = RowCheck(newExamForm, row);
    return check && check->checked;
}

void vqScoreUploadScene::onFormTouched(CCNode* node, int phase) {
    // The touch that closes an open drop-down beside it does nothing else.
    if (phase == kTouchNodeBegan)
        touchBeganWithPopup = optionPopup != nullptr;
    // Acts on a completed tap, and just while the new-exam form is on step 0. The pop-up flag was
    // taken when the touch began, because the drop-down may already be closed by the time the tap
    // completes.
    if (phase != kTouchNodeTapped || !node || !newExamMode || step != 0 || touchBeganWithPopup)
        return;
    // A node that is no CLCBase gets an empty name, which matches no branch below and so does
    // nothing.
    const std::string name = CLCBase::AsControl(node) ? CLCBase::AsControl(node)->name : "";
    for (const char* row : kOptionRows) {
        if (name == row) {
            // The field is flipped directly, so UpdateState has to follow for the box to show its
            // new state.
            if (CLCCheckButton* check = RowCheck(newExamForm, row)) {
                check->checked = !check->checked;
                check->UpdateState();
            }
            return;
        }
    }
    if (name == "Panel_82") {
        openRangePicker();
        return;
    }
    if (name == "Image_37_3") {
        toggleDatePicker(node);
        return;
    }
    // An open list still depends on optionItems to turn a tapped row into a choice, so the items
    // must not be cleared and refilled under it.
    if (optionPopup)
        return;
    // Each item pairs an id with its label. For kinds the id is the record's own; for semesters it
    // is the index into form.semesterDates.
    optionItems.clear();
    if (name == "Image_37_1") {
        vqJson* kinds = filterDocument->getObject("examtypes", false);
        std::vector<vqJsonNode*>* records = kinds ? kinds->getArray("records") : nullptr;
        if (!records)
            return;
        for (vqJsonNode* record : *records)
            if (vqJson* kind = record->getObject())
                optionItems.emplace_back(kind->getInt("id", 0), kind->getString("label", ""));
        optionKind = kKindOptions;
    } else if (name == "Image_37_2") {
        for (size_t i = 0; i < form.semesterDates.size(); ++i)
            optionItems.emplace_back(static_cast<int>(i), form.semesterDates[i].GetSemesterText());
        optionKind = kSemesterOptions;
    } else {
        return;
    }
    // The list is added to the scene, not to the form, so the arrow's position is taken from its
    // parent's space to world space and then to the scene's. For an arrow 40 wide at x 500 and a
    // list 300 wide, the x below becomes 500 + 40 - 300 = 240; at x 100 it would be -160 and is
    // held at 0.
    CCPoint at = convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
    // Its right edge under the arrow's, so that it stays on the screen.
    at.x = std::max(0.0f, at.x + node->getContentSize().width - optionListTemplate->getContentSize().width);
    openDropList(at);
}

void vqScoreUploadScene::openDropList(const CCPoint& at) {
    // Works on a copy, so the template stays unparented and ready for the next opening.
    auto* list = dynamic_cast<CLCListView*>(CLCBase::Clone(optionListTemplate));
    if (!list)
        return;
    list->setVisible(true);
    list->listView->RemoveAllCells();
    float height = 0;
    for (size_t i = 0; i < optionItems.size(); ++i) {
        CLCBase* row = CLCBase::Clone(optionRowTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        SetChildText(row, "Label_421", optionItems[i].second);
        if (CLCBase* separator = row->FindByName("Panel_131")) {
            // Separators belong between rows, so the last row's is flattened and hidden.
            const bool last = i + 1 == optionItems.size();
            separator->setContentSize(CCSize(separator->getContentSize().width, last ? 0 : 1.1f));
            separator->setVisible(!last);
        }
        // The item's id travels in the row's user data; onDropListEvent reads it back through the
        // same intptr_t cast.
        row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(optionItems[i].first)));
        height += row->getContentSize().height;
        list->AddItem(row, -1);
    }
    const float width = optionListTemplate->getContentSize().width;
    // The list is as tall as its rows but ends above the bottom of the scene. With a scale of 1,
    // at.y 600 and ten rows of 80, 800 is cut to 570; the top sits 10 below at.y, so the lower
    // edge lands at 20. The minimum of 1 covers an empty list or an arrow too low to leave room.
    height = std::max(1.0f, std::min(height, at.y - 30 * designScaleY));
    list->SetViewSize(CCSize(width, height));
    list->setContentSize(CCSize(width, height));
    list->Relayout(0);
    list->event.SetHandler(this, event_selector(vqScoreUploadScene::onDropListEvent), nullptr);
    const float border = BorderWidth(designScaleX);
    // A solid layer larger by one border on each side, shifted by the same amount and drawn behind
    // the list, so its rim shows as the outline. A border of 3 makes it 6 wider and 6 taller,
    // placed at -3, -3.
    auto* frame = CCLayerColor::create(ccc4(kBorder.r, kBorder.g, kBorder.b, 255), width + 2 * border,
                                       height + 2 * border);
    frame->setPosition(ccp(-border, -border));
    list->addChild(frame, -1);
    list->setPosition(ccp(at.x, at.y - 10 * designScaleY - height));
    // Above the form's rows, which lie under the list.
    list->listView->setTouchPriority(PopupPriority(newExamForm));
    // A plain pointer, which also serves as the sign that a list is open; closeDropList must reset
    // it whenever the list leaves the scene.
    optionPopup = list;
    addChild(list, kPopupOrder);
}

// May be called with no list open, for instance when two closings were asked for; then it just
// resets the kind.
void vqScoreUploadScene::closeDropList() {
    if (optionPopup)
        optionPopup->removeFromParent();
    optionPopup = nullptr;
    optionKind = kNoOptions;
}

bool vqScoreUploadScene::onDropListEvent(int id, void* p1, void*, void*) {
    // A touch outside the rows dismisses the list and leaves the earlier choice in place.
    if (id == CListView::kTouchRefused || id == CListView::kEmptyTapped) {
        // Closed after the form has seen the touch begin, so that the same touch does nothing else there.
        scheduleOnce(schedule_selector(vqScoreUploadScene::closeDropListLater), 0);
        return true;
    }
    if (id != CListView::kRowTapped)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCNode*>(p1));
    // Becomes -1 when the event brings no control.
    const int chosen = row ? static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData())) : -1;
    for (const auto& [itemId, label] : optionItems) {
        if (itemId != chosen)
            continue;
        // The visible label and the form record are updated together, since addExam sends the
        // record and the user sees the label. The first item with the chosen id wins.
        if (optionKind == kKindOptions) {
            SetChildText(newExamForm, "Label_169_2", label);
            form.examTypeId = itemId;
            form.examTypeName = label;
        } else if (optionKind == kSemesterOptions) {
            SetChildText(newExamForm, "Label_169_2_3", label);
            form.semesterIndex = itemId;
            form.semesterText = label;
        }
        break;
    }
    // Closed after the list has finished with the tap.
    scheduleOnce(schedule_selector(vqScoreUploadScene::closeDropListLater), 0);
    return true;
}

void vqScoreUploadScene::closeDropListLater(float) {
    closeDropList();
}

void vqScoreUploadScene::toggleDatePicker(CCNode* image) {
    // The same image opens and closes the calendar, so a second tap ends here instead of creating
    // another one.
    if (datePicker) {
        closeDatePicker();
        return;
    }
    // As wide as the form's rows, so that the week-day names fit.
    const float margin = kCalendarMargin * designScaleX;
    // The margin is taken off both sides: a form 750 wide at scale 1 leaves 750 - 2 * 40 = 670.
    datePicker =
        vqCalendarNode::create(newExamForm->getContentSize().width - 2 * margin, ccc4(255, 255, 255, 255));
    if (!datePicker)
        return;
    if (auto* mark = CLCImage::create()) {
        const float side = kMarkSize * designScaleX;
        mark->InitWithRect(CCSize(side, side), CCPointZero, kWhite);
        mark->SetImageFile(CCFileUtils::sharedFileUtils()->fullPathForFilename(kMarkImage).c_str());
        datePicker->SetHeaderImage(mark);
    }
    datePicker->SetCompactMargins();
    datePicker->headerColor = kBorder;
    datePicker->titleColor = kWhite;
    datePicker->titleFontSize = 40 * designScaleY;
    datePicker->rowGap = 36 * designScaleY;
    // The colours, font size and row gap above are plain field assignments, so the layout is
    // refreshed once they are set.
    datePicker->UpdateLayout();
    datePicker->event.SetHandler(this, event_selector(vqScoreUploadScene::onCalendarEvent), nullptr);
    // Just the height comes from the tapped image; the left edge comes from the form plus the
    // margin, so the calendar lines up with the form wherever the image stands.
    const CCPoint at = convertToNodeSpace(image->getParent()->convertToWorldSpace(image->getPosition()));
    const CCPoint formAt =
        convertToNodeSpace(newExamForm->getParent()->convertToWorldSpace(newExamForm->getPosition()));
    // With the top left corner as anchor, the calendar hangs down from its position whatever its
    // height.
    datePicker->setAnchorPoint(ccp(0, 1));
    datePicker->setPosition(ccp(formAt.x + margin, at.y - 10 * designScaleY));
    datePicker->setTouchPriority(PopupPriority(newExamForm));
    addChild(datePicker, kPopupOrder);
    datePicker->ShowMonth(form.examDate.year, form.examDate.month, form.examDate.day);
}

void vqScoreUploadScene::closeDatePicker() {
    if (!datePicker)
        return;
    // The handler is detached before the node is removed, so no event from the calendar can reach
    // this scene while it is being taken down.
    datePicker->event.SetHandler(nullptr, nullptr, nullptr);
    datePicker->removeFromParent();
    datePicker = nullptr;
}

bool vqScoreUploadScene::onCalendarEvent(int id, void* p1, void*, void*) {
    if (id == vqCalendarNode::kEventTouchOutside) {
        scheduleOnce(schedule_selector(vqScoreUploadScene::closeDatePickerLater), 0);
        return true;
    }
    // Both events carry a date in p1, and both change the exam date: turning to another month
    // already moves it. The difference is that a picked day also closes the calendar, while a
    // shown month leaves it open for further choice.
    if ((id != vqCalendarNode::kEventPicked && id != vqCalendarNode::kEventMonthShown) || !p1)
        return false;
    form.examDate = *static_cast<vqCalendarDate*>(p1);
    // The date is rebuilt from its own time value first and its semester updated after that, so
    // the semester follows from the rebuilt date.
    form.examDate.SetTime(form.examDate.ToTime());
    form.examDate.UpdateSemester();
    showExamDate();
    if (id == vqCalendarNode::kEventPicked)
        scheduleOnce(schedule_selector(vqScoreUploadScene::closeDatePickerLater), 0);
    return true;
}

void vqScoreUploadScene::closeDatePickerLater(float) {
    closeDatePicker();
}

void vqScoreUploadScene::openRangePicker() {
    CCScene* scene = vqPickerScene::scene();
    // The picker travels in the user data of the scene that wraps it, so the cast relies on
    // vqPickerScene::scene() having put it there.
    auto* picker = scene ? static_cast<vqPickerScene*>(scene->getUserData()) : nullptr;
    if (!picker)
        return;
    // Set before the scene is pushed, so the picker can already reach hasChildren and loadItems
    // when it appears.
    picker->SetDelegate(this);
    picker->HideSearchBar();
    CCDirector::sharedDirector()->pushScene(scene);
}

bool vqScoreUploadScene::hasChildren(vqPickerScene*, int level, int) {
    // The root has a child once fillGradeAndClasses has found the grade. One level down, the
    // answer comes from the user's own zones in filterDocument, while loadItems lists the classes
    // from the delegate's cache.
    if (level == 0)
        return filterDocument->getObject("grade", false) != nullptr;
    std::vector<vqJsonNode*>* classes = filterDocument->getArray("classes");
    return level == kGradeLevel && classes && !classes->empty();
}

void vqScoreUploadScene::loadItems(vqPickerScene* scene, int level, int id, CCArray* out) {
    // Remembered because the classes may arrive later, in onClassListReply, which has to tell this
    // picker about them.
    pickerNotifier = scene;
    vqJson* grade = filterDocument->getObject("grade", false);
    if (!grade || !out)
        return;
    const auto chosen = [&](int itemId) {
        return std::find(form.selectedIds.begin(), form.selectedIds.end(), itemId) != form.selectedIds.end();
    };
    // The root holds a single row, the grade, which starts expanded and is also marked selected if
    // its id is among the chosen ones.
    if (level == 0) {
        const int gradeId = grade->getInt("id", 0);
        out->addObject(
            vqPickerObject::create(kGradeLevel, gradeId, grade->getString("name", ""),
                                   chosen(gradeId) ? kSelectedExpanded : vqPickerObject::kExpanded));
        return;
    }
    if (level != kGradeLevel || !ownerDelegate)
        return;
    vqJson* cache = ownerDelegate->getGradeClassCache();
    std::vector<vqJsonNode*>* grades = cache ? cache->getArray("grades") : nullptr;
    if (!grades || grades->empty()) {
        // With nothing cached, out stays empty for now. The temporary object just carries the
        // level and id through the request, so that the reply can name the branch that was
        // waiting.
        requestClassList(vqPickerObject::create(kGradeLevel, id, "tmp", 0));
        return;
    }
    for (vqJsonNode* node : *grades) {
        vqJson* entry = node->getObject();
        std::vector<vqJsonNode*>* classes = entry ? entry->getArray("classes") : nullptr;
        // The cache may hold several grades, so entries with another id are passed over, as are
        // those without a class array.
        if (!entry || entry->getInt("id", 0) != id || !classes)
            continue;
        for (vqJsonNode* classNode : *classes)
            if (vqJson* zone = classNode->getObject()) {
                const int zoneId = zone->getInt("id", 0);
                out->addObject(vqPickerObject::create(kClassLevel, zoneId, zone->getString("name", ""),
                                                      chosen(zoneId) ? vqPickerObject::kSelected : 0));
            }
    }
}

void vqScoreUploadScene::ForgetNotifier(vqPickerNotifier* notifier) {
    // A notifier other than the remembered one changes nothing, so an older picker can't unhook a
    // newer one.
    if (pickerNotifier == notifier)
        pickerNotifier = nullptr;
}

void vqScoreUploadScene::onSelected(vqPickerScene*, const std::vector<int>& ids) {
    vqJson* grade = filterDocument->getObject("grade", false);
    // An empty choice keeps the previous selection and label.
    if (ids.empty() || !grade)
        return;
    form.selectedIds.clear();
    std::string text;
    // The grade's own id in first place means the whole grade, and further ids are dropped. With
    // grade id 7, a choice of 7 and 301 stores just 7, while 301 and 302 store both and show their
    // names joined by a comma.
    if (ids.front() == grade->getInt("id", 0)) {
        form.wholeGrade = true;
        form.selectedIds = {ids.front()};
        text = grade->getString("name", "");
    } else {
        form.wholeGrade = false;
        form.selectedIds = ids;
        for (int id : ids)
            text += (text.empty() ? "" : ",") + ZoneName(id);
    }
    if (auto* label = dynamic_cast<CLCText*>(newExamForm->FindByName("Label_169_0_0"))) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
    }
}

void vqScoreUploadScene::requestClassList(CCObject* item) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    // The fixed part has 37 characters and an int needs at most 11, so the text and its terminator
    // fit.
    char url[96];
    std::snprintf(url, sizeof url, "/rest/classes/classlist.ashx?zone_id=%d", queryTarget.schoolId);
    // The item has to outlive this call, as the client hands it back with the reply. The reference
    // is given up in onClassListReply, or right below if the request isn't accepted, since no
    // reply would then release it.
    if (item)
        item->retain();
    if (!client->Request(url, this, httpresponse_selector(vqScoreUploadScene::onClassListReply), item) &&
        item)
        item->release();
}

void vqScoreUploadScene::onClassListReply(int status, vqHttpResponse* response, void* userData) {
    auto* item = static_cast<vqPickerObject*>(userData);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // After a failed reply or once the scene is closed there is no data, but control still runs to
    // the end so that the item is released.
    std::vector<vqJsonNode*>* data = reply && !closed ? reply->getArray("data") : nullptr;
    if (ownerDelegate && data && !data->empty()) {
        vqJson* cache = ownerDelegate->getGradeClassCache();
        // Cleared just here, once a reply with entries is in hand, so an empty or failed one
        // leaves the earlier cache as it was.
        cache->clear(true);
        cache->setEmptyArray("grades");
        // Finds the grade object already made for a number. The pointers lead to entries held by
        // the cache, so the map is of use no longer than this loop.
        std::map<int, vqJson*> grades;
        int kept = 0;
        for (vqJsonNode* node : *data) {
            vqJson* entry = node->getObject();
            // Counts before comparing, so exactly kMaxClasses entries get through; the next one
            // ends the loop, as does an entry that is no object.
            if (!entry || ++kept > kMaxClasses)
                break;
            const int gradeId = entry->getInt("grade", 0);
            // A reference to the map's slot, which is null for a new grade, so assigning to it
            // also fills the map. Entries of grades 7, 7 and 8 make two grade objects, with two
            // classes and one.
            vqJson*& grade = grades[gradeId];
            if (!grade) {
                grade = new vqJson();
                grade->setInt("id", gradeId);
                grade->setString("name", entry->getString("grade_name", ""));
                grade->setEmptyArray("classes");
                cache->appendObjectToArray("grades", grade, true);
            }
            auto* zone = new vqJson();
            zone->setInt("id", entry->getInt("zone_id", 0));
            zone->setString("name", entry->getString("zone_name", ""));
            // The grade is already in the cache by now, so this relies on the cache holding that
            // same object and not a copy.
            grade->appendObjectToArray("classes", zone, true);
        }
        // The picker may have been closed in the meantime; ForgetNotifier then leaves null here
        // and the filled cache simply waits for the next opening.
        if (item && pickerNotifier)
            pickerNotifier->OnItemsLoaded(item->level, item->id);
    }
    if (item)
        item->release();
}

void vqScoreUploadScene::addExam() {
    // While one request is out, further taps are dropped, so the same exam isn't sent twice.
    if (!newExamMode || addExamOut)
        return;
    form.schoolId = queryTarget.schoolId;
    // The check boxes are read at submission, so their state lives in the controls until now.
    form.publishOrder =
        vqNewExamForm::PublishOrder(optionChecked("Panel_57_0"), optionChecked("Panel_57_1"),
                                    optionChecked("Panel_57_0_high"), optionChecked("Panel_57_1_ava"));
    // Null means the form may be sent; otherwise the text says why not, and nothing goes out.
    if (const char* refusal = form.Refusal()) {
        showMessage(refusal);
        return;
    }
    // Owned here and freed when this method returns, whether or not the call was accepted.
    std::unique_ptr<vqJson> params = form.AddExamParams();
    if (!vqScoreService::Call("addexam", params.get(), this,
                              httpresponse_selector(vqScoreUploadScene::onAddExamReply), nullptr))
        return;
    // Set just after the call was accepted: a refused call brings no reply to clear the flag, and
    // the button would stay dead.
    addExamOut = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlackText);
}

void vqScoreUploadScene::onAddExamReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the checks, so the form can be submitted again after a reply of whatever
    // outcome.
    addExamOut = false;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    // Hidden before the early return, or the waiting box would stay up after a failed reply.
    GetDialogServices().HideWaitingBox();
    if (!reply || closed)
        return;
    vqJson* v = reply->getObject("v", false);
    if (!v) {
        showMessage("@scorequery_exam_new_error");
        return;
    }
    const int examId = v->getInt("exam_id", 0);
    const int isNew = v->getInt("is_new", 0);
    // Without an exam id nothing was created, new or not.
    if (examId <= 0) {
        showMessage("@scorequery_exam_new_error");
        return;
    }
    // Stored before the new flag is tested, so the document also names an exam that already
    // existed.
    examDocument.clear(true);
    examDocument.setInt("eid", examId);
    examDocument.setInt("new", isNew);
    // For an existing exam the message is shown and the form stays live on step 0. A reply without
    // the flag reads as 0 and ends here too.
    if (isNew == 0) {
        showMessage("@scorequery_exam_exist");
        return;
    }
    // Turned off before the step changes, so the form ignores touches and addExam refuses to run
    // again until openNewExamForm is called.
    newExamMode = false;
    gotoStep(1);
}
