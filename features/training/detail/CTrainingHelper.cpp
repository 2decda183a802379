/*
 * Carries out the actions the detail pages have in common, from the tap on the bottom bar to the
 * request it leads to. SetRecords must come before BuildBottomBar, which picks the reservation
 * offer from the records and points the comment section at the list. A tap reaches DoAction by its
 * number, which opens a sheet, a chat, the map or the comments. A reservation runs from its sheet
 * through the number check and the request to OnReserveReply, which closes the sheet only on
 * success. Sheets and the input field are held here meanwhile, and Detach lets go of them when the
 * page ends.
 */
#include "features/training/detail/CTrainingHelper.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/CFriendUserInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/training/log/TrainingLog.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "features/training/vqTrainingLabel.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqShellTools.h"
#include "ui/scene/CCommonScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/controls/CStdButtonNode.h"
#include "ui/widgets/nodes/vqNodeRow.h"
#include "ui/widgets/popups/CBottomPopEdit.h"
#include "ui/widgets/popups/CEasyBottomPopLayer.h"

#include <algorithm>
#include <cctype>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kGrey = {80, 80, 80};
constexpr ccColor3B kCaption = {128, 128, 128};
constexpr ccColor3B kLine = {211, 211, 211};
// The same bits as CLCTrainingLesson::Kind; the two must stay equal.
constexpr int kLessonAudition = 0x1;
constexpr int kLessonTrial = 0x2;

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

}  // namespace

// Skips blanks, then cuts up to the next one: " 12  34" gives "12" and "34". Empty text or nothing
// but blanks gives no words, and words beyond max are dropped.
std::vector<std::string> SplitTrainingPhones(const std::string& text, size_t max) {
    std::vector<std::string> words;
    size_t at = 0;
    while (words.size() < max) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string::npos)
            break;
        // For the last word find returns npos, which min turns into the text's length. The next
        // search for a non-blank then finds nothing and ends the loop.
        const size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

CTrainingHelper* CTrainingHelper::create() {
    auto* helper = new CTrainingHelper();
    helper->autorelease();
    return helper;
}

CTrainingHelper::~CTrainingHelper() = default;

// The records are kept as plain pointers, so the page has to keep them alive for as long as this
// helper uses them.
void CTrainingHelper::SetRecords(CTrainingInfo* institution, CTrainingLessonInfo* lesson, CTrainingTeacherInfo* teacher) {
    m_institution = institution;
    m_lesson = lesson;
    m_teacher = teacher;
}

void CTrainingHelper::Detach() {
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    m_comments->Detach();
    // The reference kept here can outlast the sheet's time on screen, so it is closed only if it
    // is still held there.
    if (m_reserveSheet && m_reserveSheet->IsHeld())
        m_reserveSheet->Close();
    if (m_phoneSheet && m_phoneSheet->IsHeld())
        m_phoneSheet->Close();
    m_reserveSheet.reset(nullptr);
    m_phoneSheet.reset(nullptr);
    m_heldInput.reset(nullptr);
    m_phoneInput = nullptr;
    // OnReserveReply normally hides the box; with the request cancelled it has to be done here.
    if (m_reserving)
        GetDialogServices().HideWaitingBox();
    m_reserving = false;
}

// Picks the offer behind the reservation button. A lesson decides alone, and its audition bit wins
// over the trial bit: tag 0x3 gives kAudition, 0x6 kTrial and 0x4 kFormal. Without a lesson only
// an institution with a phone gift has an offer; otherwise the button text stays empty and the bar
// gets no button.
void CTrainingHelper::chooseReservation() {
    m_source = kNoSource;
    m_giftText.clear();
    m_buttonText.clear();
    if (m_lesson) {
        m_source = (m_lesson->tag & kLessonAudition) ? kAudition : (m_lesson->tag & kLessonTrial) ? kTrial : kFormal;
        m_buttonText = m_source == kAudition ? "@tr_s_audition" : m_source == kTrial ? "@tr_s_gift7" : "@tr_s_gift8";
    } else if (m_institution && !m_institution->phoneCallGift.empty()) {
        // Set only for this offer, so the sheet opened for a lesson shows no gift lines.
        m_giftText = m_institution->phoneCallGift;
        m_source = kPhoneGift;
        m_buttonText = "@tr_s_gift6";
    }
}

