#include "features/rewards/gift/vqGiftService.h"

#include "base/vqJson.h"
#include "runtime/vqApiServerServices.h"

namespace {

bool Call(const char* method, vqJson& params, const vqGiftService::Reply& reply) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    return client != nullptr &&
           client->CallRpc(vqGiftService::kPath, method, &params, reply.target, reply.callback, reply.userData);
}

}  // namespace

bool vqGiftService::RequestCount(int userId, const Reply& reply) {
    vqJson params;
    params.setInt("gift_type", kRedFlower);
    params.setInt("user_id", userId);
    return Call("get_user_gift_count", params, reply);
}

bool vqGiftService::RequestRecords(int userId, int pageIndex, int pageSize, int status, const Reply& reply) {
    vqJson params;
    params.setInt("user_id", userId);
    params.setInt("is_owner", 1);
    params.setInt("gift_type", kRedFlower);
    params.setInt("page_index", pageIndex);
    params.setInt("page_size", pageSize);
    params.setInt("status", status);
    return Call("get_user_gift", params, reply);
}

const char* vqGiftService::PeriodName(int period) {
    switch (period) {
    case kWeek:
        return "week";
    case kMonth:
        return "month";
    case kTerm:
        return "term";
    default:
        return "";
    }
}

std::string vqGiftService::RankingMethod(int period) {
    return *PeriodName(period) ? "get_period_rank" : "get_class_zone_gift";
}

bool vqGiftService::RequestRanking(int classId, int period, const Reply& reply) {
    vqJson params;
    params.setInt("class_zone_id", classId);
    if (*PeriodName(period))
        params.setString("rank_type", PeriodName(period));
    return Call(RankingMethod(period).c_str(), params, reply);
}

bool vqGiftService::ResetClass(int classId, const Reply& reply) {
    vqJson params;
    params.setInt("v1", classId);
    return Call("reset_zone_gift_num", params, reply);
}

bool vqGiftService::GiveFlowers(int count, const std::string& reason, const std::string& remark,
                                const std::string& subKey, const std::vector<int>& pupils, const Reply& reply) {
    vqJson params;
    vqJson* gift = params.getObject("v1", true);
    gift->setInt("gift_id", kRedFlower);
    gift->setInt("gift_type", kRedFlower);
    gift->setInt("gift_num", count);
    gift->setStdString("reason", reason);
    gift->setStdString("remark", remark);
    gift->setInt("subid", kSignInAppId);
    gift->setStdString("subkey", subKey);
    params.addIntVector("v2", &pupils);
    return Call("give_gifts", params, reply);
}
