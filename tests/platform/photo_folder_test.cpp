// The child's photo folder: newest first, at most 30 with the oldest going first, the same after
// a restart, damaged files left out with one log line each, a photo written whole or not at all
// (a full disk too), names the album always takes, another game's photo never lost, a planted
// link never written through, and nothing but the game's own photos ever touched.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "platform/photo_folder.hpp"
#include "tests/platform/pictures.hpp"
#include "tests/support/nearly_full_disk.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::PhotoFolder;

// 2025-03-01 09:30:00 UTC.
const std::chrono::system_clock::time_point kMorning{std::chrono::seconds(1740821400)};

// A whole PNG to keep as a photo: one of the built pictures.
fs::path some_png() { return platform_tests::built_assets().find_picture("btn_home")->file; }

std::vector<unsigned char> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The encoder the camera would be: a whole PNG's bytes.
bool some_photo(std::vector<unsigned char>& png, std::string&) {
    png = bytes_of(some_png());
    return true;
}

struct Album {
    fs::path folder;
    // The folder's clock, moved by hand, so that the moments in the photos' names are known
    // beforehand.
    std::chrono::system_clock::time_point now = kMorning;
    std::vector<std::string> log;
    PhotoFolder photos;

    explicit Album(const std::string& name, bool fresh = true)
        : folder(fresh_folder(name, fresh)), photos(folder, [this](const std::string& m) { log.push_back(m); }, [this] { return now; }) {}
    static fs::path fresh_folder(const std::string& name, bool fresh) {
        fs::path f = platform_tests::temp_file(name);
        if (fresh) fs::remove_all(f);
        return f;
    }
    bool keep_one() {
        bool ok = photos.keep(some_photo);
        now += 1s;
        return ok;
    }
    std::vector<std::string> files() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const std::string& p : photos.photos()) out.push_back(fs::path(p).filename().string());
        return out;
    }
};

TEST(PhotoFolder, KeepsPhotosNewestFirstNamedByTheirMoment) {
    Album a("album_order");
    EXPECT_TRUE(a.names().empty()) << "no folder yet: no photos";
    // The photos are taken at 09:30:00, 09:30:01 and 09:30:02, so the expected list runs backwards
    // from 093002.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(a.keep_one());
    EXPECT_EQ(a.photos.kept(), 3);
    EXPECT_EQ(a.names(), (std::vector<std::string>{"slime-20250301-093002-000.png", "slime-20250301-093001-000.png",
                                                    "slime-20250301-093000-000.png"}));
    EXPECT_TRUE(a.log.empty());
}

TEST(PhotoFolder, KeepsAtMostThirtyAndTheOldestGoFirst) {
    Album a("album_cap");
    // Thirty-three photos are taken, from 09:30:00 to 09:30:32. The three oldest, 093000 to
    // 093002, have to go, which leaves 093003 as the last name in the list.
    for (int i = 0; i < engine::PhotoAlbum::kMostPhotos + 3; ++i) ASSERT_TRUE(a.keep_one());
    std::vector<std::string> names = a.names();
    ASSERT_EQ(names.size(), std::size_t(engine::PhotoAlbum::kMostPhotos));
    EXPECT_EQ(names.front(), "slime-20250301-093032-000.png");
    EXPECT_EQ(names.back(), "slime-20250301-093003-000.png");
    int files = 0;
    // Counts every regular file, not just the listed ones, so a photo dropped from the list but
    // left on the disk, or a leftover temporary file, would show here.
    for (auto& e : fs::directory_iterator(a.folder)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, engine::PhotoAlbum::kMostPhotos) << "the oldest are gone from the disk too";
}

TEST(PhotoFolder, ThePhotosAreStillThereAfterARestart) {
    std::vector<std::string> before;
    {
        // The inner scope ends the first album before the second opens the same folder, so what
        // the second one lists can only come from the disk.
        Album a("album_restart");
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(a.keep_one());
        before = a.photos.photos();
    }
    Album again("album_restart", false);
    EXPECT_EQ(again.photos.photos(), before);
    EXPECT_EQ(again.photos.kept(), 0) << "none kept in this run yet";
}

// A clock set back still puts the new photo first.
TEST(PhotoFolder, ANewPhotoIsNewestEvenWhenTheClockWasSetBack) {
    Album a("album_clock");
    ASSERT_TRUE(a.keep_one());
    // The first photo carries 09:30:00 on 1 March and the clock now says a day earlier. The second
    // photo takes over the newest photo's moment and raises the last number from 000 to 001, so
    // its name still sorts as the newest.
    a.now = kMorning - 24h;
    ASSERT_TRUE(a.keep_one());
    std::vector<std::string> names = a.names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "slime-20250301-093000-001.png");
}

