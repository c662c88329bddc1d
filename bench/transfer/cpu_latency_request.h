#pragma once

namespace quendal::bench {

// Asks the kernel to keep the CPUs out of idle states that take long to
// leave, for as long as the object lives (PM QoS through
// /dev/cpu_dma_latency, as latency measurements usually do). On a virtual
// machine every halted CPU costs a trip through the hypervisor to wake,
// tens of microseconds per request/reply turn that bare hardware does not
// have. Without the rights to the device, or with QUENDAL_BENCH_IDLE=1 in
// the environment, nothing is held and held() says so.
class CpuLatencyRequest {
public:
    CpuLatencyRequest();
    ~CpuLatencyRequest();
    CpuLatencyRequest(const CpuLatencyRequest&) = delete;
    CpuLatencyRequest& operator=(const CpuLatencyRequest&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace quendal::bench