bool CTrainingHelper::BuildBottomBar(CCommonScene* scene, CListView* list) {
    const float s = Scale();
    CLCNodeContainer* bar = CLCNodeContainer::create();
    bar->SetLayoutWidth(scene->mainSize.width);
    bar->tbBorderGap /= 2;
    // The ids are Action values, because a tap hands them on to DoAction.
    const struct {
        const char* icon;
        int id;
    } icons[] = {{"ui/Training/bcomment.png", kComment}, {"ui/Training/bphone.png", kPhones},
                 {"ui/Training/bconsult.png", kChat}};
    float lineHeight = 0;
    for (size_t i = 0; i < std::size(icons); ++i) {
        CCSprite* icon = CCSprite::create(icons[i].icon);
        if (!icon)
            continue;
        icon->setScale(s);
        // The first icon that loads sets the height of the dividing lines: 50 units high at scale
        // 1 gives lines of 40.
        if (lineHeight == 0)
            lineHeight = 0.8f * icon->getContentSize().height * s;
        // A line goes before each icon but the first, at least one unit wide so that it doesn't
        // vanish at small scales.
        if (i > 0) {
            const ccColor4B line = {kLine.r, kLine.g, kLine.b, 255};
            bar->AddNode(CCLayerColor::create(line, std::max(1.0f, s), lineHeight), 0, 0, 1, 0);
        }
        bar->AddNode(icon, icons[i].id, 0, 1, 0);
    }
    // Has to run before the button text is read below.
    chooseReservation();
    if (!m_buttonText.empty())
        bar->AddNode(MakeStdButtonNode(300, GetRscString(m_buttonText.c_str()), ccWHITE, 3, 35 * s / 48), kReserve, 2, 1,
                     0);
    bar->Build();
    bar->event.SetHandler(this, event_selector(CTrainingHelper::OnBottomBarEvent), nullptr);
    scene->SetFooterNode(std::max(2 * s, 1.0f), bar, kLine, list);
    m_comments->Reset(list, m_institution, m_lesson, m_teacher);
    return true;
}

