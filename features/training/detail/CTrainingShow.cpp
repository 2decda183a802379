/*
 * Shows an institution's page as one list: posters, name, rating, contact rows, gifts, lessons,
 * teachers and introduction, with the comments loaded below. init sets up the list and the shared
 * helper, and entering the page calls BuildPage on the first visit or after the record's change
 * counter moved. Taps on the rows all arrive in onRowEvent, which passes numbered actions to the
 * helper or opens the lesson or teacher. The helper gets no lesson or teacher, so its comments and
 * reservation concern the institution itself.
 */
#include "features/training/detail/CTrainingShow.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/mooc/public/CMoocType.h"
#include "features/training/detail/CLCTrainingLesson.h"
#include "features/training/detail/vqTrainingPageRows.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "features/training/vqTrainingLabel.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/common/vqFramedNodes.h"
#include "ui/scene/CNewCommonTitle.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CStdButtonNode.h"
#include "ui/widgets/nodes/vqNodeRow.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kGrey = {80, 80, 80};
constexpr ccColor3B kSeparator = {236, 236, 236};
constexpr ccColor3B kBadge = {255, 0, 0};
constexpr int kListZOrder = 100;

// Scales the picture to the wanted height: a 70-unit picture for a height of 35 gets 0.5. The
// height check avoids dividing by 0, and a picture that fails to load gives null.
CCSprite* Arrow(float height) {
    CCSprite* arrow = CCSprite::create("images/ico/arrow.png");
    if (arrow && arrow->getContentSize().height > 0) {
        arrow->setColor(kText);
        arrow->setScale(height / arrow->getContentSize().height);
    }
    return arrow;
}

CCSprite* Icon(const char* path, float height) {
    CCSprite* icon = CCSprite::create(path);
    if (icon && icon->getContentSize().height > 0)
        icon->setScale(height / icon->getContentSize().height);
    return icon;
}

}  // namespace

CTrainingShow::CTrainingShow(CTrainingInfo* record, const vqTrainingScreens::TypeList* types) {
    m_record.reset(record);
    // The type list may be null, and then nothing is added.
    if (types)
        for (CMoocType* type : *types)
            m_types.append(type);
}

// A null record is refused here because the rest of the screen reads the record without checking
// it.
CTrainingShow* CTrainingShow::create(CTrainingInfo* record, const vqTrainingScreens::TypeList* types) {
    if (!record)
        return nullptr;
    auto* screen = new CTrainingShow(record, types);
    if (!screen->init()) {
        // Deleted directly, as the screen has not been handed to the autorelease pool yet.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CTrainingShow::scene(CTrainingInfo* record, const vqTrainingScreens::TypeList* types) {
    CTrainingShow* screen = create(record, types);
    return screen ? SceneHolding(screen) : nullptr;
}

// Ends what could still call back into this screen: the helper's links, its own requests and a
// message box it has open.
CTrainingShow::~CTrainingShow() {
    m_helper->Detach();
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    GetDialogServices().CloseMsgBoxOf(this);
}

bool CTrainingShow::init() {
    if (!CCommonScene::init())
        return false;
    m_scale = GetScreenStateServices().GetDesignScale();
    m_font = 35 * m_scale;
    setColor(ccWHITE);
    UseNewTitleBar(ccWHITE, GetRscString("@tr_s_title"), false, kText);
    // Only users who may manage the institution get the button; its tap comes back through
    // OnCommand as kManage.
    if (CNewCommonTitle* bar = GetNewTitleBar(); bar && m_record->CanManage()) {
        bar->AddButton("ui/Training/more.png", kManage);
        bar->UpdateLayout();
    }
    m_list = CListView::create();
    if (!m_list || !m_list->InitWithViewSize(mainSize, CListView::kDirectionVertical, 0))
        return false;
    m_list->setPosition(mainPosition);
    m_list->EnableShowNext(true);
    m_list->SetHandler(this, event_selector(CTrainingShow::onListEvent), nullptr);
    addChild(m_list, kListZOrder);
    // Goes before BuildBottomBar, which reads the records. With no lesson the bar offers a
    // reservation only if the institution has a phone gift.
    m_helper->SetRecords(m_record.get(), nullptr, nullptr);
    return m_helper->BuildBottomBar(this, m_list);
}

void CTrainingShow::onEnter() {
    CCommonScene::onEnter();
    // A return from a lesson or teacher page leaves the list as it was, unless the record changed
    // in between.
    if (!m_entered || m_record->changeCounter != m_seen)
        BuildPage();
    m_entered = true;
}

// Handles the manage button alone and leaves other commands to the base class. The first value is
// the node the menu is opened for.
bool CTrainingShow::OnCommand(int id, void* p1, void* p2, void* userData) {
    if (id != kManage)
        return CCommonScene::OnCommand(id, p1, p2, userData);
    ShowManageMenu(static_cast<CCNode*>(p1));
    return true;
}

bool CTrainingShow::onListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    m_helper->GetComments()->LoadComments(false);
    return true;
}

