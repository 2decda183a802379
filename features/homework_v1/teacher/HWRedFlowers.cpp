/*
 * Gives a red flower to chosen pupils through a chain of requests and dialogs. Give cleans the
 * selection, LoadPupilStats fetches missing pupil lists one class at a time, and AddRedFlowers
 * drops pupils who can't get a flower and asks for confirmation. OnGiftConfirmed sends the gift,
 * and SaveRedFlowerBatch then records it on the homework class by class. The selection, given,
 * pending and batch members carry the state from one reply to the next.
 */
#include "features/homework_v1/teacher/HWRedFlowers.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "features/homework_v1/teacher/HWReplyRows.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"

#include <algorithm>
#include <map>
#include <new>

namespace {

constexpr int kConfirmFlags = 8195;
constexpr int kFailFlags = 1024;
constexpr int kSuccessFlags = 4096;
constexpr cocos2d::ccColor3B kWhite = {255, 255, 255};
constexpr cocos2d::ccColor3B kTeal = {3, 157, 149};

// The class rows of list type 1; an empty array for a record without them.
cocos2d::CCArray* ClassRows(CHWInfo* record) {
    cocos2d::CCArray* rows = record->ClassStatsOf(1);
    return rows != nullptr ? rows : cocos2d::CCArray::create();
}

CHWClassStatInfo* ClassRow(CHWInfo* record, int classId) {
    for (cocos2d::CCObject* object : *ClassRows(record))
        if (static_cast<CHWClassStatInfo*>(object)->class_id == classId)
            return static_cast<CHWClassStatInfo*>(object);
    return nullptr;
}

// Packs a number into the pointer value; it is cast back in the reply handler and must never be
// dereferenced.
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

HWRedFlowers::HWRedFlowers(CHWInfo* shown) : record(shown) {
    record->retain();
}

// No reply may arrive after this, because the handlers use the record released below.
HWRedFlowers::~HWRedFlowers() {
    vqApp::CancelRequestsOf(this);
    record->release();
}

HWRedFlowers* HWRedFlowers::create(CHWInfo* record) {
    if (record == nullptr)
        return nullptr;
    auto* flowers = new (std::nothrow) HWRedFlowers(record);
    if (flowers != nullptr)
        flowers->autorelease();
    return flowers;
}

// Ids of 0 or less and repeats are dropped and the order is kept: 5, 0, 5, 7 becomes 5, 7.
// Clearing askedClasses lets classes whose lists are still empty be asked for again.
void HWRedFlowers::Give(const std::vector<int>& pupils) {
    selection.clear();
    for (int pupil : pupils)
        if (pupil > 0 && std::find(selection.begin(), selection.end(), pupil) == selection.end())
            selection.push_back(pupil);
    askedClasses.clear();
    AddRedFlowers();
}

// Maps each pupil's id to his statistics and class. The row of class 0 is skipped, and emplace
// keeps the first entry, so a pupil found in two classes belongs to the earlier row. The entries
// point into the record's rows, so the index is built anew after each reply instead of being kept.
std::map<int, HWRedFlowers::Found> HWRedFlowers::PupilIndex() const {
    std::map<int, Found> index;
    for (cocos2d::CCObject* object : *ClassRows(record)) {
        auto* row = static_cast<CHWClassStatInfo*>(object);
        if (row->class_id == 0)
            continue;
        for (cocos2d::CCObject* held : *row->pupils) {
            auto* pupil = static_cast<CHWStudentStatInfo*>(held);
            index.emplace(pupil->user_id, Found{pupil, row->class_id});
        }
    }
    return index;
}

// Leaves classId untouched when the pupil isn't found; it may be null. Each call builds the whole
// index, so a loop over pupils should use PupilIndex directly, as AddRedFlowers does.
CHWStudentStatInfo* HWRedFlowers::FindPupilStat(int userId, int* classId) const {
    const std::map<int, Found> index = PupilIndex();
    auto found = index.find(userId);
    if (found == index.end())
        return nullptr;
    if (classId != nullptr)
        *classId = found->second.classId;
    return found->second.stat;
}

// False means a request is on its way and its reply will call AddRedFlowers again; true means
// nothing is left to ask for. With two lists missing, the first two calls each send one request
// and the third returns true.
bool HWRedFlowers::LoadPupilStats() {
    CVQHttpClient* client = vqApp::GetApiClient();
    for (cocos2d::CCObject* object : *ClassRows(record)) {
        auto* row = static_cast<CHWClassStatInfo*>(object);
        // The insert sits behind the other tests, so only a class that really needs its list is
        // marked as asked. The mark ends the chain: a class whose reply brings no pupils isn't
        // asked for a second time.
        if (row->class_id == 0 || row->cnt_read == 0 || row->pupils->count() > 0 ||
            !askedClasses.insert(row->class_id).second || client == nullptr)
            continue;
        const std::string url = "/hw2/list_view_hw_stu_stat.ashx?hw_id=" + vq_url_encode_component(record->hw_id) +
                                "&class_id=" + std::to_string(row->class_id);
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, {0, 0, 0});
        if (client->Request(url.c_str(), this, httpresponse_selector(HWRedFlowers::OnPupilStatReply),
                            AsUserData(row->class_id)))
            return false;
        // A request that couldn't be sent doesn't stop the loop; the next class is tried. Pupils
        // of the skipped class are then missing from the index and drop out in AddRedFlowers.
        GetDialogServices().HideWaitingBox();
    }
    return true;
}

