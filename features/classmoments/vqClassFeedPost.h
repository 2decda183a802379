#pragma once

#include "features/classmoments/vqClassFeedEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class vqJson;

// A post of a "get_content_list_by_categorys" reply as the feed keeps it: the members its item takes, read
// once from the reply, and the item written from them when its cell is made.
class vqClassFeedPost : public vqClassFeedEntry {
public:
    ~vqClassFeedPost() override;

    // Null for a post without author, or without pictures and video.
    static std::unique_ptr<vqClassFeedPost> Read(vqJson* post);

    // A new item of the post: its ids, time and counts, and its text, video and pictures objects.
    std::unique_ptr<vqJson> Write() const;
    // The post's picture text, as its item's pictures object holds it.
    std::string_view Pictures() const { return TextOf(kPictures); }

protected:
    std::unique_ptr<vqJson> WriteItem() override { return Write(); }

private:
    // The post's texts, kept one after another in one block.
    enum Text { kTime, kWords, kPictures, kVideo, kTexts };

    explicit vqClassFeedPost(int64_t rowId);
    void SetTexts(const std::string_view (&texts)[kTexts]);
    std::string_view TextOf(Text text) const;

    int64_t m_author = 0;
    int64_t m_classId = 0;
    int m_likes = 0;
    std::vector<int> m_likers;
    int m_comments = 0;
    int m_category = 0;
    bool m_hasVideo = false;
    std::string m_texts;
    size_t m_ends[kTexts] = {};
};