// Builds everything anew from the record. Rows are first collected in an array, then sized, built
// and added in that order, and the comments are requested at the end.
void CTrainingShow::BuildPage() {
    CTrainingInfo* record = m_record.get();
    // Noted at the start, so the next onEnter compares with the state this build shows.
    m_seen = record->changeCounter;
    m_list->RemoveAllCells();
    // The section's cells were just removed with the others, so it has to start over and disregard
    // replies to its earlier requests.
    m_helper->GetComments()->Reset(m_list, record, nullptr, nullptr);
    // An empty comment page may have switched paging off during the last build, so it is switched
    // on again.
    m_list->EnableShowNext(true);
    CCArray* rows = CCArray::create();
    const float width = m_list->getViewSize().width;
    if (record->posters) {
        CLCImageList* posters = CLCImageList::create();
        // The row is added only if the data yields at least one picture; otherwise the page starts
        // with the name.
        if (posters && posters->InitFromJson(record->posters.get(), width) && posters->GetImageCount() > 0) {
            posters->gap = posters->borderGap = posters->lrBorderGap = posters->tbBorderGap = 0;
            posters->cropRatio = 1.7777778f;
            posters->showMode = CLCImageList::kStrip;
            rows->addObject(posters);
        }
    }
    CLCNodeContainer* name = CLCNodeContainer::create();
    name->AddLabelYaHei(record->name.substr(0, kTrainingMaxLabelText).c_str(), kText, 0, 45 * m_scale);
    rows->addObject(name);
    addRatingRow(rows);
    if (!record->openTime.empty())
        AddInfoRow(rows, "ui/Training/opentime.png", record->openTime, 0, true);
    // The address row draws its own line only when no note follows. With a note the line comes
    // after the note, so that both read as one entry.
    AddInfoRow(rows, "ui/Training/address.png", record->address, CTrainingHelper::kMap, record->addressNote.empty());
    if (!record->address.empty() && !record->addressNote.empty()) {
        CLCNodeContainer* note = CLCNodeContainer::create();
        note->AddNode(TrainingLabel(record->addressNote, 30 * m_scale, width - 3 * m_font, kGrey), 0, 0, 1, 0);
        // Indents the note by an icon's height plus a gap, to set it under the address text rather
        // than under the icon.
        note->lrBorderGap += m_font + note->gap;
        rows->addObject(note);
        CLCEmpty::AddSeparator(rows, 0, kSeparator);
    }
    AddInfoRow(rows, "ui/Training/phone.png", record->phone, CTrainingHelper::kPhones, true);
    if (!record->phoneCallGift.empty())
        AddGiftRow(rows, "@tr_s_gift", record->phoneCallGift, "@tr_s_getgift", CTrainingHelper::kReserve);
    // This gift is for reading only: it has no button, and action 0 leads nowhere.
    if (!record->gift.empty())
        AddGiftRow(rows, "@tr_s_lgift", record->gift, nullptr, 0);
    addLessons(rows);
    addTeachers(rows);
    vqTrainingPageRows::AddIntro(rows, record->intro, width);
    for (unsigned i = 0; i < rows->count(); ++i) {
        // The cast is unchecked, so the add methods may put only CLCBase rows in the array.
        auto* row = static_cast<CLCBase*>(rows->objectAtIndex(i));
        row->SetLayoutWidth(width);
        row->Build();
        m_list->AddNode(row);
    }
    m_list->Reload();
    m_list->ScrollToBeginning(false);
    m_helper->GetComments()->LoadComments(false);
}

