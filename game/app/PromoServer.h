#pragma once
// `alleybrawl promo-serve DIR`: a promotion server on loopback for trying the house
// adverts, serving a sample set (link lists, a country answer, more-games pages) from DIR
// and pictures drawn on request from the descriptions in DIR/pictures.json, so no picture
// lives in the repository. Point the game at it with --promo-url.
#include <optional>
#include <string>

#include "engine/core/PixelImage.h"
#include "engine/core/TypeInfo.h"

struct Options;

// Serves until interrupted; 1 when the directory or the port cannot be used.
int RunPromoServer(const Options& o);

// The picture a description in pictures.json gives: {"size": [w, h], "top": colour,
// "bottom": colour, "mark": colour}, a vertical gradient with a disc and a band in the
// mark colour. Nothing for a description it cannot read.
std::optional<engine::PixelImage> DrawPromoPicture(const engine::Json& description);

// The file of DIR a request path names ("/a/b" -> DIR/a/b, "/a/" -> DIR/a/index.json);
// nothing for a path that leaves DIR or is not a plain file.
std::optional<std::string> PromoFileFor(const std::string& dir, const std::string& path);

// The picture as PNG bytes, as the server sends it.
std::string EncodePromoPng(const engine::PixelImage& image);
