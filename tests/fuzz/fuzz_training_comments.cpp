// Comment and reply lists and institution phone texts come from the server: any text may reach the comment
// and reply readers and the phone splitter. None may crash; scores stay within 0 to 5, counts never go
// below 0 and the phone sheet never lists more than its rows.
#include "base/vqJson.h"
#include "features/training/comments/CTrainingCommentInfo.h"
#include "features/training/comments/CTrainingSimpleCommentInfo.h"
#include "features/training/detail/CTrainingHelper.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (SplitTrainingPhones(text, CTrainingHelper::kMaxPhoneRows).size() > CTrainingHelper::kMaxPhoneRows)
        std::abort();
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    auto* comment = new CTrainingCommentInfo();
    const bool read = comment->InitFromJson(&reply);
    if ((read && comment->id <= 0) || comment->starScore < 0 || comment->starScore > 5 || comment->thumbCount < 0 ||
        comment->replyCount < 0)
        std::abort();
    comment->release();
    auto* simple = new CTrainingSimpleCommentInfo();
    if (simple->InitFromJson(&reply) && simple->id <= 0)
        std::abort();
    if (simple->thumbCount < 0)
        std::abort();
    simple->release();
    return 0;
}
