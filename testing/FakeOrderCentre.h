#pragma once

#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "testing/FakeHttpServer.h"
#include "tools/demo-server/DemoDes.h"

#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

// One order the fake order centre holds.
struct FakeOrder {
    std::string orderNo;
    int appId = 1165;
    int subId = 1;
    std::string description;
    std::string payee = "Book Mall";
    std::string product = "Reading Club";
    bool coins = true;
    bool cards = true;
    int64_t total = 3000;
    int64_t due = 3000;
    int state = 1;
};

// The order centre's four remote calls, the card, "readpaycode" and "initpaycode" calls on the test's API
// server, and the pay gateway on a second server: it checks each "Sign" with the key it handed out
// (enciphered under "v3" XOR the mask) and answers the test's "qrc" link. Handlers run on the servers'
// threads: read and change the state under lock().
class FakeOrderCentre {
public:
    static constexpr const char* kSeed = "QRSTUVWX";

    FakeOrderCentre(FakeHttpServer& api, FakeHttpServer& gateway, std::string salt, std::string mask,
                    std::string gatewayKey)
        : m_salt(std::move(salt)), m_mask(std::move(mask)), m_key(std::move(gatewayKey)) {
        api.on("POST", "/ordercenter/orderclient.ashx",
               [this](const RecordedRequest& request) { return remoteCall(request); });
        api.on("POST", "/rest/asset/coupon/current", [this](const RecordedRequest&) {
            std::lock_guard<std::mutex> hold(m_lock);
            return jsonReply(cardsReply);
        });
        api.on("POST", "/rest/pay/readpaycode.ashx", [this](const RecordedRequest& request) {
            std::lock_guard<std::mutex> hold(m_lock);
            return jsonReply(request.formValue("pwd") == password && hasPassword
                                 ? R"({"result":0})"
                                 : R"({"result":1,"msg":"The pay password is wrong."})");
        });
        api.on("POST", "/rest/pay/initpaycode.ashx", [this](const RecordedRequest&) {
            std::lock_guard<std::mutex> hold(m_lock);
            return jsonReply(hasPassword ? R"({"result":0})" : R"({"result":2})");
        });
        gateway.on("POST", "/PayGateWay/OrderPay/pay",
                   [this](const RecordedRequest& request) { return gatewayPay(request); });
        gateway.on("GET", "/qr/pay.png", [this](const RecordedRequest&) {
            std::lock_guard<std::mutex> hold(m_lock);
            CannedReply reply;
            reply.status = pictureStatus;
            reply.contentType = "image/png";
            reply.body = picture;
            return reply;
        });
    }

    std::mutex& lock() { return m_lock; }
    // The phone paid what is left of the order.
    void payByPhone(const std::string& orderNo) {
        std::lock_guard<std::mutex> hold(m_lock);
        orders[orderNo].due = 0;
        orders[orderNo].state = 7;
    }

    std::map<std::string, FakeOrder> orders;
    std::string cardsReply = R"({"result":0,"data":[]})";
    std::string password = "135790";
    bool hasPassword = true;
    // Replaces a method's whole reply while set.
    std::map<std::string, std::string> cannedCalls;
    // The gateway's "qrc"; empty answers an empty link; gatewayReply replaces the whole reply while set.
    std::string qrcLink;
    std::string gatewayReply;
    std::string picture;
    int pictureStatus = 200;
    // What was asked: "GetOrder", "getpay 33", "Pay_Vex2 <v7>", "gateway <PayType>/<PayMode> <PayNo>", ...
    std::vector<std::string> calls;
    std::vector<std::string> refusedSigns;
    int tradeCount = 0;

private:
    static std::string orderJson(const FakeOrder& order) {
        vqJson json;
        json.setStdString("master_no", order.orderNo);
        json.setStdString("describle", order.description);
        json.setStdString("payee", order.payee);
        json.setInt("allow_vex_coin", order.coins ? 1 : 0);
        json.setInt("allow_StoredvalueCard", order.cards ? 1 : 0);
        json.setInt("app_id", order.appId);
        json.setInt("sub_id", order.subId);
        json.setInt64("trade_summary", order.total);
        json.setInt64("current_summary", order.due);
        json.setInt("order_state", order.state);
        json.setString("create_time", "2026-12-30 10:00:00");
        auto* product = new vqJson();
        product->setStdString("name", order.product);
        json.appendObjectToArray("simple_product", product, true);
        std::string text;
        json.toString(&text);
        return text;
    }