// ---- names: the namer and the album's rule are one

using Clock = std::chrono::system_clock;
const Clock::time_point kYear9999End{std::chrono::milliseconds(platform::kLastPhotoMoment)};

TEST(PhotoNames, EveryNameGivenIsOneTheAlbumTakesAndTellsItsMomentBack) {
    for (std::int64_t m : {std::int64_t(0), std::int64_t(1), std::int64_t(951782400000) /* 2000-02-29 */,
                           std::int64_t(1740821400125), platform::kLastPhotoMoment - 1, platform::kLastPhotoMoment}) {
        std::string name = platform::photo_name(m);
        EXPECT_TRUE(platform::is_photo_name(name)) << name;
        EXPECT_EQ(platform::photo_moment(name), m) << name;
    }
    EXPECT_EQ(platform::photo_name(-5), "slime-19700101-000000-000.png") << "before 1970: the first name";
    EXPECT_EQ(platform::photo_name(INT64_MAX), "slime-99991231-235959-999.png") << "past 9999: the last name";
    for (const char* not_one : {"slime-20250230-093000-000.png", "slime-20251301-093000-000.png",
                                "slime-20250301-243000-000.png", "slime-19691231-235959-999.png",
                                "slime-100000101-000000-000.png", "slime-2025030-1093000-000.png", "slime-holiday.png"})
        EXPECT_FALSE(platform::is_photo_name(not_one)) << not_one;
}

// Whatever the clock says and whatever the folder holds, a new photo gets a name the album takes:
// it is listed, and it is the newest unless a stray name sits at the very last moment.
struct Extreme {
    const char* name;
    Clock::time_point clock;
    const char* stray;  // a file already in the folder, or nullptr
    int place;          // where the new photo is listed
};

class ExtremeNames : public ::testing::TestWithParam<Extreme> {};

