#include "features/classboard/vqClassShowCards.h"

#include "base/vqText.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

bool before(const vqClassShowCard& card, int key, const std::string& text) {
    return std::tie(card.key, card.text) < std::tie(key, text);
}

}  // namespace

int vqClassShowCards::KeyOf(const std::string& text) {
    // As a C library reads a number (blanks and a sign first); a number past int wraps.
    const int number = static_cast<int>(std::strtoll(text.c_str(), nullptr, 10));
    return number != 0 ? number : static_cast<int>(vq_string_hash(text.c_str(), static_cast<int>(text.size())));
}

bool vqClassShowCards::IsCardText(const std::string& text) {
    return !text.empty() && text.size() <= kMaxTextLength && text.find('\0') == std::string::npos;
}

vqClassShowCard* vqClassShowCards::FindResolved(const std::string& text) {
    const int key = KeyOf(text);
    auto at = std::lower_bound(m_resolved.begin(), m_resolved.end(), key,
                               [&](const auto& card, int k) { return before(*card, k, text); });
    return at != m_resolved.end() && (*at)->key == key && (*at)->text == text ? at->get() : nullptr;
}

bool vqClassShowCards::IsPending(const std::string& text) const {
    return std::find(m_pending.begin(), m_pending.end(), text) != m_pending.end();
}

void vqClassShowCards::AddPending(const std::string& text) {
    if (!FindResolved(text) && !IsPending(text))
        m_pending.push_back(text);
}

void vqClassShowCards::MoveBehind(const std::string& text) {
    auto at = std::find(m_pending.begin(), m_pending.end(), text);
    if (at == m_pending.end())
        return;
    m_pending.erase(at);
    m_pending.push_back(text);
}

bool vqClassShowCards::Resolve(const std::string& text, vqJson* userInfo) {
    auto at = std::find(m_pending.begin(), m_pending.end(), text);
    if (at == m_pending.end())
        return false;
    m_pending.erase(at);
    auto card = std::make_unique<vqClassShowCard>();
    card->text = text;
    card->key = KeyOf(text);
    card->userInfo.reset(userInfo ? userInfo->clone() : new vqJson());
    if (userInfo) {
        card->userInfo->setInt("result", 0);
        card->userInfo->setString("msg", "success");
        card->userId = userInfo->getInt("user_id", 0);
        card->classId = userInfo->getInt("class_id", 0);
        card->schoolId = userInfo->getInt("school_id", 0);
    } else {
        card->userInfo->setInt("result", 2);
        card->userInfo->setString("msg", "get userinfo error!");
    }
    const int key = card->key;
    auto place = std::lower_bound(m_resolved.begin(), m_resolved.end(), key,
                                  [&](const auto& c, int k) { return before(*c, k, text); });
    m_resolved.insert(place, std::move(card));
    return true;
}
