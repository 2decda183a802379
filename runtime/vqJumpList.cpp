/*
 * Turns a JSON array into a task list in one pass and hands the whole list to the platform
 * interface, whose answer becomes the result.
 */
#include "runtime/vqJumpList.h"

#include "runtime/CPlatformInterface.h"

#include <rapidjson/document.h>

namespace {

// A missing member and one of another type both read as empty, so GetString is never called on a
// non-string.
std::string textOf(const rapidjson::Value& task, const char* name) {
    auto member = task.FindMember(name);
    return member != task.MemberEnd() && member->value.IsString() ? member->value.GetString() : "";
}

}  // namespace

bool SetJumpListTasks(const char* jsonText) {
    if (!jsonText)
        return false;
    rapidjson::Document document;
    document.Parse(jsonText);
    if (document.HasParseError() || !document.IsArray())
        return false;
    std::vector<vqJumpListTask> tasks;
    for (const rapidjson::Value& item : document.GetArray()) {
        // A stray entry is passed over without refusing the rest: [1, {}] yields one task with
        // empty texts and icon 0.
        if (!item.IsObject())
            continue;
        vqJumpListTask task{textOf(item, "showname"), textOf(item, "program"), textOf(item, "workpath"),
                            textOf(item, "param")};
        auto icon = item.FindMember("icon");
        if (icon != item.MemberEnd() && icon->value.IsInt())
            task.icon = icon->value.GetInt();
        tasks.push_back(std::move(task));
    }
    return GetPlatformInterface().ReplaceJumpListTasks(tasks);
}
