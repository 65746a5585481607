/*
 * Exercises a store that keeps an int or a float under a string key. Each test builds its own
 * store, writes through the setters and reads back through getters that take a fallback, so
 * nothing carries over between tests.
 */
#include "platform/storage/KeyValueStore.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(KeyValueStore, AbsentKeysAndTypeMismatchGiveTheDefault) {
  KeyValueStore store;
  store.SetInt("coins", 12);
  store.SetFloat("volume", 0.5f);

  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("coins", 3), 12);
  EXPECT_EQ(store.GetFloat("volume", 3.0f), 0.5f);
  // The stored type wins: no conversion either way.
  EXPECT_EQ(store.GetFloat("coins", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("volume", -1), -1);
  EXPECT_TRUE(store.HasKey("coins"));
  EXPECT_TRUE(store.HasKey("volume"));
  EXPECT_FALSE(store.HasKey("missing"));
}

TEST(KeyValueStore, SettingTheOtherTypeReplacesTheValue) {
  KeyValueStore store;
  // A key holds one value of one type: storing 9.5 drops the int 10, so GetInt falls back to -1.
  store.SetInt("best", 10);
  store.SetFloat("best", 9.5f);
  EXPECT_EQ(store.GetFloat("best"), 9.5f);
  EXPECT_EQ(store.GetInt("best", -1), -1);
}

TEST(KeyValueStore, DeleteKeyAndDeleteAll) {
  KeyValueStore store;
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.DeleteKey("a");
  // Deleting an absent key does nothing: b keeps its 2.
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("b"), 2);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetInt("b", 5), 5);
}

}  // namespace
}  // namespace engine
