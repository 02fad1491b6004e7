#pragma once
// How much memory the machine can still give. The run data store keeps its
// blocks in memory only while both figures stay above its thresholds; tests
// install fixed figures.

#include <cstdint>

class MemoryStatus {
 public:
  virtual ~MemoryStatus() = default;
  virtual std::uint64_t AvailablePhysicalBytes() const = 0;
  // What can still be committed: physical memory plus free swap.
  virtual std::uint64_t AvailablePagingBytes() const = 0;
};

// The figures of /proc/meminfo: MemAvailable, and MemAvailable + SwapFree
// (a machine without swap commits through its physical memory). Unreadable
// figures count as plenty, so a missing /proc never forces paging.
const MemoryStatus& SystemMemoryStatus();

class FixedMemoryStatus : public MemoryStatus {
 public:
  FixedMemoryStatus(std::uint64_t physical, std::uint64_t paging) : physical_(physical), paging_(paging) {}
  std::uint64_t AvailablePhysicalBytes() const override { return physical_; }
  std::uint64_t AvailablePagingBytes() const override { return paging_; }

 private:
  std::uint64_t physical_;
  std::uint64_t paging_;
};
