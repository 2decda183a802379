// The goods mall, served by the demo itself as the goods-mall server: the channels with their first products
// ("GetAllChannelProduct"), a channel page by page after a product id ("GetChannelProduct"), the phone-recharge
// products page by page ("GetProductList") and one of them ("GetProduct"), a product in full
// ("GetProductInfo"), the cart (its lines, an add, a step of one and removals) and the search (its default
// keyword, products by name, category and brand in three orders, the categories and their brands). Every
// route needs a session; the cart is the session user's whatever the body names; pages, sizes, ids and
// quantities are bounded.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>
#include <string>

namespace demo {
namespace {

// Keeps ids within a signed 32-bit integer, whether they come as parameters or in a JSON body.
constexpr int64_t kMaxId = INT32_MAX;
// The limit of productNum in allChannels. Its error text spells out the 20, so the two change
// together.
constexpr int64_t kMaxChannelProducts = 20;
// Together with the highest page number this also bounds the OFFSET the paged queries compute.
constexpr int64_t kMaxPageSize = 50;
// Bounds the quantity of one add in addToCart and the size up to which updateCart may step a line.
constexpr int64_t kMaxQuantity = 999;

// Wraps one object as the reply's "data" beside result 0. The callers pass a newly allocated
// object and do not delete it themselves.
DemoReply withData(vqJson* data) {
    vqJson body;
    body.setInt("result", 0);
    body.setObject("data", data, true);
    return JsonReply(body);
}

// For replies whose "data" is an array at the top level. The caller has already filled that array
// in its own local holder, which is borrowed here and needs no release; just the result is added
// before it is serialised.
DemoReply withArray(vqJson* holder) {
    holder->setInt("result", 0);
    return JsonReply(*holder);
}

// Reads a request parameter, not a member of a JSON body. An empty optional means there is no
// usable number, so handlers must test it before they dereference it. The handlers that take a
// JSON body check their ranges themselves.
std::optional<int64_t> numberOf(const DemoRequest& request, const char* name, int64_t low, int64_t high) {
    return BoundedNumber(request.param(name), low, high);
}

// The caller creates the array under key first, so a product without a picture still shows an
// empty array instead of lacking the member. Stored paths are relative and get the server's base
// URL in front. Both ids in the entry are the product's own id.
void appendPic(vqJson* product, const char* key, int64_t id, const std::string& path, DemoContext& context) {
    if (path.empty())
        return;
    auto* pic = new vqJson();
    pic->setInt64("Id", id);
    pic->setInt64("SourceId", id);
    pic->setStdString("PicUrl", context.baseUrl + path);
    pic->setInt("Index", 0);
    product->appendObjectToArray(key, pic, true);
}

// The SKU's price parts as the array member key of holder.
void appendPrices(vqJson* holder, const char* key, int64_t skuId, DemoContext& context) {
    // Set before the loop so that a SKU without prices still carries an empty array.
    holder->setEmptyArray(key);
    for (const DbRow& price : context.db.select(
             "SELECT id, currency_type, pay_money, state FROM mall_sku_prices WHERE sku_id = ? ORDER BY id", {skuId})) {
        auto* part = new vqJson();
        part->setInt64("Id", DemoDatabase::toInt(price[0]));
        part->setInt64("SkuId", skuId);
        part->setInt64("CurrencyType", DemoDatabase::toInt(price[1]));
        part->setInt64("PayMoney", DemoDatabase::toInt(price[2]));
        part->setInt64("State", DemoDatabase::toInt(price[3]));
        holder->appendObjectToArray(key, part, true);
    }
}

// Reads the row by position: id, product_id, name, market_price, stock, sales, the order of the
// select in productOf. State is a constant here and not a stored value. The returned object is
// newly allocated, and productOf hands it on to its array.
vqJson* skuOf(const DbRow& row, DemoContext& context) {
    auto* sku = new vqJson();
    const int64_t id = DemoDatabase::toInt(row[0]);
    sku->setInt64("Id", id);
    sku->setInt64("ProductId", DemoDatabase::toInt(row[1]));
    sku->setStdString("SkuName", row[2]);
    sku->setInt64("MarketPrice", DemoDatabase::toInt(row[3]));
    sku->setInt64("Stock", DemoDatabase::toInt(row[4]));
    sku->setInt64("Sales", DemoDatabase::toInt(row[5]));
    sku->setInt("State", 1);
    appendPrices(sku, "PayCurrencys", id, context);
    return sku;
}

// productOf reads these columns by position, so their order is a contract. searchProducts writes
// the same list again with a table prefix and must be kept in step. The text ends in a space
// because callers append their WHERE clause directly.
const char* const kProductColumns = "SELECT id, name, code, describe, category_id, brand_id, supplier_id, pic "
                                    "FROM mall_products ";

// A product as the goods mall describes it, with its SKUs and their prices; properties only in full.
vqJson* productOf(const DbRow& row, DemoContext& context, bool full) {
    auto* product = new vqJson();
    const int64_t id = DemoDatabase::toInt(row[0]);
    product->setInt64("Id", id);
    product->setStdString("ProductName", row[1]);
    product->setStdString("ProductCode", row[2]);
    // In lists the description is sent as an empty string, so the member is there in both forms of
    // a product.
    product->setStdString("ProductDes", full ? row[3] : std::string());
    product->setInt64("CategoryId", DemoDatabase::toInt(row[4]));
    product->setInt64("BrandId", DemoDatabase::toInt(row[5]));
    product->setInt64("SupplierId", DemoDatabase::toInt(row[6]));
    product->setInt("State", 1);
    product->setInt("IsShow", 1);
    product->setInt("IsLogistics", 1);
    product->setEmptyArray("ProductPics");
    appendPic(product, "ProductPics", id, row[7], context);
    product->setEmptyArray("ProductSkus");
    // Runs one query per product for its SKUs, and skuOf adds one per SKU for the prices. A page
    // of 50 products with 2 SKUs each takes 1 + 50 + 100 = 151 queries, which is worth knowing
    // before raising a page limit.
    for (const DbRow& sku : context.db.select(
             "SELECT id, product_id, name, market_price, stock, sales FROM mall_skus WHERE product_id = ? ORDER BY id",
             {id}))
        product->appendObjectToArray("ProductSkus", skuOf(sku, context), true);
    // Unlike the description, "properties" is left out of list entries altogether. In the full
    // form it is present even when the product has none.
    if (full) {
        product->setEmptyArray("properties");
        for (const DbRow& property : context.db.select(
                 "SELECT id, name, value, sort FROM mall_properties WHERE product_id = ? ORDER BY sort, id", {id})) {
            auto* entry = new vqJson();
            entry->setInt64("PropertyId", DemoDatabase::toInt(property[0]));
            entry->setStdString("PropertyName", property[1]);
            entry->setStdString("PropertyValue", property[2]);
            entry->setInt64("Index", DemoDatabase::toInt(property[3]));
            product->appendObjectToArray("properties", entry, true);
        }
    }
    return product;
}

// Recharge products have no SKU level: market price, stock and sales sit on the product itself,
// and its prices hang directly under it. The row is read by position in the order of
// kRechargeColumns.
vqJson* rechargeOf(const DbRow& row, DemoContext& context, bool full) {
    auto* product = new vqJson();
    const int64_t id = DemoDatabase::toInt(row[0]);
    product->setInt64("Id", id);
    product->setStdString("ProductName", row[1]);
    product->setStdString("ProductDes", full ? row[2] : std::string());
    product->setInt64("MarketPrice", DemoDatabase::toInt(row[3]));
    product->setInt64("Amount", DemoDatabase::toInt(row[4]));
    product->setInt64("Stock", DemoDatabase::toInt(row[5]));
    product->setInt64("OutwardSales", DemoDatabase::toInt(row[6]));
    product->setInt64("Index", DemoDatabase::toInt(row[7]));
    product->setInt("State", 1);
    product->setEmptyArray("ProductPics");
    appendPic(product, "ProductPics", id, row[8], context);
    product->setEmptyArray("PayCurrencys");
    // These entries name the product where appendPrices names the SKU, and they carry no Id or
    // State, so the two loops are not interchangeable.
    for (const DbRow& price : context.db.select(
             "SELECT currency_type, pay_money FROM mall_recharge_prices WHERE product_id = ? ORDER BY id", {id})) {
        auto* part = new vqJson();
        part->setInt64("ProductId", id);
        part->setInt64("CurrencyType", DemoDatabase::toInt(price[0]));
        part->setInt64("PayMoney", DemoDatabase::toInt(price[1]));
        product->appendObjectToArray("PayCurrencys", part, true);
    }
    return product;
}

// Nine columns, read by rechargeOf as row[0] to row[8] with pic last. A column put in the middle
// would shift the ones after it.
const char* const kRechargeColumns = "SELECT id, name, describe, market_price, amount, stock, sales, sort, pic "
                                     "FROM mall_recharge_products ";

DemoReply allChannels(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> count = numberOf(request, "productNum", 1, kMaxChannelProducts);
    if (!count)
        return ErrorReply(kResultBadRequest, "productNum is 1 to 20.");
    vqJson holder;
    holder.setEmptyArray("data");
    // A channel without products is still listed, with an empty Products array.
    for (const DbRow& channel : context.db.select("SELECT id, name FROM mall_channels ORDER BY sort, id")) {
        auto* entry = new vqJson();
        entry->setInt64("ChannelId", DemoDatabase::toInt(channel[0]));
        entry->setStdString("ChannelName", channel[1]);
        entry->setEmptyArray("Products");
        // The limit applies to each channel separately: productNum 3 with 4 channels returns up to
        // 12 products.
        const std::string sql = std::string(kProductColumns) + "WHERE channel_id = ? ORDER BY id LIMIT ?";
        for (const DbRow& row : context.db.select(sql.c_str(), {DemoDatabase::toInt(channel[0]), *count}))
            entry->appendObjectToArray("Products", productOf(row, context, false), true);
        holder.appendObjectToArray("data", entry, true);
    }
    return withArray(&holder);
}

// Pages by the last id seen instead of by offset. With products 5, 9, 12 and 20 and a size of 2,
// startId 0 gives 5 and 9, startId 9 gives 12 and 20, and startId 20 gives an empty list. Products
// removed from earlier pages therefore do not shift the later ones.
DemoReply channelPage(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> channel = numberOf(request, "channelId", 1, kMaxId);
    const std::optional<int64_t> start = numberOf(request, "startId", 0, kMaxId);
    const std::optional<int64_t> size = numberOf(request, "pageSize", 1, kMaxPageSize);
    if (!channel || !start || !size)
        return ErrorReply(kResultBadRequest, "channelId, startId and pageSize are needed.");
    // Looked up first so that an unknown channel is answered as not found, while a known channel
    // with nothing after startId gives an empty Products array.
    DbRows names = context.db.select("SELECT name FROM mall_channels WHERE id = ?", {*channel});
    if (names.empty())
        return ErrorReply(kResultNotFound, "There is no such channel.");
    auto* data = new vqJson();
    data->setStdString("ChannelName", names.front()[0]);
    data->setEmptyArray("Products");
    const std::string sql = std::string(kProductColumns) + "WHERE channel_id = ? AND id > ? ORDER BY id LIMIT ?";
    for (const DbRow& row : context.db.select(sql.c_str(), {*channel, *start, *size}))
        data->appendObjectToArray("Products", productOf(row, context, false), true);
    return withData(data);
}

DemoReply rechargePage(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> size = numberOf(request, "pageSize", 1, kMaxPageSize);
    const std::optional<int64_t> page = numberOf(request, "pageIndex", 1, DemoPaging::kMaxPage);
    if (!size || !page)
        return ErrorReply(kResultBadRequest, "pageSize and pageIndex are needed.");
    auto* data = new vqJson();
    // Counts the whole table, whatever page is asked for, so a client can work out the number of
    // pages.
    data->setInt64("Total", DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM mall_recharge_products", {})));
    // withData puts this object under the reply's own "data", so the products end up one level
    // deeper, at data.data, beside data.Total.
    data->setEmptyArray("data");
    const std::string sql = std::string(kRechargeColumns) + "ORDER BY sort, id LIMIT ? OFFSET ?";
    // Pages count from 1: page 3 of size 20 skips (3 - 1) * 20 = 40 rows. Since page is at least
    // 1, the offset is not negative.
    for (const DbRow& row : context.db.select(sql.c_str(), {*size, (*page - 1) * *size}))
        data->appendObjectToArray("data", rechargeOf(row, context, false), true);
    return withData(data);
}

// A productId that is missing or out of range skips the query and leaves rows empty, so it gets
// the same not-found reply as an id that does not exist.
DemoReply productInfo(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = numberOf(request, "productId", 1, kMaxId);
    const std::string sql = std::string(kProductColumns) + "WHERE id = ?";
    DbRows rows = id ? context.db.select(sql.c_str(), {*id}) : DbRows();
    if (rows.empty())
        return ErrorReply(kResultNotFound, "There is no such product.");
    return withData(productOf(rows.front(), context, true));
}

// Takes the same productId parameter as productInfo but looks it up in mall_recharge_products. The
// two tables number their products separately, so an id from one list must not be sent to the
// other route.
DemoReply rechargeProduct(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = numberOf(request, "productId", 1, kMaxId);
    const std::string sql = std::string(kRechargeColumns) + "WHERE id = ?";
    DbRows rows = id ? context.db.select(sql.c_str(), {*id}) : DbRows();
    if (rows.empty())
        return ErrorReply(kResultNotFound, "There is no such product.");
    return withData(rechargeOf(rows.front(), context, true));
}

// Adds to the session user's line of the SKU, within the SKU's stock.
DemoReply addToCart(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    // The length is tested first, so a body over 4096 bytes is refused without being parsed.
    if (request.body.size() > 4096 || !body.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The body is a JSON object.");
    // The default of 0 lies below each lower bound, so a missing member is refused by the same
    // test as a bad one.
    const int64_t product = body.getInt64("ProductId", 0);
    const int64_t sku = body.getInt64("SkuId", 0);
    const int64_t quantity = body.getInt64("Quantity", 0);
    if (product < 1 || product > kMaxId || sku < 1 || sku > kMaxId || quantity < 1 || quantity > kMaxQuantity)
        return ErrorReply(kResultBadRequest, "ProductId, SkuId and a Quantity of 1 to 999 are needed.");
    // Matching the product as well keeps a SKU from being added under a product it does not belong
    // to. The stock stays text at first: empty means there is no such row, while "0" is an
    // existing SKU that is sold out and fails the stock test below.
    const std::string stock =
        context.db.selectOne("SELECT stock FROM mall_skus WHERE id = ? AND product_id = ?", {sku, product}, "");
    if (stock.empty())
        return ErrorReply(kResultNotFound, "There is no such SKU of the product.");
    const int64_t held = DemoDatabase::toInt(context.db.selectOne(
        "SELECT quantity FROM mall_cart_lines WHERE user_id = ? AND sku_id = ?", {context.userId, sku}, "0"));
    // What the cart already holds counts too: with a stock of 5 and 3 in the cart, adding 2 passes
    // and adding 3 is refused.
    if (held + quantity > DemoDatabase::toInt(stock))
        return ErrorReply(kResultNotAllowed, "Not enough in stock.");
    // The conflict clause needs a unique key on user_id and sku_id. It turns a second add of the
    // same SKU into a sum on the existing line: 3 held and 2 added become 5.
    context.db.run("INSERT INTO mall_cart_lines (user_id, product_id, sku_id, quantity) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT (user_id, sku_id) DO UPDATE SET quantity = quantity + excluded.quantity",
                   {context.userId, product, sku, quantity});
    vqJson reply;
    reply.setInt("result", 0);
    return JsonReply(reply);
}

// The session user's cart lines, page by page, with each SKU's prices.
DemoReply cartPage(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> size = numberOf(request, "pageSize", 1, kMaxPageSize);
    const std::optional<int64_t> page = numberOf(request, "pageIndex", 1, DemoPaging::kMaxPage);
    if (!size || !page)
        return ErrorReply(kResultBadRequest, "pageSize and pageIndex are needed.");
    vqJson holder;
    holder.setEmptyArray("data");
    // The inner joins drop a line whose product or SKU no longer exists. Ordering by rowid lists
    // the lines in the order they were first added; a change of quantity updates the row in place,
    // so the line keeps its position between pages.
    for (const DbRow& row : context.db.select(
             "SELECT p.name, s.name, p.pic, s.market_price, c.product_id, c.sku_id, c.quantity FROM mall_cart_lines c "
             "JOIN mall_products p ON p.id = c.product_id JOIN mall_skus s ON s.id = c.sku_id "
             "WHERE c.user_id = ? ORDER BY c.rowid LIMIT ? OFFSET ?",
             {context.userId, *size, (*page - 1) * *size})) {
        auto* line = new vqJson();
        line->setStdString("ProductName", row[0]);
        line->setStdString("SkuName", row[1]);
        // An empty path stays empty; with the base URL in front it would look like a picture
        // address.
        line->setStdString("ProductPic", row[2].empty() ? row[2] : context.baseUrl + row[2]);
        line->setInt64("MarketPrice", DemoDatabase::toInt(row[3]));
        line->setInt64("ProductId", DemoDatabase::toInt(row[4]));
        line->setInt64("SkuId", DemoDatabase::toInt(row[5]));
        line->setInt64("Quantity", DemoDatabase::toInt(row[6]));
        // The key here is "PayCurrency", while SKUs and recharge products use "PayCurrencys".
        // Clients read these exact names, so they cannot be unified on one side alone.
        appendPrices(line, "PayCurrency", DemoDatabase::toInt(row[5]), context);
        holder.appendObjectToArray("data", line, true);
    }
    return withArray(&holder);
}

// One more or one less of the session user's line, from 1 up to the SKU's stock.
DemoReply updateCart(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> product = numberOf(request, "productId", 1, kMaxId);
    const std::optional<int64_t> sku = numberOf(request, "skuId", 1, kMaxId);
    // The range -1 to 1 lets 0 through, which is why the next test refuses it separately.
    const std::optional<int64_t> increment = numberOf(request, "increment", -1, 1);
    if (!product || !sku || !increment || *increment == 0)
        return ErrorReply(kResultBadRequest, "productId, skuId and an increment of -1 or 1 are needed.");
    // A SKU that is in the cart under a different product counts as not found. Empty text means
    // there is no line.
    const std::string held = context.db.selectOne(
        "SELECT c.quantity FROM mall_cart_lines c WHERE c.user_id = ? AND c.product_id = ? AND c.sku_id = ?",
        {context.userId, *product, *sku}, "");
    if (held.empty())
        return ErrorReply(kResultNotFound, "The line is not in your cart.");
    // The stock is read again at each step, so the limit follows the present stock and not the one
    // at the time of the add.
    const int64_t stock = DemoDatabase::toInt(context.db.selectOne("SELECT stock FROM mall_skus WHERE id = ?", {*sku}));
    const int64_t next = DemoDatabase::toInt(held) + *increment;
    // With a stock of 5, stepping a line of 5 up gives 6 and is refused. Stepping a line of 1 down
    // gives 0 and is refused as well, because taking a line out is the work of removeFromCart.
    if (next < 1 || next > std::min(stock, kMaxQuantity))
        return ErrorReply(kResultNotAllowed, next < 1 ? "A line holds at least one piece." : "Not enough in stock.");
    // The product is not needed in this filter: a user has at most one line per SKU, the key that
    // addToCart's conflict clause relies on.
    context.db.run("UPDATE mall_cart_lines SET quantity = ? WHERE user_id = ? AND sku_id = ?", {next, context.userId, *sku});
    vqJson reply;
    reply.setInt("result", 0);
    return JsonReply(reply);
}

// Removes the listed lines from the session user's cart, all in one transaction.
DemoReply removeFromCart(const DemoRequest& request, DemoContext& context) {
    constexpr size_t kMaxLines = 100;
    vqJson body;
    // Stays null when the body is too long or does not parse, so the single test below covers
    // those cases along with an empty or overlong list.
    const std::vector<vqJsonNode*>* lines = nullptr;
    if (request.body.size() <= 16384 && body.parse(request.body.c_str()))
        lines = body.getArray("");
    if (!lines || lines->empty() || lines->size() > kMaxLines)
        return ErrorReply(kResultBadRequest, "The body is an array of 1 to 100 lines.");
    // The keys are collected and checked in full before anything is deleted. If the third of five
    // lines is bad, the request is refused and the first two are still in the cart.
    std::vector<std::pair<int64_t, int64_t>> keys;
    for (size_t i = 0; i < lines->size(); ++i) {
        vqJsonNode* node = (*lines)[i];
        // An element that is not an object gives a null line, whose ids then become 0 and fail the
        // range test below, so it needs no error path of its own.
        vqJson* line = node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
        const int64_t product = line ? line->getInt64("ProductId", 0) : 0;
        const int64_t sku = line ? line->getInt64("SkuId", 0) : 0;
        if (product < 1 || product > kMaxId || sku < 1 || sku > kMaxId)
            return ErrorReply(kResultBadRequest, "Each line names its ProductId and SkuId.");
        keys.emplace_back(product, sku);
    }
    // The deletes stop at the first statement that fails, and the false returned there tells the
    // transaction so. The user id is part of each delete, so lines in other carts are out of
    // reach.
    context.db.transaction([&] {
        for (const auto& [product, sku] : keys)
            if (!context.db.run("DELETE FROM mall_cart_lines WHERE user_id = ? AND product_id = ? AND sku_id = ?",
                                {context.userId, product, sku}))
                return false;
        return true;
    });
    vqJson reply;
    reply.setInt("result", 0);
    return JsonReply(reply);
}

// The keyword is a row of the meta table and does not depend on the request or the user, so
// changing it takes a data change and no code.
DemoReply defaultKeyword(const DemoRequest&, DemoContext& context) {
    vqJson reply;
    reply.setInt("result", 0);
    reply.setStdString("data", context.db.selectOne("SELECT value FROM meta WHERE key = 'mall_default_keyword'", {}));
    return JsonReply(reply);
}

// Products whose name holds the keyword, of one category and brand when they are named, sorted by id,
// sales or price (the first SKU's money price), either way.
DemoReply searchProducts(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (request.body.size() > 4096 || !body.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The body is a JSON object.");
    // The defaults decide what may be left out. Without a category or brand the 0 switches that
    // filter off, without an order the result is sorted by id ascending, but PageSize and
    // PageIndex default to 0, which the test below refuses, so they are required.
    const std::string keyword = body.getString("KeyWord", "");
    const int64_t category = body.getInt64("CategoryId", 0);
    const int64_t brand = body.getInt64("BrandId", 0);
    const int64_t field = body.getInt64("SearchOrderField", 0);
    const int64_t type = body.getInt64("SearchOrderType", 1);
    const int64_t size = body.getInt64("PageSize", 0);
    const int64_t page = body.getInt64("PageIndex", 0);
    // The limits on field do more than tidy the input: field indexes the three entries of orders
    // below, so a fourth order needs both a new entry and a higher limit. The keyword is measured
    // in bytes, so 200 bytes hold 66 characters of three bytes each.
    if (keyword.size() > 200 || category < 0 || category > kMaxId || brand < 0 || brand > kMaxId || field < 0 ||
        field > 2 || (type != 1 && type != 2) || size < 1 || size > kMaxPageSize || page < 1 || page > DemoPaging::kMaxPage)
        return ErrorReply(kResultBadRequest, "The search's fields are out of range.");
    // The column and direction come from these fixed texts only, never from the request.
    const char* const orders[] = {"p.id", "(SELECT COALESCE(SUM(sales), 0) FROM mall_skus WHERE product_id = p.id)",
                                  "(SELECT COALESCE(MIN(pr.pay_money), 0) FROM mall_skus s JOIN mall_sku_prices pr "
                                  "ON pr.sku_id = s.id WHERE s.product_id = p.id AND pr.currency_type = 1)"};
    // Each filter is off when its first placeholder is 0. The chosen direction applies to the sort
    // column, while the closing p.id is ascending either way; without it, products with equal
    // sales or prices could repeat or go missing between pages.
    const std::string sql = std::string("SELECT p.id, p.name, p.code, p.describe, p.category_id, p.brand_id, "
                                        "p.supplier_id, p.pic FROM mall_products p WHERE p.name LIKE ? ESCAPE '\\' "
                                        "AND (? = 0 OR p.category_id = ?) AND (? = 0 OR p.brand_id = ?) ORDER BY ") +
                            orders[field] + (type == 1 ? " ASC" : " DESC") + ", p.id LIMIT ? OFFSET ?";
    vqJson holder;
    holder.setEmptyArray("data");
    // The values follow the placeholders in order, which is why category and brand appear twice:
    // once for the test against 0 and once for the comparison. The pattern from containsPattern
    // has to use the same backslash that the ESCAPE clause names, or a % or _ in the keyword would
    // act as a wildcard.
    for (const DbRow& row : context.db.select(sql.c_str(), {DemoDatabase::containsPattern(keyword), category, category,
                                                            brand, brand, size, (page - 1) * size}))
        holder.appendObjectToArray("data", productOf(row, context, false), true);
    return withArray(&holder);
}

// Shared by categories and brands. The statement must select an id and a name in that order and
// take exactly one placeholder. An unknown id is not told apart from one without rows: both give
// an empty array and result 0.
DemoReply namedRows(const char* sql, int64_t id, DemoContext& context, const char* nameKey) {
    vqJson holder;
    holder.setEmptyArray("data");
    for (const DbRow& row : context.db.select(sql, {id})) {
        auto* entry = new vqJson();
        entry->setInt64("Id", DemoDatabase::toInt(row[0]));
        entry->setStdString(nameKey, row[1]);
        holder.appendObjectToArray("data", entry, true);
    }
    return withArray(&holder);
}

// Here 0 is a valid id, unlike in the other id parameters of products and channels, so that rows
// stored with parent_id 0 can be asked for. One call returns a single level; a client goes deeper
// by sending a returned Id as the next pId. The reply has no paging, so the limit of 200 caps it.
DemoReply categories(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> parent = numberOf(request, "pId", 0, kMaxId);
    if (!parent)
        return ErrorReply(kResultBadRequest, "pId is needed.");
    return namedRows("SELECT id, name FROM mall_categories WHERE parent_id = ? ORDER BY sort, id LIMIT 200", *parent,
                     context, "CategoryName");
}

// Finds the brands stored under exactly this category; those of its subcategories are not
// gathered.
DemoReply brands(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> category = numberOf(request, "categoryId", 1, kMaxId);
    if (!category)
        return ErrorReply(kResultBadRequest, "categoryId is needed.");
    return namedRows("SELECT id, name FROM mall_brands WHERE category_id = ? ORDER BY id LIMIT 200", *category, context,
                     "BrandName");
}

}  // namespace

// The paths and methods are what clients call, so they are part of the contract: the keyword,
// category and brand lookups answer to GET, the others to POST, even where they just read. The
// cart handlers take their user from the context and depend on the session access given here.
void AddGoodsMallRoutes(DemoRouter& router) {
    router.add("POST", "/mall/Channel/GetAllChannelProduct", DemoAccess::Session, allChannels);
    router.add("POST", "/mall/Channel/GetChannelProduct", DemoAccess::Session, channelPage);
    router.add("POST", "/phrecharge/Product/GetProductList", DemoAccess::Session, rechargePage);
    router.add("POST", "/phrecharge/Product/GetProduct", DemoAccess::Session, rechargeProduct);
    router.add("POST", "/mall/Product/GetProductInfo", DemoAccess::Session, productInfo);
    router.add("POST", "/mall/ShoppingCart/AddToShoppingCart", DemoAccess::Session, addToCart);
    router.add("POST", "/mall/ShoppingCart/GetUserShoppingCart", DemoAccess::Session, cartPage);
    router.add("POST", "/mall/ShoppingCart/UpdateShoppingCart", DemoAccess::Session, updateCart);
    router.add("POST", "/mall/ShoppingCart/RemoveShoppingCart", DemoAccess::Session, removeFromCart);
    router.add("GET", "/mall/MallConfig/GetSearchDefaultKey", DemoAccess::Session, defaultKeyword);
    router.add("POST", "/mall/Product/SearchProduct", DemoAccess::Session, searchProducts);
    router.add("GET", "/mall/Category/GetCategoryByPId", DemoAccess::Session, categories);
    router.add("GET", "/mall/Category/GetCategoryBrand", DemoAccess::Session, brands);
}

}  // namespace demo
