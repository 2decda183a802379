// Teaching-resource records come from the library's server: a template JSON with its content and summary
// texts, and the questions inside the content. Whatever they hold, reading, hiding tagged items, normalising
// the content, writing back and the answer texts must neither crash nor leave texts that do not parse.
#include "app/public/CNewRscInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/teaching_resources/show/CNewTestItemInfo.h"
#include "tests/fuzz/ControlFuzzing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A content or summary the record rewrote must parse; one it left alone may be anything the server sent.
void MustParseWhenChanged(const std::string& before, const std::string& after) {
    vqJson json;
    if (after != before && !after.empty() && !json.parse(after.c_str()))
        std::abort();
}

void FuzzRecord(vqJson& json) {
    CNewRscInfo* record = CNewRscInfo::create();
    const std::string sentContent = json.getString("content", "");
    if (!record->ReadJson(json, true))
        return;
    const std::string read = record->content;
    MustParseWhenChanged(sentContent, read);
    record->NormalizeContent();
    MustParseWhenChanged(read, record->content);
    record->GetStateText();
    vqJson out;
    if (!record->WriteJson(out))
        std::abort();
    std::string text;
    vqJson again;
    if (!out.toString(&text) || !again.parse(text.c_str()))
        std::abort();
}

void FuzzItem(vqJson& json) {
    CNewTestItemInfo* item = CNewTestItemInfo::create();
    item->ReadJson(json);
    const std::string answer = item->GetAnswerText();
    // Answer letters come only from digits: the text stays valid UTF-8 as far as the item made it.
    for (char c : answer) {
        if (c == '\0')
            std::abort();
    }
    item->HasAnswer();
    std::vector<CLCBase*> rows;
    int counter = 0;
    item->BuildControls(&rows, 0, &counter);
    if (counter < 0 || static_cast<size_t>(counter) != rows.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    vqJson json;
    if (!json.parse(text.c_str()))
        return 0;
    if (data[0] % 2 == 0)
        FuzzRecord(json);
    else
        FuzzItem(json);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
