#pragma once

#include "base/vqJson.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One book of an order ("simple_product"); amounts in cents.
struct vqBookMallOrderItem {
    int pid = -1;
    std::string name;
    std::string remark;
    std::string p_img;
    int p_price = 0;
    int num = -1;
};

// One payment stage of an order ("orderstage").
struct vqBookMallOrderStage {
    std::string masterNo;
    int stage = -1;
    int rmb = -1;
    int vex = -1;
    int subState = -1;
    std::string TimeExpand;
    std::string in_time;
};

// A book order of the order centre with its state mapped to the pages' states: 1 not paid, 3 finished,
// 4 cancelled, 5 shipped, 6 shipped and ready to be confirmed.
struct vqBookMallOrderInfo {
    static constexpr size_t kMaxItems = 100;
    static constexpr size_t kMaxStages = 20;
    static constexpr size_t kMaxText = 1024;

    std::string master_no;
    int64_t create_time = 0;
    int64_t now_time = 0;
    int64_t deal_time = 0;
    int order_state = -1;
    int app_id = -1;
    int sub_id = -1;
    bool isGoods = false;
    double trade_summary = 0;
    double paid_RMB = 0;
    int paid_Vex = -1;
    std::string describle;
    bool allow_vex_coin = false;
    std::string payee;
    std::string img;
    std::shared_ptr<vqJson> address = std::shared_ptr<vqJson>(new vqJson());
    std::vector<vqBookMallOrderItem> items;
    std::string post_no;
    std::string post_company;
    std::vector<vqBookMallOrderStage> stages;
    int freight = 0;
    int preferential = 0;
    int original_price = 0;

    vqBookMallOrderInfo() = default;
    vqBookMallOrderInfo(const vqBookMallOrderInfo& other);
    vqBookMallOrderInfo& operator=(const vqBookMallOrderInfo& other);

    // An order of "GetOrderList"; false when it is not listed (a state without a page state, no book).
    bool readListed(vqJson* order);
    // The order of "GetOrder" asked for; false when the reply names another order or has no book. The
    // receiver's empty phone becomes the login name when that is a mobile number.
    bool readDetail(vqJson* order, const std::string& asked, const std::string& loginName);
};

// The page state of an order-centre state, by the goods table or the other one; -1 when it has none.
int vqBookMallPageState(int centreState, bool isGoods);

// The payment kind and time of a paid order's payment records ("GetPayList"); both empty without a record of
// pay state 2.
struct vqBookMallPaidLine {
    int payType = 0;
    std::string dealTime;
    bool found = false;
};
vqBookMallPaidLine vqBookMallReadPaidLine(vqJson* reply);
