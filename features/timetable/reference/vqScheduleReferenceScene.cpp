#include "features/timetable/reference/vqScheduleReferenceScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/records/vqSectionTimeGaps.h"
#include "features/timetable/requests/vqScheduleMgrSubjectsInfo.h"
#include "features/timetable/screen/vqScheduleEntryMenu.h"
#include "features/timetable/vqScheduleEditScreens.h"
#include "features/timetable/vqScheduleTexts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollStrips.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

constexpr const char* kDayBoxes[vqScheduleReferenceScene::kDays] = {
    "CheckBox_monday", "CheckBox_tuesday", "CheckBox_wednesday", "CheckBox_thursday", "CheckBox_friday"};
constexpr int kHeaderOrder = 100;
constexpr int kDayViewTag = 1000;
// Ahead of the cells and the list, which still get every touch.
constexpr int kSwipePriority = -150;
constexpr ccColor3B kWhite = {255, 255, 255};

void Centre(CCNode* node, const CCSize& parent) {
    const CCSize size = node->getContentSize();
    const CCPoint anchor = node->isIgnoreAnchorPointForPosition() ? CCPointZero : node->getAnchorPoint();
    node->setPosition(CCPoint((parent.width - size.width) / 2 + anchor.x * size.width,
                              (parent.height - size.height) / 2 + anchor.y * size.height));
}

std::string Cut(const std::string& text, int chars) {
    std::string cut = text;
    vq_utf8_truncate(cut.data(), chars);
    cut.resize(std::strlen(cut.c_str()));
    return cut;
}

}  // namespace

CCScene* vqScheduleReferenceScene::scene(vqScheduleData* data) {
    return data ? CEasyScene::SceneOfNew(new vqScheduleReferenceScene(data)) : nullptr;
}

vqScheduleReferenceScene::vqScheduleReferenceScene(vqScheduleData* newData)
    : data(newData), sectionTimes(vqSectionTimeGaps::create()), m_strips(vqScrollStrips::create()) {
    data->retain();
    sectionTimes->retain();
    m_strips->retain();
}

vqScheduleReferenceScene::~vqScheduleReferenceScene() {
    m_strips->Detach();
    m_strips->release();
    m_menu.reset();
    if (m_header)
        m_header->removeFromParent();
    for (CLCBase* kept : {m_weekTemplate, m_rowTemplate, m_cellTemplate, m_cellLabel, m_header})
        CC_SAFE_RELEASE(kept);
    sectionTimes->release();
    data->release();
}

bool vqScheduleReferenceScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindLayout())
        return false;
    setTouchEnabled(true);
    return true;
}

bool vqScheduleReferenceScene::BindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* host = root->FindByName("ListView_130");
    CLCBase* top = root->FindByName("Panel_top");
    CLCBase* place = root->FindByName("ListView_158");
    CLCBase* reference = root->FindByName("Panel_reference");
    m_title = FindChildAs<CLCText>(top, "Label_5");
    m_arrow = top ? top->FindByName("Image_15") : nullptr;
    CLCBase* button = reference ? reference->FindByName("Button_ion01") : nullptr;
    if (!host || !place || !m_title || !button)
        return false;
    m_weekTemplate = CLCBase::TakeTemplate(host, "Panel_week");
    m_rowTemplate = CLCBase::TakeTemplate(host, "Panel_courses");
    m_cellTemplate = CLCBase::TakeTemplate(host, "Button_monday");
    m_cellLabel = CLCBase::TakeTemplate(m_cellTemplate, "Label_91");
    if (!m_weekTemplate || !m_rowTemplate || !m_cellTemplate || !m_cellLabel ||
        !m_weekTemplate->FindByName(kDayBoxes[0]) || !m_rowTemplate->FindByName("Button_time"))
        return false;
    for (const char* hidden : {"Image_guide_page", "Panel_time"}) {
        if (CLCBase* node = root->FindByName(hidden))
            node->setVisible(false);
    }
    BindPopSceneOnClick(root->FindByName("Button_return"));
    top->AddTouchNode(m_title, this, touchnode_selector(vqScheduleReferenceScene::OnTitleTouch), false);
    if (m_arrow)
        top->AddTouchNode(m_arrow, this, touchnode_selector(vqScheduleReferenceScene::OnTitleTouch), false);
    CLCBase* rowTemplate = CLCBase::TakeTemplate(place, "Panel_157");
    m_menu = std::make_unique<vqScheduleEntryMenu>(place, rowTemplate, root);
    CC_SAFE_RELEASE(rowTemplate);
    place->setVisible(false);
    m_menu->onChosen = [this](int index) { ChooseCandidate(index); };
    button->event.SetHandler(this, event_selector(vqScheduleReferenceScene::OnReferenceButton), nullptr);
    MakeHeader();
    const float headerHeight = m_weekTemplate->getContentSize().height;
    m_body = CListView::create();
    m_body->InitWithViewSize(
        CCSize(host->getContentSize().width, host->getContentSize().height - headerHeight),
        CListView::kDirectionVertical, 0);
    m_body->setPosition(host->getPosition());
    host->getParent()->addChild(m_body, host->getZOrder());
    host->setVisible(false);
    m_header->setPosition(
        CCPoint(host->getPositionX(), host->getPositionY() + host->getContentSize().height - headerHeight));
    return true;
}

