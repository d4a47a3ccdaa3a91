#pragma once
// The allocator's settings for a long-running game; call first thing in main, before any thread.

namespace engine::platform {

// Loading makes and drops many picture-sized buffers, several on worker threads. With glibc's defaults
// the mmap threshold rises to the largest block freed, so later pictures land in the heap and the
// holes they leave stay resident, and each worker's arena keeps what it freed for itself. This keeps
// large blocks mapped (given back on free) and every thread on one arena: about 3 MB less at the
// peak of a full board. Does nothing where the allocator is not glibc's.
void KeepHeapCompact();

} // namespace engine::platform
