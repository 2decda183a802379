#pragma once

#include "ui/widgets/content/CLCListView.h"

#include <string>

class vqHttpResponse;

// The list in which a shared article is laid out with its comment bar; the bar's events come here first.
class vqNewsVqzoContentListView : public CLCListView {
public:
    // The bar's actions this list answers.
    static constexpr int kBarFavourite = 1;
    static constexpr int kBarShare = 4;
    static constexpr int kBarOther = 11;

    CREATE_FUNC(vqNewsVqzoContentListView);
    ~vqNewsVqzoContentListView() override;

    // The article the bar belongs to.
    void SetArticleId(const std::string& id) { m_articleId = id; }
    // True when the list handled the bar's event; the bar does its own for the others.
    bool OnBarEvent(int id);
    // The same as the bar's event handler.
    bool OnCommentBarEvent(int id, void* /*p1*/, void* /*p2*/, void* /*userData*/) { return OnBarEvent(id); }

private:
    void OnArticle(int status, vqHttpResponse* response, void* userData);

    std::string m_articleId;
};
