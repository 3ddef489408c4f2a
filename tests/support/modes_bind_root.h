#pragma once
// Root writes through read-only modes. While one of these lives, the calling thread
// lacks the two capabilities that let it, so a read-only file or folder is read-only
// for root as well; they come back when it goes. (For anyone else it changes nothing.)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace prefs_test {

class ModesBindRoot {
public:
    ModesBindRoot() {
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            problem_ = std::string("cannot read this process's capabilities: ") + std::strerror(errno);
            return;
        }
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3] = {saved_[0], saved_[1]};
        for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        if (syscall(SYS_capset, &header_, lowered) != 0) {
            problem_ = std::string("cannot drop the capability to override file modes: ") + std::strerror(errno);
            return;
        }
        dropped_ = true;
    }
    ModesBindRoot(const ModesBindRoot&) = delete;
    ModesBindRoot& operator=(const ModesBindRoot&) = delete;
    ~ModesBindRoot() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }

    // Why modes may still not bind, when the capabilities could not be dropped.
    const std::optional<std::string>& problem() const { return problem_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
    bool dropped_ = false;
    std::optional<std::string> problem_;
};

}  // namespace prefs_test
