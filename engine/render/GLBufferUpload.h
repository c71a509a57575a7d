#pragma once

#include <cstddef>

namespace engine {

/// Fills the buffer bound to `target` with `bytes` of `data`, as glBufferData does. A driver that
/// runs GL on a thread of its own (Mesa's glthread) copies a small upload into its queue, but for
/// a large one it stops the calling thread and runs everything still queued right there, draws
/// included. So a large upload is given a fresh store and then filled in pieces the queue takes.
void UploadBuffer(unsigned target, size_t bytes, const void* data, unsigned usage);

/// The largest piece UploadBuffer hands over in one call: one fills a command of the queue (8 KiB
/// with its header), so each goes to the driver's thread whole.
inline constexpr size_t kBufferUploadPiece = 8 * 1024 - 64;

}  // namespace engine
