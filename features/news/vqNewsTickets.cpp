/*
 * Numbers each request and keeps its ticket in a map until the reply brings the number back as
 * user data.
 */
#include "features/news/vqNewsTickets.h"

#include "features/news/vqNewsScreens.h"

#include <algorithm>

bool vqNewsTickets::Post(const vqNewsRequest& request, SEL_HttpResponse callback, Ticket ticket,
                         bool waiting) {
    // Counting starts at 1, so the first number is not a null pointer when it travels as user
    // data.
    const intptr_t number = ++m_nNext;
    ticket.load = m_nLoad;
    // Stored before sending, so the ticket is in place whenever the reply comes; a failed send
    // takes it out again.
    m_tickets[number] = std::move(ticket);
    if (!request.Send(m_pOwner, callback, reinterpret_cast<void*>(number))) {
        m_tickets.erase(number);
        return false;
    }
    if (waiting)
        vqNewsScreens::ShowWaiting();
    return true;
}

bool vqNewsTickets::Take(void* userData, Ticket* ticket) {
    auto found = m_tickets.find(reinterpret_cast<intptr_t>(userData));
    if (found == m_tickets.end())
        return false;
    *ticket = std::move(found->second);
    m_tickets.erase(found);
    // The ticket of an outdated reply is handed over and erased as well; only the result tells the
    // caller to ignore it.
    return ticket->load == m_nLoad;
}

bool vqNewsTickets::Asks(const std::string& id) const {
    return std::any_of(m_tickets.begin(), m_tickets.end(), [&](const auto& entry) {
        return entry.second.load == m_nLoad && entry.second.id == id;
    });
}
