#pragma once

// The longest entry a prompt takes.
inline constexpr int kMaxEntryLength = 10;
