#pragma once

#include "features/moments/records/vqMomentsPost.h"
#include "ui/widgets/base/CLCLayout.h"

#include <memory>

class CLCText;
class vqHttpResponse;

// The bar over the picture viewer of a person-page post: its like and comment counts and its text, with
// like, comments and detail actions. Back on top it shows the post's new counts, or closes the viewer when
// the post was deleted meanwhile.
class vqMomentsToolbar : public CLCLayout {
public:
    static constexpr const char* kLayout = "ui/Moments/check_photo.json";

    // Null when the layout lacks its panel.
    static vqMomentsToolbar* create(const vqMomentsPostCache::Item& item,
                                    const std::shared_ptr<vqMomentsPostCache>& cache);
    ~vqMomentsToolbar() override;
    void onEnter() override;

    void updateCounts();
    void onLikeClicked();
    void openComments();
    void openDetail();
    void onLikeReply(int status, vqHttpResponse* response, void* userData);

    CLCText* GetLikes() const { return m_pLikes; }
    CLCText* GetComments() const { return m_pComments; }
    CLCText* GetText() const { return m_pText; }
    CLCBase* GetPanel() const { return m_pPanel; }

private:
    vqMomentsToolbar() = default;
    bool initWith(const vqMomentsPostCache::Item& item, const std::shared_ptr<vqMomentsPostCache>& cache);
    bool onButtonEvent(int id, void* sender, void* p2, void* userData);

    vqMomentsPostCache::Item m_item;
    std::shared_ptr<vqMomentsPostCache> m_cache;
    int m_nPostId = 0;
    bool m_bLiking = false;
    CLCBase* m_pPanel = nullptr;
    CLCText* m_pLikes = nullptr;
    CLCText* m_pComments = nullptr;
    CLCText* m_pText = nullptr;
};