// The user data is the class id. A failed reply ends the chain here, and a new Give is needed to
// go on.
void HWRedFlowers::OnPupilStatReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (reply == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    if (CHWClassStatInfo* row = ClassRow(record, static_cast<int>(reinterpret_cast<intptr_t>(userData))))
        HWReplyRows::AddPupils(row, reply);
    // Loads the next missing class, or moves on to the confirmation when there is none.
    AddRedFlowers();
}

// The count covers all pupils, not just the ones named. If kNamesShown were 2, three names Ann,
// Bob and Cy would give "Ann,Bob..." and the number 3.
std::string HWRedFlowers::ConfirmationText(const std::vector<std::string>& names) {
    std::string joined;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i)
        joined += (i > 0 ? "," : "") + names[i];
    if (names.size() > kNamesShown)
        joined += "...";
    std::string text;
    FormatRscString(&text, "@hw_show_addredflower", joined.c_str(), static_cast<int>(names.size()));
    return text;
}

// Entered from Give and again after each pupil list arrives, so everything below the first check
// runs only once loading is over.
void HWRedFlowers::AddRedFlowers() {
    if (!LoadPupilStats() || selection.empty())
        return;
    bool hadFlower = false;
    std::vector<int> kept;
    const std::map<int, Found> index = PupilIndex();
    for (int pupil : selection) {
        auto found = index.find(pupil);
        CHWStudentStatInfo* stat = found == index.end() ? nullptr : found->second.stat;
        // The given set covers pupils who got the gift from this object but whose statistics don't
        // show it yet, for instance because recording it failed.
        const bool flowered = given.count(pupil) > 0 || (stat != nullptr && stat->redflower != 0);
        hadFlower = hadFlower || flowered;
        // A pupil of no loaded class could not be recorded on the homework.
        if (!flowered && stat != nullptr)
            kept.push_back(pupil);
    }
    selection = kept;
    // Nobody is left to ask about. The "already added" text is shown if at least one pupil had a
    // flower, the failure text if none could be found.
    if (selection.empty()) {
        if (hadFlower)
            ShowTouchClearMsg(GetRscString("@redflower_added", ""), kWhite, kTeal, nullptr, nullptr);
        else
            GetDialogServices().ShowMsgBox(GetMsgString("@redflower_show_add_fail", ""), nullptr, kFailFlags, nullptr,
                                           nullptr);
        return;
    }
    std::vector<std::string> names;
    for (int pupil : selection) {
        bool stale = false;
        names.push_back(GetNameServices().GetDisplayName(pupil, false, true, &stale));
    }
    GetDialogServices().ShowMsgBox(ConfirmationText(names).c_str(), nullptr, kConfirmFlags, this,
                                   msgbox_selector(HWRedFlowers::OnGiftConfirmed));
}

// Any button but OK stops here with nothing sent. The selection was already reduced by
// AddRedFlowers, so it holds exactly the pupils named or counted in the dialog.
void HWRedFlowers::OnGiftConfirmed(int, int buttonId, void*, void*) {
    GetDialogServices().CloseCurrentPopup();
    if (buttonId != vqAnswers::kOk || selection.empty())
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, {0, 0, 0});
    if (!CallGift(this, httpresponse_selector(HWRedFlowers::OnGiftReply), *record,
                  GetRscString("@hw_redflower_reason", ""), selection))
        GetDialogServices().HideWaitingBox();
}

