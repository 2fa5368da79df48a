// The atlas packer of the content build.
//
//   packer JOBFILE
//
// A job file holds tab-separated lines:
//   atlas <png out> <plist out> <texture file name> <contact sheet out> <label font>
//   frame <name> <png in> <width pt> <height pt> <extrude 0|1>
// Frames follow the atlas line they belong to; several atlases may follow one another.
// Exits non-zero, naming the file and line, on any error.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Atlas.h"
#include "ContactSheet.h"

namespace {

// One atlas line with the frames that follow it. Frame pictures are loaded while the job file is
// read, so the pixels of all jobs are in memory together.
struct Job {
    std::string png, plist, textureName, contact, font;
    std::vector<packer::FrameInput> frames;
};

// Empty fields between tabs are kept, but an empty one after the last tab is dropped, so "a\t\tb"
// gives three fields and "a\t" one. A line that isn't empty gives at least one field, which main
// relies on when it reads f[0].
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) out.push_back(field);
    return out;
}

bool writeText(const std::string& path, const std::string& text) {
    // Binary mode keeps line endings as they are on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Packing comes first because the plist needs the placements and the sheet's title the final size.
// A failure returns at once and leaves the files already written in place.
bool runJob(Job& job, std::string& error) {
    packer::Atlas atlas;
    if (!packer::packAtlas(job.frames, atlas, error)) {
        error = job.png + ": " + error;
        return false;
    }
    if (!packer::savePng(job.png, atlas.image)) {
        error = job.png + ": cannot be written";
        return false;
    }
    // The 2.0 matches the frame pictures, which hold 2 pixels a point.
    if (!writeText(job.plist, packer::atlasPlist(job.frames, atlas, job.textureName, 2.0))) {
        error = job.plist + ": cannot be written";
        return false;
    }
    packer::LabelFont font;
    // The message from load already names the font file, so no path is added.
    if (!font.load(job.font, error)) return false;
    std::string title = job.textureName + "  " + std::to_string(atlas.image.width) + " x " +
                        std::to_string(atlas.image.height) + " px, " + std::to_string(job.frames.size()) +
                        " frames";
    if (!packer::savePng(job.contact, packer::contactSheet(title, job.frames, font))) {
        error = job.contact + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace

// Reads and checks the whole job file before running any job, so a bad line or unreadable frame
// stops the run before an output is written. The exit code is 2 for wrong usage and 1 for other
// reported errors.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: packer JOBFILE\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::vector<Job> jobs;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before empty lines are skipped, so messages give the line's true position in the
        // file.
        ++number;
        if (line.empty()) continue;
        auto f = splitTabs(line);
        std::string where = std::string(argv[1]) + ":" + std::to_string(number) + ": ";
        if (f[0] == "atlas" && f.size() == 6) {
            // The braces follow the field order of Job; the frame list starts empty and is filled
            // by the lines after it.
            jobs.push_back(Job{f[1], f[2], f[3], f[4], f[5], {}});
        } else if (f[0] == "frame" && f.size() == 6 && !jobs.empty()) {
            packer::FrameInput frame;
            frame.name = f[1];
            std::string error;
            if (!packer::loadPng(f[2], frame.image, error)) {
                std::fprintf(stderr, "%s%s\n", where.c_str(), error.c_str());
                return 1;
            }
            frame.widthPt = std::stod(f[3]);
            frame.heightPt = std::stod(f[4]);
            frame.extrude = f[5] == "1";
            // Moving hands over the pixel buffer instead of copying it; jobs.back() is the latest
            // atlas line, and the check above guarantees there is one.
            jobs.back().frames.push_back(std::move(frame));
        } else {
            std::fprintf(stderr, "%sbad line\n", where.c_str());
            return 1;
        }
    }
    // Jobs run in file order and the first failure ends the run; outputs of earlier jobs stay.
    for (Job& job : jobs) {
        std::string error;
        if (!runJob(job, error)) {
            std::fprintf(stderr, "packer: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
