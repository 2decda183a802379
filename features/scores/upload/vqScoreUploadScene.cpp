/*
 * Runs the exam list and the step switching of the score upload: init wires the list's layout,
 * onEnter asks for exam kinds and classes, and requestExamPage with onExamPageReply fills the list
 * page by page. A tap on a row either asks about a delete or stores the exam's id and goes to step
 * 1. The steps share retained widgets that showStep clears from the content and adds anew, so a
 * caller adds its own page after showStep. filterDocument holds the filter, the exam kinds and the
 * listed exams, and both queryTarget and the list's cells point into it.
 */
#include "features/scores/upload/vqScoreUploadScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/scores/vqExamFilter.h"
#include "features/scores/vqScoreQueryHelper.h"
#include "features/scores/vqScoreService.h"
#include "features/scores/upload/vqScorePreviewTable.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/vqCalendarNode.h"
#include "ui/widgets/vqScrollStrips.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kPlainMessageFlags = 0x20000;
constexpr int kWheelPriority = 1;
constexpr int kTitleButtonsOrder = 10;
constexpr float kListTapsBackSeconds = 0.5f;
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
// Shares the handler's user data with the public button tags, which start at 100, so the value
// must stay clear of those.
enum Control { kBackButton = 1 };

// Small numbers such as button tags and the list serial travel through the callbacks' untyped user
// data; FromData is the exact reverse.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

intptr_t FromData(void* data) {
    return reinterpret_cast<intptr_t>(data);
}

// "%04d-%02d-%02d" again, or "" when the text names no date.
std::string NormalDate(const std::string& text) {
    int year = 0;
    int month = 0;
    int day = 0;
    // Text after the day is ignored and missing zeros are filled in: "2024-3-5 08:00" becomes
    // "2024-03-05", while month 13 gives "".
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3 || year <= 0 || month < 1 ||
        month > 12 || day < 1 || day > 31)
        return "";
    // Room for any int: the compiler of the thread-checking build cannot see the bounds checked above.
    char date[40];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    return date;
}

// The reply's object records, at most limit of them.
std::vector<vqJson*> Records(vqJson* payload, size_t limit) {
    std::vector<vqJson*> records;
    std::vector<vqJsonNode*>* nodes = payload ? payload->getArray("record") : nullptr;
    if (!nodes)
        return records;
    for (vqJsonNode* node : *nodes) {
        // The limit counts the records kept, so nodes skipped for not being objects do not use it
        // up. The pointers are borrowed from the payload and last no longer than it does.
        if (records.size() >= limit)
            break;
        if (node->kind == vqJsonNode::kObject && node->value.object)
            records.push_back(node->value.object);
    }
    return records;
}

// Null is allowed because a screen whose init stopped midway is destroyed with some of its pieces
// still unset.
void Release(CCObject* held) {
    if (held)
        held->release();
}

}  // namespace

