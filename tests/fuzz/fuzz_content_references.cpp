// Content references and the replies that resolve them come from messages, web pages and the features'
// services: any text must split into ids that stand as numbers or plain ids, and any reply object must
// read into a record or none.
#include "app/public/vqClassSpaceReply.h"
#include "base/vqJson.h"
#include "features/homework/vqNewHomeworkContentParser.h"
#include "features/news/references/vqBlogContentParser.h"
#include "features/news/references/vqCampainContentParser.h"
#include "features/news/references/vqMoocContentParser.h"
#include "features/news/references/vqNewArtShowContentParser.h"
#include "features/news/references/vqNewsContentParser.h"
#include "runtime/vqAppContentParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Aborts instead of using assert, so a broken rule still stops the run when NDEBUG is defined, and
// the fuzzer keeps the input that caused it.
void Check(bool holds) {
    if (!holds)
        std::abort();
}

// Every splitter gets the same whole text. The outputs are checked only after a true return,
// because first and second are shared and may still hold an earlier splitter's numbers after a
// refusal.
void SplitReferences(const std::string& text) {
    std::string homeworkId;
    int first = 0;
    int second = 0;
    if (vqNewHomeworkContentParser::SplitReference(text, &homeworkId, &first))
        Check(first > 0 && vqAppContentParser::IsPlainId(homeworkId));
    // A second number of 0 passes here, but the class space check below aborts on it.
    if (vqMoocContentParser::SplitReference(text, &first, &second))
        Check(first > 0 && second >= 0);
    if (vqClassSpaceReply::SplitReference(text, &first, &second))
        Check(first > 0 && second > 0);
    if (vqAppContentParser::ReadReferenceId(text, &first))
        Check(first > 0);
}

// Mostly the return values are dropped: a refusal is as good as a record, and the readers only
// have to survive the object.
void ReadRecords(vqJson* object) {
    vqCampainContentParser::Work work;
    vqCampainContentParser::ReadRecord(object, &work);
    vqNewArtShowContentParser::Work show;
    if (vqNewArtShowContentParser::ReadRecord(object, &show))
        vqNewArtShowContentParser::PictureOf(show);
    vqBlogContentParser::Post post;
    vqBlogContentParser::ReadPost(object, &post);
    vqMoocContentParser::Course course;
    vqMoocContentParser::ReadRecord(object, &course);
    vqNewsContentParser::Article article;
    vqNewsContentParser::ReadRecord(object, &article);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    SplitReferences(text);
    vqJson reply;
    // Parsing stops at the first zero byte, while SplitReferences above got all size bytes.
    if (reply.parse(text.c_str())) {
        ReadRecords(&reply);
        // For {"data":[{"id":5}]} the readers run twice, on the outer object and then on the inner
        // one.
        if (vqJson* first = vqAppContentParser::FirstObject(reply.getArray("data")))
            ReadRecords(first);
    }
    return 0;
}
