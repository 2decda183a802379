#pragma once

#include <cstdint>
#include <vector>

class vqCommentManager;
class vqJson;

// What the comment widget reads from the comment cache of one content item and the work it asks for.
class vqCommentDelegate {
public:
    virtual ~vqCommentDelegate() = default;

    // User ids that like the content, as last fetched.
    virtual const std::vector<int>& getLikedUsers() = 0;
    // pageKey 0 or less: the root page, else the reply page of that comment (null when none); index -1 gives
    // the page itself, another index the record at that position (null when out of range).
    virtual vqJson* getComment(int index, int pageKey) = 0;
    // 4: comments, 8: favourites, 16: likes of the content; other kinds 0.
    virtual int getCount(int kind) = 0;
    // pageKey 0 or less: the comment count, else the reply page's "total" (0 without a page).
    virtual int getTotal(int pageKey) = 0;
    // Stores listener and runs the command (kind, code, param); false with a null listener or when nothing
    // was done.
    virtual bool execute(vqCommentManager* listener, int kind, int code, intptr_t param) = 0;
};
