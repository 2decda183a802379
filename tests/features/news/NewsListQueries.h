#pragma once

#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>
#include <vector>

namespace vqtest {

// The article cells of a news list whose titles read "Title <id>": the ids in their order, a cell by id.
inline std::vector<std::string> ShownIds(CLCListView* list) {
    std::vector<std::string> ids;
    for (CLCBase* row : ListRows(list->listView))
        if (auto* title = FindChildAs<CLCText>(row, "Label_34"))
            ids.push_back(title->text.substr(6));
    return ids;
}

// The reply of GetInformationInfo for an article titled "Title <id>".
inline std::string TitledArticle(const std::string& id, int deletestate = 0) {
    return R"({"result":0,"data":{"informationid":")" + id + R"(","title":"Title )" + id +
           R"(","deletestate":)" + std::to_string(deletestate) + "}}";
}

// A list reply of ids: {"result":0,"total":total,"data":[ids]}.
inline std::string IdPage(int total, const std::vector<std::string>& ids) {
    std::string list;
    for (const std::string& id : ids)
        list += (list.empty() ? "\"" : ",\"") + id + "\"";
    return R"({"result":0,"total":)" + std::to_string(total) + R"(,"data":[)" + list + "]}";
}

inline CLCBase* RowOf(CLCListView* list, const std::string& id) {
    for (CLCBase* row : ListRows(list->listView))
        if (auto* title = FindChildAs<CLCText>(row, "Label_34"); title && title->text == "Title " + id)
            return row;
    return nullptr;
}

}  // namespace vqtest
