#pragma once

#include "features/moments/records/vqMomentsPost.h"

#include <map>
#include <memory>
#include <string>

class CEasyScene;
class CLCBase;
class CLCListView;
class vqMomentsCell;

// The panels of "ui/Moments/circle_of_friends.json" a moments screen makes its cells from: taken out of
// the list and the layout, kept until the screen goes, cloned for each post.
class vqMomentsTemplates {
public:
    static constexpr const char* kLayout = "ui/Moments/circle_of_friends.json";

    vqMomentsTemplates() = default;
    vqMomentsTemplates(const vqMomentsTemplates&) = delete;
    vqMomentsTemplates& operator=(const vqMomentsTemplates&) = delete;
    ~vqMomentsTemplates();

    // False when the layout lacks a template every cell needs.
    bool TakeFrom(CEasyScene* screen, CLCListView* list);
    CLCBase* Get(const char* name) const;
    // A clone whose "_UserNickName" and "_userImage" show that user.
    static CLCBase* CloneFor(CLCBase* source, int userId);
    // What make builds while the "_UserNickName" and "_userImage" widgets made show that user.
    template <class Make>
    static auto WithUser(int userId, Make make) {
        SetUserParams(userId);
        auto made = make();
        SetUserParams(0);
        return made;
    }
    // The mode-1 cell of the post, appended to the list; null when the post shows nothing.
    vqMomentsCell* AddCell(const vqMomentsPostCache::Item& item, const std::shared_ptr<vqMomentsPostCache>& cache,
                           CLCListView* list, CEasyScene* owner, bool withExtra) const;

private:
    // 0 removes them.
    static void SetUserParams(int userId);

    std::map<std::string, CLCBase*> m_templates;  // retained
};
