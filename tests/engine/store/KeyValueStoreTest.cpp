/*
 * Runs one set of behaviour checks against the in-memory store and the SQLite store. A test writes
 * through Store(), calls the backend's Reopen() and checks the store that this returns, so the
 * same expectations hold for plain memory and for a round trip through a file. A new backend needs
 * a store member and a Reopen() that returns the current store. On the SQLite backend Reopen()
 * destroys the old store, so a reference taken from Store() must not be used after it.
 */
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <memory>

using engine::KeyValueStore;

namespace {

// What every store must do, run on both backends. Reopen flushes and, for the file store, closes
// the file and reads it back, so each check also covers what reaches the disk.
struct MemoryBackend {
    std::unique_ptr<KeyValueStore> store = std::make_unique<engine::MemoryStore>();
    KeyValueStore& Reopen()
    {
        store->Flush();
        return *store;
    }
};

struct SqliteBackend {
    // Declared before store because the store's initializer needs the path; it is also destroyed
    // after the store, when the file is closed.
    StoreTestFolder folder;
    std::unique_ptr<KeyValueStore> store = engine::SqliteStore::Open(folder / "prefs.db");
    KeyValueStore& Reopen()
    {
        EXPECT_TRUE(store->Flush());
        // Closes the file before the next open. Assigning directly would open the second store
        // while the first still held the file, and a store in use refuses that.
        store.reset();
        store = engine::SqliteStore::Open(folder / "prefs.db");
        return *store;
    }
};

template <class Backend> class KeyValueStoreTest : public ::testing::Test {
protected:
    Backend backend;
    KeyValueStore& Store() { return *backend.store; }
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(KeyValueStoreTest, Backends);

TYPED_TEST(KeyValueStoreTest, Kind_FollowsTheLastWrite)
{
    // The base class depends on the template parameter, so its members are found only through
    // this->.
    auto& store = this->Store();
    store.SetInt("coins", 250);
    store.SetString("name", "Ada");
    store.SetInt("flip", 1);
    store.SetString("flip", "one");

    auto& reopened = this->backend.Reopen();
    // A value read as the other kind counts as missing and gives the caller's default, with no
    // conversion. The second write to "flip" replaced the number with text, so GetInt gives 3 and
    // not the earlier 1.
    EXPECT_EQ(reopened.GetInt("coins"), 250);
    EXPECT_EQ(reopened.GetString("coins", "none"), "none");
    EXPECT_EQ(reopened.GetString("name"), "Ada");
    EXPECT_EQ(reopened.GetInt("name", -7), -7);
    EXPECT_EQ(reopened.GetString("flip"), "one");
    EXPECT_EQ(reopened.GetInt("flip", 3), 3);
    EXPECT_EQ(reopened.GetInt("missing", 42), 42);
    EXPECT_EQ(reopened.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(reopened.HasKey("missing"));
}

TYPED_TEST(KeyValueStoreTest, Entries_AreOrderedByKey)
{
    auto& store = this->Store();
    store.SetInt("b", 2);
    store.SetString("a", "first");
    store.SetInt("c", 3);
    store.SetInt("B", 0);

    auto entries = this->backend.Reopen().Entries();
    // Keys sort by byte, so "B" (0x42) comes before "a" (0x61); an order that ignores case would
    // fail here.
    std::vector<std::pair<std::string, KeyValueStore::Value>> expected { { "B", int64_t { 0 } },
        { "a", std::string("first") }, { "b", int64_t { 2 } }, { "c", int64_t { 3 } } };
    EXPECT_EQ(entries, expected);
}

TYPED_TEST(KeyValueStoreTest, DeleteKey_RemovesTheValue)
{
    auto& store = this->Store();
    store.SetInt("kept", 1);
    store.SetInt("gone", 2);
    // Each Reopen() flushes the deletion made before it. Deleting a key that was never set must do
    // nothing.
    this->backend.Reopen().DeleteKey("gone");
    this->backend.Reopen().DeleteKey("never-there");

    auto& reopened = this->backend.Reopen();
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("gone", -1), -1);
    EXPECT_EQ(reopened.Entries().size(), 1u);
}

TYPED_TEST(KeyValueStoreTest, KeysAndTexts_AreStoredVerbatim)
{
    using namespace std::string_literals;
    // Each text serves as key and as value, and again behind an "n" as the key of a number, so 9
    // texts make 18 entries. The s suffix keeps the text with the zero byte at 10 characters; a
    // plain literal would end after 3.
    const std::vector<std::string> texts {
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE prefs; --",
        "' OR '1'='1",
        "%_\\",
        "",
        "nul\0inside"s,
        "Kreuz-Bube \xE2\x99\xA3 \xF0\x9F\x83\x8F",
        std::string(10000, 'k'),
    };
    auto& store = this->Store();
    for (size_t i = 0; i < texts.size(); ++i) {
        store.SetString(texts[i], texts[i]);
        store.SetInt("n" + texts[i], static_cast<int64_t>(i));
    }

    auto& reopened = this->backend.Reopen();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(reopened.GetString(texts[i], "absent"), texts[i]) << "key #" << i;
        EXPECT_EQ(reopened.GetInt("n" + texts[i], -1), static_cast<int64_t>(i)) << "key #" << i;
    }
    EXPECT_EQ(reopened.Entries().size(), 2 * texts.size());
}

TYPED_TEST(KeyValueStoreTest, Integers_KeepTheirFullRange)
{
    // INT32_MAX is widened before the addition, giving 2147483648 without overflow. The default 7
    // used below is not in the list, so a lost key cannot pass for a stored number.
    const std::vector<int64_t> numbers { 0, -1, INT32_MAX + int64_t { 1 }, INT64_MAX, INT64_MIN };
    auto& store = this->Store();
    for (size_t i = 0; i < numbers.size(); ++i)
        store.SetInt("k" + std::to_string(i), numbers[i]);

    auto& reopened = this->backend.Reopen();
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(reopened.GetInt("k" + std::to_string(i), 7), numbers[i]);
}

} // namespace
