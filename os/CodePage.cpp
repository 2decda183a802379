#include "os/CodePage.h"

#include <iconv.h>

#include <cerrno>

namespace os {
namespace {

enum class Source { Utf8, Gbk };

// How much to skip at a character that cannot be converted: a whole well-formed UTF-8 sequence (a
// character the other side lacks), else one byte (a bad byte).
size_t utf8SkipLength(const char* at, size_t left) {
    const auto lead = static_cast<unsigned char>(at[0]);
    size_t length = 1;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
    }
    if (length > left) {
        return 1;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(at[i]) & 0xc0) != 0x80) {
            return 1;
        }
    }
    return length;
}

std::string convert(std::string_view input, const char* from, const char* to, Source source) {
    iconv_t converter = ::iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::string(input.size(), '?');
    }
    std::string output;
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char chunk[4096];
    while (inLeft > 0) {
        char* out = chunk;
        size_t outLeft = sizeof(chunk);
        size_t done = ::iconv(converter, &in, &inLeft, &out, &outLeft);
        const int failure = done == static_cast<size_t>(-1) ? errno : 0;
        output.append(chunk, sizeof(chunk) - outLeft);
        if (failure == EILSEQ) {
            const size_t skip = source == Source::Utf8 ? utf8SkipLength(in, inLeft) : 1;
            output += '?';
            in += skip;
            inLeft -= skip;
        } else if (failure != 0 && failure != E2BIG) {
            // A sequence cut off at the end of the input, or a converter failure.
            output += '?';
            break;
        }
    }
    ::iconv_close(converter);
    return output;
}

}  // namespace

std::string CodePage::gbkToUtf8(std::string_view bytes) {
    return convert(bytes, "CP936", "UTF-8", Source::Gbk);
}

std::string CodePage::utf8ToGbk(std::string_view text) {
    return convert(text, "UTF-8", "CP936", Source::Utf8);
}

}  // namespace os
