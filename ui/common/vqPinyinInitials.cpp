#include "ui/common/vqPinyinInitials.h"

#include "base/vqEncoding.h"

#include <cctype>
#include <string>

namespace {

// The first GB2312 row-and-column code of each initial among the level-1 characters.
constexpr struct {
    int firstCode;
    char letter;
} kLevel1Initials[] = {{1601, 'A'}, {1637, 'B'}, {1833, 'C'}, {2078, 'D'}, {2274, 'E'}, {2302, 'F'},
                       {2433, 'G'}, {2594, 'H'}, {2787, 'J'}, {3106, 'K'}, {3212, 'L'}, {3472, 'M'},
                       {3635, 'N'}, {3722, 'O'}, {3730, 'P'}, {3858, 'Q'}, {4027, 'R'}, {4086, 'S'},
                       {4390, 'T'}, {4558, 'W'}, {4684, 'X'}, {4925, 'Y'}, {5249, 'Z'}};
constexpr int kLastLevel1Code = 5589;

char initialOf(int code, char fallback) {
    if (code < kLevel1Initials[0].firstCode || code > kLastLevel1Code)
        return fallback;
    for (int i = static_cast<int>(std::size(kLevel1Initials)) - 1; i >= 0; --i)
        if (code >= kLevel1Initials[i].firstCode)
            return kLevel1Initials[i].letter;
    return fallback;
}

}  // namespace

std::string GetPinyinInitials(const std::string& gbText, char fallback) {
    std::string initials;
    for (size_t i = 0; i < gbText.size(); ++i) {
        const auto first = static_cast<unsigned char>(gbText[i]);
        if (first < 0xA1) {
            const char upper = static_cast<char>(std::toupper(first));
            initials += (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') ? upper : fallback;
            continue;
        }
        if (i + 1 >= gbText.size())
            break;
        const auto second = static_cast<unsigned char>(gbText[++i]);
        initials += initialOf((first - 0xA0) * 100 + (second - 0xA0), fallback);
    }
    return initials;
}

std::string GetPinyinInitialsUtf8(const char* utf8, char fallback) {
    const char* text = utf8 ? utf8 : "";
    std::u16string units(static_cast<size_t>(vq_utf8_to_unicode(text, nullptr, 0)), u'\0');
    vq_utf8_to_unicode(text, units.data(), static_cast<int>(units.size()));
    std::string gbk(static_cast<size_t>(vq_unicode_to_gbk(units.c_str(), nullptr, 0)), '\0');
    gbk.resize(static_cast<size_t>(vq_unicode_to_gbk(units.c_str(), gbk.data(), static_cast<int>(gbk.size()))));
    return GetPinyinInitials(gbk, fallback);
}
