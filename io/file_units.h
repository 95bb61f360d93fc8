// Sequential text files reached by unit number, as the program's records name them: open
// (old or replace), write a line, read a line, rewind, close; unit 6 is the screen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fio {

constexpr int screen = 6;

enum class Status {
  old,      // must exist; opened for reading
  replace,  // created anew (truncated) for writing
  // Created anew, but the previous file of that name stays intact until the unit is closed
  // at a normal end: the lines go to a temporary file in the same directory that then
  // replaces it. An abnormal end discards the temporary file.
  replace_on_close,
};

// Opens `name` on `unit`; returns 0 or the operating system's error number (the I/O status).
// Only a regular file is opened, and the open never waits: a directory in its place fails with
// EISDIR, any other kind of file (a FIFO, a device, a socket) with ENXIO. A file created for
// writing is never reached through a symbolic link: a link in its place (or in the place of
// its temporary file) fails with ELOOP and is left as it is. Nor is it written into a file
// that another name shares (a hard link): the name gets a new file, the other keeps its own.
int open(int unit, const std::string& name, Status status);

// After an open of `name` that failed with I/O status ios because no regular file stands
// there: what does, as "is a directory, not a regular file" (or a FIFO (named pipe), a
// character or block device, a socket); empty after any other failure.
std::string not_regular(const std::string& name, int ios);

// The temporary file that receives a replace_on_close unit's lines until the close.
std::string temp_name(const std::string& name);

// True when `name` is a symbolic link (dangling or not).
bool is_link(const std::string& name);

bool is_open(int unit);
const std::string& name_of(int unit);

// Writes one line (a newline is added). Unit 6 is standard output. Writing to a unit that
// was opened old and rewound starts its contents anew (kept safe as for replace_on_close).
void write(int unit, const std::string& line);

// Reads the next line without its newline; false at end of file. A line longer than max_line
// characters (a file of no line ends, as a sparse or binary one) is read no further: `line`
// holds its first max_line characters, and line_too_long tells the reader, which stops the
// run naming the file and the line.
constexpr std::size_t max_line = 65536;
bool read(int unit, std::string& line);
bool line_too_long(int unit);

// Line number of the last line read (1 for the first), for messages.
int line_number(int unit);

void rewind(int unit);

// Closes the unit; a replace_on_close file takes the place of the old one. Returns 0, or the
// operating system's error number of the first write, close or replacement that failed (a
// file being replaced is then discarded and the old one kept).
int close(int unit);

// Closes every open unit. After an abnormal end (`abnormal`), files being replaced on close
// are discarded so the previous files remain.
void close_all(bool abnormal);

// The lines written to `unit` since the last line on the screen, oldest first (at most the
// last 64): an error stop whose message went to the report only repeats it on the screen.
std::vector<std::string> lines_since_screen(int unit);

// Called after a line that holds a field of no finite number (NaN or an infinity) was
// written to a unit (the screen included), with the unit and the line; none by default.
using NonfiniteHandler = void (*)(int unit, const std::string& line);
void set_nonfinite_handler(NonfiniteHandler handler);

// Flushes standard output and every open unit.
void flush_all();

// Flushes the unit's buffered lines to its file and returns 0, or the operating system's error
// number of the first of its writes that failed (for example on a full disk), so a writer
// can stop at the record that was lost. 0 for a unit that is not open.
int flush(int unit);

}  // namespace fio
