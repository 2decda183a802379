/*
 * Edits a record's basic information through fields adopted from a layout. Building and filling
 * are separate: init collects the controls and drops the rows a meeting lacks, and the first entry
 * copies the record into them. A field whose row was dropped stays null, and the later steps read
 * that null as "this record has no such value". On completion the fields are gathered into a plain
 * form, and one function either writes it to the record or returns the text that refuses it. The
 * start bypasses the form: the chooser works on the record itself and calls back to refresh the
 * field.
 */
#include "features/live/legacy/vqLiveEditBaseScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLegacyLiveBaseForm.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveStartChooser.h"
#include "features/live/vqLiveScope.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kTeacherNameLength = 8;
constexpr int kNameLength = 30;
constexpr ccColor3B kNameColour{33, 33, 33};
// Rows a meeting does not have.
constexpr const char* kLessonRows[] = {"Panel_teacher_name", "Panel_teacher_tx", "Panel_71",
                                       "Panel_live_fare",    "Panel_target",     "Panel_0"};

}  // namespace

vqLiveEditBaseScene::vqLiveEditBaseScene(vqLiveData* hub, vqLiveItemInfo* item)
    : vqLiveEditBaseOver(hub, item) {}

vqLiveEditBaseScene::~vqLiveEditBaseScene() {
    // init may return before the chooser is made, so the pointer can still be null here.
    if (m_pStart)
        m_pStart->release();
}

CCScene* vqLiveEditBaseScene::scene(vqLiveData* hub, vqLiveItemInfo* item) {
    if (!hub || !item)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveEditBaseScene(hub, item));
}

bool vqLiveEditBaseScene::isMeeting() const {
    return m_pItem->isMeeting();
}

// Builds the rows only: the record fills them on the first entry.
bool vqLiveEditBaseScene::init() {
    if (!initFrame(kLayout, "ListView_71"))
        return false;
    // These rows go before anything is adopted, and the same isMeeting test below skips adopting
    // them.
    if (isMeeting())
        for (const char* name : kLessonRows)
            dropRow(name);
    m_pNameEdit = adoptCoverAndName("", "Panel_course", "Panel_course_name", "", false);
    // The size is kept now because replaceNameField builds its own edit from it on the first
    // entry.
    if (m_pNameEdit)
        m_nameFontSize = m_pNameEdit->fontSize;
    initTime();
    if (!isMeeting()) {
        m_pTeacherNameEdit = editOf(adopt("Panel_teacher_name"), false);
        if (m_pTeacherNameEdit)
            m_pTeacherNameEdit->SetMaxLength(kTeacherNameLength);
        adoptTeacherPictureRows("Panel_teacher_tx");
        m_pPriceEdit = editOf(adopt("Panel_live_fare"), false);
        filterPrices(m_pPriceEdit);
    }
    adoptChoiceRows();
    adoptRoleBoxes();
    initChannel();
    adopt("Panel_end");
    initRowTouches();
    addRowTouch(m_pTimeRow);
    refreshList();
    // The callback captures this scene. The reference taken by new is the one the destructor
    // releases.
    m_pStart = new vqLiveStartChooser(this, m_pItem, [this] { showStart(); });
    return m_pNameEdit != nullptr;
}

void vqLiveEditBaseScene::onEnter() {
    // Asked before the base entry runs, so the answer cannot depend on what that entry changes.
    const bool first = IsFirstEnter();
    vqLiveEditBaseOver::onEnter();
    if (first)
        showRecord();
}

// What the record holds, shown once: later entries come back from a pick and keep what the user changed.
void vqLiveEditBaseScene::showRecord() {
    replaceNameField();
    // A negative price leaves the field as the layout has it; zero is a real price and shows as
    // 0.0.
    if (m_pPriceEdit && m_pItem->livePrice >= 0) {
        // Always one decimal here: 1200 shows as 12.0.
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", m_pItem->livePrice / 100.0);
        m_pPriceEdit->SetPlainText(text);
    }
    showStart();
    if (!isMeeting()) {
        showTeacherName(m_pTeacherNameEdit, m_pItem->teacherName);
        showStoredTeacherPicture(m_pItem->headImg);
    }
    if (coverImage() && !m_pItem->img.empty())
        showCover(m_pItem->img);
    showChoices(m_pItem->scope, m_pItem->grade, m_pItem->subject);
    if (!m_pItem->recRole.empty())
        showRoles(m_pItem->recRole);
    if (m_hasChannel)
        m_channel.load(m_pItem->appId, m_pItem->subTag);
    refreshList();
}

