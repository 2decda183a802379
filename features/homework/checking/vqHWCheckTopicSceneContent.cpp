/*
 * Fills the content list for the current question and handles what the teacher does in it.
 * BuildContent creates row items with a group and an order, which CompareCellData turns into the
 * list's sequence and which folding uses to find a header's rows. Reward marks are kept as flags
 * on the student items, so each rebuild starts without them and QueryGifts asks the server again.
 * Giving flowers runs from the button through a confirmation to a send call, whose reply sets the
 * flags. The remaining actions open other scenes on top of this one.
 */
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/authoring/vqHWResolveScene.h"
#include "features/homework/check/vqHWTopicItem.h"
#include "features/homework/checking/vqHWCheckStatus.h"
#include "features/homework/checking/vqHWCheckTexts.h"
#include "features/homework/checking/vqHWCheckTopicScene.h"
#include "features/homework/checking/vqHWGiftCalls.h"
#include "features/homework/checking/vqHWQuestionSet.h"
#include "features/homework/checking/vqHWStudentSlots.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// Groups 1 to 4 hold the top spacer, the question and the two explanation rows, so the results
// start at 5.
constexpr int kFirstContentGroup = 5;
// The same number as kCorrectGroup. They do not meet, because a list is built for either a
// subjective or an objective question.
constexpr int kFirstSubmissionGroup = 6;
constexpr size_t kNamedWrongAnswers = 5;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};

// Gives null for a missing cell or one that holds another kind of object, so callers can skip it.
vqHWTopicItem* ItemOf(vqListViewCellNodeData* data) {
    return data ? dynamic_cast<vqHWTopicItem*>(data->GetObject()) : nullptr;
}

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

int IntOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

size_t ArraySize(vqJson* object, const char* key) {
    const std::vector<vqJsonNode*>* array = object ? object->getArray(key) : nullptr;
    return array ? array->size() : 0;
}

// The line over the students who gave one wrong answer; answers from the sixth on are "other".
std::string WrongLineText(size_t index, const std::string& answer, size_t students) {
    std::string text;
    const int count = static_cast<int>(students);
    // Tested before the empty answer, so an empty answer in sixth place or later is also worded as
    // "other".
    if (index >= kNamedWrongAnswers)
        FormatRscString(&text, "@hw_txt_answer_other", count);
    else if (!answer.empty())
        FormatRscString(&text, "@hw_txt_answer_stat", answer.c_str(), count);
    else
        FormatRscString(&text, "@hw_txt_unanswered", count);
    return text;
}

}  // namespace

// Goes through the cells rather than their nodes, so students in a folded group still count when
// flowers are queried or sent.
std::vector<vqHWTopicItem*> vqHWCheckTopicScene::GetRows() const {
    std::vector<vqHWTopicItem*> rows;
    CListView* list = contentList ? contentList->listView : nullptr;
    for (int i = 0; list && i < list->GetCellCount(); ++i) {
        if (vqHWTopicItem* item = ItemOf(list->GetCellAt(i)->GetData()))
            rows.push_back(item);
    }
    return rows;
}

// The group decides first and the order within it second: an item at group 6, order 4 comes before
// one at group 8, order 0. Zero means a tie, and ties occur between an answer line and its first
// student row.
int vqHWCheckTopicScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    vqHWTopicItem* first = ItemOf(a);
    vqHWTopicItem* second = ItemOf(b);
    if (!first || !second)
        return 0;
    return first->group != second->group ? first->group - second->group : first->order - second->order;
}

// The item is already in the list when it is returned; callers fill in its fields before
// BuildContent reloads the list.
vqHWTopicItem* vqHWCheckTopicScene::AddItem(int kind, int group, int order) {
    vqHWTopicItem* item = vqHWTopicItem::create(kind);
    item->AddToList(contentList, group, order);
    return item;
}

