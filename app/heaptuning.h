#pragma once

// How the C library's allocator treats the app's large blocks (pictures decoded to be drawn
// once, window buffers, files read whole).
namespace HeapTuning {
// Gives every large block back to the system as soon as it is freed, for good (a no-op where
// the allocator does so already).
void returnLargeBlocks();
} // namespace HeapTuning