void vqScheduleReferenceScene::MakeHeader() {
    m_header = CLCBase::Clone(m_weekTemplate);
    m_header->retain();
    m_header->setVisible(true);
    // Monday 0 .. Sunday 6: at the weekend no day is today.
    const int today = vqScheduleShowView::TodayColumn();
    CLCBase* monday = m_weekTemplate->FindByName(kDayBoxes[0]);
    const float dayWidth = monday->getContentSize().width;
    CCScrollView* days =
        vqScrollStrips::MakeStrip(CCSize(DayViewWidth(), monday->getContentSize().height), kDays * dayWidth);
    days->setPosition(monday->getPosition());
    m_header->addChild(days, kHeaderOrder, kDayViewTag);
    for (int day = 0; day < kDays; ++day) {
        if (auto* box = FindChildAs<CLCCheckButton>(m_header, kDayBoxes[day])) {
            box->retain();
            box->removeFromParent();
            box->setPosition(CCPoint(day * dayWidth, box->getPositionY() - monday->getPositionY()));
            days->getContainer()->addChild(box);
            box->release();
            box->SetChecked(day == today);
            box->setTouchEnabled(false);
        }
    }
    m_strips->SetHeader(days);
    static_cast<CLCBase*>(rootControl)->addChild(m_header, kHeaderOrder);
}

void vqScheduleReferenceScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    data->lessons->removeAllObjects();
    BuildGrid();
    if (data->refCandidates.size() == 1 && m_arrow)
        m_arrow->setVisible(false);
    if (!data->refCandidates.empty())
        ChooseCandidate(0);
}

void vqScheduleReferenceScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

void vqScheduleReferenceScene::ChooseCandidate(int index) {
    if (index < 0 || index >= static_cast<int>(data->refCandidates.size()))
        return;
    m_current = index;
    LoadCandidate();
}

void vqScheduleReferenceScene::LoadCandidate() {
    const vqScheduleCandidate& candidate = data->refCandidates[static_cast<size_t>(m_current)];
    m_title->SetText(candidate.name.c_str());
    if (m_arrow) {
        const float width =
            std::min(MeasureTextWidth(candidate.name.c_str(), m_title), m_title->getContentSize().width);
        m_arrow->setPositionX((getContentSize().width + width) / 2 + m_arrow->getContentSize().width / 2);
    }
    ++m_load;
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client)
        return;
    const std::string path = "/newtimetable/timetable/student?studentid=" + std::to_string(candidate.id) +
                             "&classid=" + std::to_string(data->classId);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
    if (!client->Request(path.c_str(), this,
                         httpresponse_selector(vqScheduleReferenceScene::OnTimetableReply),
                         reinterpret_cast<void*>(m_load)))
        GetDialogServices().HideWaitingBox();
}

void vqScheduleReferenceScene::OnTimetableReply(int status, vqHttpResponse* response, void* userData) {
    // A reply for a candidate no longer chosen would show one pupil's lessons under another's name.
    if (reinterpret_cast<intptr_t>(userData) != m_load)
        return;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    m_shownLoad = m_load;
    ShowTimetable(*reply);
}