    CannedReply remoteCall(const RecordedRequest& request) {
        vqJson envelope;
        if (!envelope.parse(vq_url_decode(request.formValue("args")).c_str()))
            return jsonReply("{}", 400);
        const std::string method = envelope.getString("m", "");
        vqJson* v = envelope.getObject("v", false);
        std::lock_guard<std::mutex> hold(m_lock);
        calls.push_back(method);
        auto canned = cannedCalls.find(method);
        if (canned != cannedCalls.end())
            return jsonReply(canned->second);
        if (!v)
            return jsonReply(R"({"c":600})");
        if (method == "GetOrder") {
            auto found = orders.find(v->getString("v1", ""));
            return jsonReply(found == orders.end() ? R"({"c":600,"msg":"no order"})"
                                                   : R"({"c":200,"v":{"v1":)" + orderJson(found->second) + "}}");
        }
        if (method == "getappinfo") {
            std::string key(8, '\0');
            for (size_t i = 0; i < key.size(); ++i)
                key[i] = static_cast<char>(kSeed[i] ^ m_mask[i]);
            return jsonReply(R"({"c":200,"v":{"v2":")" + demo::DemoDes::EncryptBase64(key, m_key) + R"(","v3":")" +
                             kSeed + "\"}}");
        }
        if (method == "getpay") {
            calls.back() += " " + std::to_string(v->getInt("v2", -1));
            auto found = orders.find(v->getString("v1", ""));
            const int64_t due = found == orders.end() ? 0 : found->second.due;
            return jsonReply(R"({"c":200,"v":{"v1":"T)" + std::to_string(++tradeCount) + R"(","v2":0,"v3":)" +
                             std::to_string(due) + ".7}}");
        }
        if (method == "Pay_Vex2")
            return payVex(*v);
        return jsonReply(R"({"c":600})");
    }

    CannedReply payVex(vqJson& v) {
        const std::string cards = v.getString("v7", "");
        calls.back() += " " + cards;
        const std::string trade = v.getString("v2", "");
        const std::string signing = std::to_string(v.getInt64("v1", 0)) + "_" + trade + "_" +
                                    std::to_string(v.getInt64("v4", 0)) + "_" + trade + "_" +
                                    std::to_string(v.getInt64("v5", 0)) + "_" + std::to_string(v.getInt64("v3", 0)) +
                                    "_" + cards + "_" + m_salt;
        char sign[33];
        vq_md5_hex(signing.data(), static_cast<int>(signing.size()), sign);
        if (lower(sign) != v.getString("v6", "")) {
            refusedSigns.push_back(v.getString("v6", ""));
            return jsonReply(R"({"c":601,"msg":"The signature is wrong."})");
        }
        int64_t taken = v.getInt64("v3", 0);
        vqJson list;
        const std::string wrapped = "{\"l\":" + cards + "}";
        if (list.parse(wrapped.c_str()))
            if (std::vector<vqJsonNode*>* entries = list.getArray("l"))
                for (vqJsonNode* entry : *entries)
                    if (entry->kind == vqJsonNode::kObject)
                        taken += entry->value.object->getInt64("cardvalue", 0);
        for (auto& [number, order] : orders) {
            (void)number;
            if (order.state != 1)
                continue;
            order.due -= taken;
            if (order.due <= 0)
                order.state = 7;
            break;
        }
        return jsonReply(R"({"c":200})");
    }

    CannedReply gatewayPay(const RecordedRequest& request) {
        vqJson body;
        std::lock_guard<std::mutex> hold(m_lock);
        if (!body.parse(request.body.c_str()))
            return jsonReply("{}", 400);
        const std::string signing = m_key + "_" + std::to_string(body.getInt("ClientType", -1)) + "_" +
                                    std::to_string(body.getInt("AppId", -1)) + "_" +
                                    std::to_string(body.getInt("PayType", -1)) + "_" +
                                    std::to_string(body.getInt("PayMode", -1)) + "_" + body.getString("PayNo", "") +
                                    "_" + std::to_string(body.getInt64("TimeStamp", 0));
        char sign[41];
        vq_sha1_hex(signing.data(), static_cast<int>(signing.size()), sign);
        calls.push_back("gateway " + std::to_string(body.getInt("PayType", -1)) + "/" +
                        std::to_string(body.getInt("PayMode", -1)) + " " + body.getString("PayNo", ""));
        if (lower(sign) != body.getString("Sign", "")) {
            refusedSigns.push_back(body.getString("Sign", ""));
            return jsonReply(R"({"code":1,"msg":"bad sign"})");
        }
        if (!gatewayReply.empty())
            return jsonReply(gatewayReply);
        return jsonReply(R"({"code":0,"data":{"qrc":")" + qrcLink + "\"}}");
    }

    static std::string lower(std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    std::mutex m_lock;
    std::string m_salt;
    std::string m_mask;
    std::string m_key;
};

}  // namespace vqtest
