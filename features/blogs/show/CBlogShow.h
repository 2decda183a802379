#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CShowContentScene.h"

#include <string>

class CBlogInfo;

// The reading screen of one blog: writer header with follow, title, body, and the visit recorded with
// the service on the first entry. Made while "ShowContentInfo" holds the blog's filled record.
class CBlogShow : public CShowContentScene {
public:
    static CBlogShow* create(CBlogInfo* blog);

    bool init() override;
    void onEnter() override;
    // The writer's own blog page.
    void OnAuthorTapped() override;
    // The in-app link of the blog, its title percent-encoded so that it adds no parameter to the link.
    std::string GetShareLink() override;
    // The service's web page of the blog from the login reply's template; empty when the template has
    // no "%d".
    static std::string WebShareUrl(const std::string& pattern, int talentId);

    CBlogInfo* GetBlog() const { return blog.get(); }

private:
    CBlogShow() = default;
    void RequestView();

    cocos2d::CCRetained<CBlogInfo> blog;
};
