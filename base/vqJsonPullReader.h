#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads a JSON text front to back without building anything, for callers that want a few members of a
// known shape. It reads only a plain part of JSON and gives up on anything else: a byte order mark, an
// escape in a key, a \u escape of a surrogate or of NUL, a number with more than 18 digits before or after
// its point or an exponent past 99, nesting deeper than kMaxDepth, and any text that is not JSON. What it
// reads it reads exactly as vqJson::parse does (texts with tabs and 0x1C bytes made spaces), so a caller that
// reads the text the full way after a give-up never accepts or refuses anything the full way would not.
//
// An object: enterObject(), then while (nextKey(&key)) read or skip one value. An array: enterArray(),
// then while (nextElement()) read or skip one value. After a false from nextKey or nextElement the
// container is closed when failed() is false. finish() checks that the root was read whole.
class vqJsonPullReader {
public:
    explicit vqJsonPullReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool enterObject();
    // The next member's key as it stands in the text; false at the object's end or on a give-up.
    bool nextKey(std::string_view* key);
    bool enterArray();
    // Whether another element follows; false at the array's end or on a give-up.
    bool nextElement();

    // A string value: a view of the text when it holds no escape, else of its decoded form in storage.
    bool viewText(std::string_view* out, std::string* storage);
    // An integer value without fraction or exponent.
    bool readInteger(int64_t* out);
    // Any one value.
    bool skipValue();
    // Any one value, and its text as it stands.
    bool viewValue(std::string_view* raw);
    // Where the value ahead starts; after reading it, textFrom gives its text as it stands.
    const char* mark() {
        peek();
        return at_;
    }
    std::string_view textFrom(const char* mark) const {
        return std::string_view(mark, static_cast<size_t>(at_ - mark));
    }
    // Whether the value ahead is an object, an array or a string, without reading it.
    bool atObject() { return peek() == '{'; }
    bool atArray() { return peek() == '['; }
    bool atText() { return peek() == '"'; }
    bool atNull();

    // True when the whole text was read, with only white space after the root, and nothing gave up.
    bool finish();
    bool failed() const { return failed_; }

    // Whether a key read answers to name as a document's look-up does: equal ignoring ASCII case.
    static bool sameKey(std::string_view key, std::string_view name) {
        if (key.size() != name.size())
            return false;
        for (size_t i = 0; i < key.size(); ++i) {
            if (foldAscii(key[i]) != foldAscii(name[i]))
                return false;
        }
        return true;
    }

    static constexpr int kMaxDepth = 64;

private:
    static char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
    // The byte ahead after white space; NUL at the end.
    char peek() {
        if ((at_ < end_) && (static_cast<unsigned char>(*at_) > ' '))
            return *at_;
        return skipSpace();
    }
    char skipSpace();
    bool giveUp() {
        failed_ = true;
        return false;
    }
    bool enter(char open);
    bool next(char close);
    bool literal(std::string_view word);
    bool number(int64_t* integer);
    // The text from the opening quote; decoded into out when out is not null.
    bool text(std::string* out);
    bool escape(std::string* out);

    const char* at_;
    const char* end_;
    bool failed_ = false;
    bool rooted_ = false;
    int depth_ = 0;
    // Per open container: whether its first entry is still to come.
    bool first_[kMaxDepth] = {};
};