TEST_P(ExtremeNames, ANewPhotoIsListedWhereverTheClockOrTheFolderStands) {
    Album a(std::string("album_extreme_") + GetParam().name);
    fs::create_directories(a.folder);
    if (GetParam().stray) fs::copy_file(some_png(), a.folder / GetParam().stray);
    a.now = GetParam().clock;
    ASSERT_TRUE(a.keep_one());
    ASSERT_TRUE(a.keep_one());
    std::vector<std::string> names = a.names();
    ASSERT_EQ(names.size(), GetParam().stray ? 3u : 2u) << "every file is a listed photo";
    for (const std::string& n : names) EXPECT_TRUE(platform::is_photo_name(n)) << n;
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    EXPECT_EQ(names, sorted);
    EXPECT_NE(names[std::size_t(GetParam().place)], GetParam().stray ? GetParam().stray : "");
    EXPECT_GT(names[std::size_t(GetParam().place)], names[std::size_t(GetParam().place) + 1]) << "the later photo first";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtremeNames,
    ::testing::Values(Extreme{"ClockBefore1970", Clock::time_point(std::chrono::hours(-24)), nullptr, 0},
                      Extreme{"ClockAtTheLastMoment", kYear9999End, nullptr, 0},
                      Extreme{"ClockPastTheYear9999", Clock::time_point::max(), nullptr, 0},
                      Extreme{"AStrayFromTheYear9999", kMorning, "slime-99990101-000000-000.png", 0},
                      Extreme{"AStrayAtTheLastMoment", kMorning, "slime-99991231-235959-999.png", 1},
                      Extreme{"AStrayFromBefore", kMorning, "slime-19700101-000000-000.png", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A stray name from the year 9999 does not stop the album trimming to 30.
TEST(PhotoNames, AStrayFromTheFutureDoesNotStopTheTrimming) {
    Album a("album_future_trim");
    fs::create_directories(a.folder);
    fs::copy_file(some_png(), a.folder / "slime-99990101-000000-000.png");
    for (int i = 0; i < engine::PhotoAlbum::kMostPhotos + 5; ++i) ASSERT_TRUE(a.keep_one());
    EXPECT_EQ(a.names().size(), std::size_t(engine::PhotoAlbum::kMostPhotos));
    EXPECT_EQ(a.files().size(), std::size_t(engine::PhotoAlbum::kMostPhotos));
}

// ---- what a photo file must hold

struct Damage {
    const char* name;
    void (*spoil)(const fs::path&);
};

void cut_in_half(const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }
void flip_a_header_byte(const fs::path& f) {
    std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(20);  // the header's height
    io.put(char(0x11));
}
void flip_a_byte(const fs::path& f) {
    std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
    io.seekg(std::streamoff(fs::file_size(f) / 2));
    char c = 0;
    io.read(&c, 1);
    io.seekp(std::streamoff(fs::file_size(f) / 2));
    c = char(c ^ 0x5a);
    io.write(&c, 1);
}
void write_text(const fs::path& f) { std::ofstream(f, std::ios::trunc) << "not a picture at all\n"; }
void empty(const fs::path& f) { std::ofstream(f, std::ios::trunc); }
void junk_after_the_end(const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "junk"; }

// A PNG's bare shape, every checksum holding: a header for a picture of w x h, a little picture
// data (not a picture at all), and the end.
void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    auto put32 = [&out](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
    };
    put32(std::uint32_t(data.size()));
    std::size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(std::uint32_t(crc32(0L, out.data() + from, uInt(out.size() - from))));
}
std::vector<unsigned char> png_shape(std::uint32_t w, std::uint32_t h) {
    std::vector<unsigned char> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) header.push_back(static_cast<unsigned char>(v >> s));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", std::vector<unsigned char>(12, 0x5a));
    chunk(out, "IEND", {});
    return out;
}
void write_bytes(const fs::path& f, const std::vector<unsigned char>& bytes) {
    std::ofstream(f, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
// A picture far larger than the camera makes: nine of these took a gallery to 2.9 GB.
void huge_sides(const fs::path& f) { write_bytes(f, png_shape(8192, 8192)); }
void too_wide(const fs::path& f) { write_bytes(f, png_shape(platform::kLargestPhotoSide + 1, 720)); }
// The whole photo, then nothing for longer than a photo can be: never read, however it ends.
void larger_than_a_photo(const fs::path& f) {
    std::vector<unsigned char> whole = bytes_of(f);
    fs::resize_file(f, platform::kLargestPhotoBytes + 1);
    std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(std::streamoff(platform::kLargestPhotoBytes + 1 - 12));
    io.write(reinterpret_cast<const char*>(whole.data() + whole.size() - 12), 12);
}
void a_link(const fs::path& f) {
    fs::remove(f);
    fs::create_symlink(some_png(), f);
}
void a_pipe(const fs::path& f) {
    fs::remove(f);
    ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
}

class DamagedPhoto : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPhoto, IsLeftOutWithOneLogLineAndTheOthersStay) {
    Album a(std::string("album_damage_") + GetParam().name);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(a.keep_one());
    std::vector<std::string> whole = a.photos.photos();
    GetParam().spoil(whole[1]);
    std::vector<std::string> left = a.photos.photos();
    EXPECT_EQ(left, (std::vector<std::string>{whole[0], whole[2]}));
    a.photos.photos();
    ASSERT_EQ(a.log.size(), 1u) << "told once";
    EXPECT_NE(a.log[0].find(fs::path(whole[1]).filename().string()), std::string::npos) << a.log[0];
    std::error_code ec;
    EXPECT_TRUE(fs::exists(fs::symlink_status(whole[1], ec))) << "a damaged photo is left where it is";
    ASSERT_TRUE(a.keep_one());
    EXPECT_EQ(a.photos.photos().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedPhoto,
                         ::testing::Values(Damage{"CutInHalf", cut_in_half}, Damage{"AHeaderByteFlipped", flip_a_header_byte},
                                           Damage{"NotAPicture", write_text}, Damage{"Empty", empty},
                                           Damage{"JunkAfterItsEnd", junk_after_the_end}, Damage{"HugeSides", huge_sides},
                                           Damage{"TooWide", too_wide}, Damage{"LargerThanAPhotoCanBe", larger_than_a_photo},
                                           Damage{"ALink", a_link}, Damage{"APipe", a_pipe}),
                         [](const auto& info) { return std::string(info.param.name); });

// The listing reads a photo's first and last bytes only; a byte spoilt in between is found by the
// whole check (the camera's, before it keeps a photo) and when the photo is shown.
TEST(PhotoFolder, TheListingReadsOnlyAPhotosEndsTheWholeCheckReadsAll) {
    Album a("album_ends");
    ASSERT_TRUE(a.keep_one());
    std::string photo = a.photos.photos().front(), why;
    EXPECT_TRUE(platform::looks_like_photo(photo, why)) << why;
    EXPECT_TRUE(platform::whole_png(fs::path(photo), why)) << why;
    flip_a_byte(photo);
    EXPECT_EQ(a.photos.photos().size(), 1u);
    EXPECT_FALSE(platform::whole_png(fs::path(photo), why));
    EXPECT_NE(why.find("checksum"), std::string::npos) << why;
}

// The bytes the listing reads, from the kernel's count for this process (nothing where /proc is
// not mounted).
std::optional<long long> bytes_read_so_far() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return std::nullopt;
}

// A folder of files named like photos that are huge (sparse: they take no room) opens at once:
// their ends are looked at, never the rest.
TEST(PhotoFolder, AFolderOfHugeFilesIsListedFromTheirEndsAlone) {
    Album a("album_sparse");
    ASSERT_TRUE(a.keep_one());
    std::vector<unsigned char> whole = bytes_of(a.photos.photos().front());
    for (int i = 0; i < 10; ++i) {
        // Larger than a photo can be, and just within the bound, each with a photo's ends.
        for (std::uintmax_t size : {std::uintmax_t(32) << 20, platform::kLargestPhotoBytes}) {
            fs::path f = a.folder / platform::photo_name(std::int64_t(1700000000000) + i * 10 + (size >> 20 == 32));
            write_bytes(f, whole);
            fs::resize_file(f, size);
            std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
            io.seekp(std::streamoff(size - 12));
            io.write(reinterpret_cast<const char*>(whole.data() + whole.size() - 12), 12);
        }
    }
    std::optional<long long> before = bytes_read_so_far();
    if (!before) GTEST_SKIP() << "no /proc/self/io here";
    std::vector<std::string> listed = a.photos.photos();
    long long read = *bytes_read_so_far() - *before;
    EXPECT_EQ(listed.size(), 11u) << "the ones within the bound look whole from their ends";
    EXPECT_LT(read, 64 * 1024) << "bytes read to list 21 photos";
}

TEST(PhotoFolder, APhotoThatCannotBeMadeIsNotKeptAndLeavesNothing) {
    Album a("album_failed_write");
    bool ok = a.photos.keep([](std::vector<unsigned char>& png, std::string& why) {
        png = {1, 2, 3};
        why = "no picture to write";
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(a.photos.kept(), 0);
    ASSERT_EQ(a.log.size(), 1u);
    EXPECT_NE(a.log[0].find("no picture to write"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(a.folder)) << "no half-written file is left";
    // Bytes that are not a whole PNG are never kept either.
    EXPECT_FALSE(a.photos.keep([](std::vector<unsigned char>& png, std::string&) {
        png = bytes_of(some_png());
        png.resize(png.size() / 2);
        return true;
    }));
    EXPECT_TRUE(fs::is_empty(a.folder));
    EXPECT_EQ(a.log.size(), 2u);
}

// With a nearly full disk the photo is not kept under a photo's name cut short or empty: the
// failure is told once, and nothing of it is left.
TEST(PhotoFolder, AFullDiskKeepsNoCutPhotoAndSaysSoOnce) {
    Album a("album_full_disk");
    ASSERT_TRUE(a.keep_one());
    std::vector<unsigned char> big = bytes_of(platform_tests::built_assets().find_picture("flare")->file);
    ASSERT_GT(big.size(), 16u * 1024);
    {
        testing_support::NearlyFullDisk full(16 * 1024);
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(a.photos.keep([&](std::vector<unsigned char>& png, std::string&) { return png = big, true; }));
            a.now += 1s;
        }
    }
    EXPECT_EQ(a.photos.kept(), 1);
    EXPECT_EQ(a.log.size(), 5u) << "one line a photo not kept";
    for (const std::string& line : a.log) EXPECT_NE(line.find("cannot be kept"), std::string::npos) << line;
    EXPECT_EQ(a.files().size(), 1u) << "only the photo kept before: no cut file, no empty one, no temporary file";
    ASSERT_TRUE(a.keep_one()) << "room again: photos are kept again";
}

TEST(PhotoFolder, AFolderThatCannotBeMadeIsToldAndNothingIsKept) {
    fs::path blocker = platform_tests::temp_file("album_blocker");
    fs::remove_all(blocker);
    std::ofstream(blocker) << "a file where the folder should be";
    std::vector<std::string> log;
    PhotoFolder photos(blocker / "photos", [&](const std::string& m) { log.push_back(m); });
    EXPECT_FALSE(photos.keep(some_photo));
    EXPECT_TRUE(photos.photos().empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cannot be made"), std::string::npos) << log[0];
}

// A photo still being written is not taken for one left by a crash: listing the album meanwhile
// leaves its temporary file alone.
TEST(PhotoFolder, APhotoBeingWrittenIsLeftAloneByAListing) {
    Album a("album_writing");
    std::optional<PhotoFolder::Pending> photo = a.photos.begin_photo();
    ASSERT_TRUE(photo);
    std::string why;
    ASSERT_TRUE(PhotoFolder::write_photo(*photo, bytes_of(some_png()), why)) << why;
    EXPECT_TRUE(a.photos.photos().empty());
    EXPECT_TRUE(fs::exists(photo->file.path()));
    std::optional<PhotoFolder::Pending> next = a.photos.begin_photo();
    ASSERT_TRUE(next);
    EXPECT_NE(next->name, photo->name) << "no two photos share a name";
    std::string name = photo->name;
    ASSERT_TRUE(a.photos.finish_photo(std::move(*photo)));
    EXPECT_EQ(a.names(), (std::vector<std::string>{name}));
    fs::path part = next->file.path();
    a.photos.abandon_photo(std::move(*next), "the picture cannot be written");
    EXPECT_FALSE(fs::exists(part));
    EXPECT_EQ(a.log.size(), 1u);
}

// Two games on one folder: the one's listing (its gallery opening) never takes the other's photo
// being written for a leftover, while a leftover of a game that was killed is cleared away.
TEST(PhotoFolder, AnotherGamesPhotoBeingWrittenIsNeverTakenForALeftover) {
    Album game_a("album_two_games");
    Album game_b("album_two_games", false);
    for (int i = 0; i < 20; ++i) {
        std::optional<PhotoFolder::Pending> photo = game_a.photos.begin_photo();
        ASSERT_TRUE(photo);
        EXPECT_TRUE(game_b.photos.photos().size() == std::size_t(std::min(i, engine::PhotoAlbum::kMostPhotos)));
        std::string why;
        ASSERT_TRUE(PhotoFolder::write_photo(*photo, bytes_of(some_png()), why)) << why;
        game_b.photos.photos();
        ASSERT_TRUE(game_a.photos.finish_photo(std::move(*photo))) << "photo " << i;
        game_a.now += 1s;
    }
    EXPECT_EQ(game_a.photos.kept(), 20);
    EXPECT_EQ(game_b.photos.photos().size(), 20u);
    // A killed game's temporary file is held by no one, however young it is.
    fs::path left = game_a.folder / ".slime-20250301-080000-000.png.4242-00ff00ff00ff00ff.part";
    std::ofstream(left) << "half a photo";
    game_b.photos.photos();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(game_a.log.empty() && game_b.log.empty());
}

// Two games keeping photos in the same millisecond never keep one over the other.
TEST(PhotoFolder, TwoGamesKeepingAPhotoAtOnceKeepBoth) {
    Album game_a("album_same_moment");
    Album game_b("album_same_moment", false);
    std::optional<PhotoFolder::Pending> a = game_a.photos.begin_photo(), b = game_b.photos.begin_photo();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, b->name) << "the same moment, the same name given";
    std::string why;
    ASSERT_TRUE(PhotoFolder::write_photo(*a, bytes_of(some_png()), why));
    ASSERT_TRUE(PhotoFolder::write_photo(*b, bytes_of(some_png()), why));
    ASSERT_TRUE(game_a.photos.finish_photo(std::move(*a)));
    ASSERT_TRUE(game_b.photos.finish_photo(std::move(*b)));
    EXPECT_EQ(game_a.photos.photos().size(), 2u);
}

// A link planted under the name of a photo's temporary file is never written through: the file
// it points to is left as it was, and the photo is kept all the same.
TEST(PhotoFolder, APlantedLinkIsNeverWrittenThrough) {
    Album a("album_links");
    fs::create_directories(a.folder);
    fs::path victim = platform_tests::temp_file("album_links_victim.txt");
    std::ofstream(victim, std::ios::trunc) << "someone's file";
    // Links under every name a temporary file has had: this moment's, with and without a middle.
    std::string name = platform::photo_name(std::chrono::duration_cast<std::chrono::milliseconds>(kMorning.time_since_epoch()).count());
    fs::create_symlink(victim, a.folder / ("." + name + ".part"));
    fs::create_symlink(victim, a.folder / ("." + name + "." + std::to_string(::getpid()) + "-0.part"));
    ASSERT_TRUE(a.keep_one());
    EXPECT_EQ(bytes_of(victim).size(), std::string("someone's file").size());
    EXPECT_EQ(a.names(), (std::vector<std::string>{name}));
    EXPECT_TRUE(fs::is_symlink(a.folder / ("." + name + ".part"))) << "a link is not a temporary file of ours: left alone";
}

// A run's own folder is made only when its first photo is kept, and once.
TEST(PhotoFolder, AFolderMadeOnDemandIsMadeAtTheFirstPhotoAndOnce) {
    fs::path made = platform_tests::temp_file("album_on_demand");
    fs::remove_all(made);
    int asked = 0;
    std::vector<std::string> log;
    PhotoFolder photos([&](std::string&) { ++asked; fs::create_directories(made); return made; },
                       [&](const std::string& m) { log.push_back(m); });
    EXPECT_TRUE(photos.photos().empty());
    EXPECT_FALSE(photos.remove((made / "slime-20250301-093000-000.png").string()));
    EXPECT_EQ(asked, 0) << "nothing kept, no folder made";
    ASSERT_TRUE(photos.keep(some_photo));
    ASSERT_TRUE(photos.keep(some_photo));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(photos.photos().size(), 2u);

    std::vector<std::string> failed;
    PhotoFolder none([](std::string& why) { return why = "no room in the temporary folder", fs::path(); },
                     [&](const std::string& m) { failed.push_back(m); });
    EXPECT_FALSE(none.keep(some_photo));
    EXPECT_FALSE(none.keep(some_photo));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("no room"), std::string::npos);
}

// A photo left half-written by a crash is cleared away; files that are not the game's photos are
// never touched, and only the game's own photos can be thrown away.
TEST(PhotoFolder, OnlyTheGamesOwnPhotosAreEverTouched) {
    Album a("album_own");
    ASSERT_TRUE(a.keep_one());
    fs::path stray = a.folder / ".slime-20250301-080000-000.png.part";
    std::ofstream(stray) << "half";
    fs::path notes = a.folder / "notes.txt", lookalike = a.folder / "slime-holiday.png";
    fs::path not_a_date = a.folder / "slime-20250231-093000-000.png";
    std::ofstream(notes) << "mine";
    fs::copy_file(some_png(), lookalike);
    fs::copy_file(some_png(), not_a_date);
    EXPECT_EQ(a.photos.photos().size(), 1u);
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_TRUE(fs::exists(lookalike));
    EXPECT_TRUE(fs::exists(not_a_date));

    EXPECT_FALSE(a.photos.remove(notes.string()));
    EXPECT_FALSE(a.photos.remove(lookalike.string()));
    EXPECT_FALSE(a.photos.remove(not_a_date.string()));
    EXPECT_FALSE(a.photos.remove((a.folder / ".." / a.folder.filename() / "notes.txt").string()));
    EXPECT_TRUE(fs::exists(notes));
    std::string photo = a.photos.photos().front();
    EXPECT_TRUE(a.photos.remove(photo));
    EXPECT_FALSE(fs::exists(photo));
    EXPECT_TRUE(a.photos.photos().empty());
    EXPECT_FALSE(a.photos.remove(photo)) << "gone already";
    EXPECT_EQ(a.log.size(), 5u);
}

// Trimming keeps the 30 newest whole photos; a damaged one older than those goes too, so the
// files cut short by an older version do not stay for ever.
TEST(PhotoFolder, TrimmingTakesTheDamagedOnesBeyondTheNewestThirty) {
    Album a("album_trim_damaged");
    fs::create_directories(a.folder);
    std::ofstream(a.folder / "slime-20250101-000000-000.png") << "cut";
    write_bytes(a.folder / "slime-20250101-000001-000.png", {});
    for (int i = 0; i < engine::PhotoAlbum::kMostPhotos; ++i) ASSERT_TRUE(a.keep_one());
    EXPECT_EQ(a.files().size(), std::size_t(engine::PhotoAlbum::kMostPhotos));
    EXPECT_EQ(a.names().size(), std::size_t(engine::PhotoAlbum::kMostPhotos));
}

TEST(PhotoFolder, OnlyWholePngFilesCountAsWhole) {
    std::string why;
    EXPECT_TRUE(platform::whole_png(some_png(), why)) << why;
    EXPECT_FALSE(platform::whole_png(platform_tests::temp_file("no_such_file.png"), why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