// The items are added in list order, so an answer line stays above its first row of students.
void vqHWCheckTopicScene::BuildContent() {
    // Starts from an empty list, since it runs again for each question change, late reply or
    // return from another scene.
    contentList->listView->RemoveAllCells();
    vqTopicObject* question = set.Questions()[current];
    const int itemId = question->itemId;
    AddItem(kSpacer, 1, 0);
    AddItem(kQuestion, 2, 0)->value = current;
    // Both explanation rows carry the same text and content, because the header also needs to know
    // whether there is anything to edit.
    for (auto [kind, group] : {std::pair{kExplanationHeader, 3}, std::pair{kExplanationBody, 4}}) {
        vqHWTopicItem* item = AddItem(kind, group, 0);
        item->text = question->GetExplanationText();
        item->json = question->GetContentJson(vqTopicObject::kExplanation);
        item->value = itemId;
    }
    const auto cached = replies.find(itemId);
    // Null when nothing is cached, as for a subjective question nobody has answered; the question
    // and explanation rows appear all the same.
    vqJson* data = cached == replies.end() ? nullptr : cached->second.get();
    if (IsSubjective(current)) {
        AddItem(kSpacer, kFirstContentGroup, 0);
        const std::vector<vqJsonNode*>* answers = data ? data->getArray("data") : nullptr;
        int group = kFirstSubmissionGroup;
        for (size_t i = 0; answers && i < answers->size(); ++i) {
            vqJson* answer = (*answers)[i] ? (*answers)[i]->getObject() : nullptr;
            if (!answer)
                continue;
            AddItem(kSubmission, group, 0)->json = answer;
            AddItem(kSpacer, group + 1, 0);
            // Each answer takes two groups, one for itself and one for the spacer below: three
            // answers use 6, 8 and 10 with spacers in 7, 9 and 11. Entries without an object use
            // up no group.
            group += 2;
        }
    } else {
        AddObjectiveGroups(data);
    }
    contentList->listView->Reload();
    // Comes after the student rows exist, because QueryGifts collects its ids from the items in
    // the list.
    if (!IsSubjective(current))
        QueryGifts();
}

void vqHWCheckTopicScene::AddObjectiveGroups(vqJson* data) {
    AddItem(kDivider, kFirstContentGroup, 0);
    const std::vector<int> correct = vqHWCheckStatus::DistinctIds(data, "cnt_right");
    vqHWTopicItem* header = AddItem(kGroupHeader, kCorrectGroup, 0);
    header->value = static_cast<int>(correct.size());
    header->number = ItemIdOf(current);
    // The header has order 0, so the rows start at 1. With five slots per row, 12 correct students
    // fill orders 1 to 3 and next is 4.
    const int next = AddStudentRows(correct, kCorrectGroup, 1);
    // A group of its own keeps the divider visible when the correct group is folded.
    AddItem(kDivider, kCorrectGroup + 1, next);
    vqHWTopicItem* wrong = AddItem(kGroupHeader, kWrongGroup, 0);
    wrong->wrongGroup = true;
    // The header's count is the length of "cnt_wrong", while the rows below it are made from
    // "WrongUser".
    wrong->value = static_cast<int>(ArraySize(data, "cnt_wrong"));
    const std::vector<vqJsonNode*>* answers = data ? data->getArray("WrongUser") : nullptr;
    const int type = set.Questions()[current]->GetItemType();
    int counter = 1;
    for (size_t i = 0; answers && i < answers->size(); ++i) {
        vqJson* answer = (*answers)[i] ? (*answers)[i]->getObject() : nullptr;
        if (!answer)
            continue;
        const std::vector<int> uids = vqHWCheckStatus::DistinctIds(answer, "uid");
        const std::string shown = vqHWCheckTexts::ConvertedAnswer(type, answer->getString("answer", ""));
        // An answer line has the same order as its first student row. With five slots per row, a
        // first answer given by 7 students has its line at 1 and rows at 1 and 2; the next line is
        // then at 3, with its rows from 3 on.
        AddItem(kAnswerLine, kWrongGroup, counter)->text = WrongLineText(i, shown, uids.size());
        counter = AddStudentRows(uids, kWrongGroup, counter);
    }
}

// Rows of slots-per-row students; returns the order after the last row.
int vqHWCheckTopicScene::AddStudentRows(const std::vector<int>& uids, int group, int order) {
    // Twelve students with five slots make rows of 5, 5 and 2. An empty list adds no row and
    // returns the order unchanged. lateSubmitters is read here, so later changes to it show after
    // the next rebuild.
    for (size_t start = 0; start < uids.size(); start += static_cast<size_t>(slotsPerRow)) {
        vqHWTopicItem* row = AddItem(kStudentRow, group, order++);
        for (size_t i = start; i < uids.size() && i < start + static_cast<size_t>(slotsPerRow); ++i)
            row->AddUserFlag(uids[i], lateSubmitters.count(uids[i]) ? vqHWStudentSlots::kLate : 0);
    }
    return order;
}