void vqScheduleReferenceScene::ShowTimetable(vqJson& reply) {
    data->lessons->removeAllObjects();
    vqJson* body = reply.getObject("data", false);
    if (body) {
        sectionTimes->ParseSections(*body);
        if (const std::vector<vqJsonNode*>* courses = body->getArray("Courses")) {
            for (const vqJsonNode* node : *courses) {
                if (node->kind != vqJsonNode::kObject || !node->value.object)
                    continue;
                vqScheduleLessonInfo* lesson = vqScheduleLessonInfo::create();
                if (!lesson->ParseJson(*node->value.object))
                    continue;
                lesson->exists = true;
                data->lessons->addObject(lesson);
                if (!sectionTimes->GetStartTime(lesson->section))
                    sectionTimes->SetTimes(lesson->section, lesson->startTime, lesson->endTime);
            }
        }
    }
    BuildGrid();
}

void vqScheduleReferenceScene::BuildGrid() {
    m_strips->ClearRows();
    m_body->RemoveAllCells();
    m_cells.clear();
    for (int section = 1; section <= kSections; ++section)
        m_body->AddNode(MakeRow(section));
    m_body->Reload();
}

CLCBase* vqScheduleReferenceScene::MakeRow(int section) {
    CLCBase* row = CLCBase::Clone(m_rowTemplate);
    row->setVisible(true);
    if (CLCBase* base = row->FindByName("Panel_di"))
        row->setContentSize(CCSize(row->getContentSize().width, base->getContentSize().height));
    CLCBase* time = row->FindByName("Button_time");
    if (auto* number = FindChildAs<CLCText>(time, "Label_86"))
        number->SetText(std::to_string(section).c_str());
    if (CLCBase* start = time->FindByName("Label_87"))
        start->setVisible(false);
    sectionTimes->EnsureSection(section);
    CLCBase* monday = m_weekTemplate->FindByName(kDayBoxes[0]);
    const float dayWidth = monday->getContentSize().width;
    CCScrollView* days =
        vqScrollStrips::MakeStrip(CCSize(DayViewWidth(), row->getContentSize().height), kDays * dayWidth);
    days->setPosition(CCPoint(monday->getPositionX(), 0));
    row->addChild(days, 0, kDayViewTag);
    std::vector<CLCButton*> cells;
    for (int day = 1; day <= kDays; ++day) {
        vqScheduleLessonInfo* lesson = nullptr;
        CCObject* item = nullptr;
        CCARRAY_FOREACH(data->lessons, item) {
            auto* candidate = static_cast<vqScheduleLessonInfo*>(item);
            if (candidate->week == day && candidate->section == section)
                lesson = candidate;
        }
        if (!lesson) {
            lesson = vqScheduleLessonInfo::create();
            lesson->week = day;
            lesson->section = section;
            data->lessons->addObject(lesson);
        }
        CLCButton* cell = CLCButton::create();
        CLCColorButtonStyle style;
        style.text = "";
        style.size = m_cellTemplate->getContentSize();
        style.fillColor = lesson->exists ? vqScheduleShowView::ColumnColour(day) : kWhite;
        cell->pressedFillColor = style.fillColor;
        cell->pressedFillSet = true;
        cell->InitColorButton(style, 0);
        cell->setAnchorPoint(CCPointZero);
        cell->Build();
        cell->setPosition(CCPoint((day - 1) * dayWidth,
                                  (row->getContentSize().height - cell->getContentSize().height) / 2));
        if (lesson->exists) {
            if (auto* label = dynamic_cast<CLCText*>(CLCBase::Clone(m_cellLabel))) {
                label->setVisible(true);
                label->SetText(Cut(lesson->subject, kSubjectChars).c_str());
                Centre(label, cell->getContentSize());
                cell->addChild(label);
            }
            cell->event.SetHandler(this, event_selector(vqScheduleReferenceScene::OnCellClicked), lesson);
        }
        days->getContainer()->addChild(cell);
        cells.push_back(cell);
    }
    days->setContentOffset(CCPoint(m_strips->Offset(), 0), false);
    m_strips->AddRow(days);
    m_cells.push_back(cells);
    return row;
}

