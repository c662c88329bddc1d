/*
 * Holds a PM QoS request open for as long as the object lives: the constructor writes a
 * zero-microsecond latency limit to /dev/cpu_dma_latency and keeps the descriptor, and the
 * destructor closes it, which ends the request.
 */
#include "cpu_latency_request.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quendal::bench {

CpuLatencyRequest::CpuLatencyRequest() {
    const char* idle = std::getenv("QUENDAL_BENCH_IDLE");
    if (idle && std::strcmp(idle, "1") == 0)
        return;
    m_fd = ::open("/dev/cpu_dma_latency", O_WRONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    const std::int32_t microseconds = 0;
    // A short or failed write closes the device again, so held() reports false rather than
    // claiming a limit the kernel never got.
    if (::write(m_fd, &microseconds, sizeof microseconds) != sizeof microseconds) {
        ::close(m_fd);
        m_fd = -1;
    }
}

CpuLatencyRequest::~CpuLatencyRequest() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace quendal::bench