// Builds a call with two arguments: "v1" describes the gift and "v2" lists the pupils. False means
// nothing was sent, and the caller has to take down its own waiting box.
bool HWRedFlowers::CallGift(cocos2d::CCObject* target, SEL_HttpResponse callback, const CHWInfo& record,
                            const char* reason, const std::vector<int>& pupils) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr || pupils.empty())
        return false;
    vqJson params;
    vqJson* gift = params.getObject("v1", true);
    gift->setInt("gift_id", 1);
    gift->setInt("gift_type", 1);
    gift->setInt("gift_num", 1);
    gift->setStdString("reason", reason != nullptr ? reason : "");
    gift->setInt("subid", kHomeworkApp);
    gift->setStdString("subkey", "vqshell://hwnotice?id=" + record.hw_id);
    // A copy, because addIntVector is given a non-const pointer and pupils is const.
    std::vector<int> ids = pupils;
    params.addIntVector("v2", &ids);
    return client->CallRpc("/gift/gift.ashx", "give_gifts", &params, target, callback, nullptr);
}

// Success needs an integer 1 at "v1" inside "v". A missing value, another number or the text "1"
// all count as a failure.
bool HWRedFlowers::GiftGiven(vqJson* reply) {
    vqJson* value = reply != nullptr ? reply->getObject("v", false) : nullptr;
    const vqJsonNode* given1 = value ? value->findNode("v1", false) : nullptr;
    const bool isNumber = given1 != nullptr && (given1->kind == vqJsonNode::kInt || given1->kind == vqJsonNode::kInt64);
    return isNumber && value->getInt("v1", 0) == 1;
}

bool HWRedFlowers::PostRecord(cocos2d::CCObject* target, SEL_HttpResponse callback, const CHWInfo& record,
                              int classId, const std::vector<int>& pupils) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr)
        return false;
    vqJson users;
    std::vector<int> ids = pupils;
    users.addIntVector("a", &ids);
    std::string text;
    // The cut below relies on compact output without spaces: {"a":[5,7]} has 11 characters, and
    // the 5 characters from index 5 are [5,7].
    users.toString(&text);
    vqHttpParams params;
    // {"a":[...]} without its wrapper: the array alone.
    params.add("user_array", text.substr(5, text.size() - 6).c_str());
    const std::string url = "/hw2/save_redflower.ashx?hw_id=" + vq_url_encode_component(record.hw_id) +
                            "&class_id=" + std::to_string(classId) + "&cmd=1";
    return client->PostForm(url.c_str(), target, callback, nullptr, true, &params);
}

void HWRedFlowers::OnGiftReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    if (reply == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    if (!GiftGiven(reply)) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox(GetMsgString("@redflower_show_add_fail", ""), nullptr, kFailFlags, nullptr,
                                       nullptr);
        return;
    }
    // Remembered before the homework record is saved, so a later Give on this object won't send
    // the same pupils a second gift even if saving fails.
    given.insert(selection.begin(), selection.end());
    pending = selection;
    SaveRedFlowerBatch();
}

// Takes the class of the first pending pupil and sends all pending pupils of that class together.
// With 5 and 6 in class 1 and 8 in class 2, pending 5, 8, 6 gives the batch 5, 6 and leaves 8.
// Each round removes at least the first pupil, so the chain ends, and the success message appears
// once nothing is pending.
void HWRedFlowers::SaveRedFlowerBatch() {
    if (pending.empty()) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox(GetMsgString("@redflower_show_add_success", ""), nullptr, kSuccessFlags, nullptr,
                                       nullptr);
        return;
    }
    const std::map<int, Found> index = PupilIndex();
    auto classOf = [&](int pupil) {
        auto found = index.find(pupil);
        return found == index.end() ? 0 : found->second.classId;
    };
    const int classId = classOf(pending.front());
    batch.clear();
    std::vector<int> rest;
    for (int pupil : pending)
        (classOf(pupil) == classId ? batch : rest).push_back(pupil);
    pending = rest;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, {0, 0, 0});
    if (!PostRecord(this, httpresponse_selector(HWRedFlowers::OnRedFlowerSaved), *record, classId, batch))
        GetDialogServices().HideWaitingBox();
}

// Relies on batch still holding the pupils of the request just answered. A failed reply stops the
// chain before the remaining classes are sent.
void HWRedFlowers::OnRedFlowerSaved(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    const std::map<int, Found> index = PupilIndex();
    for (int pupil : batch)
        if (auto found = index.find(pupil); found != index.end())
            ++found->second.stat->redflower;
    // Sends the next class, or shows the success message if this was the last.
    SaveRedFlowerBatch();
}
