#include "platform/IniFile.h"

#include "platform/Text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> readLines(const std::string& path, bool& crlf) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    crlf = true;
    if (!in)
        return lines;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    bool sawLf = false, sawCrLf = false;
    while (start < content.size()) {
        size_t nl = content.find('\n', start);
        std::string line =
            content.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        const bool cr = !line.empty() && line.back() == '\r';
        if (nl != std::string::npos) {
            sawLf = true;
            sawCrLf = sawCrLf || cr;
            if (cr)
                line.pop_back();
        } else {
            // The bare CRs ending a file cut short are what remains of its line break: kept, they
            // would come back as a CR LF among LF lines, or as a doubled CR among CR LF ones.
            while (!line.empty() && line.back() == '\r')
                line.pop_back();
        }
        lines.push_back(line);
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    crlf = !sawLf || sawCrLf;
    return lines;
}

// "[name]" with blanks around allowed; returns true and the name.
bool sectionName(const std::string& line, std::string& name) {
    std::string t = text::trimmed(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    size_t close = t.find(']');
    if (close == std::string::npos)
        return false;
    name = text::trimmed(std::string_view(t).substr(1, close - 1));
    return true;
}

// "key=value"; returns true with the trimmed key and value.
bool keyValue(const std::string& line, std::string& key, std::string& value) {
    size_t eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    std::string t = text::trimmed(line);
    if (!t.empty() && t[0] == ';')
        return false;
    key = text::trimmed(std::string_view(line).substr(0, eq));
    value = text::trimmed(std::string_view(line).substr(eq + 1));
    return true;
}

} // namespace

IniFile::IniFile(std::string path, mode_t newFileMode)
    : path_(std::move(path)), newFileMode_(newFileMode) {}

std::string IniFile::readString(const std::string& section, const std::string& key) const {
    bool crlf;
    bool inSection = false;
    for (const std::string& line : readLines(path_, crlf)) {
        std::string name, k, v;
        if (sectionName(line, name))
            inSection = text::equalsIgnoreAsciiCase(name, section);
        else if (inSection && keyValue(line, k, v) && text::equalsIgnoreAsciiCase(k, key)) {
            // A value written between double quotes reads without them.
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
                v = v.substr(1, v.size() - 2);
            return v;
        }
    }
    return {};
}

void IniFile::writeString(const std::string& section, const std::string& key,
                          const std::string& value) {
    bool crlf;
    std::vector<std::string> lines = readLines(path_, crlf);
    const std::string entry = key + "=" + value;

    bool inSection = false, done = false;
    long sectionEnd = -1; // index after the last non-blank line of the wanted section
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        std::string name, k, v;
        if (sectionName(lines[i], name)) {
            if (inSection)
                break;
            inSection = text::equalsIgnoreAsciiCase(name, section);
            if (inSection)
                sectionEnd = long(i) + 1;
        } else if (inSection) {
            if (keyValue(lines[i], k, v) && text::equalsIgnoreAsciiCase(k, key)) {
                lines[i] = entry;
                done = true;
            } else if (!text::trimmed(lines[i]).empty()) {
                sectionEnd = long(i) + 1;
            }
        }
    }
    if (!done) {
        if (sectionEnd >= 0) {
            lines.insert(lines.begin() + sectionEnd, entry);
        } else {
            if (!lines.empty() && !text::trimmed(lines.back()).empty())
                lines.push_back("");
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        }
    }

    std::ostringstream out;
    const char* eol = crlf ? "\r\n" : "\n";
    for (const std::string& line : lines)
        out << line << eol;

    // Write beside the file, then rename over it: the old settings stay whole until the new ones
    // are, and the new file keeps the old one's permissions (the password store's are its guard).
    const std::string tmp = path_ + ".new";
    struct stat old {};
    const bool replacing = ::stat(path_.c_str(), &old) == 0;
    // A write the old file refuses is refused here too, although the folder may allow the rename.
    if (replacing && ::access(path_.c_str(), W_OK) != 0)
        throw IniFileError("cannot write " + path_);
    ::unlink(tmp.c_str()); // a leftover of an interrupted write
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          replacing ? (old.st_mode & 0600) : newFileMode_);
    if (fd < 0)
        throw IniFileError("cannot write " + path_);
    const std::string bytes = out.str();
    bool ok = !replacing || ::fchmod(fd, old.st_mode & 07777) == 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += ok ? std::size_t(n) : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        throw IniFileError("cannot write " + path_);
    }
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
        ::unlink(tmp.c_str());
        throw IniFileError("cannot replace " + path_);
    }
}
