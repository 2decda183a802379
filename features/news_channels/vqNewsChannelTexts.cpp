/*
 * Turns the numbers of an article or a column into the words shown on screen, with names looked up
 * by "@" key in the text tables. Counts go through the shared news formatter, so they read alike
 * here and in other callers of it.
 */
#include "features/news_channels/vqNewsChannelTexts.h"

#include "features/news/public/vqNewsFormatCount.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "runtime/vqTextTables.h"

#include <utility>

namespace {

std::string countWithWord(int count, const char* word) {
    return NewsFormatCount(count) + " " + GetRscString(word, "");
}

}  // namespace

std::string NewsFormatCount(int count) {
    return vqNewsFormatCount(count);
}

std::string NewsFormatStatLine(const vqNewsItemInfo& item) {
    std::string line = countWithWord(item.readCount, "@notice_list_view") + "    ";
    if (item.voteOn)
        return line + countWithWord(item.commentCount, "@labeltxt_share_comment");
    if (item.goodOn)
        return line + countWithWord(item.goodCount, "@campaign_edit_action_good");
    return line + countWithWord(item.collectCount, "@news_favorite");
}

std::string NewsReaderRangeText(int range) {
    if (range == 7)
        return GetRscString("@labeltxt_common_all", "");
    std::string text;
    // The bits are tested in this order, so 6 gives teacher, a blank, parent. A blank is added
    // once there is text before it. Just an exact 7 takes the short word above; 15 would list all
    // three names.
    const std::pair<int, const char*> readers[] = {
        {4, "@labeltxt_common_teacher"}, {2, "@labeltxt_common_parent"}, {1, "@labeltxt_common_student"}};
    for (const auto& [bit, key] : readers)
        if (range & bit)
            text += (text.empty() ? "" : " ") + std::string(GetRscString(key, ""));
    return text;
}
