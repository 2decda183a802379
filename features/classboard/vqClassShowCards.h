#pragma once

#include "base/vqJson.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

// A card the board has read: its key and, once looked up, whose card it is.
struct vqClassShowCard {
    std::string text;
    int key = 0;
    int userId = 0;
    int classId = 0;
    int schoolId = 0;
    // The lookup's answer as the page gets it: the user's record, or the failure.
    std::unique_ptr<vqJson> userInfo;
};

// The cards of a run: those looked up (found or not, kept for the run) in key order, ties by the text,
// and those waiting for their lookup in the order they are asked.
class vqClassShowCards {
public:
    // Card texts longer than this, or holding a NUL, are no card.
    static constexpr size_t kMaxTextLength = 64;

    // The text read as a decimal number, or its byte sum when that gives 0.
    static int KeyOf(const std::string& text);
    static bool IsCardText(const std::string& text);

    // The looked-up card with that text; null when it was not looked up yet.
    vqClassShowCard* FindResolved(const std::string& text);
    bool IsPending(const std::string& text) const;
    // Queues a lookup for the text unless it is resolved or queued already.
    void AddPending(const std::string& text);
    bool HasPending() const { return !m_pending.empty(); }
    // The text whose lookup is asked next; empty when none waits.
    std::string NextPending() const { return m_pending.empty() ? std::string() : m_pending.front(); }
    // A lookup that could not be asked goes behind the others, so one card never holds up the rest.
    void MoveBehind(const std::string& text);
    // Ends the lookup of a pending text with the user's record (null: the lookup failed); false, and
    // nothing changes, when the text is not pending.
    bool Resolve(const std::string& text, vqJson* userInfo);

private:
    std::vector<std::unique_ptr<vqClassShowCard>> m_resolved;
    std::deque<std::string> m_pending;
};
