// The basic-information editors' picks: cover and teacher pictures, receiver range, grades and subject.
#include "features/live/vqLiveEditBaseShared.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/live/vqLiveScope.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kMenuZOrder = 200;
// Ahead of the read-only fields, behind the bottom menu's mask.
constexpr int kRowTouchPriority = -10;
// Share of the shorter screen side used for the teacher picture's square: on a 720 by 1280 screen,
// GetClipSize gives 504 by 504.
constexpr float kTeacherClipShare = 0.7f;
constexpr const char* kAddPicture = "ui/NewLiveV2/add_picture.png";

// Without a picture the add sign shows, so that the row says what a tap does.
void ShowPicture(CLCImage* image, const std::string& address) {
    // The callers pass the result of a cast that may have failed, so a layout without the image
    // control ends here.
    if (!image)
        return;
    // Cleared before either branch, so the result does not depend on what the image held before.
    image->ClearImage();
    if (address.empty())
        image->SetImageFile(kAddPicture);
    else
        image->SetImageURL(address.c_str());
}

}  // namespace

// The row is kept even when its image is missing: it can still be tapped, and showCover still
// stores the address.
void vqLiveEditBaseShared::adoptCover(const std::string& address) {
    m_pCoverRow = adopt("Panel_cover");
    m_pCoverImage = dynamic_cast<CLCImage*>(m_pCoverRow ? m_pCoverRow->FindByName("Image_64") : nullptr);
    showCover(address);
}

// Rows first: showTeacherPicture returns early while m_pTeacherImage is null, so showing before
// adopting would lose the stored address.
void vqLiveEditBaseShared::adoptTeacherPicture(const char* addRow, const std::string& stored) {
    adoptTeacherPictureRows(addRow);
    showStoredTeacherPicture(stored);
}

void vqLiveEditBaseShared::adoptTeacherPictureRows(const char* addRow) {
    m_pTeacherAddRow = adopt(addRow);
    m_pTeacherImageRow = adopt("Panel_71", false);
    m_pTeacherImage =
        dynamic_cast<CLCImage*>(m_pTeacherImageRow ? m_pTeacherImageRow->FindByName("Image_63") : nullptr);
}

// The record's own address wins. Only when it is empty does the picture kept in the user settings
// stand in, and without settings the address stays empty, which brings up the add row.
void vqLiveEditBaseShared::showStoredTeacherPicture(const std::string& stored) {
    std::string address = stored;
    vqJson* settings = vqApp::GetUserSettings();
    if (address.empty() && settings)
        address = settings->getChildString(kSettingsSection, kTeacherImageKey, "");
    showTeacherPicture(address);
}

// Stores the address whether or not there is an image to show it in, unlike showTeacherPicture.
void vqLiveEditBaseShared::showCover(const std::string& address) {
    m_coverAddress = address;
    ShowPicture(m_pCoverImage, address);
}

// Once a picture is known its row replaces the add row.
void vqLiveEditBaseShared::showTeacherPicture(const std::string& address) {
    // Without the image control nothing changes at all: the address keeps its former value and the
    // add row is not hidden in favour of an empty row.
    if (!m_pTeacherImage)
        return;
    m_teacherAddress = address;
    ShowPicture(m_pTeacherImage, address);
    // This flips the flags only, so a list already on screen needs refreshList afterwards, as
    // OnReturnFile does. An empty address shows the add row and hides the picture row; any other
    // address does the reverse.
    for (Row& row : m_rows) {
        if (row.control == m_pTeacherImageRow)
            row.shown = !address.empty();
        if (row.control == m_pTeacherAddRow)
            row.shown = address.empty();
    }
}

