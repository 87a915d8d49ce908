// The child's photo folder: newest first, at most 30 with the oldest going first, the same after
// a restart, damaged files left out with one log line each, a photo written whole or not at all,
// and nothing but the game's own photos ever touched.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/photo_folder.hpp"
#include "tests/platform/pictures.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::PhotoFolder;

// 2025-03-01 09:30:00 UTC.
const std::chrono::system_clock::time_point kMorning{std::chrono::seconds(1740821400)};

// A whole PNG to keep as a photo: one of the built pictures.
fs::path some_png() { return platform_tests::built_assets().find_picture("btn_home")->file; }

// The callbacks handed to photos capture this album and use log and now, so photos is declared
// last: members are built in declaration order, and both must exist before it. The captured
// pointer also means an Album must stay where it was built; a copy's callbacks would still write
// to the first album's log.
struct Album {
    fs::path folder;
    // The folder's clock, moved by hand, so that the moments in the photos' names are known
    // beforehand.
    std::chrono::system_clock::time_point now = kMorning;
    std::vector<std::string> log;
    PhotoFolder photos;

    // With fresh false the folder is opened as an earlier Album of the same name left it, which
    // stands in for a restart.
    explicit Album(const std::string& name, bool fresh = true)
        : folder(fresh_folder(name, fresh)), photos(folder, [this](const std::string& m) { log.push_back(m); }, [this] { return now; }) {}
    static fs::path fresh_folder(const std::string& name, bool fresh) {
        fs::path f = platform_tests::temp_file(name);
        if (fresh) fs::remove_all(f);
        return f;
    }
    // Keeps a copy of a real PNG, since a file that is not a whole picture would be left out of
    // the listing. The clock then moves on by a second, whether or not the photo was kept, so
    // photo i of a new album (from 0) carries the moment 09:30:00 plus i seconds.
    bool keep_one() {
        bool ok = photos.keep([](const fs::path& file, std::string&) {
            fs::copy_file(some_png(), file);
            return true;
        });
        now += 1s;
        return ok;
    }
    // Keeps the order photos() gives and drops only the folder, so a test can compare plain file
    // names.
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

// One way to spoil a photo in place after it was kept whole; the name becomes part of both the
// test's name and its folder's.
struct Damage {
    const char* name;
    void (*spoil)(const fs::path&);
};

void cut_in_half(const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }
// The length and both ends of the file stay as they were, so only a look at the contents can find
// this damage. XOR with a value other than zero changes the byte whatever it was.
void flip_a_byte(const fs::path& f) {
    std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
    io.seekg(std::streamoff(fs::file_size(f) / 2));
    char c = 0;
    io.read(&c, 1);
    // A file stream needs a new position between reading and writing, and the read has moved it
    // one byte past the one to change.
    io.seekp(std::streamoff(fs::file_size(f) / 2));
    c = char(c ^ 0x5a);
    io.write(&c, 1);
}
void write_text(const fs::path& f) { std::ofstream(f, std::ios::trunc) << "not a picture at all\n"; }
// Opening with trunc is enough to empty the file; nothing is written.
void empty(const fs::path& f) { std::ofstream(f, std::ios::trunc); }
// The picture itself stays intact here; only the bytes added behind it make the file count as
// damaged.
void junk_after_the_end(const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "junk"; }

class DamagedPhoto : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPhoto, IsLeftOutWithOneLogLineAndTheOthersStay) {
    Album a(std::string("album_damage_") + GetParam().name);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(a.keep_one());
    std::vector<std::string> whole = a.photos.photos();
    // The middle photo is spoiled, so that a whole one on either side must survive in its place.
    GetParam().spoil(whole[1]);
    std::vector<std::string> left = a.photos.photos();
    EXPECT_EQ(left, (std::vector<std::string>{whole[0], whole[2]}));
    // A further listing meets the same damaged file again and must not add a second log line.
    a.photos.photos();
    ASSERT_EQ(a.log.size(), 1u) << "told once";
    EXPECT_NE(a.log[0].find(fs::path(whole[1]).filename().string()), std::string::npos) << a.log[0];
    EXPECT_TRUE(fs::exists(whole[1])) << "a damaged photo is left where it is";
    // The damaged file must not stop new photos: the two whole ones and the new one make three.
    ASSERT_TRUE(a.keep_one());
    EXPECT_EQ(a.photos.photos().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedPhoto,
                         ::testing::Values(Damage{"CutInHalf", cut_in_half}, Damage{"AByteFlipped", flip_a_byte},
                                           Damage{"NotAPicture", write_text}, Damage{"Empty", empty},
                                           Damage{"JunkAfterItsEnd", junk_after_the_end}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhotoFolder, APhotoThatCannotBeWrittenIsNotKeptAndLeavesNothing) {
    Album a("album_failed_write");
    // The writer leaves part of a file behind and then reports failure, so removing that part is
    // up to keep(). The reason it puts in why has to reach the log.
    bool ok = a.photos.keep([](const fs::path& file, std::string& why) {
        std::ofstream(file) << "half a picture";
        why = "the disk is full";
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(a.photos.kept(), 0);
    ASSERT_EQ(a.log.size(), 1u);
    EXPECT_NE(a.log[0].find("the disk is full"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(a.folder)) << "no half-written file is left";
}

TEST(PhotoFolder, AFolderThatCannotBeMadeIsToldAndNothingIsKept) {
    fs::path blocker = platform_tests::temp_file("album_blocker");
    fs::remove_all(blocker);
    std::ofstream(blocker) << "a file where the folder should be";
    std::vector<std::string> log;
    // The parent of this path is a regular file, so no folder can be created below it. The writer
    // would report success if it were called, so the false result must come from the folder.
    PhotoFolder photos(blocker / "photos", [&](const std::string& m) { log.push_back(m); });
    EXPECT_FALSE(photos.keep([](const fs::path&, std::string&) { return true; }));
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
    fs::copy_file(some_png(), photo->part);
    EXPECT_TRUE(a.photos.photos().empty());
    EXPECT_TRUE(fs::exists(photo->part));
    // The clock has not moved since the first photo was begun, because only keep_one() moves it,
    // so the two names cannot differ by their moment alone.
    std::optional<PhotoFolder::Pending> next = a.photos.begin_photo();
    ASSERT_TRUE(next);
    EXPECT_NE(next->name, photo->name) << "no two photos share a name";
    ASSERT_TRUE(a.photos.finish_photo(*photo));
    EXPECT_EQ(a.names(), (std::vector<std::string>{photo->name}));
    a.photos.abandon_photo(*next, "the picture cannot be written");
    EXPECT_FALSE(fs::exists(next->part));
    EXPECT_EQ(a.log.size(), 1u);
}

// A run's own folder is made only when its first photo is kept, and once.
TEST(PhotoFolder, AFolderMadeOnDemandIsMadeAtTheFirstPhotoAndOnce) {
    fs::path made = platform_tests::temp_file("album_on_demand");
    fs::remove_all(made);
    int asked = 0;
    std::vector<std::string> log;
    // This form takes a function that makes the folder and returns its path. It counts its calls,
    // so the test can tell that listing and removing do not cause the folder to be made.
    PhotoFolder photos([&](std::string&) { ++asked; fs::create_directories(made); return made; },
                       [&](const std::string& m) { log.push_back(m); });
    EXPECT_TRUE(photos.photos().empty());
    EXPECT_FALSE(photos.remove((made / "slime-20250301-093000-000.png").string()));
    EXPECT_EQ(asked, 0) << "nothing kept, no folder made";
    auto copy = [](const fs::path& file, std::string&) { return fs::copy_file(some_png(), file); };
    ASSERT_TRUE(photos.keep(copy));
    ASSERT_TRUE(photos.keep(copy));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(photos.photos().size(), 2u);

    std::vector<std::string> failed;
    // An empty path with a reason in why means that no folder could be made. Two failed keeps must
    // still give a single log line.
    PhotoFolder none([](std::string& why) { return why = "no room in the temporary folder", fs::path(); },
                     [&](const std::string& m) { failed.push_back(m); });
    EXPECT_FALSE(none.keep(copy));
    EXPECT_FALSE(none.keep(copy));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("no room"), std::string::npos);
}

// A photo left half-written by a crash is cleared away; files that are not the game's photos are
// never touched, and only the game's own photos can be thrown away.
TEST(PhotoFolder, OnlyTheGamesOwnPhotosAreEverTouched) {
    Album a("album_own");
    ASSERT_TRUE(a.keep_one());
    // This has the form of a temporary file, but no photo begun in this run owns it, so the next
    // listing clears it away.
    fs::path stray = a.folder / ".slime-20250301-080000-000.png.part";
    std::ofstream(stray) << "half";
    fs::path notes = a.folder / "notes.txt", lookalike = a.folder / "slime-holiday.png";
    std::ofstream(notes) << "mine";
    // A whole PNG with the right beginning to its name: only the missing moment in the name tells
    // it from the game's photos.
    fs::copy_file(some_png(), lookalike);
    EXPECT_EQ(a.photos.photos().size(), 1u);
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_TRUE(fs::exists(lookalike));

    EXPECT_FALSE(a.photos.remove(notes.string()));
    EXPECT_FALSE(a.photos.remove(lookalike.string()));
    // The same notes file, spelled by a way out of the folder and back in, must be refused as
    // well.
    EXPECT_FALSE(a.photos.remove((a.folder / ".." / a.folder.filename() / "notes.txt").string()));
    EXPECT_TRUE(fs::exists(notes));
    std::string photo = a.photos.photos().front();
    EXPECT_TRUE(a.photos.remove(photo));
    EXPECT_FALSE(fs::exists(photo));
    EXPECT_TRUE(a.photos.photos().empty());
    EXPECT_FALSE(a.photos.remove(photo)) << "gone already";
    EXPECT_EQ(a.log.size(), 4u);
}

TEST(PhotoFolder, OnlyWholePngFilesCountAsWhole) {
    std::string why;
    EXPECT_TRUE(platform::whole_png(some_png(), why)) << why;
    EXPECT_FALSE(platform::whole_png(platform_tests::temp_file("no_such_file.png"), why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
