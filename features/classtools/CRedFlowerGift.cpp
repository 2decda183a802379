/*
 * Sends one gift request at a time and carries out what follows from its reply. Send checks the
 * record and builds the parameters, and once the call is accepted it keeps the record, the
 * callback and a reference to this object until OnGiveReply. A successful reply runs OnGiven,
 * which writes the class log, fires the global event and moves the reason up its list; then the
 * callback gets the result. The request carries the formatted reason, while log, event and list
 * get the user's own words.
 */
#include "features/classtools/CRedFlowerGift.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqClassLogServices.h"
#include "base/vqJson.h"
#include "engine/core/ccTypes.h"
#include "features/classtools/CRedFlowerReasons.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kGiftId = 1;
constexpr int kGiftType = 1;
// The first value of event 1068: flowers were given through this screen.
constexpr intptr_t kGivenHere = 2;

}  // namespace

CRedFlowerGift* CRedFlowerGift::create() {
    auto* gift = new CRedFlowerGift();
    gift->autorelease();
    return gift;
}

// "-2x" reads the sign, then 2, and stops at the x. Once the value has reached 1000000 further
// digits are passed over, so "99999999" stays at 9999999: the int cannot overflow, and the result
// is still outside CountProblem's limits.
int CRedFlowerGift::ParseCount(const std::string& field) {
    size_t at = 0;
    bool negative = false;
    if (at < field.size() && (field[at] == '-' || field[at] == '+'))
        negative = field[at++] == '-';
    long long value = 0;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
        // Anything this long is far outside the limits already.
        if (value < 1000000)
            value = value * 10 + (field[at] - '0');
    }
    return static_cast<int>(negative ? -value : value);
}

const char* CRedFlowerGift::CountProblem(int count) {
    if (count == 0)
        return "@msg_rf_0";
    return count < kMinCount || count > kMaxCount ? "@msg_rf_limit" : nullptr;
}

// Walks the format, not the text being built, so a "%d" inside the reason stays as typed. Each
// placeholder is filled once; a second one, or another percent sign, is copied. The count loses
// its sign, because the key was already picked by it: -3 is written as 3.
std::string CRedFlowerGift::FormatReason(const std::string& reason, int count, bool wholeTeam) {
    const char* key = count <= 0 ? (wholeTeam ? "@mygift_g_negreason" : "@mygift_negreason")
                                 : (wholeTeam ? "@mygift_g_reason" : "@mygift_reason");
    // The table's text is the only format: the reason and the count go into its "%s" and "%d" as they are.
    const std::string format = GetMsgString(key, "%s %d");
    std::string text;
    bool reasonPlaced = false;
    bool countPlaced = false;
    for (size_t at = 0; at < format.size(); ++at) {
        if (format[at] == '%' && at + 1 < format.size()) {
            const char kind = format[at + 1];
            if (kind == 's' && !reasonPlaced) {
                text += reason;
                reasonPlaced = true;
                ++at;
                continue;
            }
            if (kind == 'd' && !countPlaced) {
                text += std::to_string(std::abs(count));
                countPlaced = true;
                ++at;
                continue;
            }
        }
        text += format[at];
    }
    return text;
}

// The numbers are not padded: 3 receivers and giver 57 end in "usercount=3&presentid=57". Two
// ten-digit numbers make 65 characters, so the buffer holds the longest key.
std::string CRedFlowerGift::SubKey(size_t receivers, int giverId) {
    char key[96];
    std::snprintf(key, sizeof key, "vqshell://signIn?type=0&usercount=%0u&presentid=%0u",
                  static_cast<unsigned>(receivers), static_cast<unsigned>(giverId));
    return key;
}

bool CRedFlowerGift::Send(const Record& gift, std::function<void(bool)> done) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // sent and onDone have room for a single gift; a second request would overwrite them before
    // the first reply came.
    if (sending || CountProblem(gift.count) || gift.reason.empty() || gift.receiverIds.empty() || !user ||
        !client)
        return false;
    vqJson params;
    vqJson* v1 = params.getObject("v1", true);
    v1->setInt("gift_id", kGiftId);
    v1->setInt("gift_type", kGiftType);
    v1->setInt("gift_num", gift.count);
    v1->setStdString("reason", FormatReason(gift.reason, gift.count, gift.wholeTeam));
    v1->setInt("subid", gift.subId);
    v1->setStdString("subkey", SubKey(gift.receiverIds.size(), user->m_nUserID));
    params.addIntVector("v2", &gift.receiverIds);
    if (!client->CallRpc(kPath, "give_gifts", &params, this, httpresponse_selector(CRedFlowerGift::OnGiveReply),
                         nullptr))
        return false;
    // The state changes only once the call is accepted, so a refused call leaves the last record
    // as it was.
    sent = gift;
    sending = true;
    onDone = std::move(done);
    // Keeps the object alive until the reply even if its user drops it; the autorelease in
    // OnGiveReply is the counterpart.
    retain();
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccWHITE, cocos2d::ccBLACK);
    return true;
}

// Success needs a reply that passes CheckHttpResultC200 and a "v1" of 1 in its "v" object. Without
// such a reply no message box is opened here, but the callback still gets false.
void CRedFlowerGift::OnGiveReply(int status, vqHttpResponse* response, void*) {
    sending = false;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    vqJson* value = reply ? reply->getObject("v", false) : nullptr;
    const bool given = value && value->getInt("v1", 0) == 1;
    GetDialogServices().HideWaitingBox();
    if (given)
        OnGiven();
    else if (reply)
        GetDialogServices().ShowMsgBox(sent.count > 0 ? "@redflower_show_add_fail" : "@redflower_show_dec_fail",
                                       nullptr, kMsgBoxFailIcon, nullptr, nullptr);
    // Moved out before the call, so the callback may start another Send, whose onDone is then not
    // cleared.
    std::function<void(bool)> done = std::move(onDone);
    onDone = nullptr;
    if (done)
        done(given);
    autorelease();
}

void CRedFlowerGift::OnGiven() {
    GetClassLogServices().AddRedFlowerLog(0, sent.classId, sent.count, sent.reason.c_str(), sent.receiverIds);
    vqJson given;
    given.setInt("cnt", sent.count);
    given.addIntVector("list", &sent.receiverIds);
    given.setStdString("reason", sent.reason);
    // The event's data lives in this stack frame, so a listener must copy what it wants to keep.
    CGlobalEvent::Fire(vqEvents::kRedFlowersGiven, reinterpret_cast<void*>(kGivenHere), &given);
    CRedFlowerReasons::MoveReasonToTop(sent.reason, sent.count);
}
