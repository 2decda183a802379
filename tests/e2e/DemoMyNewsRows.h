#pragma once

#include "features/news/vqNewsVqzoMyNewsScene.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>
#include <vector>

namespace vqtest {

// The titles of the school news' my-news list, in their order.
inline std::vector<std::string> MyNewsTitles(vqNewsVqzoMyNewsScene* list) {
    std::vector<std::string> shown;
    auto* view = dynamic_cast<CLCListView*>(list->FindControl("ListView_43"));
    for (CLCBase* row : ListRows(view->listView))
        if (auto* title = FindChildAs<CLCText>(row, "Label_34"))
            shown.push_back(title->text);
    return shown;
}

// The row of the my-news list whose title reads so; null when none does.
inline CLCBase* MyNewsRowTitled(vqNewsVqzoMyNewsScene* list, const std::string& title) {
    auto* view = dynamic_cast<CLCListView*>(list->FindControl("ListView_43"));
    for (CLCBase* row : ListRows(view->listView))
        if (auto* label = FindChildAs<CLCText>(row, "Label_34"); label && label->text == title)
            return row;
    return nullptr;
}

}  // namespace vqtest
