/*
 * Builds the short texts that the mall screens show for prices, coupons, dates, payment kinds and
 * captions. Most of them pick a text resource by the value at hand and fill it in, so wording
 * stays in the resources and the choice of wording stays here. The functions keep no state between
 * calls.
 */
#include "features/bookmall/records/vqBookMallTexts.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/bookmall/records/vqBookMallCouponInfo.h"
#include "runtime/vqTextTables.h"

#include <ctime>

namespace {

constexpr size_t kMaxNameApps = 20;

bool HasElements(vqJson* app, const char* key) {
    std::vector<vqJsonNode*>* items = app->getArray(key);
    return items != nullptr && !items->empty();
}

}  // namespace

std::string vqBookMallPriceText(int64_t cents) {
    std::string text;
    FormatRscString(&text, "@bookmall_price", static_cast<double>(cents) / 100.0);
    return text;
}

std::string vqBookMallCouponValueText(const vqBookMallCouponInfo& coupon) {
    // Whole-number division drops the cents of the threshold: 9950 becomes 99.
    const int threshold = coupon.conditionValue / 100;
    const int value = coupon.couponValue;
    std::string text;
    // A rate in tenths: 80 is passed as the int 8 and 85 as the double 8.5. The two cases need
    // separate resources because the argument type differs.
    if (coupon.couponType == 1) {
        if (value % 10 == 0)
            FormatRscString(&text, "@bookmall_coupon_type0", threshold, value / 10);
        else
            FormatRscString(&text, "@bookmall_coupon_type1", threshold, value / 10.0);
    } else if (coupon.couponType == 2) {
        // An amount in cents: 500 is passed as the int 5 and 550 as the double 5.5.
        if (value % 100 == 0)
            FormatRscString(&text, "@bookmall_coupon_type2", threshold, value / 100);
        else
            FormatRscString(&text, "@bookmall_coupon_type3", threshold, value / 100.0);
    }
    return text;
}

std::string vqBookMallCouponNameText(const std::vector<vqJsonNode*>* applyApp) {
    if (applyApp == nullptr)
        return std::string();
    std::string text;
    // A single app can have its own wording when either product list has elements. An empty array
    // or several apps take the joined form below.
    if (applyApp->size() == 1) {
        vqJson* app = applyApp->front() ? applyApp->front()->getObject() : nullptr;
        const char* name = app ? app->getString("appName", "") : "";
        const bool limited = app && (HasElements(app, "ApplyProductId") || HasElements(app, "NoApplyProductId"));
        FormatRscString(&text, limited ? "@bookmall_coupon_name1" : "@bookmall_coupon_name2", name);
        return text;
    }
    std::string names;
    size_t joined = 0;
    for (vqJsonNode* node : *applyApp) {
        // The count is compared before it is raised, so 20 names are joined and the 21st entry
        // ends the loop. Inside the body joined is already 1 for the first name, which therefore
        // gets no comma.
        if (joined++ == kMaxNameApps)
            break;
        vqJson* app = node ? node->getObject() : nullptr;
        if (joined > 1)
            names += ",";
        names += app ? app->getString("appName", "") : "";
    }
    FormatRscString(&text, "@bookmall_coupon_name2", names.c_str());
    return text;
}

std::string vqBookMallFootmarkDayText(int64_t time, int64_t now) {
    if (vq_is_same_day(time, now))
        return GetRscString("@labeltxt_common_today");
    if (vq_is_same_day(time, now - 86400))
        return GetRscString("@labeltxt_common_yestoday");
    // tm_mon counts from 0, hence the 1 added below. localtime_r fills the caller's own struct
    // rather than a shared one.
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::string text;
    FormatRscString(&text, "@bookmall_my_footmark_day", local.tm_mon + 1, local.tm_mday);
    return text;
}

std::string vqBookMallPayKindsText(int flags) {
    static constexpr std::pair<int, const char*> kKinds[] = {
        {1, "@currency_vexcoin_name"}, {2, "@bookmall_zhifubao"}, {4, "@bookmall_weixin"}};
    std::string text;
    // The table's order sets the order of the names: flags 5 give the first and third joined by
    // "+". Bits not in the table add nothing.
    for (const auto& [bit, key] : kKinds) {
        if ((flags & bit) == 0)
            continue;
        if (!text.empty())
            text += "+";
        text += GetRscString(key);
    }
    return text;
}

std::string vqBookMallDropLastCharacter(const std::string& text) {
    size_t end = text.size();
    // UTF-8 continuation bytes have the form 10xxxxxx. For "a" and a three-byte character (4
    // bytes), end moves from 4 to 2 and the cut at end - 1 leaves "a". An empty text stays empty.
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}
