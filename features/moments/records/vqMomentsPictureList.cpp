#include "features/moments/records/vqMomentsPictureList.h"

#include <charconv>

namespace {

// A decimal size; text that is no number, or one past int, reads as 0.
int ReadSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::vector<vqMomentsPicture> ReadMomentsPictures(std::string_view text) {
    std::vector<vqMomentsPicture> pictures;
    size_t start = 0;
    while (!text.empty() && start <= text.size() && pictures.size() < kMostMomentsPictures) {
        size_t end = text.find('|', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view entry = text.substr(start, end - start);
        // The sizes are the last two fields: a path may hold commas of its own.
        const size_t second = entry.rfind(',');
        const size_t first =
            second == std::string_view::npos || second == 0 ? std::string_view::npos : entry.rfind(',', second - 1);
        if (first == std::string_view::npos)
            break;
        vqMomentsPicture picture;
        picture.path = std::string(entry.substr(0, first));
        picture.width = ReadSide(entry.substr(first + 1, second - first - 1));
        picture.height = ReadSide(entry.substr(second + 1));
        pictures.push_back(std::move(picture));
        if (pictures.back().width == 0 || pictures.back().height == 0 || end == text.size())
            break;
        start = end + 1;
    }
    return pictures;
}
