#pragma once
// Outside text quoted in a log line: control and non-ASCII bytes escaped, long text cut,
// so an address cannot forge extra log lines or flood the log.
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

inline std::string PrintableText(std::string_view text, size_t maxLength = 200) {
    std::string out;
    for (size_t i = 0; i < text.size() && i < maxLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (text.size() > maxLength) out += "...";
    return out;
}

}  // namespace engine
