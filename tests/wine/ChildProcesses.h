// The processes that a process started and does not wait on (a batch's
// command interpreter, a viewer, the updater), found by their parent in a
// snapshot of all processes.
#pragma once
#include <windows.h>
#include <tlhelp32.h>

#include <set>

// Waits until no process that `parent` started is running, or none of the
// program `name` ("cmd.exe", say) when one is given; false when one still
// runs after timeoutMs.
inline bool WaitForChildren(DWORD parent, const char* name, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  std::set<DWORD> ended;
  for (;;) {
    DWORD child = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more && !child; more = Process32Next(snapshot, &entry))
      if (entry.th32ParentProcessID == parent && !ended.count(entry.th32ProcessID) &&
          (!name || lstrcmpiA(entry.szExeFile, name) == 0))
        child = entry.th32ProcessID;
    CloseHandle(snapshot);
    if (!child) return true;
    const DWORD spent = GetTickCount() - start;
    if (spent >= timeoutMs) return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, child);
    const DWORD result = process ? WaitForSingleObject(process, timeoutMs - spent) : WAIT_OBJECT_0;  // gone
    if (process) CloseHandle(process);
    if (result != WAIT_OBJECT_0) return false;
    ended.insert(child);
  }
}
