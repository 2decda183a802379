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

inline CLCBase* RowOf(CLCListView* list, const std::string& id) {
    for (CLCBase* row : ListRows(list->listView))
        if (auto* title = FindChildAs<CLCText>(row, "Label_34"); title && title->text == "Title " + id)
            return row;
    return nullptr;
}

}  // namespace vqtest
