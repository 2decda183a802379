#pragma once

#include "base/vqJsonTreeWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class vqJson;

// Makes a feed item member by member, straight into its own tree: one arena for the whole item instead of a
// heap node, key and text for every member set on a vqJson.
class vqFeedItemWriter {
public:
    vqFeedItemWriter();
    ~vqFeedItemWriter();

    // A member of the open object (the key is left out inside a list).
    vqFeedItemWriter& Int(const char* key, int64_t value);
    vqFeedItemWriter& Text(const char* key, const std::string& text) { return Text(key, text.c_str()); }
    vqFeedItemWriter& Text(const char* key, const char* text);
    vqFeedItemWriter& Text(const char* key, std::string_view text);
    // A member given as JSON text; text that does not read fails the item.
    vqFeedItemWriter& Json(const char* key, std::string_view text);
    vqFeedItemWriter& IntList(const char* key, const std::vector<int>& values);
    // Opens a list of objects, or an object inside the open list; End closes the latest.
    vqFeedItemWriter& BeginList(const char* key);
    vqFeedItemWriter& BeginObject();
    vqFeedItemWriter& End();

    // The item, with every open list and object closed.
    std::unique_ptr<vqJson> Finish();

private:
    vqJsonTreeWriter m_tree;
};