// Hands back two things: the row, which receives the tap, and the edit inside it, which shows the
// choice. A row without the edit is still returned through the pointer and still opens its pick,
// but the result is null and the callers then skip the text.
CLCEdit* vqLiveEditBaseShared::adoptChoice(const char* name, const char* hint, CLCBase** row) {
    *row = adopt(name);
    auto* edit = *row ? dynamic_cast<CLCEdit*>((*row)->FindByName("TextField_13")) : nullptr;
    if (edit) {
        // The row's tap opens the choice; the field only shows it.
        edit->inputEnabled = false;
        // cocos2d asks smaller priorities first, so 0 puts the field behind the row layer at -10.
        edit->SetTouchPriority(0);
        edit->SetHint(GetRscString(hint));
    }
    return edit;
}

// The rows must be adopted before the values are shown, because showChoices writes through the
// edits that adoptChoiceRows finds.
void vqLiveEditBaseShared::adoptChoices(const std::string& scope, const std::vector<int32_t>& grades,
                                        int32_t subject) {
    adoptChoiceRows();
    showChoices(scope, grades, subject);
}

void vqLiveEditBaseShared::adoptChoiceRows() {
    m_pScopeEdit = adoptChoice("Panel_live_scope", "@livevideo_new_scope_holder", &m_pScopeRow);
    // A meeting has a receiver range but no grades or subject. Their row and edit pointers are not
    // set here, so the code that uses them tests for null.
    if (isMeeting()) {
        dropRow("Panel_age");
        dropRow("Panel_subject");
        return;
    }
    m_pGradeEdit = adoptChoice("Panel_age", "@livevideo_new_grade_holder", &m_pGradeRow);
    m_pSubjectEdit = adoptChoice("Panel_subject", "@livevideo_new_subject_holder", &m_pSubjectRow);
}

void vqLiveEditBaseShared::showChoices(const std::string& scope, const std::vector<int32_t>& grades,
                                       int32_t subject) {
    // The stored text becomes a range here, since both the selector and the description work on
    // the range and not on the text.
    m_scope = vqLiveVideoV2::ReadLiveScope(scope);
    showScopeText();
    if (isMeeting())
        return;
    m_grades = grades;
    if (m_pGradeEdit)
        m_pGradeEdit->SetPlainText(vqLiveVideoV2::LiveIdNames(m_grades, filterTexts(kGradePicker)));
    m_subjectKey = subject;
    // -1 means that no subject is chosen. The edit is then left alone, so the hint set by
    // adoptChoice is not replaced by a looked-up name.
    if (m_pSubjectEdit && m_subjectKey != -1)
        m_pSubjectEdit->SetPlainText(vqLiveVideoV2::LiveIdNames({m_subjectKey}, filterTexts(kSubjectPicker)));
}

// The picture and choice rows open their picks on a tap, ahead of their read-only fields.
void vqLiveEditBaseShared::initRowTouches() {
    // Must run after the rows are adopted: it registers the pointers as they are now and skips the
    // null ones. A row adopted later has to go through addRowTouch. If the layer cannot be
    // created, m_pTouches stays null and addRowTouch does nothing.
    m_pTouches = CTouchLayerColor::create();
    if (!m_pTouches)
        return;
    m_pTouches->setOpacity(0);
    m_pTouches->EnableTouchWithPriority(kRowTouchPriority);
    // Inside the list, so that rows scrolled out of its view (under the title bar, say) take no tap.
    m_pList->listView->addChild(m_pTouches);
    for (CLCBase* row :
         {m_pCoverRow, m_pTeacherAddRow, m_pTeacherImageRow, m_pScopeRow, m_pGradeRow, m_pSubjectRow})
        if (row)
            m_pTouches->AddTouchNode(row, this, touchnode_selector(vqLiveEditBaseShared::onRowTouched),
                                     false);
}

// For rows besides the six picks. They share the handler, and onRowTapped passes them on to
// onOwnRowTapped.
void vqLiveEditBaseShared::addRowTouch(CLCBase* row) {
    if (m_pTouches && row)
        m_pTouches->AddTouchNode(row, this, touchnode_selector(vqLiveEditBaseShared::onRowTouched), false);
}

void vqLiveEditBaseShared::onRowTouched(CCNode* node, int phase) {
    // Only the end of a touch counts, so one tap opens one pick. A node that is not a CLCBase
    // becomes null in the cast and is ignored by onRowTapped.
    if (phase == ui::TOUCH_EVENT_ENDED)
        onRowTapped(dynamic_cast<CLCBase*>(node));
}

