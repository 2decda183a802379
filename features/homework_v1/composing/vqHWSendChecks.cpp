/*
 * Decides whether a homework and its text message may be sent, returning the key of the first
 * failed check. The order matters, since each later check relies on the earlier ones having
 * passed.
 */
#include "features/homework_v1/composing/vqHWSendChecks.h"

#include "base/vqText.h"

#include <algorithm>

const char* vqHWSendChecks::Problem(bool anyReceiver, const std::vector<Item>& items) {
    if (!anyReceiver)
        return "@error_noreceiver";
    // all_of is true for an empty list, so a homework without items stops here too.
    if (std::all_of(items.begin(), items.end(), [](const Item& item) { return item.empty; }))
        return "@error_emptyhw";
    if (std::any_of(items.begin(), items.end(), [](const Item& item) { return item.empty; }))
        return "@error_emptyhw_content";
    if (std::any_of(items.begin(), items.end(), [](const Item& item) { return !item.valid; }))
        return "@error_hw_invalidparam";
    return nullptr;
}

const char* vqHWSendChecks::SmsTextProblem(const std::string& text) {
    if (text.empty())
        return "hw_textsms_empty";
    // Characters are counted, not bytes: 120 Chinese characters pass although they take 360 bytes
    // in UTF-8.
    return vq_utf8_char_count(text.c_str()) > kMaxSmsChars ? "hw_textsms_exceed" : nullptr;
}
