#pragma once
// XML text (language files) loaded with pugixml. Loading never throws: a document that is
// not well-formed comes back empty with a one-line error that names where it broke.
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine {

class XmlDocument {
public:
    XmlDocument();

    static XmlDocument FromString(std::string_view text);
    // origin names the text in the error (a file name, an address).
    static XmlDocument FromString(std::string_view text, const std::string& origin);
    static XmlDocument FromFile(const std::string& path);

    bool ok() const { return error_.empty(); }
    // Empty when ok, else "origin:line:column: reason".
    const std::string& error() const { return error_; }

    // The document element; an empty node when loading failed.
    pugi::xml_node root() const;
    // The elements read before the error (all of them when ok), for readers that keep
    // what a broken file held up to the point where it broke.
    pugi::xml_node partialRoot() const;

private:
    std::unique_ptr<pugi::xml_document> document_;
    std::string error_;
};

}  // namespace engine