void vqLiveEditBaseShared::onRowTapped(CLCBase* row) {
    // Some entries can be null, for instance the grade and subject rows of a meeting. That is why
    // row is tested before the search and again after it: a null row would otherwise match a null
    // entry.
    const CLCBase* picks[] = {m_pCoverRow, m_pTeacherAddRow, m_pTeacherImageRow,
                              m_pScopeRow, m_pGradeRow,      m_pSubjectRow};
    if (row && std::find(std::begin(picks), std::end(picks), row) == std::end(picks)) {
        // Reached before locked() is asked: the lock below covers the six picks only, and a
        // handler for other rows has to ask for itself.
        onOwnRowTapped(row);
        return;
    }
    if (!row || locked())
        return;
    if (row == m_pCoverRow)
        openPictureMenu(kCoverPick);
    else if (row == m_pTeacherAddRow)
        openPictureMenu(kTeacherPick);
    else if (row == m_pTeacherImageRow)
        openPictureMenu(kTeacherPicturePick);
    else if (row == m_pScopeRow)
        openScopeSelector();
    else if (row == m_pGradeRow)
        openPicker(kGradePicker);
    else if (row == m_pSubjectRow)
        openPicker(kSubjectPicker);
}

void vqLiveEditBaseShared::openPictureMenu(int kind) {
    vqBottomPopupLayer* menu = vqBottomPopupLayer::create();
    if (!menu)
        return;
    vqDetachActiveEditor();
    SetPickMode(1);
    // Remembered because the clip size, the clip ratio, the returned file and the clear item all
    // arrive later in calls that do not say which picture they are for.
    m_pickKind = kind;
    // Clearing is offered for a cover that has a picture; the teacher's picture can only be
    // replaced.
    if (kind == kCoverPick && !m_coverAddress.empty())
        menu->addItemWithSelector("@mysetup_banner_clear", this,
                                  bottompopupitem_selector(vqLiveEditBaseShared::onClearPicture));
    menu->addItemWithSelector("@pickphoto", this,
                              bottompopupitem_selector(CEasyScene::OnPickFileStorageClicked));
    menu->addItemWithSelector("@takephoto", this,
                              bottompopupitem_selector(CEasyScene::OnTakePhotoAltClicked));
    addChild(menu, kMenuZOrder);
}

void vqLiveEditBaseShared::onClearPicture(CCObject*, int phase) {
    if (phase != ui::TOUCH_EVENT_ENDED || m_pickKind != kCoverPick)
        return;
    // The empty address brings back the add sign and also removes the clear item from the next
    // menu.
    showCover("");
    refreshList();
}

// The teacher's picture is cut to a square, the cover to the size of its own image control. An
// unknown kind, or a control missing from the layout, gives 0 by 0.
void vqLiveEditBaseShared::GetClipSize(CCSize* out) {
    const CCSize screen = getContentSize();
    if ((m_pickKind == kTeacherPick || m_pickKind == kTeacherPicturePick) && m_pTeacherImage) {
        const float side = kTeacherClipShare * std::min(screen.width, screen.height);
        *out = CCSize(side, side);
    } else if (m_pickKind == kCoverPick && m_pCoverImage) {
        *out = m_pCoverImage->getContentSize();
    } else {
        *out = CCSize(0, 0);
    }
}

float vqLiveEditBaseShared::GetClipAspectRatio() {
    // The height test avoids a division by zero. A cover control of 320 by 180 gives about 1.78;
    // everything else gives 1, which agrees with the teacher's square.
    if (m_pickKind == kCoverPick && m_pCoverImage && m_pCoverImage->getContentSize().height > 0)
        return m_pCoverImage->getContentSize().width / m_pCoverImage->getContentSize().height;
    return 1;
}