void CTrainingShow::addRatingRow(CCArray* rows) {
    const CTrainingInfo* record = m_record.get();
    CLCNodeContainer* rating = CLCNodeContainer::create();
    const CTrainingScoreInfo& stars = record->starScore;
    // A sum of 9 over 2 ratings gives 4.5 stars. No ratings gives 0 without dividing, and the
    // clamp below keeps odd totals within the five stars.
    const float average = stars.count > 0 ? static_cast<float>(stars.sum) / static_cast<float>(stars.count) : 0;
    rating->AddNode(CreateStarRatingNode(std::clamp(average, 0.0f, 5.0f), 1.2f * m_font), 0, 0, 1, 0);
    // An institution nobody has rated shows just the star row, without the count and the three
    // part scores.
    if (stars.count != 0) {
        std::string count;
        FormatRscString(&count, "@tr_s_scnt", stars.count);
        rating->AddNode(TrainingLabel(count, 30 * m_scale, 0, kText), 0, 0, 1, 0);
        const std::pair<const CTrainingScoreInfo*, const char*> scores[] = {{&record->effectScore, "@tr_ec_score1"},
                                                                            {&record->teacherScore, "@tr_ec_score2"},
                                                                            {&record->environmentScore, "@tr_ec_score3"}};
        for (const auto& [score, caption] : scores)
            rating->AddNode(score->CreateScoreLabel(caption), 0, 0, 1, 0);
    }
    // The arrow scrolls down to the comment section, so it is left out when there are no comments
    // to reach.
    if (record->commentCount > 0)
        rating->AddNode(Arrow(m_font), CTrainingHelper::kToComments, 2, 1, 0);
    rating->event.SetHandler(this, event_selector(CTrainingShow::onRowEvent), nullptr);
    rows->addObject(rating);
}

// Adds an icon and text row, or nothing at all, not even the line, for empty text. Icon, text and
// arrow carry the same action, so a tap on each of them does the same. With action 0 there is no
// arrow, and onRowEvent ignores the tap.
void CTrainingShow::AddInfoRow(CCArray* rows, const char* icon, const std::string& text, int action, bool separator) {
    if (text.empty())
        return;
    const float width = m_list->getViewSize().width;
    CLCNodeContainer* row = CLCNodeContainer::create();
    row->AddNode(Icon(icon, m_font), action, 0, 1, 0);
    // Four font sizes are kept free for the icon, the arrow and the gaps: a list 720 wide with
    // font 35 leaves 580. The lower limit keeps the width positive on a very narrow list.
    row->AddNode(TrainingLabel(text, m_font, std::max(1.0f, width - 4 * m_font), kText), action, 0, 1, 0);
    if (action != 0)
        row->AddNode(Arrow(m_font), action, 2, 1, 0);
    row->event.SetHandler(this, event_selector(CTrainingShow::onRowEvent), nullptr);
    rows->addObject(row);
    if (separator)
        CLCEmpty::AddSeparator(rows, 0, kSeparator);
}

// Adds a framed badge, the gift text and, if a caption is given, a button on the right that
// carries the action.
void CTrainingShow::AddGiftRow(CCArray* rows, const char* badge, const std::string& text, const char* button,
                               int action) {
    const float width = m_list->getViewSize().width;
    CLCNodeContainer* row = CLCNodeContainer::create();
    CCNode* frame = MakeFramedLabel(badge, 0.7f * m_font, kBadge);
    CCNode* getGift = button ? MakeStdButtonNode(200, GetRscString(button), ccWHITE, 3, 30 * m_scale / 48) : nullptr;
    // The text gets what badge, button and four gaps of 20 leave: at scale 1, a width of 720 with
    // a badge of 60 and a button of 200 leaves 720 - 60 - 200 - 80 = 380.
    const float textWidth = std::max(1.0f, width - vqShownWidth(frame) - vqShownWidth(getGift) - 4 * 20 * m_scale);
    row->AddNode(frame, 0, 0, 1, 20 * m_scale);
    row->AddNode(TrainingLabel(text, 30 * m_scale, textWidth, kGrey), 0, 0, 1, 20 * m_scale);
    if (getGift)
        row->AddNode(getGift, action, 2, 1, 0);
    row->event.SetHandler(this, event_selector(CTrainingShow::onRowEvent), nullptr);
    rows->addObject(row);
    CLCEmpty::AddSeparator(rows, 0, kSeparator);
}

