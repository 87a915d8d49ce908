// The two store addresses, opened from the main menu as a player does: the more-games control
// opens the publisher's page, the rate-us dialog's button the game's own listing. Whatever the
// settings hold, they only ever fill the query's value.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "parents/store_links.hpp"
#include "tests/shell/menu_play.hpp"

using menu_play::tap;
using testing_support::GameHarness;

namespace {

// Plays the two store links by tapping the main menu, then reads what happened from the harness's
// trace, settings and log. The fixture only selects the game's scenes; its tests configure the
// store first, then load the menu, then tap. Two parameterized suites run that path over tables of
// values, one expecting encoded addresses and one expecting none. One plain test skips the menu
// and calls the address builder directly, so its limits and fault texts can be compared exactly.
class StoreLinkTest : public ::testing::Test {
protected:
    void SetUp() override { g.use_game_scenes(); }
    void open_menu() {
        g.load("main menu");
        g.run_for(0.5);
    }
    // Every address opened so far, in order.
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        // The trace also holds settings and sounds, so only "url" records are taken. Their order
        // is kept, which lets a test tell by index which tap opened which page.
        for (auto& r : g.trace.records())
            if (r.kind == "url") out.push_back(r.get("url"));
        return out;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, and needs the helper
    // to return void. It starts from the menu with the dialog closed, so it can be called again
    // only after the dialog has closed.
    void rate_from_the_dialog() {
        tap(g, "rate_us_open");
        ASSERT_TRUE(g.obj("rate us dialog").active());
        tap(g, "rate_us_button");
    }
    GameHarness g;
};

// The id and publisher are the raw configured values; listing and publisher_page are the same two
// as expected after encoding. All are plain strings filled by position, so swapping two columns
// still compiles.
struct AddressCase {
    const char* about;
    const char* id;
    const char* publisher;
    const char* listing;
    const char* publisher_page;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the type
// it prints.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.about; }

// The fixture already derives from Test, so only the parameter interface is mixed in;
// TestWithParam would bring a second Test base.
class StoreAddressTest : public StoreLinkTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(StoreAddressTest, BothControlsOpenTheirPageWithTheValueEncodedIntoTheQuery) {
    const AddressCase& c = GetParam();
    menu_play::configure_store(g.rt, c.id, c.publisher);
    open_menu();
    tap(g, "more_games");
    rate_from_the_dialog();
    // Fatal, because the two lines below index the list and would read past its end if a page had
    // not opened.
    ASSERT_EQ(urls().size(), 2u);
    EXPECT_EQ(urls()[0], std::string("https://play.google.com/store/apps/developer?id=") + c.publisher_page);
    EXPECT_EQ(urls()[1], std::string("https://play.google.com/store/apps/details?id=") + c.listing);
}

// In the ampersand row "&" becomes %26 and "=" becomes %3D, so the address still has a single id
// key. A space becomes %20, not a plus sign. The non-ASCII row depends on this source being read
// as UTF-8: "è" is the two bytes C3 A8.
INSTANTIATE_TEST_SUITE_P(
    Values, StoreAddressTest,
    ::testing::Values(
        AddressCase{"plain", "com.slimemaker.game", "SlimeStudio", "com.slimemaker.game", "SlimeStudio"},
        AddressCase{"spaces", "com.slime maker", "Slime Maker Studio", "com.slime%20maker", "Slime%20Maker%20Studio"},
        AddressCase{"ampersand and equals start no second key", "com.a&id=com.other", "Tom & Jerry=Friends",
                    "com.a%26id%3Dcom.other", "Tom%20%26%20Jerry%3DFriends"},
        AddressCase{"hash ends no address early", "com.slime#top", "#1 Studio", "com.slime%23top", "%231%20Studio"},
        AddressCase{"slashes and question marks stay in the value", "../../evil?x=1", "a/b?c",
                    "..%2F..%2Fevil%3Fx%3D1", "a%2Fb%3Fc"},
        AddressCase{"non-ASCII as UTF-8 bytes", "com.crème", "Studio Ünï 日本", "com.cr%C3%A8me",
                    "Studio%20%C3%9Cn%C3%AF%20%E6%97%A5%E6%9C%AC"},
        AddressCase{"unreserved marks pass", "com.a-b_c.d~e", "A-Z_0.9~", "com.a-b_c.d~e", "A-Z_0.9~"}));

// One byte over the limit: 4 for "com." and 147 more make 151, against 150. The cases below keep
// only c_str() pointers, so both strings need to live as long as the tests run.
const std::string kLongId = "com." + std::string(147, 'x');
const std::string kLongName(257, 'N');

struct RefusedCase {
    const char* about;
    const char* host;
    const char* id;
    const char* publisher;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.about; }

class RefusedAddressTest : public StoreLinkTest, public ::testing::WithParamInterface<RefusedCase> {};

// A host that is more than a host name, or an empty value, opens nothing: it is logged instead.
TEST_P(RefusedAddressTest, OpensNothingAndSaysWhy) {
    const RefusedCase& c = GetParam();
    // The host comes last in this call but first among the case's strings.
    menu_play::configure_store(g.rt, c.id, c.publisher, c.host);
    open_menu();
    tap(g, "more_games");
    rate_from_the_dialog();
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(urls().empty()) << urls().front();
    int said = 0;
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    for (auto& line : g.logs()) said += line.rfind("No store page is opened", 0) == 0;
    // One line for each control, so a new row has to be refused for both the listing and the
    // publisher's page.
    EXPECT_EQ(said, 2);
}

// In an address, text before an at sign names a user, so a host that begins with the store's name
// can still lead elsewhere. The last row uses an accepted host, leaving the lengths as the only
// reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedAddressTest,
    ::testing::Values(RefusedCase{"no host", "", "com.slimemaker.game", "Slime"},
                      RefusedCase{"a host with a path", "evil.example/store", "com.slimemaker.game", "Slime"},
                      RefusedCase{"a host with a user", "play.google.com@evil.example", "com.slimemaker.game", "Slime"},
                      RefusedCase{"a host with a scheme", "javascript:alert(1)", "com.slimemaker.game", "Slime"},
                      RefusedCase{"a host with a port", "play.google.com:8080", "com.slimemaker.game", "Slime"},
                      RefusedCase{"no values", "play.google.com", "", ""},
                      RefusedCase{"a host of no store", "evil.example", "com.slimemaker.game", "Slime"},
                      RefusedCase{"this machine by name", "localhost", "com.slimemaker.game", "Slime"},
                      RefusedCase{"this machine by address", "127.0.0.1", "com.slimemaker.game", "Slime"},
                      RefusedCase{"a home network address", "192.168.0.1", "com.slimemaker.game", "Slime"},
                      RefusedCase{"an address as one number", "2130706433", "com.slimemaker.game", "Slime"},
                      RefusedCase{"the store's name inside another", "play.google.com.evil.example",
                                  "com.slimemaker.game", "Slime"},
                      RefusedCase{"values longer than the store takes", "play.google.com",
                                  kLongId.c_str(), kLongName.c_str()}));

// Host names are told apart without regard to case; the values are capped at the longest the
// store takes, and the log says which rule a configuration broke.
TEST(StoreAddress, TakesOnlyTheStoresHostsAndValuesUpToTheirLength) {
    // In each row exactly one of address and fault is filled.
    struct Case {
        std::string host, value;
        const parents::StorePage* page;
        std::string address, fault;
    };
    // Both are exactly at their limit and must pass; adding one character below gives 151 and 257,
    // which must not. The mixed-case host row expects the address in lower case, while its value
    // keeps its capitals.
    const std::string id150(150, 'a'), name256(256, 'n');
    const Case cases[] = {
        {"play.google.com", "com.a", &parents::kStoreListing, "https://play.google.com/store/apps/details?id=com.a", ""},
        {"PLAY.Google.COM", "Me", &parents::kPublisherPage, "https://play.google.com/store/apps/developer?id=Me", ""},
        {"play.google.com", id150, &parents::kStoreListing, "https://play.google.com/store/apps/details?id=" + id150, ""},
        {"play.google.com", name256, &parents::kPublisherPage,
         "https://play.google.com/store/apps/developer?id=" + name256, ""},
        {"play.google.com", id150 + "a", &parents::kStoreListing, "",
         "the game's configuration's \"store_application_id\" is longer than 150 bytes"},
        {"play.google.com", name256 + "n", &parents::kPublisherPage, "",
         "the game's configuration's \"store_publisher\" is longer than 256 bytes"},
        {"localhost", "com.a", &parents::kStoreListing, "",
         "the game's configuration needs a \"store_host\" among the stores the game is published on "
         "(play.google.com), not \"localhost\""},
        {"play.google.com", "", &parents::kStoreListing, "", "the game's configuration needs a \"store_application_id\""},
    };
    for (const Case& c : cases) {
        parents::StoreAddress a = parents::store_address(c.host, *c.page, c.value);
        EXPECT_EQ(a.address, c.address) << c.host;
        EXPECT_EQ(a.fault, c.fault) << c.host;
    }
}

TEST_F(StoreLinkTest, RatingIsRememberedAndStaysRemembered) {
    menu_play::configure_store(g.rt);
    open_menu();
    EXPECT_EQ(g.rt.settings().get_int("RateUs"), 0);
    tap(g, "rate_us_open");
    tap(g, "rate_us_close");
    EXPECT_FALSE(g.obj("rate us dialog").active());
    EXPECT_EQ(g.count("setting", "key", "RateUs"), 0) << "closing the dialog is not rating";
    rate_from_the_dialog();
    EXPECT_FALSE(g.obj("rate us dialog").active()) << "back from the store, the dialog is closed";
    rate_from_the_dialog();
    EXPECT_EQ(g.rt.settings().get_int("RateUs"), 1);
    // This loop would pass with no records at all; the count after it rules that out. Two ratings
    // write the setting twice, each time as 1, so the value neither adds up nor toggles.
    for (auto* r : g.trace.all("setting", "key", "RateUs")) EXPECT_EQ(r->get("value"), "1");
    EXPECT_EQ(g.count("setting", "key", "RateUs"), 2);
}

// The open dialog covers the menu: a press on an animated button under it does nothing.
TEST_F(StoreLinkTest, TheOpenDialogTakesThePressesMeantForTheMenuUnderIt) {
    menu_play::configure_store(g.rt);
    open_menu();
    tap(g, "rate_us_open");
    tap(g, "fun_button_2");
    tap(g, "more_games");
    EXPECT_FALSE(g.obj("fun animation 2").active());
    // A press that got through could show as a sound even without the animation, so both are
    // checked.
    EXPECT_EQ(g.count("sound", "src", "fun_button_2/click"), 0);
    EXPECT_TRUE(urls().empty());
}

// The dialog's stars answer a tap: the one tapped and those before it fill, with a sparkle; they
// open nothing and remember nothing (the rating is given in the store), and the dialog opens with
// them empty again.
TEST_F(StoreLinkTest, TheStarsFillUpToTheOneTappedAndStartEmptyAtEachOpening) {
    menu_play::configure_store(g.rt);
    open_menu();
    // Draws the row as text, star 1 first: "**..." means stars 1 and 2 show the full picture and
    // the rest do not.
    auto filled = [this] {
        std::string look;
        for (int i = 1; i <= 5; ++i)
            look += g.obj("rate us star " + std::to_string(i)).image().sprite == "rate_star_full" ? '*' : '.';
        return look;
    };
    tap(g, "rate_us_open");
    EXPECT_EQ(filled(), ".....");
    // The taps go down as well as up: from 4 to 2, stars 3 and 4 must empty again, which filling
    // alone would not show.
    const std::pair<const char*, const char*> taps[] = {{"4", "****."}, {"2", "**..."}, {"5", "*****"}, {"1", "*...."}};
    int sparkles = 0;
    for (auto [star, look] : taps) {
        tap(g, std::string("rate us star ") + star);
        EXPECT_EQ(filled(), look) << "after star " << star;
        // The play count runs over the whole test, so the expected number rises by one per tap,
        // from 1 to 4, even when a tap leaves fewer stars filled.
        EXPECT_EQ(g.plays("rate us stars/sparkle"), ++sparkles);
    }
    EXPECT_TRUE(g.obj("rate us dialog").active()) << "a star does not close the dialog";
    EXPECT_TRUE(urls().empty());
    EXPECT_EQ(g.count("setting", "key", "RateUs"), 0) << "a star is not a rating";
    // The last tap left star 1 full, so the empty row after reopening shows a real reset.
    tap(g, "rate_us_close");
    tap(g, "rate_us_open");
    EXPECT_EQ(filled(), ".....") << "nothing is filled in for the player";
}

}  // namespace
