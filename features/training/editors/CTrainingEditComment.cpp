/*
 * Lets the user rate an institution, a lesson or a teacher, then sends the result as one JSON
 * post. Taps on the score rows fill a shared score array, and the rows are redrawn from it. A
 * submit passes through a chain of steps: text and score checks, picture upload, gathering the
 * reviewer's zone, the post, and finally the local totals. Each later step is started by the one
 * before or by its reply, so a sending flag spans the chain and blocks a second submit. A step
 * that stops the chain has to clear that flag, or the form could not be submitted again.
 */
#include "features/training/editors/CTrainingEditComment.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqUploadBatchRun.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Widget.h"
#include "features/training/editors/vqTrainingEditorList.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/popups/CBottomPopEdit.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kLine = {220, 220, 220};
constexpr ccColor3B kPale = {236, 236, 236};
constexpr int kEditLines = 10;
// Must equal the length of the inner arrays in m_icons, because BuildScoreRow writes one path for
// each icon.
constexpr int kIconCount = 5;
constexpr int kLessonAudition = 0x01;
constexpr int kLessonTrial = 0x02;
// Both tables are indexed by the Row enum, so their entries must stay in the order star, effect,
// teacher, environment.
const char* const kCaptions[] = {"@tr_ec_score", "@tr_ec_score1", "@tr_ec_score2", "@tr_ec_score3"};
const char* const kScoreKeys[] = {"score_star", "score_effect", "score_teacher", "score_environment"};

