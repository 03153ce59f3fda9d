/*
 * Reads this process's capability sets with raw capget and capset calls, clears the rights that
 * bypass file and tty checks, and writes the sets back. Outside Linux it changes nothing and
 * reports success.
 */
#include "rootrights.h"

#include <initializer_list>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace RootRights {

bool dropOverrides()
{
#ifdef __linux__
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // Effective and permitted both: access() judges root by its permitted rights.
    for (const unsigned cap : {unsigned(CAP_DAC_OVERRIDE), unsigned(CAP_DAC_READ_SEARCH),
                               unsigned(CAP_FOWNER), unsigned(CAP_SYS_ADMIN)}) {
        // The sets are split into 32-bit words: CAP_SYS_ADMIN is 21, so bit 21 of data[0].
        const unsigned bit = 1u << (cap % 32);
        data[cap / 32].effective &= ~bit;
        data[cap / 32].permitted &= ~bit;
        data[cap / 32].inheritable &= ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0;
#else
    return true;
#endif
}

} // namespace RootRights
