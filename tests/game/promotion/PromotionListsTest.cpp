// Reading what the promotion servers send: lists with missing or broken entries fill only
// the slots they can, and a country answer that is not a plain geolocation object names
// no country.
#include "game/promotion/PromotionLists.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Slots = std::vector<std::string>;

// An entry is trimmed first and dropped if nothing is left, so " a , ,\tb " gives two entries.
TEST(PromotionLists, SplitDropsEmptyAndOverlongEntriesAndTrimsSpaces) {
    // One character over the limit, the shortest entry that must go. It is dropped whole, not cut
    // to fit, and its neighbours stay.
    const std::string overlong(PromotionLists::kMaxEntryLength + 1, 'x');
    struct Case {
        std::string text;
        // When false, a line break inside an entry is kept as part of it, while one at either end
        // is still trimmed away.
        bool atLineBreaks;
        Slots entries;
    };
    const std::vector<Case> cases = {
        {"a,b,c", true, {"a", "b", "c"}},
        {"a,\r\nb,\n\n,c\n", true, {"a", "b", "c"}},
        {" a , ,\tb ", true, {"a", "b"}},
        {"a\nb,c", false, {"a\nb", "c"}},
        {"a,\nb\n", false, {"a", "b"}},
        {"a," + overlong + ",b", true, {"a", "b"}},
        {",,,\n\n", true, {}},
        {"", true, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PromotionLists::Split(c.text, c.atLineBreaks), c.entries) << c.text;
}

// The first five entries are links and the next five are names; what the text does not reach stays
// empty.
TEST(PromotionLists, NativeListFillsLinksThenNamesAsFarAsItGoes) {
    struct Case {
        std::string text;
        Slots links;
        Slots names;
    };
    // The comma and line break between l5 and n1 leave an empty entry, which is dropped, so n1 is
    // still the sixth entry and becomes the first name.
    const std::vector<Case> cases = {
        {"l1,l2,l3,l4,l5,\nn1,n2,n3,n4,n5", {"", "l1", "l2", "l3", "l4", "l5"}, {"", "n1", "n2", "n3", "n4", "n5"}},
        {"l1,l2,l3,l4,l5,n1,n2", {"", "l1", "l2", "l3", "l4", "l5"}, {"", "n1", "n2", "", "", ""}},
        {"l1\nl2", {"", "l1", "l2", "", "", ""}, {"", "", "", "", "", ""}},
        // More than ten entries: the rest is ignored.
        {"l1,l2,l3,l4,l5,n1,n2,n3,n4,n5,x,y", {"", "l1", "l2", "l3", "l4", "l5"}, {"", "n1", "n2", "n3", "n4", "n5"}},
        {"<html>\x01\xff", {"", "<html>\x01\xff", "", "", "", ""}, {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // Six slots for five entries, because filling starts at slot 1.
        Slots links(6), names(6);
        PromotionLists::FillNative(c.text, 5, links, names);
        EXPECT_EQ(links, c.links) << c.text;
        EXPECT_EQ(names, c.names) << c.text;
    }
    // Slots the caller did not make room for are never written.
    Slots links(2), names(1);
    // Five are asked for, but links has room up to slot 1 and names has slot 0 alone, so just l1
    // is stored.
    PromotionLists::FillNative("l1,l2,l3,l4,l5,n1", 5, links, names);
    EXPECT_EQ(links, (Slots{"", "l1"}));
    EXPECT_EQ(names, (Slots{""}));
}

// The break after the first comma is trimmed, but the one between b and c stays inside a single
// entry, unlike in the native list.
TEST(PromotionLists, TopGamesAreReadAtCommasOnly) {
    Slots links(9);
    PromotionLists::FillTopGames("a,\nb\nc,d\n", 8, links);
    EXPECT_EQ(links, (Slots{"", "a", "b\nc", "d", "", "", "", "", ""}));
}

// Slot k gets the link of the k-th picture in the run from first, wrapping from 8 to 1, and the
// result is the number of slots filled.
TEST(PromotionLists, InterstitialLinksFollowThePicturesFetchedFromTheFirstOne) {
    const std::string eight = "e0,e1,e2,e3,\ne4,e5,e6,e7";
    struct Case {
        std::string text;
        int first;
        Slots links;
        int filled;
    };
    // A slot stays tied to its picture even when the list is short. With three entries and first =
    // 7, pictures 7 and 8 have no entry, so slots 1 and 2 stay empty, slots 3 and 4 get e0 and e1,
    // and the result is 2. A first picture outside 1 to 8 fills nothing.
    const std::vector<Case> cases = {
        {eight, 1, {"", "e0", "e1", "e2", "e3"}, 4},
        // Picture 7 first: the pictures of the run are 7, 8, 1 and 2.
        {eight, 7, {"", "e6", "e7", "e0", "e1"}, 4},
        {eight, 8, {"", "e7", "e0", "e1", "e2"}, 4},
        // A short list fills only the pictures it has entries for.
        {"e0,e1,e2", 7, {"", "", "", "e0", "e1"}, 2},
        {"e0,e1,e2", 1, {"", "e0", "e1", "e2", ""}, 3},
        {"", 3, {"", "", "", "", ""}, 0},
        {eight, 0, {"", "", "", "", ""}, 0},
        {eight, 9, {"", "", "", "", ""}, 0},
    };
    for (const Case& c : cases) {
        Slots links(5);
        EXPECT_EQ(PromotionLists::FillInstLinks(c.text, c.first, 8, 4, links), c.filled) << c.first << " " << c.text;
        EXPECT_EQ(links, c.links) << c.first << " " << c.text;
    }
}

// An answer that does not give a usable name yields nullopt, not an empty string, so the caller
// can tell that its fallback is needed.
TEST(PromotionLists, CountryIsTheSecondMemberOfAGeolocationObject) {
    // One character over the limit; such a name is refused, not shortened.
    const std::string long_name(PromotionLists::kMaxCountryLength + 1, 'A');
    struct Case {
        std::string answer;
        std::optional<std::string> country;
    };
    // In the raw strings \n reaches the parser as a JSON escape, so "A\nB" is valid JSON whose
    // name holds a line break, and it is refused for that. The hundred open braces check that
    // deep, unfinished nesting ends in nullopt as well.
    const std::vector<Case> cases = {
        {R"({"country_code":"PK","country_name":"Pakistan","city":"Lahore"})", "Pakistan"},
        {R"({"country_code": "DE", "country_name": "Germany"})", "Germany"},
        {R"({"country_code":"CI","country_name":"Côte d'Ivoire"})", "Côte d'Ivoire"},
        {R"({"country_code":"DE"})", std::nullopt},
        {R"({"a":{"b":{"c":"d"}}})", std::nullopt},
        {R"({"country_code":"XX","country_name":")" + long_name + R"("})", std::nullopt},
        {R"({"country_code":"XX","country_name":"A\nB"})", std::nullopt},
        {"{\n  \"country_code\": \"PK\",\n  \"country_name\": \"Pakistan\"\n}", "Pakistan"},
        {R"({"country_code":"DE","country_name":7})", std::nullopt},
        {R"({"country_code":"DE","country_name":""})", std::nullopt},
        {"country_code,country_name,PK,Pakistan,x,y", std::nullopt},
        {"<html>502 Bad Gateway</html>", std::nullopt},
        {std::string(100, '{'), std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PromotionLists::CountryName(c.answer), c.country) << c.answer;
}

// Later equals signs belong to the id, so "x?id=a=b" gives "a=b"; a link without one gives an
// empty id.
TEST(PromotionLists, StoreIdIsTheTextAfterTheFirstEquals) {
    EXPECT_EQ(PromotionLists::StoreId("https://play.google.com/store/apps/details?id=com.a.b"), "com.a.b");
    EXPECT_EQ(PromotionLists::StoreId("x?id=a=b"), "a=b");
    EXPECT_EQ(PromotionLists::StoreId("https://example.com/"), "");
}

}  // namespace
