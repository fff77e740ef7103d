#include "platform/recycled_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace quillory {
namespace {

// Empties this thread's pool, so each test starts from nothing.
void Drain() {
  while (recycled::Kept() > 0) (void)recycled::Take(1);
}

std::string Long(char c, std::size_t size = 40) { return std::string(size, c); }

TEST(RecycledStrings, ABufferComesBackEmptyWithTheRoomAskedFor) {
  Drain();
  std::string given = Long('a', 60);
  const char* buffer = given.data();
  recycled::Give(std::move(given));
  ASSERT_EQ(recycled::Kept(), 1u);
  std::string taken = recycled::Take(30);
  EXPECT_TRUE(taken.empty()) << "an earlier path's bytes must not come with it";
  EXPECT_GE(taken.capacity(), 30u);
  EXPECT_EQ(taken.data(), buffer);
  EXPECT_EQ(recycled::Kept(), 0u);
  // More room than the buffer has: it grows, and is still empty.
  recycled::Give(std::move(taken));
  const std::string bigger = recycled::Take(200);
  EXPECT_TRUE(bigger.empty());
  EXPECT_GE(bigger.capacity(), 200u);
}

TEST(RecycledStrings, ShortLongAndSurplusBuffersAreNotKept) {
  Drain();
  std::string shortText = "D:\\a";  // in the string itself
  recycled::Give(std::move(shortText));
  EXPECT_EQ(shortText, "D:\\a") << "a text not kept stays with its owner";
  std::string huge = Long('h', 4096);
  recycled::Give(std::move(huge));
  EXPECT_EQ(recycled::Kept(), 0u);
  EXPECT_EQ(huge.size(), 4096u);
  for (int i = 0; i < 1000; ++i) recycled::Give(Long('x'));
  EXPECT_EQ(recycled::Kept(), 256u) << "a burst of drops keeps only a bounded few";
  Drain();
}

TEST(RecycledStrings, EachThreadKeepsItsOwn) {
  Drain();
  std::thread([] {
    for (int i = 0; i < 10; ++i) recycled::Give(Long('w'));
    EXPECT_EQ(recycled::Kept(), 10u);
  }).join();
  EXPECT_EQ(recycled::Kept(), 0u) << "a buffer is taken on the thread that gave it, never across";
}

}  // namespace
}  // namespace quillory
