#pragma once
// Tests that need a folder to refuse new files, also when they run as root.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root passes over permission bits. While this lives, the calling thread
// does without that power (its effective capabilities lose DAC override and
// DAC read-search; they stay permitted and come back at the end), so a
// read-only folder refuses new files as it does for any user.
class PermissionBitsApply {
public:
    PermissionBitsApply() {
        header.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header, saved) != 0) return;
        __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) reduced[cap / 32].effective &= ~(1u << (cap % 32));
        active = syscall(SYS_capset, &header, reduced) == 0;
    }
    ~PermissionBitsApply() {
        if (active) syscall(SYS_capset, &header, saved);
    }
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;

private:
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[2]{};
    bool active = false;
};
