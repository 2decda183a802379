/*
 * Turns a run of write calls into a document by raising the events a JSON parser would raise, so
 * written trees follow the reading rules. The root object is open from construction, and values go
 * to the innermost open container. A refused container or JSON text sets failed_, which makes
 * finish() return null.
 */
#include "base/vqJsonTreeWriter.h"

#include "base/vqJson.h"
#include "base/vqJsonReader.h"
#include "base/vqJsonTreeBuilder.h"

#include <algorithm>
#include <cstring>

vqJsonTreeWriter::vqJsonTreeWriter(size_t sizeHint)
    : builder_(std::make_unique<vqJsonTreeBuilder>(sizeHint)) {
    builder_->StartObject();
}

vqJsonTreeWriter::~vqJsonTreeWriter() = default;

vqJsonTreeWriter& vqJsonTreeWriter::key(const char* key) {
    if (open() && !builder_->inArray()) {
        const char* name = key != nullptr ? key : "";
        builder_->Key(name, static_cast<rapidjson::SizeType>(std::strlen(name)), true);
    }
    return *this;
}

vqJsonTreeWriter& vqJsonTreeWriter::integer(int64_t value) {
    if (open()) {
        builder_->Integer(value);
    }
    return *this;
}

vqJsonTreeWriter& vqJsonTreeWriter::boolean(bool value) {
    if (open()) {
        builder_->Bool(value);
    }
    return *this;
}

vqJsonTreeWriter& vqJsonTreeWriter::text(const char* value) {
    if (open()) {
        const char* content = value != nullptr ? value : "";
        builder_->String(content, static_cast<rapidjson::SizeType>(std::strlen(content)), true);
    }
    return *this;
}

vqJsonTreeWriter& vqJsonTreeWriter::text(std::string_view value) {
    if (open()) {
        // Cuts at the first NUL: four bytes "ab\0c" give length 2. Without a NUL, find returns
        // npos and the full size wins.
        const size_t length = std::min(value.size(), value.find('\0'));
        builder_->String(value.data() != nullptr ? value.data() : "",
                         static_cast<rapidjson::SizeType>(length), true);
    }
    return *this;
}

vqJsonTreeWriter& vqJsonTreeWriter::json(const char* value) {
    // A refused text may leave part of its value and open containers in the builder, so the whole
    // document is given up.
    if (open() && !vqJsonReader::readValue(value, builder_.get())) {
        failed_ = true;
    }
    return *this;
}

vqJsonTreeWriter& vqJsonTreeWriter::json(std::string_view value) {
    if (open() && !vqJsonReader::readValue(value.data(), value.size(), builder_.get())) {
        failed_ = true;
    }
    return *this;
}

vqJsonTreeWriter& vqJsonTreeWriter::beginObject() {
    // A refusal at the depth limit opens no frame, so a later end() would close the wrong
    // container.
    if (open() && !builder_->StartObject()) {
        failed_ = true;
    }
    return *this;
}

vqJsonTreeWriter& vqJsonTreeWriter::beginArray() {
    if (open() && !builder_->StartArray()) {
        failed_ = true;
    }
    return *this;
}

vqJsonTreeWriter& vqJsonTreeWriter::end() {
    // The root stays open until finish(), so a surplus end() does nothing.
    if (open() && builder_->depth() > 1) {
        if (builder_->inArray()) {
            builder_->EndArray(0);
        } else {
            builder_->EndObject(0);
        }
    }
    return *this;
}

std::unique_ptr<vqJson> vqJsonTreeWriter::finish() {
    // Taking the builder out makes a second finish() return null.
    std::unique_ptr<vqJsonTreeBuilder> builder = std::move(builder_);
    if (builder == nullptr || failed_) {
        return nullptr;
    }
    while (builder->depth() > 1) {
        if (builder->inArray()) {
            builder->EndArray(0);
        } else {
            builder->EndObject(0);
        }
    }
    // Closing the root leaves its members on the scratch stack, where commit merges repeated keys.
    builder->EndObject(0);
    auto document = std::make_unique<vqJson>();
    builder->commit(document.get());
    return document;
}