float vqScheduleReferenceScene::DayViewWidth() const {
    // The room right of the section column; the days scroll only when they are wider.
    return m_weekTemplate->getContentSize().width - m_weekTemplate->FindByName(kDayBoxes[0])->getPositionX();
}

bool vqScheduleReferenceScene::InBody(const CCPoint& point) const {
    const CCPoint corner = m_body->convertToWorldSpace(CCPointZero);
    const CCSize size = m_body->getViewSize();
    return CCRect(corner.x, corner.y, size.width, size.height).containsPoint(point);
}

void vqScheduleReferenceScene::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kSwipePriority, false);
}

bool vqScheduleReferenceScene::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!InBody(touch->getLocation()))
        return false;
    m_strips->Begin(touch->getLocation());
    return true;
}

void vqScheduleReferenceScene::ccTouchMoved(CCTouch* touch, CCEvent*) {
    m_strips->Move(touch->getLocation(), InBody(touch->getLocation()));
}

void vqScheduleReferenceScene::ccTouchEnded(CCTouch* touch, CCEvent*) {
    m_strips->End(InBody(touch->getLocation()));
}

void vqScheduleReferenceScene::ccTouchCancelled(CCTouch*, CCEvent*) {
    m_strips->Cancel();
}

CLCButton* vqScheduleReferenceScene::CellAt(int week, int section) const {
    if (section < 1 || section > static_cast<int>(m_cells.size()) || week < 1 || week > kDays)
        return nullptr;
    return m_cells[static_cast<size_t>(section - 1)][static_cast<size_t>(week - 1)];
}

bool vqScheduleReferenceScene::OnCellClicked(int id, void*, void*, void* userData) {
    auto* lesson = static_cast<vqScheduleLessonInfo*>(userData);
    if (id != vqEvents::kClicked || !lesson || !lesson->exists)
        return false;
    data->operation = vqScheduleData::kChangeLesson;
    lesson->SetStartTime(sectionTimes->GetStartTime(lesson->section));
    lesson->SetEndTime(sectionTimes->GetEndTime(lesson->section));
    lesson->readOnly = true;
    vqScheduleEditScreens::Push(vqScheduleEditScreens::CreateLessonScene(data, lesson));
    return true;
}

void vqScheduleReferenceScene::OnTitleTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || data->refCandidates.size() <= 1 || m_menu->IsOpen())
        return;
    std::vector<vqScheduleEntryMenu::Row> rows;
    for (size_t i = 0; i < data->refCandidates.size(); ++i) {
        if (static_cast<int>(i) != m_current)
            rows.push_back({static_cast<int>(i), data->refCandidates[i].name});
    }
    m_menu->Open(rows);
}

void vqScheduleReferenceScene::ShowMessage(const char* key) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBox(GetRscString(key, ""), {{"@btntxt_ok", vqAnswers::kOk}});
}

bool vqScheduleReferenceScene::OnReferenceButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (m_referencing)
        return true;
    // Only the timetable the user looks at is copied.
    if (!ShowsCurrent()) {
        ShowMessage("@schedule_master_reference_fail");
        return true;
    }
    data->refUserId = data->refCandidates[static_cast<size_t>(m_current)].id;
    m_referencing = data->requests->ReferenceTimetable(
        *data, this, schedule_selector_reply(vqScheduleReferenceScene::OnReferenceReply), data->kind);
    if (!m_referencing)
        ShowMessage("@schedule_master_reference_fail");
    return true;
}

void vqScheduleReferenceScene::OnReferenceReply(int status, void*) {
    if (status != vqScheduleMgrSubjectsInfo::kStatusOk) {
        m_referencing = false;
        ShowMessage("@schedule_master_reference_fail");
        return;
    }
    data->reloadOnReturn = true;
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBoxFor(GetRscString("@schedule_master_reference_ok", ""),
                                          {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqScheduleReferenceScene::OnReferenceDone));
}

void vqScheduleReferenceScene::OnReferenceDone(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}