void vqHWCheckTopicScene::OnHeaderTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        OnHeaderTapped(dynamic_cast<vqHWTopicItem*>(node->getUserObject()));
}

// Folds or unfolds a group. The header itself has order 0 and stays visible; student rows and
// answer lines of the same group, with orders from 1 up, are hidden or shown.
void vqHWCheckTopicScene::OnHeaderTapped(vqHWTopicItem* header) {
    if (!header)
        return;
    header->expanded = !header->expanded;
    CListView* list = contentList->listView;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        CListViewCellInfo* cell = list->GetCellAt(i);
        vqHWTopicItem* item = ItemOf(cell->GetData());
        if (item == header) {
            // The header may have no node at this moment. Its expanded flag is already changed,
            // and MakeHeaderCell reads that flag when it builds one.
            CLCBase* node = CLCBase::AsControl(cell->GetNode());
            CCNode* found =
                node ? node->FindByName(header->wrongGroup ? "CheckBox_25_0" : "CheckBox_25_0_0") : nullptr;
            if (auto* fold = dynamic_cast<CLCCheckButton*>(found))
                fold->SetChecked(header->expanded);
        } else if (item && item->group == header->group && item->order > 0) {
            cell->GetData()->SetVisible(header->expanded ? 1 : 0);
        }
    }
    list->ReloadKeepPosition();
}

// Red flowers for the correct students of the shown question.

std::vector<vqHWTopicItem*> vqHWCheckTopicScene::CorrectRows() const {
    std::vector<vqHWTopicItem*> rows;
    for (vqHWTopicItem* item : GetRows()) {
        // The kind is checked too, because the header shares the group and has no students to
        // reward.
        if (item->kind == kStudentRow && item->group == kCorrectGroup)
            rows.push_back(item);
    }
    return rows;
}

// Relies on the reward flags set so far, so until the gift query has answered, students who
// already have a flower are still included.
std::vector<int> vqHWCheckTopicScene::UnrewardedCorrect() const {
    std::vector<int> ids;
    for (vqHWTopicItem* row : CorrectRows()) {
        for (int i = 0; i < row->GetUserCount(); ++i) {
            vqHWTopicItem::vqUserInfo* user = row->GetUserAt(i);
            if (!(user->flags & vqHWStudentSlots::kRewarded))
                ids.push_back(user->uid);
        }
    }
    return ids;
}

// Marks the correct students listed (or all but those listed) and shows the marks at once.
void vqHWCheckTopicScene::MarkCorrect(const std::unordered_set<int>& uids, bool exceptThese) {
    for (vqHWTopicItem* row : CorrectRows()) {
        for (int i = 0; i < row->GetUserCount(); ++i) {
            vqHWTopicItem::vqUserInfo* user = row->GetUserAt(i);
            // With students 1, 2 and 3 and the set {2}, exceptThese false marks 2, and true marks
            // 1 and 3. An empty set with true marks everyone. Flags are added here and not
            // removed.
            if (uids.count(user->uid) != 0 ? !exceptThese : exceptThese)
                user->flags |= vqHWStudentSlots::kRewarded;
        }
    }
    CListView* list = contentList->listView;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        CListViewCellInfo* cell = list->GetCellAt(i);
        vqHWTopicItem* item = ItemOf(cell->GetData());
        // Rows without a node are passed over; their flags are set, and MeasureCell applies them
        // to a node once there is one.
        if (item && item->kind == kStudentRow && item->group == kCorrectGroup && cell->GetNode())
            vqHWStudentSlots::ApplyMarks(CLCBase::AsControl(cell->GetNode()),
                                         vqHWStudentSlots::UsersOf(item));
    }
}

// Asks which of the correct students already have a flower for this question. With nobody left to
// ask about, no call is made.
void vqHWCheckTopicScene::QueryGifts() {
    const std::vector<int> ids = UnrewardedCorrect();
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (ids.empty() || !client)
        return;
    const int itemId = ItemIdOf(current);
    vqJson params;
    params.setInt("appid", kAppId);
    // The names are easy to mix up: the question's item id goes in as "reasonid", while "itemid"
    // carries the homework id.
    params.setInt("reasonid", itemId);
    params.setInt("classzoneid", classId);
    params.setStdString("itemid", hwId);
    params.setStdString("stuIds", vqHWGiftCalls::JoinedIds(ids));
    client->CallRpc(vqHWGiftCalls::kPath, "query_stu_gifts", &params, this,
                    httpresponse_selector(vqHWCheckTopicScene::OnQueryGiftsReply), AsData(itemId));
}

