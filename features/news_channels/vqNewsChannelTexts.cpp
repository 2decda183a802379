#include "features/news_channels/vqNewsChannelTexts.h"

#include "features/news/public/vqNewsFormatCount.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "runtime/vqTextTables.h"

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
