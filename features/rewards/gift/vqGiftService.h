#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCObject;
}

// The remote calls of the gift service that the red-flower screens make on the API client. Every id and
// number goes as a JSON integer, the ranking period as its name. Each call answers false when there is no
// API client or the request could not be made.
class vqGiftService {
public:
    static constexpr const char* kPath = "/gift/gift.ashx";
    static constexpr int kRedFlower = 1;
    // The receiver's message of a gift opens the sign-in app.
    static constexpr int kSignInAppId = 1057;
    enum Period { kWeek = 1, kMonth = 2, kTerm = 3, kAll = 4 };

    struct Reply {
        cocos2d::CCObject* target;
        SEL_HttpResponse callback;
        void* userData;
    };

    static bool RequestCount(int userId, const Reply& reply);
    // status 0: the list's records, 1: a pupil's records screen.
    static bool RequestRecords(int userId, int pageIndex, int pageSize, int status, const Reply& reply);
    // The class's ranking of the period: "get_period_rank" for a week, month or term, else the overall one.
    static bool RequestRanking(int classId, int period, const Reply& reply);
    static bool ResetClass(int classId, const Reply& reply);
    // "give_gifts": count red flowers to every pupil, with the reason, the remark and the receiver's link.
    static bool GiveFlowers(int count, const std::string& reason, const std::string& remark,
                            const std::string& subKey, const std::vector<int>& pupils, const Reply& reply);
    // The method and the parameter object a call sends (for the ranking: the period's method).
    static std::string RankingMethod(int period);
    static const char* PeriodName(int period);
};