// Goes through the lessons once for each group, so auditions come first, then trials, then the
// rest, each group in the record's own order.
void CTrainingShow::addLessons(CCArray* rows) {
    const auto inGroup = [](const CTrainingLessonInfo* lesson, int group) {
        if (group == 0)
            return (lesson->tag & CLCTrainingLesson::kAudition) != 0;
        if (group == 1)
            return (lesson->tag & CLCTrainingLesson::kTrial) != 0;
        // The last group takes lessons with neither bit. The refund bits don't matter: tag 0xC
        // still lands here.
        return (lesson->tag & (CLCTrainingLesson::kAudition | CLCTrainingLesson::kTrial)) == 0;
    };
    for (int group = 0; group < 3; ++group) {
        bool first = true;
        for (CTrainingLessonInfo* lesson : m_record->lessons) {
            if (!lesson || !inGroup(lesson, group))
                continue;
            // The wide gap sets a group apart and thin ones divide its lessons: 20 and then 2 at
            // scale 1, the thin one never below 1. An empty group adds no gap.
            vqTrainingPageRows::AddSpacer(rows, first ? 20 * m_scale : std::max(2 * m_scale, 1.0f));
            first = false;
            AddLessonRow(rows, lesson);
        }
    }
}

void CTrainingShow::AddLessonRow(CCArray* rows, CTrainingLessonInfo* lesson) {
    CLCTrainingLesson* row = CLCTrainingLesson::create();
    row->setOpacity(255);
    // The lesson is set before BuildPage builds the row, whose content depends on it.
    row->SetLesson(m_record.get(), lesson);
    row->event.SetHandler(this, event_selector(CTrainingShow::onRowEvent), nullptr);
    rows->addObject(row);
}

void CTrainingShow::addTeachers(CCArray* rows) {
    // Copied in the record's order, because onRowEvent uses the strip's selected value as an index
    // into the record's teachers.
    std::vector<CTrainingTeacherInfo*> teachers(m_record->teachers.begin(), m_record->teachers.end());
    // The strip may be null, and then there is nothing to attach the handler to.
    if (CLCMultiNodeButton* strip = vqTrainingPageRows::AddTeacherStrip(rows, teachers))
        strip->event.SetHandler(this, event_selector(CTrainingShow::onRowEvent), nullptr);
}

// Serves the rows of the whole page and tells them apart by event id: a tapped node brings its
// action number, a lesson row its lesson, and the teacher strip itself. Other events are reported
// as not handled.
bool CTrainingShow::onRowEvent(int id, void* p1, void* p2, void*) {
    if (id == CLCNodeContainer::kEventNodeTapped) {
        const int action = static_cast<int>(reinterpret_cast<intptr_t>(p2));
        // Plain labels were added with id 0, so tapping them does nothing.
        return action != 0 && m_helper->DoAction(action);
    }
    if (id == CLCBase::kEventItemTouch) {
        OpenLesson(static_cast<CTrainingLessonInfo*>(p2));
        return true;
    }
    if (id == CLCMultiNodeButton::kEventTapped && p1) {
        const int index = static_cast<CLCMultiNodeButton*>(p1)->GetSelectedValue();
        // The index is checked against the present list, since the record may have changed after
        // the strip was built. One out of range opens nothing but still counts as handled.
        if (index >= 0 && static_cast<size_t>(index) < m_record->teachers.size())
            OpenTeacher(m_record->teachers[static_cast<size_t>(index)]);
        return true;
    }
    return false;
}

// The scene comes from a factory that may not be set. Then, or when it returns none, the user gets
// a notice with the lesson's name. A null lesson does nothing.
void CTrainingShow::OpenLesson(CTrainingLessonInfo* lesson) {
    vqTrainingScreens& screens = vqTrainingScreens::Get();
    CCScene* scene = lesson && screens.lessonScene ? screens.lessonScene(m_record.get(), lesson) : nullptr;
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    else if (lesson)
        vqAppEntryFactories::TellNotInThisVersion(lesson->name);
}

void CTrainingShow::OpenTeacher(CTrainingTeacherInfo* teacher) {
    vqTrainingScreens& screens = vqTrainingScreens::Get();
    // Works as for lessons: a missing factory or scene leads to the notice, and a null teacher is
    // ignored.
    CCScene* scene = teacher && screens.teacherScene ? screens.teacherScene(m_record.get(), teacher) : nullptr;
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    else if (teacher)
        vqAppEntryFactories::TellNotInThisVersion(teacher->name);
}
