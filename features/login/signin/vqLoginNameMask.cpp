/*
 * Cuts a long login name into a head and a tail and puts "xxxx" between them.
 */
#include "features/login/signin/vqLoginNameMask.h"

namespace {

constexpr size_t kShownWhole = 8;
constexpr size_t kMasked = 4;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool EndsInLetter(const std::string& text) {
    const auto last = static_cast<unsigned char>(text.back());
    return last < 0x80 && last > '9';
}

}  // namespace

std::string MaskLoginName(const std::string& text) {
    if (text.size() <= kShownWhole)
        return text;
    // Over 8 bytes, less at most 5 and then 4, keeps head at 0 or above. "13812345678" ends in a
    // digit: tail 7, head 3, giving "138xxxx5678".
    size_t tail = text.size() - (EndsInLetter(text) ? 5 : 4);
    size_t head = tail - kMasked;
    while (tail < text.size() && IsContinuationByte(text[tail]))
        ++tail;
    while (head > 0 && IsContinuationByte(text[head]))
        --head;
    return text.substr(0, head) + "xxxx" + text.substr(tail);
}