// Null when init refuses; the release then drops the only reference and runs the destructor. A
// finished screen comes back autoreleased, so the caller retains it or adds it to a parent.
vqScoreUploadScene* vqScoreUploadScene::create(int classId) {
    auto* screen = new vqScoreUploadScene(classId);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqScoreUploadScene::~vqScoreUploadScene() {
    // The wheel registration names the inner list view, so it has to go before the list itself is
    // released below.
    if (examList)
        GetPlatformInterface().UnregisterWheelScrollView(examList->listView);
    for (auto& [index, page] : stepPages)
        Release(page);
    for (CCObject* held : std::initializer_list<CCObject*>{
             titleBar, newExamBackdrop, newExamButton, examHeader, emptyView, examList, filterBar,
             listTopPanel, examCellTemplate, filterBarHost, dropDownTemplate})
        Release(held);
    releaseFormPieces();
    releasePreviewSteps();
}

// Also gives up the screen's own reference to the uploader, which is why the destructor does not
// mention the uploader itself.
void vqScoreUploadScene::releaseFormPieces() {
    for (CCObject* held :
         std::initializer_list<CCObject*>{newExamForm, optionListTemplate, optionRowTemplate})
        Release(held);
    vqDropUploadBatch(&uploader, true);
}

bool vqScoreUploadScene::init() {
    if (!CEasyScene::init())
        return false;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int role = user ? user->m_nUserRole : 0;
    const int schoolId = GetSessionDataServices().GetSchoolZoneId();
    if (role == kPupilRole || role == kParentRole || schoolId <= 0)
        return false;
    queryTarget.schoolId = schoolId;
    queryTarget.classId = classId;
    queryTarget.targetKind = kScoreTargetClass;
    filterDocument = vqExamFilter::MakeDefault(queryTarget.Key());
    // A borrowed pointer: filterDocument stays the owner. Later changes to the filter are made
    // inside this same document, so the pointer needs no refresh.
    queryTarget.filter = filterDocument.get();
    setTouchEnabled(false);
    if (!buildExamStep()) {
        CCLog("score upload: %s lacks its widgets", kExamLayout);
        return false;
    }
    showExamStep();
    step = 0;
    return true;
}

void vqScoreUploadScene::onEnter() {
    CEasyScene::onEnter();
    // onEnter runs again whenever a covered scene returns to the front; the flag keeps the kinds
    // and the class list from being asked for on each return.
    if (entered)
        return;
    entered = true;
    if (!queryTarget.examTypeList)
        requestExamTypes();
    requestClassList(nullptr);
}

void vqScoreUploadScene::cleanup() {
    // Goes up first, so that a reply arriving during or after the teardown already finds the
    // screen closed. The base cleanup comes last, once pop-ups, polling, the job and the preview's
    // strips have let go.
    closed = true;
    closeDropList();
    closeDatePicker();
    stopPolling();
    job.Stop();
    if (previewTable)
        previewTable->strips()->Detach();
    CEasyScene::cleanup();
}

bool vqScoreUploadScene::buildExamStep() {
    // A set list stands for a finished build, which lets gotoStep call this on each return to step
    // 0. A build that fails partway makes init give the whole screen up, so it is not met here
    // again.
    if (examList)
        return true;
    if (!LoadLayoutAsControls(kExamLayout))
        return false;
    titleBar = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Image_2")));
    CLCBase* back = titleBar ? titleBar->FindByName("Button_back") : nullptr;
    newExamBackdrop = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Button_27_0")));
    newExamButton = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Button_27")));
    examList = dynamic_cast<CLCListView*>(FindControl("ListView_95"));
    if (!titleBar || !back || !titleBar->FindByName("Label_6") || !newExamBackdrop || !newExamButton ||
        !examList || !examList->listView)
        return false;
    // Retained before it leaves its parent, whose reference could be the last one and would take
    // the list with it.
    examList->retain();
    examList->removeFromParent();
    back->event.SetHandler(this, event_selector(vqScoreUploadScene::onControlEvent), AsData(kBackButton));
    newExamButton->event.SetHandler(this, event_selector(vqScoreUploadScene::onControlEvent),
                                    AsData(kNewExamTag));
    examList->event.SetHandler(this, event_selector(vqScoreUploadScene::onExamListEvent), nullptr);

    // Two layouts are supported: the page panel is either a row inside the list or a panel beside
    // it. standalonePage records which, and showStep places the page accordingly.
    CLCBase* page = examList->FindByName("Panel_12");
    if (!page) {
        page = CLCBase::AsControl(FindControl("Panel_12"));
        standalonePage = page != nullptr;
    }
    if (!page)
        return false;
    stepPages[0] = CLCBase::TakeOut(page);
    // Worked example for the form's place: a title bar at y 600, content at y 0 and a page 80 high
    // give y 520.
    auto* content = CLCBase::AsControl(rootControl);
    // In form mode the page sits right under the title bar, above the form.
    formPosition =
        CCPoint(0, titleBar->getPositionY() - content->getPositionY() - page->getContentSize().height);
    if (!standalonePage)
        listTopPanel = CLCBase::TakeOut(examList->FindByName("Panel_132"));
    examHeader = CLCBase::TakeOut(examList->FindByName("Panel_166"));
    examCellTemplate = CLCBase::TakeOut(examList->FindByName("Panel_74"));
    filterBarHost = CLCBase::TakeOut(examList->FindByName("Panel_12_1"));
    dropDownTemplate =
        dynamic_cast<CLCListView*>(CLCBase::TakeOut(CLCBase::AsControl(FindControl("ListView_56_0"))));
    emptyView = CLCBase::TakeOut(examList->FindByName("Panel_23"));
    if (CLCBase* unused = page->FindByName("Panel_23_0"))
        unused->removeFromParent();
    // Button_82 is required because onExamListEvent recognises an exam row by it. The top panel is
    // demanded only of the layout that keeps the page inside the list.
    if ((!standalonePage && !listTopPanel) || !examHeader || !examCellTemplate || !filterBarHost ||
        !dropDownTemplate || !emptyView || !examCellTemplate->FindByName("Button_82"))
        return false;
    // Clears the sample rows that came with the layout. The header, cell template, filter host and
    // empty view had to be taken out before this, or they would go with the rows.
    examList->listView->RemoveAllCells();

    filterBar = vqSelector::create(filterBarHost, dropDownTemplate, false);
    if (!filterBar)
        return false;
    filterBar->retain();
    // A row the list builds again would drop the bar's own buttons and captions.
    filterBar->lazyBuild = false;
    filterBar->setContentSize(filterBarHost->getContentSize());
    filterBar->setPosition(filterBarHost->getPosition());
    filterBar->event.SetHandler(this, event_selector(vqScoreUploadScene::onSelectorEvent), nullptr);
    filterBar->setTarget(&queryTarget);
    filterBar->delegate = this;
    return buildExamForm();
}

// Returns whether the step's widgets could be built. The screen's own touch handling is switched
// off on each move, and of the four steps only the preview switches it on again here.
bool vqScoreUploadScene::gotoStep(int n) {
    setTouchEnabled(false);
    bool built = true;
    if (n == 0) {
        built = buildExamStep();
        if (built)
            showExamStep();
    } else if (n == 1) {
        built = buildUploadStep();
        if (built) {
            // templateAsked keeps a return to step 1 from asking a second time while the first
            // answer is still on its way.
            if (templateUrl.empty() && !templateAsked) {
                templateAsked = true;
                requestTemplatePath();
            }
            step = n;
            // showStep empties the content, so the upload page can only be added after it; the
            // finish page below follows the same order.
            showStep(1);
            CLCBase::AsControl(rootControl)->addChild(uploadPage);
            requestExamScope();
        }
    } else if (n == 2) {
        built = buildPreviewStep();
        if (built) {
            step = n;
            setTouchEnabled(true);
            preparePreview();
            showCheckErrors();
        }
    } else if (n == 3) {
        built = buildFinishStep();
        if (built) {
            step = n;
            showStep(3);
            CLCBase::AsControl(rootControl)->addChild(finishPage);
        }
    }
    step = n;
    return built;
}

// Rebuilds the content from the title bar up for step n. Clearing it does not destroy the shared
// pieces, because the screen holds a reference to each. The step's widgets must exist already:
// step 0 uses the exam list and step 2 the preview list.
void vqScoreUploadScene::showStep(int n) {
    closeDropList();
    closeDatePicker();
    auto* content = CLCBase::AsControl(rootControl);
    content->removeAllChildren();
    content->addChild(titleBar);
    CLCBase* back = titleBar->FindByName("Button_back");
    back->setVisible(false);
    // Asks count first, since the index operator alone would insert a null page for a step that
    // has none.
    CLCBase* page = stepPages.count(n) ? stepPages[n] : nullptr;
    const char* title = "";
    if (n == 0) {
        back->setVisible(true);
        // The page, header and filter bar are the same nodes each time, and a node can have only
        // one parent, so they must leave the list before they are added again.
        examList->listView->RemoveAllCells();
        if (page) {
            if (CLCBase* listTip = page->FindByName("Label_88"))
                listTip->setVisible(!newExamMode);
            if (CLCBase* formTip = page->FindByName("Label_88_1"))
                formTip->setVisible(newExamMode);
        }
        title = newExamMode ? "@scorequery_stage_examnew" : "@scorequery_stage_examlist";
        // In list mode an embedded page becomes the first row and scrolls with the exams. In form
        // mode, or in the standalone layout, it is put straight on the content; only the embedded
        // page needs formPosition then, the standalone one keeps the place its layout gave it.
        if (page && !newExamMode && !standalonePage)
            examList->AddItem(page, -1);
        else if (page) {
            if (newExamMode && !standalonePage)
                page->setPosition(formPosition);
            content->addChild(page);
        }
    } else if (n == 1) {
        back->setVisible(true);
        title = "@scorequery_stage_upload";
        if (page)
            content->addChild(page);
    } else if (n == 2) {
        previewList->listView->RemoveAllCells();
        title = "@scorequery_stage_preview";
        if (page && !standalonePage)
            previewList->AddItem(page, -1);
        else if (page)
            content->addChild(page);
    } else if (n == 3) {
        title = "@scorequery_stage_finish";
        if (page)
            content->addChild(page);
    }
    if (auto* label = dynamic_cast<CLCText*>(titleBar->FindByName("Label_6")))
        label->SetText(GetRscString(title, ""));
    // Both nodes are added on every step and merely hidden where they do not belong; in form mode
    // the backdrop stays while the button goes.
    newExamBackdrop->setVisible(n == 0);
    newExamButton->setVisible(n == 0 && !newExamMode);
    // Above the title bar, whose place they share.
    content->addChild(newExamBackdrop, kTitleButtonsOrder);
    content->addChild(newExamButton, kTitleButtonsOrder + 1);
}

void vqScoreUploadScene::showExamStep() {
    showStep(0);
    if (newExamMode) {
        showExamForm();
        return;
    }
    // Drops an unanswered delete question: a late "OK" then finds 0 and deletes nothing.
    pendingDelete = 0;
    examList->listView->EnableShowNext(true);
    CLCBase::AsControl(rootControl)->addChild(examList);
    // The fixed rows go in before the request, so the filter bar is already there while the first
    // page is loading.
    addListRows();
    requestExamPage(1);
}

// Expects a list that showStep(0) has just emptied, since it adds the same nodes again. Exam cells
// are appended after these rows.
void vqScoreUploadScene::addListRows() {
    if (listTopPanel)
        examList->AddItem(listTopPanel, -1);
    examList->AddItem(examHeader, -1);
    examList->AddItem(filterBar, -1);
}

void vqScoreUploadScene::requestExamTypes() {
    vqScoreService::RequestAllExamTypes(queryTarget.schoolId, this,
                                        httpresponse_selector(vqScoreUploadScene::onExamTypesReply), nullptr);
}

void vqScoreUploadScene::onExamTypesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    if (closed)
        return;
    if (!reply) {
        CCLog("Fetch exam type failed!");
        return;
    }
    const std::vector<vqJson*> records = Records(reply->getObject("v", false), kMaxReplyRecords);
    // queryTarget.examTypeList points into filterDocument, so a second reply must not replace the
    // object it points to.
    if (records.empty() || queryTarget.examTypeList)
        return;
    auto* kinds = new vqJson();
    kinds->setInt("sid", 0);
    kinds->setEmptyArray("records");
    for (size_t i = 0; i < records.size(); ++i) {
        vqJson* record = records[i];
        // Retired kinds are never offered.
        if (record->getInt("exam_state", 0) > 0)
            continue;
        // sid takes the first positive school id among the kinds that are kept.
        if (kinds->getInt("sid", 0) <= 0)
            kinds->setInt("sid", record->getInt("school_id", 0));
        // Only an active first kind is the form's preset.
        if (i == 0 && form.examTypeName.empty()) {
            form.examTypeId = record->getInt("exam_type_id", 0);
            form.examTypeName = record->getString("exam_type_name", "");
        }
        auto* item = new vqJson();
        item->setInt("id", record->getInt("exam_type_id", 0));
        item->setString("label", record->getString("exam_type_name", ""));
        kinds->appendObjectToArray("records", item, true);
    }
    filterDocument->setObject("examtypes", kinds, true);
    // Read back from the document, so the target borrows the document's object and not the local
    // pointer.
    queryTarget.examTypeList = filterDocument->getObject("examtypes", false);
    // The bar was built before the kinds were known, so its captions are brought up to date now.
    filterBar->refreshCaptions();
}