void Refuse(const char* key) {
    GetDialogServices().ShowMsgBox(GetMsgString(key), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

// Stars fill up one by one, while faces all take the picture of the score itself. With score 3 a
// face row shows face_3 three times and then face_0 twice; with score 0 it shows face_0 five
// times.
std::string IconOf(int row, int icon, int score) {
    if (row == CTrainingEditComment::kStar)
        return icon <= score ? "images/star/star_red.png" : "images/star/star_lightgray.png";
    return "images/star/face_" + std::to_string(icon <= score ? score : 0) + ".png";
}

// Audition wins when both bits are set: tag 0x03 gives 1, 0x02 gives 2, and a tag with neither bit
// gives 3.
int LessonType(const CTrainingLessonInfo& lesson) {
    if (lesson.tag & kLessonAudition)
        return 1;
    return (lesson.tag & kLessonTrial) ? 2 : 3;
}

// One more review in a record's totals: a star score counts into the stars, any review into the comments.
template <typename Record>
void CountInto(Record* record, int star) {
    // The average stays derivable because count and sum move together: 4 reviews with sum 18
    // become 5 with sum 23 after a five-star review.
    if (star > 0) {
        ++record->score.count;
        record->score.sum += star;
    }
    if (star != 0)
        ++record->commentCount;
    ++record->changeCounter;
}

}  // namespace

CTrainingEditComment::CTrainingEditComment(CTrainingInfo* institution, CTrainingLessonInfo* lesson,
                                           CTrainingTeacherInfo* teacher) {
    m_institution.reset(institution);
    m_lesson.reset(lesson);
    m_teacher.reset(teacher);
}

CTrainingEditComment* CTrainingEditComment::create(CTrainingInfo* institution, CTrainingLessonInfo* lesson,
                                                   CTrainingTeacherInfo* teacher) {
    // Only the institution is required; lesson and teacher may be null, and SendComment and
    // CountReview test them before use.
    if (!institution)
        return nullptr;
    auto* screen = new CTrainingEditComment(institution, lesson, teacher);
    if (!screen->init()) {
        // The object is not in the autorelease pool yet, so a plain delete is right here; after
        // autorelease() it would be destroyed twice.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CTrainingEditComment::scene(CTrainingInfo* institution, CTrainingLessonInfo* lesson,
                                     CTrainingTeacherInfo* teacher) {
    CTrainingEditComment* screen = create(institution, lesson, teacher);
    return screen ? SceneHolding(screen) : nullptr;
}

// Requests name this screen as their target, so they are cancelled before it goes away. The upload
// batch is cancelled before the reference held on it is given up, since its events are aimed at
// this screen too.
CTrainingEditComment::~CTrainingEditComment() {
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    if (m_uploads) {
        m_uploads->CancelAll();
        m_uploads->release();
    }
}

bool CTrainingEditComment::init() {
    if (!CCommonScene::init())
        return false;
    m_scale = GetScreenStateServices().GetDesignScale();
    m_font = 35 * m_scale;
    setColor(ccWHITE);
    UseNewTitleBar(ccWHITE, GetRscString("@tr_ec_title"), false, kText);
    m_list = AddTrainingEditorList(this);
    if (!m_list)
        return false;
    m_bar = CLCNodeContainer::create();
    m_bar->SetLayoutWidth(mainSize.width);
    // The surveys' submit text reads "Answered" in this language: the common one says what the tap does.
    m_bar->AddSpriteLabel("ui/teachtool/btn1.png", kSubmit, GetRscString("@btntxt_common_submit"), m_font, ccWHITE,
                          0, 2);
    // The entry just added is the last one, and its alignment is set before Build lays the bar
    // out.
    if (auto* button = static_cast<CNodeContainerInfo*>(m_bar->GetEntries()->lastObject()))
        button->hAlign = 1;
    m_bar->Build();
    m_bar->event.SetHandler(this, event_selector(CTrainingEditComment::OnBarEvent), nullptr);
    SetFooterNode(std::max(2 * m_scale, 1.0f), m_bar, kLine, m_list);
    return true;
}

void CTrainingEditComment::onEnter() {
    CCommonScene::onEnter();
    // cocos2d-x calls onEnter each time the node comes onto the stage. Without this flag a return
    // to the screen would append a second set of rows and wipe the scores.
    if (m_entered)
        return;
    m_entered = true;
    BuildRows();
}

// The rising order number records the sequence of the calls, and SortCells at the end of BuildRows
// sorts by it. A new row therefore appears where its AddRow call stands.
void CTrainingEditComment::AddRow(CLCBase* row) {
    row->SetLayoutOrder(m_order++, 0, 0);
    m_list->AddNode(row);
}

void CTrainingEditComment::AddSeparator(float height) {
    AddRow(CLCEmpty::CreateSeparator(std::max(height, 1.0f), kPale));
}

void CTrainingEditComment::BuildRows() {
    const float width = m_list->getViewSize().width;
    m_scores.fill(0);
    for (int row = 0; row < kRowCount; ++row) {
        m_rows[static_cast<size_t>(row)] = CLCNodeContainer::create();
        m_rows[static_cast<size_t>(row)]->SetLayoutWidth(width);
        // The row number travels in the user data pointer, so one handler serves the four rows;
        // OnScoreRowEvent casts it back the same way.
        m_rows[static_cast<size_t>(row)]->event.SetHandler(this, event_selector(CTrainingEditComment::OnScoreRowEvent),
                                                           reinterpret_cast<void*>(static_cast<intptr_t>(row)));
        BuildScoreRow(row);
        AddRow(m_rows[static_cast<size_t>(row)]);
    }
    AddSeparator(2 * m_scale);
    m_edit = CreateInputEdit("@tr_ec_hints", "", width, kMaxLetters);
    m_edit->maxLines = kEditLines;
    // The field grows between three and ten lines: with a font size of 35, from 105 to 350.
    m_edit->minHeight = 3 * m_edit->fontSize;
    m_edit->maxHeight = kEditLines * m_edit->fontSize;
    m_edit->Build();
    AddRow(m_edit);
    AddSeparator(2 * m_scale);
    m_pictures = CLCImageList::create();
    m_pictures->editable = true;
    m_pictures->canDelete = true;
    m_pictures->SetCaption("@tr_ec_image", false, m_font, {128, 128, 128});
    m_pictures->SetLayoutWidth(width);
    m_pictures->Build();
    AddRow(m_pictures);
    CLCNodeContainer* award = CLCNodeContainer::create();
    award->SetLayoutWidth(width);
    award->AddLabel(GetRscString("@tr_c_award"), {128, 128, 128}, 0, 0, 0.8f * m_font);
    award->Build();
    AddRow(award);
    AddSeparator(2 * m_scale);
    m_progress = CLCSwitchs::create();
    m_progress->InitSwitchs(true, width);
    m_progress->SetCaption("@tr_ec_progress", false, m_font, kText);
    m_progress->fontSize = m_font;
    m_progress->AddItem("@tr_ec_progress1", false, 1);
    m_progress->AddItem("@tr_ec_progress2", false, 2);
    m_progress->Build();
    AddRow(m_progress);
    m_list->SortCells(CompareControlOrder);
    m_list->Reload();
    m_list->ScrollToBeginning(false);
}

// Clears the row and fills it again from m_scores, so it serves both the first build and every
// change of score. The score must be stored before the call.
void CTrainingEditComment::BuildScoreRow(int row) {
    CLCNodeContainer* container = m_rows[static_cast<size_t>(row)];
    const int score = m_scores[static_cast<size_t>(row)];
    container->ResetBeforeInit();
    container->AddLabel(GetRscString(kCaptions[row]), kText, 0, 20 * m_scale, m_font);
    const float side = 2 * m_font;
    for (int icon = 1; icon <= kIconCount; ++icon) {
        const std::string path = IconOf(row, icon, score);
        m_icons[static_cast<size_t>(row)][static_cast<size_t>(icon - 1)] = path;
        CCSprite* sprite = CCSprite::create(path.c_str());
        // Scales the icon to twice the font size whatever the picture's own size: a picture 140
        // high becomes 70 at font size 35, a factor of 0.5. The height test keeps the division
        // away from zero.
        if (sprite && sprite->getContentSize().height > 0)
            sprite->setScale(side / sprite->getContentSize().height);
        // The icon's number from 1 to 5 is the node id and comes back as the tap's value, which
        // makes it the score.
        container->AddNode(sprite, icon, 0, 1, 10 * m_scale);
    }
    // An unrated row has no word beside its icons; score 4 looks up "@tr_ec_4".
    if (score > 0)
        container->AddLabelYaHei(GetRscString(("@tr_ec_" + std::to_string(score)).c_str()), kText, 0, m_font);
    container->Build();
}

// Values outside 1 to 5 are refused, so a rated row can be changed but not set back to 0.
bool CTrainingEditComment::OnScoreRowEvent(int id, void*, void* value, void* userData) {
    const int score = static_cast<int>(reinterpret_cast<intptr_t>(value));
    const int row = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (id != CLCNodeContainer::kEventNodeTapped || score < 1 || score > kIconCount || row < 0 || row >= kRowCount)
        return false;
    m_scores[static_cast<size_t>(row)] = score;
    BuildScoreRow(row);
    // The row keeps its height: the list stays where the user had it.
    const CCPoint offset = m_list->getContentOffset();
    m_list->Reload();
    m_list->setContentOffset(offset);
    return true;
}

bool CTrainingEditComment::OnBarEvent(int id, void*, void* value, void*) {
    if (id != CLCNodeContainer::kEventNodeTapped || reinterpret_cast<intptr_t>(value) != kSubmit)
        return false;
    OnSubmit();
    return true;
}

bool CTrainingEditComment::OnSubmit() {
    // The edit exists only once onEnter has built the rows, and a running submit must end before
    // another starts.
    if (m_sending || !m_edit)
        return false;
    const char* text = m_edit->GetText();
    // Counts characters and not bytes: fifteen Chinese characters pass, although they take 45
    // bytes in UTF-8.
    if (vq_utf8_char_count(text ? text : "") < kMinLetters) {
        Refuse("@tr_ec_less");
        return false;
    }
    // One rated row is enough. With only the effect row at 4 the check passes, and SendComment
    // writes score_effect and no other score.
    if (std::all_of(m_scores.begin(), m_scores.end(), [](int score) { return score == 0; })) {
        Refuse("@tr_ec_empty");
        return false;
    }
    // The member takes over the returned batch, as the upload event and the destructor work on
    // m_uploads.
    m_uploads = vqUploadBatchRun::RenewBatch(m_uploads);
    const bool collected = m_pictures->AddUploadFiles(m_uploads);
    const vqUploadBatchRun::Start start = vqUploadBatchRun::StartBatch(
        m_uploads, collected, this, uploadbox_selector(CTrainingEditComment::OnUploadEvent));
    if (start == vqUploadBatchRun::Start::Refused)
        return false;
    // Set only after a refused start has returned, so that refusal leaves the form ready for
    // another try.
    m_sending = true;
    // With nothing to upload the chain is carried on from here instead of from OnUploadEvent.
    if (start == vqUploadBatchRun::Start::Nothing)
        GatherZone();
    return true;
}

void CTrainingEditComment::OnUploadEvent(int code, void*) {
    if (vqUploadBatchRun::UploadsDone(m_uploads, code))
        GatherZone();
    else if (code == vqUploadWaitingBox::kCancelled || code == vqUploadWaitingBox::kFailed)
        m_sending = false;
}

void CTrainingEditComment::GatherZone() {
    // A repeated submit after a failed post finds the zone already gathered and goes straight to
    // sending.
    if (m_zone.Gathered()) {
        SendComment();
        return;
    }
    m_zone.GatherFromSession();
    CVQHttpClient* client = vqApp::GetApiClient();
    if (m_zone.queryZone == 0 || !client) {
        SendComment();
        return;
    }
    const std::string url = "/rest/zone/fullinfo.ashx?zone_id=" + std::to_string(m_zone.queryZone);
    if (!client->Request(url.c_str(), this, httpresponse_selector(CTrainingEditComment::OnZoneReply), nullptr)) {
        // A request that could not be started counts as an answer without data; the review is
        // still sent.
        m_zone.TakeFullInfo(nullptr);
        SendComment();
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CTrainingEditComment::OnZoneReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // A failed zone reply does not stop the review either: null is passed on and the post follows.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    m_zone.TakeFullInfo(reply ? reply->getObject("data", false) : nullptr);
    SendComment();
}

void CTrainingEditComment::SendComment() {
    CVQHttpClient* client = vqApp::GetApiClient();
    vqJson body;
    // Records with id 0 have no id to name, so their keys are left out of the body.
    if (m_institution->id != 0)
        body.setInt("unit_id", m_institution->id);
    body.setInt("tag", 1);
    if (m_lesson) {
        if (m_lesson->id != 0)
            body.setInt("lesson_id", m_lesson->id);
        body.setInt("lesson_type", LessonType(*m_lesson.get()));
    }
    if (m_teacher && m_teacher->id != 0)
        body.setInt("teacher_id", m_teacher->id);
    for (int row = 0; row < kRowCount; ++row)
        if (m_scores[static_cast<size_t>(row)] != 0)
            body.setInt(kScoreKeys[row], m_scores[static_cast<size_t>(row)]);
    m_zone.WriteTo(&body);
    const char* text = m_edit->GetText();
    if (text && *text)
        body.setString("comment", text);
    if (m_pictures->GetImageCount() > 0)
        m_pictures->SaveToJsonForUpload(&body, "imagelist");
    // The chosen option's own value, so that lists show the answer the reviewer gave.
    const int chosen = m_progress->GetSelectedIndex();
    // A negative index means that no option was chosen, and the body then has no progress key.
    if (chosen >= 0)
        body.setInt("progress", m_progress->GetItemValue(chosen));
    if (!client || !client->RequestJsonBody("/around/comment", this,
                                            httpresponse_selector(CTrainingEditComment::OnCommentReply), nullptr,
                                            true, &body)) {
        // No reply will come to clear the flag, so it is cleared here and the user can submit
        // again.
        m_sending = false;
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CTrainingEditComment::OnCommentReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Cleared before the result is checked, so a rejected review leaves the form open with its
    // input for another submit.
    m_sending = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // Totals change only after the server accepted the review, and before the screen closes,
    // because the scores are read from it.
    CountReview();
    // A reply that comes after the screen left must not close whatever screen stands in its place.
    if (isRunning())
        OnBackButton(nullptr, ui::TOUCH_EVENT_ENDED);
}

// The review counts for one record only: the lesson if there is one, else the teacher, else the
// institution. A lesson review therefore leaves the totals of the teacher and the institution as
// they were.
void CTrainingEditComment::CountReview() {
    const int star = m_scores[kStar];
    if (m_lesson) {
        CountInto(m_lesson.get(), star);
    } else if (m_teacher) {
        CountInto(m_teacher.get(), star);
    } else if (star != 0) {
        if (star > 0) {
            ++m_institution->starScore.count;
            m_institution->starScore.sum += star;
        }
        ++m_institution->commentCount;
        ++m_institution->changeCounter;
    }
}
