#pragma once

#include "base/vqJson.h"

#include <string>

namespace blogtest {

// A blog item as the list service sends it: the title JSON of the headline, then the extra members.
inline std::string Item(int id, const std::string& headline, const std::string& extra = "") {
    vqJson title;
    title.setStdString("title", headline);
    title.setStdString("summary", "About " + headline);
    std::string titleText;
    title.toString(&titleText);
    vqJson item;
    item.setInt("talent_id", id);
    item.setInt("user_id", 3000 + id);
    item.setInt("tag", 1);
    item.setStdString("title", titleText);
    std::string text;
    item.toString(&text);
    if (!extra.empty())
        text = text.substr(0, text.size() - 1) + "," + extra + "}";
    return text;
}

inline std::string Page(const std::string& items) {
    return R"({"result":0,"data":[)" + items + "]}";
}

constexpr const char* kTexts =
    R"({"RscStrings":{"blog_title":"Blogs","blog_ch_recommand":"Recommended","blog_ch_new":"Newest",
    "blog_ch_interest":"Follow","blog_ch_self":"Mine","blog_ch_child":"My child's","common_de":"'s ",
    "blog_self_open":"public blogs","blog_self_all":"blogs","blog_read":"Read %s",
    "blog_view_title":"Blog"},"MsgStrings":{}})";

}  // namespace blogtest