void vqScoreUploadScene::requestExamPage(int n) {
    pageIndex = n;
    // Only the last list request counts: a page 1 of an earlier filter carries the same page number.
    ++listSerial;
    // The waiting box goes up only for a request that was really sent, because the reply is what
    // takes it down.
    if (!vqScoreService::RequestClassAllExams(classId, n, filterDocument.get(), this,
                                              httpresponse_selector(vqScoreUploadScene::onExamPageReply),
                                              AsData(listSerial)))
        return;
    pageRequestOut = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

void vqScoreUploadScene::onExamPageReply(int status, vqHttpResponse* response, void* userData) {
    if (closed) {
        // The box belongs to the running scene and not to this screen, so it is taken down even
        // when the screen has closed.
        GetDialogServices().HideWaitingBox();
        return;
    }
    if (emptyView->getParent())
        emptyView->removeFromParent();
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    GetDialogServices().HideWaitingBox();
    // With request 4 still out, a filter change sends request 5; the reply carrying 4 ends here
    // and leaves pageRequestOut set for 5.
    if (FromData(userData) != listSerial)
        return;
    pageRequestOut = false;
    vqJson* payload = reply ? reply->getObject("v", false) : nullptr;
    if (!payload || payload->getInt("page_index", 0) != pageIndex)
        return;
    if (pageIndex == 1) {
        showStep(0);
        CLCBase::AsControl(rootControl)->addChild(examList);
        addListRows();
        examList->Relayout(0);
        // The cells keep raw pointers into "exams" as their user data. showStep(0) above has
        // removed those cells, so only now may the records be dropped.
        filterDocument->remove("exams", true);
        filterDocument->setEmptyArray("exams");
        shownExamCount = 0;
    }
    const std::vector<vqJson*> records = Records(payload, kMaxReplyRecords);
    // Fetched after the reset above, which puts a new array in place on page 1.
    std::vector<vqJsonNode*>* exams = filterDocument->getArray("exams");
    const bool full = static_cast<int>(records.size()) >= vqScoreService::kExamPageSize;
    // All three limits must allow another page. Page 2 of 5 with a full set of records goes on,
    // while a short page ends the list whatever page_count says. The exams are counted before this
    // page's records are added.
    morePages =
        full && pageIndex < payload->getInt("page_count", 0) && static_cast<int>(exams->size()) < kMaxExams;
    examList->listView->EnableShowNext(morePages);
    for (vqJson* record : records) {
        if (static_cast<int>(exams->size()) >= kMaxExams)
            break;
        auto* row = new vqJson();
        row->setInt("id", record->getInt("exam_id", 0));
        row->setString("name", record->getString("exam_name", ""));
        row->setString("objects", record->getString("grade_name", ""));
        row->setInt("creator", record->getInt("creator", 0));
        row->setInt("editor", record->getInt("editor", 0));
        row->setStdString("date", NormalDate(record->getString("exam_date", "")));
        filterDocument->appendObjectToArray("exams", row, true);
    }
    // shownExamCount carries over between pages, so only the exams just added get a cell. One
    // whose cell cannot be made is still counted, which keeps the index in step with the array.
    for (; shownExamCount < static_cast<int>(exams->size()); ++shownExamCount)
        if (CLCBase* cell = makeExamCell((*exams)[shownExamCount]->getObject()))
            examList->AddItem(cell, -1);
    examList->Relayout(0);
    if (shownExamCount == 0)
        CLCBase::AsControl(rootControl)->addChild(emptyView);
}

CLCBase* vqScoreUploadScene::makeExamCell(vqJson* row) {
    CLCBase* cell = CLCBase::Clone(examCellTemplate);
    if (!cell || !row)
        return nullptr;
    cell->setVisible(true);
    for (const char* name : {"Label_169_0_0_1", "Label_169_0_0_1_0_0"})
        if (auto* label = dynamic_cast<CLCText*>(cell->FindByName(name)))
            label->SetOverflowEllipsis(true, "..");
    vqScoreQueryHelper::setLabelText(cell, "Label_169_0_0_1", row->getString("name", ""), kBlack);
    vqScoreQueryHelper::setLabelText(cell, "Label_169_0_0_1_0", row->getString("date", ""), kBlack);
    vqScoreQueryHelper::setLabelText(cell, "Label_169_0_0_1_0_0", row->getString("objects", ""), kBlack);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Only the exam's creator sees the button. A record without a creator reads 0, so the test for
    // a positive user id keeps an unset id from matching it.
    if (CLCBase* remove = cell->FindByName("Button_82"))
        remove->setVisible(user && user->m_nUserID > 0 && row->getInt("creator", 0) == user->m_nUserID);
    // Borrowed from filterDocument and valid until page 1 is loaded again, which removes the cells
    // as well.
    cell->setUserData(row);
    return cell;
}

// The list reports a tap for the row as a whole, so the button is tested by hand in its own
// coordinates. Edges count as hits: on a button 60 wide, x 60 is inside and x 61 is not. A hidden
// button is never hit, so the tap opens the exam.
bool vqScoreUploadScene::touchesDeleteButton(CLCBase* row, const CCPoint& location) const {
    CLCBase* remove = row->FindByName("Button_82");
    if (!remove || !remove->isVisible())
        return false;
    const CCPoint local = remove->convertToNodeSpace(location);
    const CCSize size = remove->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool vqScoreUploadScene::onExamListEvent(int id, void* p1, void* p2, void*) {
    if (id == CListView::kShowNext) {
        // A paging check scheduled before the last page came may still fire.
        if (!pageRequestOut && morePages)
            requestExamPage(pageIndex + 1);
        return true;
    }
    if (id != CListView::kRowTapped)
        return false;
    auto* row = CLCBase::AsControl(static_cast<CCNode*>(p1));
    // The header, filter and page rows can be tapped too. Only rows with Button_82 carry an exam
    // record, so the cast of the user data depends on this test.
    auto* exam = row && row->FindByName("Button_82") ? static_cast<vqJson*>(row->getUserData()) : nullptr;
    if (!exam)
        return true;
    if (p2 && touchesDeleteButton(row, *static_cast<CCPoint*>(p2))) {
        // Kept by value: a page reply while the question is open replaces the rows.
        pendingDelete = exam->getInt("id", 0);
        GetDialogServices().ShowMsgBox(GetRscString("@scorequery_delete_confirm", ""), "",
                                       kDeleteConfirmFlags, this,
                                       msgbox_selector(vqScoreUploadScene::onDeleteConfirmed));
        return true;
    }
    const int examId = exam->getInt("id", 0);
    if (examId > 0) {
        // Emptied first so that nothing of the exam chosen before is left beside the new id.
        examDocument.clear(true);
        examDocument.setInt("eid", examId);
        gotoStep(1);
    }
    return true;
}

void vqScoreUploadScene::onDeleteConfirmed(int, int buttonId, void*, void*) {
    const int examId = pendingDelete;
    // Taken and cleared before the answer is looked at, so one question can lead to one delete at
    // most, and "Cancel" leaves nothing pending.
    pendingDelete = 0;
    if (buttonId != kOk || examId <= 0)
        return;
    vqJson params;
    params.setInt("class_id", classId);
    params.setInt("exam_id", examId);
    params.setInt("delete_flag", 1);
    if (vqScoreService::Call("deleteclassexam", &params, this,
                             httpresponse_selector(vqScoreUploadScene::onDeleteReply), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

void vqScoreUploadScene::onDeleteReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    GetDialogServices().HideWaitingBox();
    if (!reply || closed)
        return;
    vqJson* v = reply->getObject("v", false);
    // A missing result reads -1 and counts as a failure. After a success the list starts over at
    // page 1, since the later exams have moved up.
    if (v && v->getInt("result", -1) == 0) {
        requestExamPage(1);
        return;
    }
    const std::string reason = v ? v->getString("reason", "") : "";
    if (!reason.empty())
        showMessage(reason.c_str());
}

void vqScoreUploadScene::showMessage(const char* text) {
    // Accepts both a text key and plain text such as a server's reason. A key the first table
    // lacks comes back unchanged, still starting with "@", and is then looked up in the second;
    // plain text passes through both steps as it is.
    std::string shown = GetRscString(text, text);
    if (!shown.empty() && shown[0] == '@')
        shown = GetMsgString(shown.c_str(), shown.c_str());
    GetDialogServices().ShowMsgBox(shown.c_str(), "", kPlainMessageFlags, nullptr, nullptr);
}

bool vqScoreUploadScene::onSelectorEvent(int id, void* p1, void*, void*) {
    if (id == vqSelector::kFilterChanged) {
        // Pages already shown belong to the old filter, so loading starts again at page 1.
        requestExamPage(1);
        return true;
    }
    if (id != vqSelector::kPopupToggled)
        return false;
    const bool opened = FromData(p1) != 0;
    if (opened) {
        GetPlatformInterface().UnregisterWheelScrollView(examList->listView);
        // Cancels a re-enabling still pending from the last close. Without this, opening the
        // pop-up again within half a second would give the list its taps back underneath it.
        unschedule(schedule_selector(vqScoreUploadScene::enableListTaps));
        examList->listView->tapsDisabled = true;
    } else {
        GetPlatformInterface().RegisterWheelScrollView(examList->listView, kWheelPriority);
        // The tap beside the pop-up that closed it ends on a row of the list: that is no tap on the exam.
        scheduleOnce(schedule_selector(vqScoreUploadScene::enableListTaps), kListTapsBackSeconds);
    }
    setTouchEnabled(!opened);
    return true;
}

void vqScoreUploadScene::enableListTaps(float) {
    examList->listView->tapsDisabled = false;
}

bool vqScoreUploadScene::onControlEvent(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (FromData(userData) == kBackButton)
        onBackButton();
    else
        onButton(static_cast<int>(FromData(userData)));
    return true;
}

void vqScoreUploadScene::onButton(int tag) {
    switch (tag) {
        case kNewExamTag:
            // Ignores a tap on the button once the form is open or another step has begun.
            if (step == 0 && !newExamMode)
                openNewExamForm();
            break;
        case kCreateExamTag:
            addExam();
            break;
        case kTemplateTag:
            downloadTemplate();
            break;
        case kChooseFileTag:
            chooseFile();
            break;
        case kUploadAgainTag:
            // examDocument is left as it is, so the new upload is for the same exam.
            gotoStep(1);
            break;
        case kSaveTag:
            saveScores();
            break;
        case kAnotherExamTag:
            // Must be cleared before the move, because showExamStep reads it to choose between the
            // form and the list.
            newExamMode = false;
            gotoStep(0);
            break;
        case kBackToQueryTag:
            backToQuery();
            break;
        default:
            break;
    }
}

void vqScoreUploadScene::OnBackClicked(CCObject*, int) {
    onBackButton();
}

// Leaves the screen from the exam list, and returns to that list from the form or from step 1.
// Steps 2 and 3 ignore it, matching showStep, which hides the button there; so does a screen with
// its progress box up.
void vqScoreUploadScene::onBackButton() {
    if (progressShown)
        return;
    if (step == 0 && !newExamMode) {
        vqPopLayer(this);
        return;
    }
    if (step <= 1) {
        newExamMode = false;
        // The next new exam starts again with just this class ticked and not the whole grade.
        form.selectedIds = {classId};
        form.wholeGrade = false;
        gotoStep(0);
    }
}

void vqScoreUploadScene::getPopupSize(CCSize* size) {
    const CCPoint offset = examList->listView->getContentOffset();
    size->width = dropDownTemplate->getContentSize().width;
    // The room below the filter bar on screen: its row's place in the list plus the scroll offset,
    // so 400 with an offset of -150 leaves 250. Without a parent row there is no room and the
    // height is 0.
    size->height = filterBar->getParent() ? filterBar->getParent()->getPositionY() + offset.y : 0;
}

void vqScoreUploadScene::getPopupOrigin(CCPoint* origin) {
    const CCPoint offset = examList->listView->getContentOffset();
    const float parentY = filterBar->getParent() ? filterBar->getParent()->getPositionY() : 0;
    *origin = CCPoint(examList->getPositionX() + offset.x, parentY + offset.y);
}

// The pop-up hangs on the screen and does not scroll with the list, which is why getPopupOrigin
// adds the list's scroll offset itself.
CCNode* vqScoreUploadScene::getPopupParent() {
    return this;
}
