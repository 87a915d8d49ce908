// A disk that is nearly full, as this test process sees it: files it writes may grow only so far
// (the process's file size limit), so a write past that fails as on a full disk (EFBIG where a
// full disk says ENOSPC) instead of ending the program. Lifted again when it goes.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace testing_support {

class NearlyFullDisk {
public:
    explicit NearlyFullDisk(rlim_t room_in_bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        handler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = room_in_bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~NearlyFullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, handler_);
    }
    NearlyFullDisk(const NearlyFullDisk&) = delete;
    NearlyFullDisk& operator=(const NearlyFullDisk&) = delete;

private:
    rlimit before_{};
    void (*handler_)(int) = nullptr;
};

}  // namespace testing_support
