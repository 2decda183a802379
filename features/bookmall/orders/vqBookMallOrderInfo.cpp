/*
 * Turns the order centre's JSON into order records, for a list row through readListed and for the
 * detail page through readDetail, and picks the paid record out of a payment reply. Raw state
 * codes become the page states that the scenes branch on. Texts and arrays are capped while
 * reading, and missing fields get defaults. Both readers append to the item list, so they need a
 * freshly made object.
 */
#include "features/bookmall/orders/vqBookMallOrderInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJsonNode.h"
#include "runtime/vqValidators.h"

#include <cmath>

namespace {

constexpr int kPaidRecord = 2;

// The limit is in bytes, not characters.
std::string Text(vqJson* object, const char* key) {
    std::string text = object->getString(key, "");
    if (text.size() > vqBookMallOrderInfo::kMaxText)
        text.resize(vqBookMallOrderInfo::kMaxText);
    return text;
}

template <typename Read>
void EachObject(vqJson* object, const char* key, size_t most, Read read) {
    std::vector<vqJsonNode*>* items = object->getArray(key);
    if (items == nullptr)
        return;
    size_t taken = 0;
    for (vqJsonNode* node : *items) {
        vqJson* element = node ? node->getObject() : nullptr;
        // Entries that are null or not objects are skipped without using up the limit: with a
        // limit of 2, an array of object, null, object, object yields the first and third entries.
        if (element && taken++ < most)
            read(element);
    }
}

// A missing id or count reads as -1, which keeps it apart from a real 0, while a missing price
// reads as 0.
vqBookMallOrderItem ReadItem(vqJson* product) {
    vqBookMallOrderItem item;
    item.pid = product->getInt("pid", -1);
    item.name = Text(product, "name");
    item.p_img = Text(product, "p_img");
    item.p_price = product->getInt("p_price", 0);
    item.num = product->getInt("num", -1);
    item.remark = Text(product, "remark");
    return item;
}

vqBookMallOrderStage ReadStage(vqJson* element) {
    vqBookMallOrderStage stage;
    stage.masterNo = Text(element, "masterNo");
    stage.stage = element->getInt("stage", 0);
    stage.rmb = element->getInt("rmb", 0);
    stage.vex = element->getInt("vex", 0);
    stage.subState = element->getInt("subState", 0);
    stage.TimeExpand = Text(element, "TimeExpand");
    stage.in_time = Text(element, "in_time");
    return stage;
}

// Whole cents of a floating amount; anything that is not a finite amount reads as 0.
double Cents(vqJson* object, const char* key) {
    const double value = object->getFloat(key, 0);
    return std::isfinite(value) ? std::trunc(value) : 0;
}

}  // namespace

vqBookMallOrderInfo::vqBookMallOrderInfo(const vqBookMallOrderInfo& other) {
    *this = other;
}

// Copies member by member because the address needs a copy of its own, so a member added to the
// class has to be added here too. The copy constructor relies on this as well.
vqBookMallOrderInfo& vqBookMallOrderInfo::operator=(const vqBookMallOrderInfo& other) {
    if (this == &other)
        return *this;
    master_no = other.master_no;
    create_time = other.create_time;
    now_time = other.now_time;
    deal_time = other.deal_time;
    order_state = other.order_state;
    app_id = other.app_id;
    sub_id = other.sub_id;
    isGoods = other.isGoods;
    trade_summary = other.trade_summary;
    paid_RMB = other.paid_RMB;
    paid_Vex = other.paid_Vex;
    describle = other.describle;
    allow_vex_coin = other.allow_vex_coin;
    payee = other.payee;
    img = other.img;
    // A plain copy of the pointer would share one address object between two orders, and a change
    // to one would show in the other. The source's address must not be null.
    address.reset(other.address->clone());
    items = other.items;
    post_no = other.post_no;
    post_company = other.post_company;
    stages = other.stages;
    freight = other.freight;
    preferential = other.preferential;
    original_price = other.original_price;
    return *this;
}

// Merges the centre's codes into the page states 1, 3, 4, 5 and 6, with -1 for a code that has no
// page. The goods flag matters for codes 7 to 10: 7 is page state 5 for goods but 3 otherwise, and
// 8 is 6 or -1.
int vqBookMallPageState(int centreState, bool isGoods) {
    switch (centreState) {
    case 1:
    case 3:
    case 5:
        return 1;
    case 2:
    case 6:
        return 3;
    case 9:
        return isGoods ? 3 : -1;
    case 4:
        return 4;
    case 10:
        return isGoods ? 4 : -1;
    case 7:
        return isGoods ? 5 : 3;
    case 8:
        return isGoods ? 6 : -1;
    default:
        return -1;
    }
}

