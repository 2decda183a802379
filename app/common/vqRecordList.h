#pragma once

#include "app/public/vqObjectElements.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"

#include <memory>
#include <string>
#include <vector>

// Lists of small reference-counted records (ParseJson / ToJson) kept in an array member of a cache file.

template <class Record>
void ReleaseRecordList(std::vector<Record*>* records) {
    for (Record* record : *records)
        record->release();
    records->clear();
}

// Replaces records by the object elements of the file's array member that parse; none when the file
// cannot be read.
template <class Record>
void LoadRecordList(const std::string& file, const char* key, std::vector<Record*>* records) {
    ReleaseRecordList(records);
    auto cache = std::make_unique<vqJson>();
    if (file.empty() || !cache->loadFromFile(file.c_str()))
        return;
    for (vqJson* object : ObjectElementsOf(cache.get(), key)) {
        auto* record = new Record();
        if (record->ParseJson(object))
            records->push_back(record);
        else
            record->release();
    }
}

template <class Record>
void AppendRecordList(vqJson* document, const char* key, const std::vector<Record*>& records) {
    for (Record* record : records) {
        auto* object = new vqJson();
        record->ToJson(object);
        document->appendObjectToArray(key, object, true);
    }
}

// Writes the document, making the file's folders; false without a file or when the write failed.
inline bool WriteJsonFile(vqJson* document, const std::string& file) {
    if (file.empty())
        return false;
    vq_make_parent_dirs(file.c_str());
    return document->saveToFile(file.c_str());
}
