#include "base/vqDateWords.h"

#include <mutex>

namespace {

std::mutex& wordsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const vqDateWords>& current() {
    static std::shared_ptr<const vqDateWords> words = std::make_shared<const vqDateWords>();
    return words;
}

}  // namespace

void vq_set_date_words(const vqDateWords& words) {
    auto copy = std::make_shared<const vqDateWords>(words);
    std::lock_guard<std::mutex> lock(wordsMutex());
    current() = std::move(copy);
}

std::shared_ptr<const vqDateWords> vq_date_words() {
    std::lock_guard<std::mutex> lock(wordsMutex());
    return current();
}
