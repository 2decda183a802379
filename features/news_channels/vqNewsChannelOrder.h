#pragma once

#include <optional>
#include <string>
#include <vector>

// The order the user dragged the channel cells into, kept as "news_channel_sort" in the user's settings
// document: channel ids each followed by a comma, 0 for the all-news cell ("12,0,7,").
struct vqNewsChannelOrder {
    static constexpr const char* kSettingKey = "news_channel_sort";
    static constexpr int kAllNewsId = 0;

    // One channel cell in list order: its channel, none for the all-news cell, and its position.
    struct Slot {
        std::optional<int> channelId;
        int position = 0;
    };

    // The stored text; empty without a signed-in user's document.
    static std::string Stored();
    // Writes the order of the slots by position and saves the document; false when it cannot be saved.
    static bool Store(const std::vector<Slot>& slots);
    // Gives the slots positions 0, 1, …: each part of the text names the first slot of its channel, or the
    // all-news slot when it comes before a match; the unnamed slots follow in their former order. An empty
    // text keeps the former order.
    static void Apply(const std::string& stored, std::vector<Slot>* slots);
    static std::string Text(const std::vector<Slot>& slots);
};
