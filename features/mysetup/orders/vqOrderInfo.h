#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One product of an order; the price in cents.
struct vqOrderProductInfo {
    int64_t pid = 0;
    std::string name;
    std::string p_img;
    int64_t p_price = 0;
    int64_t num = 0;
    std::string remark;
};

// One stage of an order paid in parts.
struct vqOrderStageInfo {
    std::string masterNo;
    int64_t stage = 0;
    int64_t rmb = 0;
    int64_t subState = 0;
    std::string TimeExpand;
    std::string in_time;
};

// An app that sells through the order centre, with the name the user knows it by.
struct vqOrderAppInfo {
    int64_t app_id = 0;
    int64_t sub_id = 0;
    std::string payee;
    std::string product_introduct;

    // The entry of an app list element; false for an element that is not an object.
    bool read(vqJson* element);
};

// What an order shows: its status text, colour and buttons follow from it.
enum OrderShowState : int {
    kOrderNone = 0,
    kOrderUnpaid = 1,
    kOrderPartlyPaid = 2,
    kOrderFinished = 3,
    kOrderCancelled = 4,
    kOrderAwaitingDelivery = 5,
    kOrderDelivering = 6,
    // Goods without delivery in these server states show no status and no buttons in the list.
    kOrderListQuiet8 = 8,
    kOrderListQuiet9 = 9,
    kOrderInvalid = 10,
};

// An order of the order centre as the order pages hold it, amounts in cents.
struct vqOrderInfo {
    enum class Page { List, Detail };
    // Reading stops at these many products and stages; no order holds more.
    static constexpr size_t kMostProducts = 200;
    static constexpr size_t kMostStages = 200;

    std::string master_no;
    int64_t create_time = 0;
    int64_t deal_time = 0;
    // The display state once read.
    int order_state = -1;
    int64_t app_id = -1;
    int64_t sub_id = -1;
    bool withDelivery = false;
    int64_t trade_summary = 0;
    int64_t paid_RMB = 0;
    int64_t paid_Vex = -1;
    std::string describle;
    bool allow_vex_coin = false;
    std::string payee;
    std::string img;
    std::vector<vqOrderProductInfo> products;
    std::string post_no;
    std::string post_company;
    std::vector<vqOrderStageInfo> stages;

    // Reads an order object for that page; false (the order is not shown) without products or for an
    // element that is not an object.
    bool read(vqJson* order, Page page);
    // The display state of a server state for goods with or without delivery on that page; an unknown state
    // stays as it is in the list and shows nothing on the detail page.
    static int ShowStateOf(int serverState, bool withDelivery, Page page);
    // The server states the list asks for a state filter, one request each.
    static std::vector<int> ServerStatesOf(int filter);
    // What is still to pay, never below 0.
    int64_t remainder() const { return trade_summary > paid_RMB ? trade_summary - paid_RMB : 0; }
    // The sum of the products' prices times their counts, for an order not yet made.
    int64_t productTotal() const;
};

// Cents as the format key's number ("@order_total" and the like take one floating-point value).
std::string vqOrderMoneyText(const char* format, int64_t cents);
// The name of the app of that id among the entries, or the unknown-name text.
std::string vqOrderAppName(const std::vector<vqOrderAppInfo>& apps, int64_t appId);
