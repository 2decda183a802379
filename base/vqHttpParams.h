#pragma once

#include "base/vqHttpPairList.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class vqJson;

// Ordered name/value pairs that become a query string, a form body or a cookie list. Names may repeat;
// nothing is encoded when a pair is added.
class vqHttpParams {
public:
    bool add(const char* name, const char* value);
    bool addInt(const char* name, int value);
    bool addUInt(const char* name, unsigned value);
    bool addInt64(const char* name, int64_t value);
    bool addIntList(const char* name, const std::vector<int>& values);
    // The object's JSON text as one value; false for a null object.
    bool addJson(const char* name, vqJson* object);
    // One pair per member, named by its key, with numbers and booleans as text; null members are skipped.
    bool addJsonFields(vqJson* object);

    const char* get(const char* name) const;
    int count() const { return pairs_.count(); }
    const std::pair<std::string, std::string>& at(int index) const { return pairs_.at(index); }
    // Keeps the storage for the next pairs unless freeArray.
    void clear(bool freeArray = false) { pairs_.clear(freeArray); }
    void setSeparator(char separator) { separator_ = separator; }

    // Splits on the separator and "=" first and only then decodes each name and value, so an encoded
    // "&" or "=" inside a value stays in that value.
    bool parse(const char* text, int len, bool decode);
    bool parseCookies(const char* text, int len, bool decode);

    // Joins name=value pairs with the separator; with encode every name and value is encoded on its own.
    const char* toString(bool encode);

private:
    bool parseWith(const char* text, int len, bool decode, const char* skipped, const char* valueEnds);

    std::string joined_;
    char separator_ = '&';
    vqHttpPairList pairs_;
};
