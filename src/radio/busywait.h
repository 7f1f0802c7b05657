#pragma once

// Busy wait on the calling thread without processing window messages, as the radio link
// needs between frames: returns at once below 1 ms, otherwise once more than `ms`
// milliseconds of the monotonic clock have passed.
void customWait(int ms);
