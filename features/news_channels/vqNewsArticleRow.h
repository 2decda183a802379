#pragma once

#include <string>

class CLCBase;
class CLCListView;
struct vqNewsItemInfo;

// The article row of the collections and the audit list: one or three title pictures by the title image,
// title, abstract, author and time. A collection row ends with the counts; an audit row names the channel
// and column the article was sent to instead.
class vqNewsArticleRow {
public:
    enum class Kind { Collected, Audited };

    vqNewsArticleRow() = default;
    vqNewsArticleRow(const vqNewsArticleRow&) = delete;
    vqNewsArticleRow& operator=(const vqNewsArticleRow&) = delete;
    ~vqNewsArticleRow();

    // Takes the one- and three-picture templates out of the list "ListView_43" of the layout and drops
    // the list's other template panels; false when a template is missing.
    bool TakeTemplates(CLCListView* list);
    // A shown copy of the template that fits the title image (three pictures for a set with a third one);
    // null when the copy cannot be made.
    CLCBase* Make(const vqNewsItemInfo& item, Kind kind) const;
    // "news_send_column", then channel "-" column, trimmed.
    static std::string SentToText(const vqNewsItemInfo& item);

private:
    CLCBase* m_pOneRow = nullptr;    // retained
    CLCBase* m_pThreeRow = nullptr;  // retained
};
