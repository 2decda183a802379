// Any JSON read as a lottery's draw info, and any text masked as a winner's login name: a readable lottery
// has at most as many prizes as the wheel has sectors; a masked name is valid UTF-8 of bounded size.
#include "base/vqJson.h"
#include "base/vqText.h"
#include "features/mall/lottery/vqLotteryInfo.h"
#include "ui/widgets/controls/vqRotatePie.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string masked = MaskLotteryLoginName(text);
    // Three characters, the mask and thirty-two more, of at most four bytes each.
    check(masked.size() <= 3 * 4 + 4 + 32 * 4);
    check(vq_utf8_sanitize(masked) == masked);
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    std::mt19937 random(static_cast<unsigned>(size));
    vqLotteryInfo lottery;
    std::vector<vqLotteryPrize> prizes;
    vqJson* info = reply.getObject("data", false);
    if (ReadLotteryDrawInfo(info ? *info : reply, 3, random, &lottery, &prizes)) {
        check(prizes.size() <= static_cast<size_t>(vqRotatePie::kMaxSectors));
        check(lottery.id == 3 || lottery.price == -1);
    }
    return 0;
}
