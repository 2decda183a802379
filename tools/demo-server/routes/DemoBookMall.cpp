#include "tools/demo-server/routes/DemoBookMall.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"

#include <algorithm>

namespace demo {
namespace DemoBookMall {

const char* const kBookColumns = "id, name, pics, original_price, real_price, stock, sales, type, channel_id, "
                                 "start_date, end_date, limit_buy";

vqJson* Product(const DbRow& row, DemoContext& context) {
    auto* product = new vqJson();
    const int64_t id = DemoDatabase::toInt(row[0]);
    product->setInt64("Id", id);
    product->setStdString("ProductName", row[1]);
    product->setStdString("ProductPics", WithBaseUrl(row[2], context.baseUrl));
    product->setInt64("OriginalPrice", DemoDatabase::toInt(row[3]));
    product->setInt64("RealPrice", DemoDatabase::toInt(row[4]));
    product->setInt64("Stock", DemoDatabase::toInt(row[5]));
    product->setInt64("Sales", DemoDatabase::toInt(row[6]));
    product->setInt64("Type", DemoDatabase::toInt(row[7]));
    product->setInt64("ChannelId", DemoDatabase::toInt(row[8]));
    product->setStdString("StartDate", row[9]);
    product->setStdString("EndDate", row[10]);
    product->setStdString("NowDate", NowText());
    product->setInt64("LimitBuyNumber", DemoDatabase::toInt(row[11]));
    product->setInt64("CountInCart", CopiesInCart(context, id));
    return product;
}

int64_t CopiesInCart(DemoContext& context, int64_t bookId) {
    return DemoDatabase::toInt(context.db.selectOne("SELECT count FROM bm_cart WHERE user_id = ? AND book_id = ?",
                                                    {context.userId, bookId}, "0"));
}

int64_t MostCopies(DemoContext& context, int64_t bookId) {
    DbRows rows = context.db.select("SELECT stock, limit_buy FROM bm_books WHERE id = ?", {bookId});
    if (rows.empty())
        return 0;
    const int64_t stock = DemoDatabase::toInt(rows[0][0]);
    const int64_t limit = DemoDatabase::toInt(rows[0][1]);
    return std::max<int64_t>(0, std::min(stock, limit > 0 ? limit : kMaxCopies));
}

std::string NowText() {
    char text[kVqDateTextSize] = "";
    const int64_t now = vq_now();
    vq_format_date_time(text, &now, true);
    return text;
}

}  // namespace DemoBookMall
}  // namespace demo