// A late reply for a question no longer shown marks nobody.
void vqHWCheckTopicScene::OnQueryGiftsReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, false);
    if (!IsShown(IntOf(userData)))
        return;
    const std::unordered_set<int> given = vqHWGiftCalls::GivenIn(reply);
    if (!given.empty())
        MarkCorrect(given, false);
}

void vqHWCheckTopicScene::OnRewardClicked() {
    GetDialogServices().ShowMsgBox("@hw_txt_redflower_confirm", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqHWCheckTopicScene::OnRewardConfirmed));
}

void vqHWCheckTopicScene::OnRewardConfirmed(int, int buttonId, void*, void*) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (buttonId != vqAnswers::kOk || !client || !user)
        return;
    // Collected at the moment of confirmation, so students marked while the box was open are left
    // out. The list is a member, and so the vector passed by address below outlives this method.
    rewardIds = UnrewardedCorrect();
    if (rewardIds.empty())
        return;
    const int itemId = ItemIdOf(current);
    std::string reason;
    // Questions count from 0 internally, so the number is raised by one to match the one on the
    // tab.
    FormatRscString(&reason, "@hw_redflower_reason_topic", current + 1);
    vqJson params;
    params.setObject("v1",
                     vqHWGiftCalls::NewFlowerGift("\"" + set.Homework()->getName() + "\"" + reason, itemId,
                                                  hwId, user->m_strLoginName),
                     true);
    params.addIntVector("v2", &rewardIds);
    // The waiting box appears just when the call was started, since a reply is what leads to its
    // end.
    if (client->CallRpc(vqHWGiftCalls::kPath, "send_gifts", &params, this,
                        httpresponse_selector(vqHWCheckTopicScene::OnSendGiftsReply), AsData(itemId)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
}

// Only a reply that says the flowers went marks anyone; those it lists in "v2" did not get one.
void vqHWCheckTopicScene::OnSendGiftsReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    vqJson* value = reply ? reply->getObject("v", false) : nullptr;
    // When another question is shown by now, its rows must not be marked. The rewarded question
    // gets its marks from QueryGifts the next time it is built.
    if (!value || !value->getBool("v1", false) || !IsShown(IntOf(userData)))
        return;
    const std::unordered_set<int> failed = vqHWGiftCalls::IdsOf(value, "v2");
    // If flowers went to four students and "v2" lists one of them, the other three are marked. The
    // one left out stays unrewarded and is included in the next attempt.
    MarkCorrect(failed, true);
    if (!failed.empty()) {
        // Closes the current popup before the server's message about the failed students is put
        // up.
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox(reply->getString("msg", ""), nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
    }
}

// Opening other screens.

bool vqHWCheckTopicScene::OnContentButton(int value, CCNode* sender) {
    // Handles the values that OnButtonEvent does not know itself. A new list button needs its own
    // value in ContentAction and a case here, otherwise its click is reported as unhandled.
    switch (value) {
        case kActionStudent:
            // All student buttons share one value, so the user id is read from the clicked node;
            // without a node it is 0.
            OpenStudentAnswers(sender ? IntOf(sender->getUserData()) : 0);
            return true;
        case kActionReward:
            OnRewardClicked();
            return true;
        case kActionResolve:
            OpenExplanationEditor();
            return true;
        default:
            return false;
    }
}

void vqHWCheckTopicScene::OpenStudentAnswers(int uid) {
    vqHWQuestionSet::OpenStudentAnswers(set.Homework(), uid, classId, vqHWTopicScene::kModeOwnAnswer, true);
}

void vqHWCheckTopicScene::OpenExplanationEditor() {
    vqTopicObject* question = set.Questions()[current];
    vqHWResolveScene* editor = nullptr;
    // The scene call also fills in editor, which is used just after a scene has come back. The ids
    // and the question are set before the push, so the editor has them when it appears.
    CCScene* holder = vqHWResolveScene::scene(&editor);
    if (!holder)
        return;
    editor->SetHomeworkId(hwId);
    editor->SetItemId(question->itemId);
    // The editor works on the same question object as this screen. When it closes, onEnter shows
    // the question again and BuildContent reads the explanation from it afresh.
    editor->SetQuestion(question);
    CCDirector::sharedDirector()->pushScene(holder);
}
