// A fixed row of slots that callers take and give back, lowest free slot first.
#pragma once

#include <cstddef>
#include <vector>

class PitSite {
  public:
    explicit PitSite(int size);

    // The index taken, or -1 when every pit is occupied.
    int OccupyAvailablePit();
    // Indexes outside the row are ignored.
    void ReleasePit(int pitIndex);

    int Size() const { return static_cast<int>(pits.size()); }
    bool IsOccupied(int pitIndex) const;

  private:
    std::vector<bool> pits;
};