// The layout's name field gives way to an edit of the list's own, in the field's size, inset and hint.
void vqLiveEditBaseScene::replaceNameField() {
    CLCEdit* layoutField = m_pNameEdit;
    Row* row = nullptr;
    // A control's name may carry a suffix after "&", and only the part before it is compared.
    // Without "&", find gives npos and substr returns the whole name.
    for (Row& adopted : m_rows)
        if (adopted.control->name.substr(0, adopted.control->name.find('&')) == "Panel_course_name")
            row = &adopted;
    CLCEdit* edit = row && layoutField ? CLCEdit::create() : nullptr;
    if (!edit)
        return;
    const CCSize rowSize = row->control->getContentSize();
    edit->name = "Panel_course_name";
    edit->editable = true;
    edit->fontSize = m_nameFontSize;
    edit->SetTextColor(kNameColour);
    edit->SetMaxLength(kNameLength);
    // The inset is the old field's left edge: at x 200 with anchor 0.5 and width 300 it is 200 -
    // 150 = 50.
    edit->gap =
        layoutField->getPositionX() - layoutField->getAnchorPoint().x * layoutField->getContentSize().width;
    edit->SetHint(layoutField->placeholder.c_str());
    // The edit fills the row less its margins but never gets lower than 1.2 lines: font 20, row 60
    // and margin 5 give max(24, 50) = 50.
    edit->height = std::max(1.2f * m_nameFontSize, rowSize.height - 2 * edit->frameMargin);
    edit->InitWithContent(nullptr, rowSize.width);
    edit->SetPlainText(m_pItem->name);
    edit->Build();
    edit->retain();
    // The row entry holds one reference to its control, so the old one is given up and the new
    // edit's retain takes its place. The hint and inset were read from the old field before this
    // point.
    row->control->release();
    row->control = edit;
    m_pNameEdit = edit;
}

// The start's field only shows it: a tap on the row opens the calendar.
void vqLiveEditBaseScene::initTime() {
    m_pTimeRow = adopt("Panel_live_time");
    m_pTimeEdit = m_pTimeRow ? dynamic_cast<CLCEdit*>(m_pTimeRow->FindByName("TextField_13")) : nullptr;
    // The arrow says that a tap picks the start.
    if (CLCBase* arrow = m_pTimeRow ? m_pTimeRow->FindByName("Image_14") : nullptr)
        arrow->setVisible(true);
    if (m_pTimeEdit) {
        m_pTimeEdit->inputEnabled = false;
        m_pTimeEdit->SetTouchPriority(0);
    }
}

void vqLiveEditBaseScene::showStart() {
    // A start of zero or less means none is set, and the field keeps its hint.
    if (!m_pTimeEdit || m_pItem->beginT <= 0)
        return;
    const std::time_t start = static_cast<std::time_t>(m_pItem->beginT);
    std::tm local{};
    localtime_r(&start, &local);
    std::string text;
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    FormatRscString(&text, "@livevideo_time_format", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min);
    m_pTimeEdit->SetPlainText(text);
}

void vqLiveEditBaseScene::initChannel() {
    CLCBase* row = isMeeting() ? nullptr : adopt("Panel_0");
    // True only when the row exists and its boxes were bound; loading and reading the channel both
    // depend on it.
    m_hasChannel = row && m_channel.bind(row);
}

void vqLiveEditBaseScene::onOwnRowTapped(CLCBase* row) {
    if (row == m_pTimeRow)
        onTimeTapped();
}

void vqLiveEditBaseScene::onTimeTapped() {
    if (m_pStart && m_pTimeEdit)
        m_pStart->open(m_pTimeEdit->getContentSize().width);
}

bool vqLiveEditBaseScene::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqLegacyLiveBaseForm form;
    form.name = TextOf(m_pNameEdit);
    // The has-flags let the form tell a row this record does not have from a field the user left
    // empty.
    form.hasPrice = m_pPriceEdit != nullptr;
    form.price = TextOf(m_pPriceEdit);
    form.hasTeacher = m_pTeacherNameEdit != nullptr;
    form.teacherName = TextOf(m_pTeacherNameEdit);
    form.teacherImage = teacherAddress();
    form.hasCover = coverImage() != nullptr;
    form.cover = coverAddress();
    form.roles = tickedRoles();
    if (m_hasChannel)
        m_channel.read(&form);
    form.scope = vqLiveVideoV2::WriteLiveScope(scope());
    form.grades = grades();
    form.subject = subjectKey();
    // An empty answer means the form was accepted. Otherwise the text is shown and the scene stays
    // open with the user's input intact.
    const std::string refused = ApplyLegacyLiveBaseForm(form, m_pItem);
    if (!refused.empty()) {
        GetDialogServices().ShowMsgBox(refused.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return true;
    }
    // Done after the form is applied, so the name and picture remembered are those the record now
    // holds.
    if (m_pTeacherNameEdit)
        RememberTeacher(m_pItem->teacherName, m_pItem->headImg);
    CCDirector::sharedDirector()->popScene();
    return true;
}
