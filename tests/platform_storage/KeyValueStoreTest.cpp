/*
 * Checks a settings store that keeps typed values in one JSON file inside a Storage folder. Most
 * tests change one store and then open another on the same folder, so that a value held in memory
 * is not mistaken for a saved one. A set writes at once unless its last argument is false; the
 * change then waits for flush. Other tests plant a file before opening, to see what is salvaged
 * from damage and under which name the old file is kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "FileSizeCap.h"
#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"

using platform::KeyValueStore;
using platform::Storage;
using Value = KeyValueStore::Value;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Builds a new store from the file on each call. Several may be open at once, and none sees
    // the unwritten changes of another. The result is null on failure, with the cause in error.
    std::unique_ptr<KeyValueStore> open(std::string* error = nullptr) {
        return KeyValueStore::open(storage, "com.example.Game", error);
    }
    std::string fileText() { return storage->readText("com.example.Game.json").value_or("<missing>"); }
    // A failed assertion returns from this helper only; the calling test carries on.
    void writeFile(const std::string& text) {
        ASSERT_TRUE(storage->writeText("com.example.Game.json", text));
    }

    // Must stay above storage: members are built in order, and storage takes its path from here.
    // The folder is also destroyed after it.
    TempFolder temp;
    std::shared_ptr<Storage> storage = std::make_shared<Storage>(temp.path());
};

}  // namespace

TEST_F(KeyValueStoreTest, EveryKindSurvivesAReopen) {
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_FALSE(storage->exists("com.example.Game.json")) << "opening alone writes nothing";
    ASSERT_TRUE(store->set("flag", true));
    // The smallest 32-bit int, written so that each step stays within int.
    ASSERT_TRUE(store->set("count", std::int32_t{-2147483647 - 1}));
    ASSERT_TRUE(store->set("volume", 0.25));
    // JSON has a single number type, so the file itself must tell 3.0 from 3. Otherwise it would
    // come back as an int, and values of different kinds never compare equal.
    ASSERT_TRUE(store->set("whole", 3.0));
    ASSERT_TRUE(store->set("text", std::string("Grüße \"quoted\"\n")));
    ASSERT_TRUE(store->set("nothing", std::monostate{}));
    // Drops the first store, so that what is read next can come only from the file.
    store.reset();

    auto again = open();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->wasDamaged());
    EXPECT_EQ(again->get("flag"), Value(true));
    EXPECT_EQ(again->get("count"), Value(std::numeric_limits<std::int32_t>::min()));
    EXPECT_EQ(again->get("volume"), Value(0.25));
    EXPECT_EQ(again->get("whole"), Value(3.0)) << "a whole real stays a real";
    EXPECT_EQ(again->get("text"), Value(std::string("Grüße \"quoted\"\n")));
    EXPECT_FALSE(again->has("nothing"));
    EXPECT_EQ(again->get("nothing"), Value());
}

TEST_F(KeyValueStoreTest, TypedReadsGiveDefaultsAndConvertNumbers) {
    auto store = open();
    ASSERT_TRUE(store);
    store->set("real", -7.9);
    store->set("int", std::int32_t{5});
    store->set("huge", 1e12);
    store->set("text", std::string("1"));
    store->set("none", std::monostate{});

    EXPECT_FALSE(store->getBool("missing"));
    EXPECT_TRUE(store->getBool("missing", true));
    EXPECT_TRUE(store->getBool("text", true)) << "another kind gives the default";
    EXPECT_EQ(store->getInt("missing", -1), -1);
    EXPECT_EQ(store->getInt("none", -1), -1);
    EXPECT_EQ(store->getInt("real"), -7) << "the fraction is cut toward zero";
    // 1e12 is far beyond 32 bits, where a plain cast would be undefined, so the store gives the
    // nearest limit, 2147483647.
    EXPECT_EQ(store->getInt("huge"), std::numeric_limits<std::int32_t>::max());
    // Text is not parsed: "1" is a string, so asking for an int gives the default, 9.
    EXPECT_EQ(store->getInt("text", 9), 9);
    EXPECT_DOUBLE_EQ(store->getReal("int"), 5.0);
    EXPECT_DOUBLE_EQ(store->getReal("missing", 1.0), 1.0);
    EXPECT_EQ(store->getString("missing", "fallback"), "fallback");
    EXPECT_EQ(store->getString("int", "fallback"), "fallback");
    EXPECT_EQ(store->getString("text"), "1");
}

TEST_F(KeyValueStoreTest, ABatchIsWrittenByOneFlush) {
    auto store = open();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->set("a1", std::int32_t{10}, false));
    ASSERT_TRUE(store->set("a2", std::int32_t{20}, false));
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_FALSE(storage->exists("com.example.Game.json"));
    // The second store has only the disk to go by, and no file exists yet, so it gives the default
    // of 0.
    EXPECT_EQ(open()->getInt("a1"), 0);

    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(store->hasPendingChanges());
    auto again = open();
    EXPECT_EQ(again->getInt("a1"), 10);
    EXPECT_EQ(again->getInt("a2"), 20);
}

TEST_F(KeyValueStoreTest, ADamagedFileIsKeptAsideAndWhatStillReadsIsKept) {
    struct Case {
        std::string text;
        KeyValueStore::Values kept;
    };
    // Each text is paired with the entries that must survive it. In the second case "music" has no
    // value, so only "sound" is kept. 1e309 lies above the largest double, about 1.8e308, and
    // costs its own entry alone. In the last case the brace inside the string "}" must not end the
    // skipped list early, or "n" would be lost.
    const Case cases[] = {
        {"", {}},
        {"{\"sound\": 0.5, \"music\"", {{"sound", 0.5}}},  // cut short
        {"not json at all", {}},
        {"[1, 2, 3]", {}},  // not an object
        {"42", {}},
        {"{\"a\": 1} trailing", {{"a", 1}}},
        {"{\"bad\": \"\xff\xfe\", \"ok\": \"x\"}", {{"ok", std::string("x")}}},  // invalid UTF-8
        {"\x89PNG\r\n\x1a\n", {}},
        // One number out of range no longer costs the entries around it.
        {"{\"enLastTime\": 1e309, \"lastSelectedLang\": \"de\", \"second\": true}",
         {{"lastSelectedLang", std::string("de")}, {"second", true}}},
        {"{\"list\": [1, {\"x\": \"}\"}], \"cut\": {\"in\": 1e999}, \"n\": -2}", {{"n", -2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Frees the name used by the previous round. With that copy still there, this one would go
        // to another name and the checks below would fail.
        std::filesystem::remove(temp.path() / "com.example.Game.damaged.json");
        writeFile(c.text);
        // Must exist before open, which is where the line about the damage is logged.
        platform::log::Capture log;
        auto store = open();
        ASSERT_TRUE(store) << "a damaged file still opens";
        EXPECT_TRUE(store->wasDamaged());
        EXPECT_EQ(store->values(), c.kept);
        EXPECT_EQ(store->damagedCopy(), "com.example.Game.damaged.json");
        EXPECT_EQ(storage->readText("com.example.Game.damaged.json"), c.text);
        // The file was moved, not copied, so the old name stays free until the next write.
        EXPECT_FALSE(storage->exists("com.example.Game.json"));
        EXPECT_TRUE(log.contains("settings", "is kept as com.example.Game.damaged.json"));

        // The first write after the damage makes a good file from the salvaged entries and the new
        // one, and clears the damaged mark.
        ASSERT_TRUE(store->set("second", true));
        EXPECT_FALSE(store->wasDamaged());
        auto again = open();
        EXPECT_FALSE(again->wasDamaged());
        EXPECT_TRUE(again->getBool("second"));
        // Setting "second" adds an entry unless the damaged file already held it: two kept entries
        // stay two in that case, and none becomes one for the empty file.
        EXPECT_EQ(again->values().size(), c.kept.size() + (c.kept.count("second") ? 0 : 1));
    }
}

TEST_F(KeyValueStoreTest, LaterDamagedFilesAreKeptUnderNamesOfTheirOwn) {
    writeFile("first damage");
    // Opening moves the first file aside, and the set writes a good one in its place, which the
    // second damage then overwrites.
    open()->set("a", 1);
    writeFile("second damage");
    auto store = open();
    EXPECT_EQ(store->damagedCopy(), "com.example.Game.damaged-2.json");
    EXPECT_EQ(storage->readText("com.example.Game.damaged.json"), "first damage");
    EXPECT_EQ(storage->readText("com.example.Game.damaged-2.json"), "second damage");
}

TEST_F(KeyValueStoreTest, AFileTooLargeForAStoreIsSetAsideUnread) {
    writeFile("{}");
    // Sparse: one and a half gigabytes that take no room on the disk.
    std::filesystem::resize_file(temp.path() / "com.example.Game.json", 3ull << 29);
    platform::log::Capture log;
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->wasDamaged());
    EXPECT_TRUE(store->values().empty());
    // The full size under the new name shows that the file was moved whole, not read and written
    // out again.
    EXPECT_EQ(std::filesystem::file_size(temp.path() / "com.example.Game.damaged.json"), 3ull << 29);
    EXPECT_TRUE(log.contains("settings", "more than the"));
}

TEST_F(KeyValueStoreTest, EntriesOfKindsItDoesNotKeepAreSkipped) {
    writeFile(R"({"list": [1, [2, {"x": 3}]], "obj": {"inner": true}, "big": 4294967296,
                 "neg": -3000000000, "ok": 7, "dup": 1, "dup": 2})");
    auto store = open();
    ASSERT_TRUE(store);
    // Lists and objects are valid JSON, so leaving them out is not damage, and the file stays
    // where it is.
    EXPECT_FALSE(store->wasDamaged());
    EXPECT_FALSE(store->has("list"));
    EXPECT_FALSE(store->has("obj"));
    EXPECT_FALSE(store->has("inner")) << "keys of nested objects stay nested";
    EXPECT_EQ(store->get("big"), Value(4294967296.0)) << "integers beyond 32 bits are kept as reals";
    EXPECT_EQ(store->get("neg"), Value(-3000000000.0));
    EXPECT_EQ(store->getInt("ok"), 7);
    // When a key is repeated, the later entry wins.
    EXPECT_EQ(store->getInt("dup"), 2);

    // Well-formed but 100000 levels deep. A parser that calls itself for each level could run out
    // of stack, so the store must give up early and treat the file as damaged.
    std::string deep = "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    writeFile(deep);
    auto deepStore = open();
    ASSERT_TRUE(deepStore);
    EXPECT_TRUE(deepStore->wasDamaged());
}

TEST_F(KeyValueStoreTest, NonFiniteRealsAreRefused) {
    auto store = open();
    ASSERT_TRUE(store);
    // Puts a good value in place first, so the checks below can show that a refused set changes
    // neither the file nor memory. JSON has no way to write NaN or infinity.
    ASSERT_TRUE(store->set("volume", 0.5));
    EXPECT_FALSE(store->set("volume", std::nan("")));
    EXPECT_FALSE(store->set("volume", std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(store->lastError().empty());
    EXPECT_DOUBLE_EQ(open()->getReal("volume"), 0.5);
    EXPECT_DOUBLE_EQ(store->getReal("volume"), 0.5);
}

TEST_F(KeyValueStoreTest, OpenFailuresAreVisible) {
    std::string error;
    EXPECT_FALSE(KeyValueStore::open(storage, "../escape", &error));
    EXPECT_FALSE(error.empty());
    for (const char* name : {"", ".hidden", "a/b", "space name", "semi;colon"}) {
        EXPECT_FALSE(KeyValueStore::isValidName(name)) << name;
    }

    // A folder under the file's name cannot be read or set aside as damaged content, so opening
    // fails outright instead of giving an empty store.
    std::filesystem::create_directory(temp.path() / "com.example.Game.json");
    // Cleared so that the text of an earlier failure cannot pass for this one.
    error.clear();
    EXPECT_FALSE(open(&error));
    EXPECT_NE(error.find("com.example.Game"), std::string::npos) << error;

    std::ofstream(temp.path() / "file") << "x";
    // A plain file stands where a parent folder is needed, so the Storage object exists but cannot
    // be used, and open must report that.
    auto unavailable = std::make_shared<Storage>(temp.path() / "file" / "sub");
    error.clear();
    EXPECT_FALSE(KeyValueStore::open(unavailable, "com.example.Game", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(KeyValueStoreTest, AFailedWriteKeepsTheValueForTheNextWrite) {
    auto store = open();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->set("first", std::int32_t{1}));
    std::string large(64 * 1024, 'x');
    {
        // 64 KiB against a cap of 1024 bytes, so the write breaks off part of the way. The cap
        // ends with this block; the flush below would fail under it too.
        FileSizeCap cap(1024);
        EXPECT_FALSE(store->set("second", large));
    }
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_FALSE(store->lastError().empty());
    // Memory already has the new value while the disk still has the old file, which is why the
    // change counts as pending.
    EXPECT_EQ(store->getString("second"), large);
    EXPECT_FALSE(open()->has("second"));
    EXPECT_EQ(open()->getInt("first"), 1) << "the old file is whole";

    // No new set is needed: the value left over from the failed write goes out now.
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(open()->getString("second"), large);
}
