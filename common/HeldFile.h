// A file that another program has open (the client and the manager share
// Kestro.ini, Go.bat and Relay.ini) is held only a moment: an open, write or
// delete refused for a sharing or lock violation is tried again, five times
// in all, 300 ms apart, without processing messages.
#pragma once
#include <windows.h>

inline constexpr int kHeldFileTries = 5;
inline constexpr DWORD kHeldFilePauseMs = 300;

inline bool IsHeldElsewhere(DWORD code) { return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION; }

// attempt() until it gives 0 or an error other than a hold, at most
// kHeldFileTries times, with onRetry() before each pause; the last result.
template <typename Attempt, typename OnRetry>
DWORD WhileHeldElsewhere(Attempt attempt, OnRetry onRetry) {
  for (int tried = 1;; ++tried) {
    const DWORD code = attempt();
    if (!IsHeldElsewhere(code) || tried == kHeldFileTries) return code;
    onRetry();
    Sleep(kHeldFilePauseMs);
  }
}
