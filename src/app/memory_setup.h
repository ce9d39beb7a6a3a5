#pragma once
// How the process's heap hands memory back to the system.

namespace shop {

// Decoded photos are large blocks, made on the image loading threads and
// freed later on the main thread. Left to the allocator's defaults they stay
// in its free lists after a page closes, so the process keeps the memory of
// every photo it ever showed. Served from their own mappings instead, they go
// back to the system as soon as they are freed.
void returnLargeBlocksToSystem();

} // namespace shop
