// The frame-rate record: (path time, frame rate) pairs of every frame since
// start-up, written as a tab-separated text file at each path end. The
// oldest pairs are dropped beyond a cap, so a long run cannot exhaust memory.
#ifndef QOR_FRAME_RATE_RECORD_H
#define QOR_FRAME_RATE_RECORD_H

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

class CFrameRateRecord {
public:
    static const size_t kDefaultCap = size_t(1) << 20;

    explicit CFrameRateRecord(size_t cap = kDefaultCap) : m_nCap(cap) {}

    void Add(float pathTime, float rate);
    void SetCap(size_t cap);
    size_t GetCap() const { return m_nCap; }
    size_t GetSize() const { return m_Pairs.size(); }
    const std::deque<std::pair<float, float>>& GetPairs() const { return m_Pairs; }

    // "Time\tRate\n", then a line of path time, tab, rate for every pair.
    // False when the file cannot be opened for writing.
    bool Write(const std::string& path) const;

    // The record's path: $QOR_DEMO_RECORD_DIR, else the temporary folder,
    // and "FrondelRecord.txt".
    static std::string DefaultPath();

private:
    size_t m_nCap;
    std::deque<std::pair<float, float>> m_Pairs;
};

#endif
