#pragma once
// What the content fuzz targets share: the bytes as a JSON document (text that is not
// JSON is rejected by the parser before any of our code sees it) and the one error type a
// content reader may throw on a bad file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "engine/core/ContentError.h"
#include "engine/core/TypeInfo.h"

namespace fuzz {

// Runs read on the bytes as JSON; a ContentError is the documented answer to a bad file,
// anything else that escapes is a fault. The libFuzzer entry's result.
template <typename Read>
int OnContentJson(const uint8_t* data, size_t size, Read&& read) {
    const engine::Json document = engine::Json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    try {
        read(document);
    } catch (const engine::ContentError&) {
    } catch (const std::exception&) {
        std::abort();
    }
    return 0;
}

}  // namespace fuzz
