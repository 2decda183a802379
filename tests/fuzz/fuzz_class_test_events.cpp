// A class-test page's events, as any page could raise them, through the class-test home's dispatcher
// with a page that is there and no keypad receiver. Nothing may crash.
#include "base/vqJson.h"
#include "features/classroom/classtest/CClassTestHome2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CClassTestHome2* home = [] {
        CClassTestPlaces places;
        places.raiseOnPage = [](int64_t, vqJson&) { return true; };
        places.answerPage = [](int64_t, const char*, vqJson&) {};
        places.hasPage = [](int64_t) { return true; };
        places.toolClassId = [] { return 5; };
        places.setToolClass = [](int) {};
        return new CClassTestHome2(places);
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto event = std::make_unique<vqJson>();
    if (event->parse(text.c_str()))
        home->OnEventFromJS(1, CClassTestHome2::kToNative, event.get(), "cb");
    return 0;
}