bool CTrainingHelper::OnBottomBarEvent(int id, void* p1, void* p2, void*) {
    if (id != CLCNodeContainer::kEventNodeTapped)
        return false;
    (void)p1;
    // The second value is the id the node was added with. The dividing lines have id 0, which
    // DoAction answers with false.
    return DoAction(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
}

// Returns whether the action was handled. The check for an institution also covers ShowPhoneSheet,
// which reads the institution without a check of its own.
bool CTrainingHelper::DoAction(int action) {
    if (!m_institution)
        return false;
    switch (action) {
    case kMap:
        OpenNavigator(m_institution->address.c_str(), static_cast<float>(m_institution->position.lon),
                      static_cast<float>(m_institution->position.lat));
        return LogAction(10, 0);
    case kPhones:
        ShowPhoneSheet();
        // Opening either sheet logs the same number, 13. Later steps have their own: 14 for a
        // picked phone and 16 for an accepted reservation.
        return LogAction(13, 0);
    case kReserve:
        ShowReserveSheet();
        return LogAction(13, 0);
    case kComment:
        return m_comments->OpenCommentEditor();
    case kChat:
        GetChatServices().OpenChatWithUser(m_institution->ownerId);
        return LogAction(17, 0);
    case kToComments:
        return m_comments->ScrollToComments();
    default:
        return false;
    }
}

// Actions of people who aren't visitors are not logged. The result is true either way, so DoAction
// can return it as its own "handled".
bool CTrainingHelper::LogAction(int action, int extra) {
    if (m_institution && m_institution->IsVisitor())
        TrainingLog(action, m_institution->id, m_lesson ? m_lesson->id : 0, m_teacher ? m_teacher->id : 0, extra);
    return true;
}

void CTrainingHelper::ShowPhoneSheet() {
    CEasyBottomPopLayer* sheet = CEasyBottomPopLayer::create();
    sheet->title = GetRscString("@tr_s_call");
    const std::vector<std::string> phones = SplitTrainingPhones(m_institution->phone, kMaxPhoneRows);
    // Rows are numbered from 1, and OnPhonePicked refuses 0.
    for (size_t i = 0; i < phones.size(); ++i)
        sheet->AddTextItem(phones[i].c_str(), 35 * Scale(), kText, static_cast<int>(i + 1));
    sheet->SetHandler(this, event_selector(CTrainingHelper::OnPhonePicked), nullptr);
    m_phoneSheet.reset(sheet);
    sheet->Show(CEasyBottomPopLayer::kCancelFlag);
}

bool CTrainingHelper::OnPhonePicked(int id, void* p1, void*, void*) {
    if (id != CEasyBottomPopLayer::kRowTapped)
        return true;
    // Split again with the same limit, so the range check below fits the rows on the sheet as long
    // as the phone text is unchanged.
    const std::vector<std::string> phones = SplitTrainingPhones(m_institution ? m_institution->phone : "", kMaxPhoneRows);
    // A negative value turns into a huge one here, so the upper bound refuses it too.
    const size_t row = static_cast<size_t>(reinterpret_cast<intptr_t>(p1));
    // This platform places no calls: the sheet stays.
    if (row < 1 || row > phones.size() || !GetPlatformInterface().IsMobileNetwork())
        return false;
    LogAction(14, 0);
    return true;
}

// Fills the sheet from top to bottom: the gift if there is one, the prompt, the phone field and
// two assurance lines. The phone number is checked only when OK is pressed.
void CTrainingHelper::ShowReserveSheet() {
    const float s = Scale();
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    CEasyBottomPopLayer* sheet = CEasyBottomPopLayer::create();
    if (!m_giftText.empty()) {
        sheet->AddNode(TrainingLabel(GetRscString("@tr_s_gift1"), 35 * s, 0, kCaption), 0, false);
        sheet->AddNode(TrainingLabel(m_giftText, 30 * s, width - 80 * s, kText), 0, true);
    }
    sheet->AddNode(TrainingLabel(GetRscString("@tr_s_gift2"), 30 * s, width - 80 * s, kGrey), 0, true);
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const std::string login = user ? user->m_strLoginName : "";
    // The login name is offered as the number only if it starts with a digit. The cast is needed
    // because isdigit is undefined for negative char values, which bytes of non-ASCII names can
    // be.
    const bool digits = !login.empty() && std::isdigit(static_cast<unsigned char>(login[0]));
    CLCEdit* input = CreateInputEdit("", digits ? login.c_str() : "", width - 80 * s, kPhoneChars);
    if (input) {
        input->Build();
        sheet->AddNode(input, 0, true);
    }
    for (const char* line : {"@tr_s_gift3", "@tr_s_gift4"}) {
        CCSprite* safe = CCSprite::create("ui/Training/safe.png");
        if (safe)
            safe->setScale(s);
        sheet->AddNode(vqNodeRow({safe, TrainingLabel(GetRscString(line), 30 * s, 0, kText)}, 20 * s), 0, false);
    }
    sheet->SetHandler(this, event_selector(CTrainingHelper::OnReserveSheetButton), nullptr);
    m_reserveSheet.reset(sheet);
    // The plain pointer beside it is what the button handler reads; this reference keeps the field
    // alive behind it.
    m_heldInput.reset(input);
    m_phoneInput = input;
    sheet->Show(CEasyBottomPopLayer::kOkFlag | CEasyBottomPopLayer::kCancelFlag);
}

// The result tells the sheet whether to close. A valid number also answers false: the sheet stays
// up until the reply, so after a failure the typed number is still there for another try.
bool CTrainingHelper::OnReserveSheetButton(int id, void* p1, void*, void*) {
    if (id != CEasyBottomPopLayer::kButtonChosen)
        return true;
    if (reinterpret_cast<intptr_t>(p1) != CEasyBottomPopLayer::kOk)
        return true;  // cancel closes the sheet
    // A second OK while the request is under way is swallowed, so one sheet doesn't send two
    // reservations at once.
    if (m_reserving)
        return false;
    // A missing field or text becomes an empty string, which then goes through the same check as a
    // typed number.
    const std::string phone = m_phoneInput && m_phoneInput->GetText() ? m_phoneInput->GetText() : "";
    if (!IsMobilePhoneNumber(phone.c_str())) {
        GetDialogServices().ShowMsgBox("@tr_s_invalidphone", nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
        return false;
    }
    sendReservation(phone);
    return false;
}

// Joins the user's name and the first class in the friend list with a comma, as in "user, class".
// Further classes are ignored.
std::string CTrainingHelper::reservingName() const {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    std::string name = user ? user->m_strUserName : "";
    for (CFriendUserInfo* friendInfo : GetSessionDataServices().GetFriendList())
        if (friendInfo && friendInfo->m_nRelMode == CFriendUserInfo::kRelModeClass) {
            name += ", " + friendInfo->m_strUserName;
            break;
        }
    return name;
}

void CTrainingHelper::sendReservation(const std::string& phone) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !m_institution)
        return;
    vqJson body;
    if (m_institution->id != 0)
        body.setInt("unit_id", m_institution->id);
    body.setStdString("phone", phone);
    const std::string name = reservingName();
    // Without a name the field is left out rather than sent empty.
    if (!name.empty())
        body.setStdString("user_name", name);
    if (!client->RequestJsonBody("/around/reserve", this, httpresponse_selector(CTrainingHelper::OnReserveReply),
                                 nullptr, true, &body))
        return;
    // Set only once the request is accepted. Nothing but the reply or Detach clears the flag, so
    // setting it after a refused request would block the OK button.
    m_reserving = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CTrainingHelper::OnReserveReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the result is checked, so a failed reservation can be sent again from the
    // open sheet.
    m_reserving = false;
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // The sheet may have been closed meanwhile: only an open one is closed.
    if (m_reserveSheet && m_reserveSheet->IsHeld())
        m_reserveSheet->Close();
    m_reserveSheet.reset(nullptr);
    m_heldInput.reset(nullptr);
    m_phoneInput = nullptr;
    GetDialogServices().ShowAutoClearToast(GetMsgString("@tr_s_phoneback"), 0, kToastSeconds, ccWHITE, ccBLACK);
    // The source goes along as the extra value: a trial lesson, for example, logs 16 with 3.
    LogAction(16, m_source);
}
