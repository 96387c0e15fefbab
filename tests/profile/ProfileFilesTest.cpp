#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempStorage.h"
#include "td/profile/FileHandler.h"

namespace td::profile {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::TempStorage;

void append(Bytes& out, std::initializer_list<uint8_t> bytes) {
    out.insert(out.end(), bytes);
}
void appendText(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// A profile whose every field holds something.
std::shared_ptr<Profile> fullProfile() {
    auto p = std::make_shared<Profile>();
    p->clean();
    p->setRubies(1234);
    p->setLastLoc(3);
    p->setLoc(1);
    p->setMob(21);
    p->setMob(5);
    p->setObject(45);
    p->setUpgrade(17);
    p->setUpgrade(300);
    p->setBoost(2);
    p->setLevelStars(1, 4, 3);
    p->setPassed(1, 4, true);
    p->setLevelScore(2, 0, 4000000000u);
    p->setAchiev(7, 19990);
    p->increaseVersion();
    return p;
}

TEST(ProfileFile, ACleanRecordHasTheseBytes) {
    FileHandler::registerAliases();
    Profile p;
    p.clean();
    Bytes expected;
    append(expected, {0x0A, 0x07, 0x19});  // externalisable object, class alias of 12 bytes
    appendText(expected, "ProfileAlias");
    append(expected, {0, 0, 0, 0, 0, 0, 0, 0});  // rubies, last location
    append(expected, {0x10, 0x01, 0x00, 0x23});  // empty object vector typed by an alias of 17 bytes
    appendText(expected, "AchievRecordAlias");
    append(expected, {0x0E, 0x03, 0x00, 0, 0, 0, 0});  // locations: 0
    append(expected, {0x0E, 0x01, 0x00});              // mobs
    append(expected, {0x0E, 0x0F, 0x00});              // objects: the seven defaults
    for (uint8_t id : {0, 1, 2, 95, 9, 8, 96}) append(expected, {0, 0, 0, id});
    append(expected, {0x0E, 0x01, 0x00});  // upgrades
    append(expected, {0x10, 0x01, 0x00, 0x21});
    appendText(expected, "LevelRecordAlias");
    append(expected, {0x0E, 0x01, 0x00});              // boosts
    append(expected, {0, 0, 0, 0, 0x00, 0x00, 0x00});  // sync time 0.0f, not dirty, sync text ""
    append(expected, {0xFF, 0xFF, 0xFF, 0xFF});        // version -1
    Bytes actual = FileHandler::encode(p);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(int(actual[i]), int(expected[i])) << "byte " << i;
}

TEST(ProfileFile, AFullRecordSurvivesTheRoundTrip) {
    FileHandler::registerAliases();
    auto original = fullProfile();
    auto copy = FileHandler::decode(FileHandler::encode(*original));
    ASSERT_FALSE(copy->isCorrupted());
    EXPECT_EQ(copy->getRubies(), 1234u);
    EXPECT_EQ(copy->getLastLoc(), 3u);
    EXPECT_EQ(copy->getLocs(), (IdList{0, 1}));
    EXPECT_EQ(copy->getMobs(), (IdList{21, 5}));
    EXPECT_EQ(copy->getObjects(), original->getObjects());
    EXPECT_EQ(copy->getUpgrades(), (IdList{17, 300}));
    EXPECT_EQ(copy->getBoosts(), (IdList{2}));
    EXPECT_EQ(copy->getLevelStars(1, 4), 3u);
    EXPECT_TRUE(copy->isLevelPassed(1, 4));
    EXPECT_EQ(copy->getLevelScore(2, 0), 4000000000u);
    EXPECT_FALSE(copy->isLevelPassed(2, 0));
    EXPECT_EQ(copy->getAchievProgress(7), 19990u);
    EXPECT_TRUE(copy->isDirty());
    EXPECT_EQ(copy->getLastSyncText(), std::string(""));
    EXPECT_EQ(copy->getVersion(), 1);
    EXPECT_EQ(FileHandler::encode(*copy), FileHandler::encode(*original));
}

TEST(ProfileFile, ABodyEndingAfterTheDirtyFlagHasNoTextAndNoVersion) {
    FileHandler::registerAliases();
    Profile p;
    p.clean();
    Bytes bytes = FileHandler::encode(p);
    bytes.resize(bytes.size() - 6);  // drop the empty text and the version
    auto read = FileHandler::decode(bytes);
    ASSERT_FALSE(read->isCorrupted());
    EXPECT_FALSE(read->getLastSyncText().has_value());
    EXPECT_EQ(read->getVersion(), -1);
    EXPECT_EQ(FileHandler::encode(*read), FileHandler::encode(p));  // the next write adds both
}

// The stored bytes of a record with another version (the version is the body's last field).
Bytes withVersion(const Profile& p, int32_t version) {
    FileHandler::registerAliases();
    Bytes bytes = FileHandler::encode(p);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(uint32_t(version) >> (24 - 8 * i));
    return bytes;
}

// Writes a copy of slot 0 with the given version, or damaged bytes when the version is absent.
void writeCopy(platform::Storage& storage, uint32_t copy, std::optional<int32_t> version,
               uint32_t rubies = 0) {
    if (!version) {
        storage.write(FileHandler::fileName(0, copy), Bytes{0x0A, 0x07, 0x19, 'P'});
        return;
    }
    Profile p;
    p.clean();
    p.setRubies(rubies);
    storage.write(FileHandler::fileName(0, copy), withVersion(p, *version));
}

struct PickCase {
    std::optional<int32_t> a, b, c;
    int32_t version;
    uint32_t position;
};

TEST(FileHandler, LoadsTheNewestIntactCopy) {
    const PickCase cases[] = {
        {5, 6, 4, 6, 1},     {7, 5, 6, 7, 0},  {3, 4, 5, 5, 2},
        {-1, -1, -1, -1, 0}, {{}, 8, 9, 9, 2},  // a damaged A is repaired and loses
        {7, {}, 9, 9, 2},                       // a damaged B does not hide the newer C
        {{}, {}, {}, -1, 0}, {4, 4, 2, 4, 0},
    };
    for (const auto& c : cases) {
        TempStorage temp;
        FileHandler::registerAliases();
        writeCopy(*temp.storage(), 0, c.a);
        writeCopy(*temp.storage(), 1, c.b);
        writeCopy(*temp.storage(), 2, c.c);
        FileHandler files(temp.storage());
        EXPECT_EQ(files.getCurrent()->getVersion(), c.version);
        EXPECT_EQ(files.getPosition(0), c.position);
        EXPECT_FALSE(files.getCurrent()->isCorrupted());
    }
}

TEST(FileHandler, FirstStartCreatesNineCleanCopiesAndRotatesFromB) {
    TempStorage temp;
    FileHandler files(temp.storage());
    for (uint32_t slot = 0; slot < 3; ++slot) {
        for (uint32_t copy = 0; copy < 3; ++copy) {
            auto bytes = temp.storage()->read(FileHandler::fileName(slot, copy));
            ASSERT_TRUE(bytes) << slot << copy;
            EXPECT_EQ(FileHandler::decode(*bytes)->getVersion(), -1);
        }
        EXPECT_EQ(files.getPosition(slot), 0u);
    }
    EXPECT_TRUE(temp.storage()->exists("profile2_2"));
    auto versionOf = [&](uint32_t copy) {
        return FileHandler::decode(*temp.storage()->read(FileHandler::fileName(1, copy)))->getVersion();
    };
    files.select(1);
    ASSERT_TRUE(files.save());
    EXPECT_EQ(versionOf(1), 1);
    ASSERT_TRUE(files.save());
    EXPECT_EQ(versionOf(2), 2);
    ASSERT_TRUE(files.save());
    EXPECT_EQ(versionOf(0), 3);
    // Slot 0 was never saved.
    EXPECT_EQ(FileHandler::decode(*temp.storage()->read("profile0_1"))->getVersion(), -1);
}

TEST(FileHandler, TheCounterWrapsToOneInEveryCopy) {
    TempStorage temp;
    FileHandler::registerAliases();
    writeCopy(*temp.storage(), 0, -1);
    writeCopy(*temp.storage(), 1, Profile::MAX_VERSION - 1);
    writeCopy(*temp.storage(), 2, 5);
    FileHandler files(temp.storage());
    ASSERT_EQ(files.getPosition(0), 1u);
    ASSERT_TRUE(files.save());
    for (uint32_t copy = 0; copy < 3; ++copy) {
        EXPECT_EQ(FileHandler::decode(*temp.storage()->read(FileHandler::fileName(0, copy)))->getVersion(),
                  1);
    }
    // The three writes went to C, A and B; the next one follows B.
    EXPECT_EQ(files.getPosition(0), 1u);
    ASSERT_TRUE(files.save());
    EXPECT_EQ(FileHandler::decode(*temp.storage()->read("profile0_2"))->getVersion(), 2);
}

TEST(FileHandler, ATruncatedCopyLeavesTheOlderIntactOne) {
    FileHandler::registerAliases();
    Profile newer;
    newer.clean();
    newer.setRubies(20);
    newer.setAchiev(3, 7);
    newer.setLevelStars(0, 1, 2);
    newer.increaseVersion();
    newer.increaseVersion();  // version 2
    const Bytes full = FileHandler::encode(newer);
    // Every other copy made once; each case copies them and cuts copy B.
    TempStorage base;
    { FileHandler fresh(base.storage()); }
    writeCopy(*base.storage(), 0, 1, 10);
    for (size_t cut = 0; cut < full.size(); ++cut) {
        TempStorage temp;
        std::filesystem::copy(
            base.folder(), temp.folder(),
            std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        {
            std::ofstream out(temp.folder() / "profile0_1", std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(full.data()), static_cast<std::streamsize>(cut));
        }
        FileHandler files(temp.storage());
        // Cut anywhere, the newer copy is no longer newer: the older intact copy is loaded.
        EXPECT_EQ(files.getCurrent()->getRubies(), 10u) << "cut at " << cut;
        EXPECT_EQ(files.getCurrent()->getVersion(), 1) << "cut at " << cut;
    }
    // With no other copy the slot starts clean.
    for (size_t cut : {size_t(0), size_t(5), full.size() / 2, full.size() - 1}) {
        TempStorage temp;
        temp.storage()->write("profile0", Bytes(full.begin(), full.begin() + static_cast<long>(cut)));
        FileHandler files(temp.storage());
        EXPECT_EQ(files.getCurrent()->getRubies(), 0u);
        EXPECT_EQ(files.getCurrent()->getLocs(), (IdList{0}));
        EXPECT_EQ(files.getCurrent()->getVersion(), -1);
    }
}

TEST(FileHandler, AFailedWriteKeepsTheRotationAndThePreviousCopies) {
    TempStorage temp;
    FileHandler files(temp.storage());
    ASSERT_TRUE(files.save());  // version 1 in copy B
    // A folder where copy C should go makes its write fail.
    std::filesystem::remove(temp.folder() / "profile0_2");
    std::filesystem::create_directory(temp.folder() / "profile0_2");
    files.getCurrent()->setRubies(99);
    EXPECT_FALSE(files.save());
    EXPECT_EQ(files.getPosition(0), 1u);
    std::filesystem::remove(temp.folder() / "profile0_2");
    EXPECT_TRUE(files.save());
    EXPECT_EQ(files.getPosition(0), 2u);
    FileHandler reloaded(temp.storage());
    EXPECT_EQ(reloaded.getCurrent()->getRubies(), 99u);
}

TEST(Profile, VersionCounterSkipsZeroAndWraps) {
    Profile p;
    EXPECT_EQ(p.getVersion(), -1);
    p.increaseVersion();
    EXPECT_EQ(p.getVersion(), 1);
    p = *FileHandler::decode(withVersion(p, Profile::MAX_VERSION - 1));
    p.increaseVersion();
    EXPECT_EQ(p.getVersion(), 0);
    p.increaseVersion();
    EXPECT_EQ(p.getVersion(), 1);
    p.dropVersion();
    EXPECT_EQ(p.getVersion(), -1);
}

}  // namespace
}  // namespace td::profile
