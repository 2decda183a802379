// Teaching resources of the textbook's chapters as servers send them: one resource form, an own list's
// content, a resource-centre record and a lesson preparation. A resource that reads names no local file,
// writes a form that reads back as the same file, and its clone names the same file.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/ebook/rsc/CBookKPRscFromBeike.h"
#include "features/ebook/rsc/CBookKPRscFromKV.h"
#include "features/ebook/rsc/CBookKPRscFromRsc.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void CheckResource(const std::string& text) {
    vqJson form;
    if (!form.parse(text.c_str()))
        return;
    CBookRscBase* rsc = CBookRscBase::CreateFromJson(form, true);
    if (!rsc)
        return;
    const char* path = rsc->GetPath();
    if (path && vqNamesLocalFile(path))
        std::abort();
    vqJson written;
    rsc->ToJson(written, true);
    CBookRscBase* again = CBookRscBase::CreateFromJson(written, false);
    CBookRscBase* copy = rsc->Clone();
    if (!again || !copy || !again->IsSameFile(rsc) || !copy->IsSameFile(rsc))
        std::abort();
}

void CheckLists(const std::string& text, uint8_t which) {
    vqJson json;
    if (!json.parse(text.c_str()))
        return;
    if (which == 0) {
        CBookKPRscFromKV* own = CBookKPRscFromKV::create();
        own->ParseContent(json);
    } else if (which == 1) {
        CBookKPRscFromRsc* centre = CBookKPRscFromRsc::create();
        centre->AddRecord(json);
    } else {
        CBookKPRscFromBeike* preparation = CBookKPRscFromBeike::create();
        preparation->ConvertContent(text.c_str(), nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const uint8_t which = data[0] % 4;
    if (which == 3)
        CheckResource(text);
    else
        CheckLists(text, which);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
