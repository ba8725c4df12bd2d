#pragma once
// For measurements (bench/run reads it): one line a frame, written as the frame ends (in a window,
// right after it is presented):
//
//   <monotonic clock, ns> <CPU time of the whole process so far, ns> <game state> <texts rasterised>
//
// The last column counts the label rasterisations of the drawing so far (0 when nothing draws).
// The monotonic clock is the system-wide one, so a reader can time the first frame from the
// moment it started the process. The first line is flushed at once, later ones at most a quarter
// second after they are written (a reader can follow the game state; a fast headless run does
// not pay a write a frame).

#include <cstdio>
#include <string>

namespace ougon {

class FrameLog {
public:
    // Throws std::runtime_error when the file cannot be made.
    explicit FrameLog(const std::string& path);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void record(unsigned long long texts_rasterised = 0);

private:
    std::FILE* file_;
    long long flushed_at_ = -1;  // monotonic ns of the last flush; -1 before the first line
};

}  // namespace ougon
