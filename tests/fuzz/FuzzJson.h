#pragma once
// What the content fuzz targets share: the bytes as a JSON document (text that is not
// JSON is rejected by the parser before any of our code sees it) and the one error type a
// content reader may throw on a bad file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>

#include "engine/core/ContentError.h"
#include "engine/core/TypeInfo.h"

namespace fuzz {

inline std::optional<engine::Json> ParseJson(const uint8_t* data, size_t size) {
    engine::Json document = engine::Json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    return document;
}

// Runs read; a ContentError is the documented answer to a bad file, anything else that
// escapes is a fault.
template <typename Read>
void ExpectContentErrorOnly(Read&& read) {
    try {
        read();
    } catch (const engine::ContentError&) {
    } catch (const std::exception&) {
        std::abort();
    }
}

}  // namespace fuzz
