#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <memory>

// A content item the editor could not show: it keeps its place among the items and is written back as it
// came, so that opening and saving a post never deletes what it did not show.
class vqKeptContentItem : public CLCBase {
public:
    // A copy of the item; null for null.
    static vqKeptContentItem* create(vqJson* item);
    ~vqKeptContentItem() override;

    // Writes the kept members into json (key ignored).
    bool SaveToJson(vqJson* json, const char* key) override;
    bool IsEmpty() override { return false; }

private:
    vqJson* kept = nullptr;  // owned
};
