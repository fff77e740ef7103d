// The buffers of the paths a run composes and drops item after item, handed
// back and out again on one thread. A run composes its targets a few dozen
// ahead and records its outcomes a few dozen at a time, so the heap met
// bursts of allocations and of frees of one size, too many for its per-thread
// cache: a path cost some 190 instructions of malloc and free, a sixth of
// the composing.
#pragma once

#include <cstddef>
#include <string>

namespace quillory::recycled {

// An empty string with room for at least `capacity` bytes, a dropped one
// when this thread has one.
std::string Take(std::size_t capacity);
// `text`'s buffer kept for a later Take on this thread; a short text (held
// in the string itself), a long one, or one past the few kept is freed.
void Give(std::string&& text);
// Buffers this thread keeps (for tests).
std::size_t Kept();

}  // namespace quillory::recycled
