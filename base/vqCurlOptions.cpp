#include "base/vqCurlOptions.h"

void vqCurlOptions::forget(CURL* easy) {
    easy_ = easy;
    applied_.clear();
}

bool vqCurlOptions::lookUp(CURLoption option, Applied** entry) {
    for (Applied& known : applied_) {
        if (known.option == option) {
            *entry = &known;
            return true;
        }
    }
    applied_.push_back(Applied{option, 0, nullptr, true, {}});
    *entry = &applied_.back();
    return false;
}

void vqCurlOptions::setNumber(CURLoption option, long value) {
    Applied* entry = nullptr;
    if (lookUp(option, &entry) && entry->number == value) {
        return;
    }
    entry->number = value;
    curl_easy_setopt(easy_, option, value);
}

void vqCurlOptions::setData(CURLoption option, void* data) {
    Applied* entry = nullptr;
    if (lookUp(option, &entry) && entry->data == data) {
        return;
    }
    entry->data = data;
    curl_easy_setopt(easy_, option, data);
}

void vqCurlOptions::setText(CURLoption option, const char* text) {
    Applied* entry = nullptr;
    const bool known = lookUp(option, &entry);
    if (known && (text == nullptr ? entry->isNull : !entry->isNull && entry->text == text)) {
        return;
    }
    entry->isNull = text == nullptr;
    entry->text = text != nullptr ? text : "";
    curl_easy_setopt(easy_, option, text);
}
