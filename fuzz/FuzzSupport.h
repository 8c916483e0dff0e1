// What the fuzz targets share: a scratch folder of this process for the files a parser reads, a
// log sink that keeps the parsers' messages out of the fuzzer's output, and the framing by which
// one input holds several files (a sheet folder, the parts of a workbook).
//
// A target is one LLVMFuzzerTestOneInput, linked either with libFuzzer (make fuzz) or with
// ReplayMain.cpp, which feeds it every file of a corpus folder (the regression run of make test).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tl::fuzz {

// A folder of this process only (several fuzzing jobs run side by side), emptied at the first
// call and removed when the process exits. In /dev/shm where there is one, so that the files a
// run writes cost no disk.
const std::filesystem::path& scratchFolder();

// Replaces the folder by an empty one.
void emptyFolder(const std::filesystem::path& folder);
// Writes the bytes, creating the folders on the way; aborts when it cannot (a broken scratch
// folder is no finding of the parser).
void writeFile(const std::filesystem::path& file, std::string_view bytes);
// The whole file; aborts when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// Installs, for the rest of the process, a log sink that drops every line, unless the
// environment sets TL_FUZZ_LOG (then the lines go to stderr as usual, to see what an input does).
// It also counts the error lines, for targets that check a step logged none.
void quietLogs();
// Error lines logged since the last call.
int takeErrorCount();

// Calls std::abort after printing why: a check of a target that failed, which the fuzzer then
// reports as a finding with the input that caused it.
[[noreturn]] void fail(std::string_view what);

// One file of an input that holds several.
struct Part {
  std::string name;
  std::string_view bytes;
};

// The files of an input: pieces separated by form feeds ("\f"); the first line of each piece is
// its file name, the rest its bytes. Pieces whose name is empty, ".", "..", or holds a NUL are
// left out, and so are names with a "/" or a "\\" or of more than 255 bytes unless `paths` (names
// inside an archive, which are never files on disk), so that no file lands outside its folder and
// every name can be a file's; so are pieces beyond the first 64.
std::vector<Part> splitParts(const uint8_t* data, size_t size, bool paths = false);

}  // namespace tl::fuzz
