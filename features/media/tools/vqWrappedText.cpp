/*
 * Breaks UTF-8 text into rows for a box, with the caller's measure function deciding what fits.
 * Each piece between newlines is placed whole or cut repeatedly, and every row placed moves y down
 * by its measured height. The box's height is not checked, so rows may run past its bottom.
 */
#include "features/media/tools/vqWrappedText.h"

namespace {

// Byte offsets of the characters of a UTF-8 text, with its size at the end.
std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

vqWrappedText vqWrapText(const os::ScreenRect& box, const std::string& utf8, const vqMeasureText& measure) {
    vqWrappedText out;
    int y = box.top, lastRight = box.left;
    const int maxWidth = box.width();
    const auto place = [&](const std::string& row) {
        const vqTextSize size = measure(row);
        out.rows.push_back({row, y, size.width, size.height});
        lastRight = box.left + size.width;
        y += size.height;
    };
    size_t begin = 0;
    // The <= gives a row to empty text and to the empty line after a final newline.
    while (begin <= utf8.size()) {
        size_t end = utf8.find('\n', begin);
        if (end == std::string::npos)
            end = utf8.size();
        std::string line = end > begin ? utf8.substr(begin, end - begin) : std::string(" ");
        begin = end + 1;
        while (!line.empty()) {
            const std::vector<size_t> starts = CharacterStarts(line);
            const size_t characters = starts.size() - 1;
            // Lines under four characters stay whole even when too wide.
            if (characters < 4 || measure(line).width <= maxWidth) {
                place(line);
                break;
            }
            // Here low is the cut to take and high is known to be too long. With 10 characters the
            // guesses start at 5; if that fits, 7 comes next. Low starts at 1 unmeasured, so each
            // round removes at least one character and the loop ends.
            size_t low = 1, high = characters;
            while (high - low > 1) {
                const size_t guess = static_cast<size_t>((low + high + 0.5) / 2);
                (measure(line.substr(0, starts[guess])).width <= maxWidth ? low : high) = guess;
            }
            place(line.substr(0, starts[low]));
            line.erase(0, starts[low]);
        }
    }
    out.extent = {box.left, box.top, lastRight, y};
    return out;
}
