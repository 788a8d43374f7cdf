#pragma once
// A private folder under TMPDIR for the files the INI reader and the password store read from
// a path: made once per fuzzer run, its file rewritten for each input.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// Removed with what it holds when the run ends (libFuzzer runs a process per input while it
// minimises a crash).
inline const std::string& fuzzFolder() {
    static const struct Folder {
        std::string path;
        Folder() {
            const char* tmp = std::getenv("TMPDIR");
            path = std::string(tmp && *tmp ? tmp : "/tmp") + "/tramonda-fuzz.XXXXXX";
            if (!mkdtemp(path.data()))
                std::abort();
            path += '/';
        }
        ~Folder() { std::filesystem::remove_all(path); }
    } folder;
    return folder.path;
}

inline void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush())
        std::abort();
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
