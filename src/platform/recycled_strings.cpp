#include "platform/recycled_strings.h"

#include <utility>
#include <vector>

namespace quillory::recycled {

namespace {

// Two bursts' worth (composed ahead, recorded in a batch); buffers a path
// seldom needs are not worth keeping.
constexpr std::size_t kKept = 256;
constexpr std::size_t kLongest = 512;

std::vector<std::string>& Pool() {
  thread_local std::vector<std::string> pool;
  return pool;
}

}  // namespace

std::string Take(std::size_t capacity) {
  std::vector<std::string>& pool = Pool();
  if (pool.empty() || capacity > kLongest) {
    std::string out;
    out.reserve(capacity);
    return out;
  }
  std::string out(std::move(pool.back()));
  pool.pop_back();
  if (out.capacity() < capacity) out.reserve(capacity);
  return out;
}

void Give(std::string&& text) {
  // A string's own short buffer moves with it: nothing to keep.
  static constexpr std::size_t kInPlace = std::string().capacity();
  if (text.capacity() <= kInPlace || text.capacity() > kLongest) return;
  std::vector<std::string>& pool = Pool();
  if (pool.size() >= kKept) return;
  if (pool.capacity() == 0) pool.reserve(kKept);
  text.clear();
  pool.push_back(std::move(text));
}

std::size_t Kept() { return Pool().size(); }

}  // namespace quillory::recycled
