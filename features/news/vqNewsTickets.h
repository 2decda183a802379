#pragma once

#include "features/news/vqNewsRequest.h"

#include <cstdint>
#include <map>
#include <string>

namespace cocos2d {
class CCObject;
}

// The requests a news list has out, each with what its reply is about. Every load of the list numbers
// itself, so replies of an earlier load are told apart and dropped.
class vqNewsTickets {
public:
    struct Ticket {
        int load = 0;
        // The page asked, -1 for a request about one article.
        int page = -1;
        std::string id;
        // The order value the list gave the article (a collection time, a rate).
        int64_t order = 0;
    };

    explicit vqNewsTickets(cocos2d::CCObject* owner) : m_pOwner(owner) {}

    int Load() const { return m_nLoad; }
    // A new load: replies of the one before no longer count.
    void NextLoad() { ++m_nLoad; }
    // Sends the request with the ticket of the present load; with waiting, the waiting box shows.
    bool Post(const vqNewsRequest& request, SEL_HttpResponse callback, Ticket ticket, bool waiting);
    // The ticket of a reply, false when it is unknown or of an earlier load; either way it is done.
    bool Take(void* userData, Ticket* ticket);
    // Whether a request about the article is out in the present load.
    bool Asks(const std::string& id) const;

private:
    cocos2d::CCObject* m_pOwner;
    int m_nLoad = 0;
    intptr_t m_nNext = 0;
    std::map<intptr_t, Ticket> m_tickets;
};
