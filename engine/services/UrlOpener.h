#pragma once
// Opens an outside address (a web page or a store page) in the system's handler.
// Only http, https and app-store addresses made of plain URL characters are opened; all
// else is refused with a log line, because the address may come from a download.
// Headless runs record the address instead of opening it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // True when the address was accepted (opened, or recorded when headless).
    static bool Open(std::string_view url);

    static bool IsAllowed(std::string_view url);

    // The addresses accepted in headless mode, in order.
    static const std::vector<std::string>& Recorded();
    static void ClearRecorded();
};

}  // namespace engine
