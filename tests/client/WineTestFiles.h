// File helpers shared by the client's Windows tests.
#pragma once
#include <windows.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Deletes the folder with everything in it.
inline void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

// Opens the files for reading only, as another program's reader or running
// batch does, and lets them go from a thread: once ready() returns, the first
// after firstMs, each further one thenMs later. Not joinable when a file
// could not be opened.
inline std::thread HoldFiles(const std::vector<std::string>& paths, DWORD firstMs, DWORD thenMs,
                             const std::function<void()>& ready = [] {}) {
  std::vector<HANDLE> held;
  for (const std::string& path : paths) {
    held.push_back(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (held.back() == INVALID_HANDLE_VALUE) {
      held.pop_back();
      for (HANDLE file : held) CloseHandle(file);
      return std::thread();
    }
  }
  return std::thread([=] {
    ready();
    for (size_t i = 0; i < held.size(); ++i) {
      Sleep(i ? thenMs : firstMs);
      CloseHandle(held[i]);
    }
  });
}
