// The book mall's search: the books whose name holds a keyword (every book for none), page by page, in the
// order the user sorts them by. The client searches without blanks, so names are matched without theirs.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoBookMall.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kMaxBooksPerPage = 50;
constexpr size_t kMaxKeyword = 200;

// The ORDER BY of the query's sort, chosen among fixed texts: no outside text reaches the SQL.
std::optional<std::string> OrderOf(const DemoRequest& request) {
    if (!request.param("orderType").empty()) {
        const std::optional<int64_t> by = BoundedNumber(request.param("orderType"), 0, 1);
        const std::optional<int64_t> order = BoundedNumber(request.param("order"), 0, 1);
        if (!by || !order)
            return std::nullopt;
        if (*by == 0)
            return std::string("sales DESC, id");
        return std::string(*order == 1 ? "real_price ASC, id" : "real_price DESC, id");
    }
    const std::optional<int64_t> type = BoundedNumber(request.param("type"), 0, 1);
    if (!type)
        return std::nullopt;
    return std::string(*type == 1 ? "id DESC" : "id");
}

DemoReply searchBooks(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging = DemoPaging::Of(request, {"pageIndex", "pageSize", 1, kMaxBooksPerPage});
    const std::optional<std::string> order = OrderOf(request);
    const std::string keyword = request.param("keyWord");
    if (!paging || !order || keyword.size() > kMaxKeyword)
        return ErrorReply(kResultBadRequest, "A short keyword, a known sort and a page are needed.");
    vqJson body;
    body.setEmptyArray("data");
    const std::string sql = std::string("SELECT ") + DemoBookMall::kBookColumns +
                            " FROM bm_books WHERE REPLACE(name, ' ', '') LIKE ? ESCAPE '\\' ORDER BY " + *order + " LIMIT ? OFFSET ?";
    for (const DbRow& book :
         context.db.select(sql.c_str(), {DemoDatabase::containsPattern(keyword), paging->size, paging->offset()}))
        body.appendObjectToArray("data", DemoBookMall::Product(book, context), true);
    return JsonReply(body);
}

}  // namespace

void AddBookMallSearchRoutes(DemoRouter& router) {
    router.add("GET", "/bookmall/SearchProductInfo", DemoAccess::Session, searchBooks);
}

}  // namespace demo