void vqLiveEditBaseShared::OnReturnFile(const char* path, int, int) {
    // A missing or empty path keeps the current picture.
    if (!path || !*path)
        return;
    if (m_pickKind == kCoverPick)
        showCover(path);
    else if (m_pickKind == kTeacherPick || m_pickKind == kTeacherPicturePick)
        showTeacherPicture(path);
    // Needed because a first teacher picture swaps the add row for the picture row, and
    // showTeacherPicture has only set the flags for that.
    refreshList();
}

void vqLiveEditBaseShared::openPicker(int mode) {
    CCScene* scene = vqPickerScene::scene();
    auto* picker = scene ? static_cast<vqPickerScene*>(scene->getUserData()) : nullptr;
    if (!picker)
        return;
    // Set before the scene is pushed: loadItems and onSelected serve both pickers and tell them
    // apart by this mode alone.
    m_pickerMode = mode;
    picker->SetDelegate(this);
    CCDirector::sharedDirector()->pushScene(scene);
}

// The choices form a flat list: level 0 is the only one with items, and loadItems adds nothing for
// a deeper one.
bool vqLiveEditBaseShared::hasChildren(vqPickerScene*, int level, int) {
    return level == 0;
}

void vqLiveEditBaseShared::loadItems(vqPickerScene*, int level, int, CCArray* out) {
    if (level != 0 || !out)
        return;
    for (const auto& [key, text] : filterTexts(m_pickerMode)) {
        // -1 is the value m_subjectKey uses for no subject, so an entry with that key is not
        // offered as a choice.
        if (key == -1)
            continue;
        // Grades can be ticked together, a subject only alone: with m_grades holding 3 and 5 both
        // entries are ticked, while a subject key of 7 ticks entry 7 and no other.
        const bool ticked = m_pickerMode == kGradePicker
                                ? std::find(m_grades.begin(), m_grades.end(), key) != m_grades.end()
                                : key == m_subjectKey;
        if (vqPickerObject* item = vqPickerObject::create(1, key, text.c_str(), ticked ? 1 : 0))
            out->addObject(item);
    }
}

// The result replaces the former choice instead of adding to it. For the subject the first id
// counts: 4 and 9 give 4, and an empty result gives -1 with an empty text.
void vqLiveEditBaseShared::onSelected(vqPickerScene*, const std::vector<int>& ids) {
    const FilterTexts& texts = filterTexts(m_pickerMode);
    if (m_pickerMode == kGradePicker) {
        m_grades.assign(ids.begin(), ids.end());
        if (m_pGradeEdit)
            m_pGradeEdit->SetPlainText(vqLiveVideoV2::LiveIdNames(m_grades, texts));
        return;
    }
    m_subjectKey = ids.empty() ? -1 : ids.front();
    if (m_pSubjectEdit)
        m_pSubjectEdit->SetPlainText(ids.empty() ? std::string()
                                                 : vqLiveVideoV2::LiveIdNames({m_subjectKey}, texts));
}

// The selector starts from the current range and answers through onScopeChosen. Until that call
// m_scope is unchanged, so leaving the selector without a choice keeps the old range.
void vqLiveEditBaseShared::openScopeSelector() {
    if (!GetClassToolServices().ShowRangeSelector(m_scope, 0, isMeeting(), this,
                                                  (SEL_vqRangeChosen)(&vqLiveEditBaseShared::onScopeChosen),
                                                  rangeApp()))
        GetDialogServices().ShowMsgBox("@msg_livevideo_screen_missing", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

void vqLiveEditBaseShared::onScopeChosen(const GroupSelectorRange& range, void*) {
    m_scope = range;
    showScopeText();
}

void vqLiveEditBaseShared::showScopeText() {
    if (!m_pScopeEdit)
        return;
    // Every name comes with its separator; the last one is not shown.
    std::string text = GetClassToolServices().DescribeRangeSelection(m_scope, ";");
    // Turns "A;B;" into "A;B". The test for an empty text has to come first, as back() on an empty
    // string is undefined.
    if (!text.empty() && text.back() == ';')
        text.pop_back();
    m_pScopeEdit->SetPlainText(text);
}
