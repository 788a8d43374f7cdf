#pragma once
// The one failure of the record archives: a file that cannot be opened, read or written, or a
// stored value that cannot be converted. what() carries the reason.
#include <stdexcept>
#include <string>

class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(const std::string& reason, int errorCode = 0)
        : std::runtime_error(reason), errorCode_(errorCode) {}
    // errno of the failed system call, 0 when the failure is not a system call's.
    int errorCode() const { return errorCode_; }

private:
    int errorCode_;
};
