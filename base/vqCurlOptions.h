#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

// The options of one libcurl easy handle, set only when their value changes: a kept-alive connection sends
// request after request that mostly sets the same options again, and each call costs libcurl a look-up and
// often a copy. Options set past this object (or on another handle) are not known to it: after a new handle
// call forget().
class vqCurlOptions {
public:
    explicit vqCurlOptions(CURL* easy = nullptr) : easy_(easy) {}

    // A new handle, whose options are all libcurl's own.
    void forget(CURL* easy);
    void setNumber(CURLoption option, long value);
    // A pointer libcurl keeps as given (a callback's user data).
    void setData(CURLoption option, void* data);
    // A text libcurl copies (null: the option's default); compared by its bytes.
    void setText(CURLoption option, const char* text);

private:
    struct Applied {
        CURLoption option;
        long number;
        void* data;
        bool isNull;
        std::string text;
    };
    // The entry of option, made on first use; false when it was new.
    bool lookUp(CURLoption option, Applied** entry);

    CURL* easy_;
    std::vector<Applied> applied_;
};