bool vqBookMallOrderInfo::readListed(vqJson* order) {
    if (order == nullptr)
        return false;
    master_no = Text(order, "master_no");
    create_time = vq_parse_date_time(order->getString("create_time", ""));
    deal_time = vq_parse_date_time(order->getString("deal_time", ""));
    // Read ahead of the state, since the mapping depends on it.
    isGoods = order->getInt("ptype", 0) == 1;
    order_state = vqBookMallPageState(order->getInt("order_state", -1), isGoods);
    // Stops before the amounts and items are read, so after a false result the record is half
    // filled and should be dropped. An order without products is refused at the end too.
    if (order_state < 0)
        return false;
    app_id = order->getInt("app_id", -1);
    sub_id = order->getInt("sub_id", -1);
    trade_summary = Cents(order, "trade_summary");
    paid_RMB = Cents(order, "paid_RMB");
    paid_Vex = order->getInt("paid_Vex", -1);
    describle = Text(order, "describle");
    payee = Text(order, "payee");
    img = Text(order, "img");
    EachObject(order, "orderstage", kMaxStages, [&](vqJson* stage) { stages.push_back(ReadStage(stage)); });
    EachObject(order, "simple_product", kMaxItems, [&](vqJson* product) { items.push_back(ReadItem(product)); });
    return !items.empty();
}

// The reply must carry the very number that was asked for, so an answer for another order is
// refused before any member changes.
bool vqBookMallOrderInfo::readDetail(vqJson* order, const std::string& asked, const std::string& loginName) {
    if (order == nullptr || asked.empty() || std::string(order->getString("master_no", "")) != asked)
        return false;
    master_no = asked;
    describle = Text(order, "describle");
    payee = Text(order, "payee");
    allow_vex_coin = order->getInt("allow_vex_coin", 0) != 0;
    app_id = order->getInt("app_id", -1);
    sub_id = order->getInt("sub_id", -1);
    trade_summary = Cents(order, "trade_summary");
    paid_RMB = Cents(order, "paid_RMB");
    paid_Vex = order->getInt("paid_Vex", -1);
    const int state = order->getInt("order_state", -1);
    create_time = vq_parse_date_time(order->getString("create_time", ""));
    now_time = vq_parse_date_time(order->getString("now_time", ""));
    // A time that parses to a negative value is stored as 0.
    deal_time = std::max<int64_t>(0, vq_parse_date_time(order->getString("deal_time", "")));
    img = Text(order, "img");
    post_no = Text(order, "post_no");
    post_company = Text(order, "post_company");
    freight = order->getInt("freight", 0);
    preferential = order->getInt("preferential", 0);
    original_price = order->getInt("original_price", 0);
    address = std::shared_ptr<vqJson>(new vqJson());
    // The address arrives as JSON inside a string. Empty or unreadable text leaves an empty
    // object, so the page can read its fields without a null check.
    const std::string addressText = Text(order, "address");
    if (!addressText.empty() && !address->parse(addressText.c_str()))
        address = std::shared_ptr<vqJson>(new vqJson());
    // The login name stands in for a missing phone if it has the form of a mobile number.
    if (std::string(address->getString("phone", "")).empty() && IsMobilePhoneNumber(loginName.c_str()))
        address->setStdString("phone", loginName);
    isGoods = order->getInt("ptype", 0) == 1;
    EachObject(order, "simple_product", kMaxItems, [&](vqJson* product) { items.push_back(ReadItem(product)); });
    // Mapped as goods whatever "ptype" says, so codes 1 to 10 all find a page state: 8 becomes 6,
    // for example. A code outside that range stays raw, so 12 remains 12 and cannot be mistaken
    // for a page state.
    const int mapped = vqBookMallPageState(state, true);
    order_state = mapped < 0 ? state : mapped;
    return !items.empty();
}

// Takes the first record whose "pay_state" is 2 and ignores later ones. A null reply, a missing
// list or no such record gives a line with found unset.
vqBookMallPaidLine vqBookMallReadPaidLine(vqJson* reply) {
    vqBookMallPaidLine line;
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    std::vector<vqJsonNode*>* records = v ? v->getArray("v1") : nullptr;
    if (records == nullptr)
        return line;
    for (vqJsonNode* node : *records) {
        vqJson* record = node ? node->getObject() : nullptr;
        if (record && record->getInt("pay_state", 0) == kPaidRecord) {
            line.payType = record->getInt("pay_type", 0);
            line.dealTime = Text(record, "deal_time");
            line.found = true;
            return line;
        }
    }
    return line;
}
