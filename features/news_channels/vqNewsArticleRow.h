#pragma once

#include <string>

class CLCBase;
struct vqNewsItemInfo;

// The article row of the collections and the audit list: one or three title pictures by the title image,
// title, abstract, author and time. A collection row ends with the counts; an audit row names the channel
// and column the article was sent to instead.
class vqNewsArticleRow {
public:
    enum class Kind { Collected, Audited };

    // A shown copy of the template that fits the title image (three pictures for a set with a third one);
    // null when the copy cannot be made.
    static CLCBase* Make(CLCBase* oneRow, CLCBase* threeRow, const vqNewsItemInfo& item, Kind kind);
    // "news_send_column", then channel "-" column, trimmed.
    static std::string SentToText(const vqNewsItemInfo& item);
};
